#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"

class iges_tabcyl_122;
using iges_tabcyl_122Handle = VEXAHandle<iges_tabcyl_122>;

/// A directrix swept along the line from its own start to a terminate point.
class VEXAIGES_API iges_tabcyl_122 final
    : public iges::EntityOf<iges_tabcyl_122, iges_surface, iges::EntityType::TabulatedCylinder> {
public:
    /// Empty and invalid.
    iges_tabcyl_122() = default;
    /// Only a root may have a composite directrix.
    iges_tabcyl_122(int de, iges_scan& scan);
    iges_tabcyl_122(iges_curveHandle directrix, const iges_genpoint3& terminatePoint,
                    iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }
    /// The unit square.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    [[nodiscard]] const iges_curveHandle& get_directrix() const { return directrix_; }
    [[nodiscard]] iges_genpoint3 get_term_Pt() const { return iges_genpoint3(terminate_point_); }

private:
    void place(iges::Placement& placement) override;

    iges_curveHandle directrix_;
    VEXAPoint3D terminate_point_ = iges_genpoint3::kUnsetPoint;
};
