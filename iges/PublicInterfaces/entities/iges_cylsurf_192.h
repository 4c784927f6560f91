#pragma once

#include "entities/ElementarySurface.h"

class iges_cylsurf_192;
using iges_cylsurf_192Handle = VEXAHandle<iges_cylsurf_192>;

/// A right circular cylinder.
class VEXAIGES_API iges_cylsurf_192 final
    : public iges::EntityOf<iges_cylsurf_192, iges::ElementarySurface, iges::EntityType::CylindricalSurface> {
public:
    iges_cylsurf_192() = default;
    iges_cylsurf_192(int de, iges_scan& scan);
    iges_cylsurf_192(const iges_genpoint3& location, const iges_genpoint3& axis, double radius,
                     const iges_genpoint3* refdir, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// u in [0, 1] along the axis, and the angle v in [0, 2 pi].
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    [[nodiscard]] double get_radius() const { return radius_; }

private:
    void scale_sizes(double factor) override { radius_ *= factor; }

    double radius_ = 0;
};
