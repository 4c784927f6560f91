#pragma once

#include "entities/iges_genpoint.h"
#include "entities/iges_surface.h"

class iges_offsetsurf_140;
using iges_offsetsurf_140Handle = VEXAHandle<iges_offsetsurf_140>;

/// The surface at a distance from a base surface, along its normal.
class VEXAIGES_API iges_offsetsurf_140 final
    : public iges::EntityOf<iges_offsetsurf_140, iges_surface, iges::EntityType::OffsetSurface> {
public:
    /// Empty and invalid.
    iges_offsetsurf_140() = default;
    /// Invalid without a valid base surface.
    iges_offsetsurf_140(int de, iges_scan& scan);
    iges_offsetsurf_140(const iges_genpoint3& indicator, double distance, iges_surfaceHandle base,
                        iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }
    /// Those of the base surface.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    /// A vector towards the side of a positive distance.
    [[nodiscard]] iges_genpoint3 getOffsetIndicator() const { return iges_genpoint3(indicator_); }
    [[nodiscard]] double get_distance() const { return distance_; }
    [[nodiscard]] const iges_surfaceHandle& get_orig_surface() const { return base_; }

private:
    void place(iges::Placement& placement) override;

    VEXAPoint3D indicator_ = iges_genpoint3::kUnsetPoint;
    double distance_ = 0;
    iges_surfaceHandle base_;
};
