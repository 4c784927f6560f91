#pragma once

#include "entities/ElementarySurface.h"

class iges_sphsurf_196;
using iges_sphsurf_196Handle = VEXAHandle<iges_sphsurf_196>;

/// A sphere about its location. Only form 1 has an axis in the file.
class VEXAIGES_API iges_sphsurf_196 final
    : public iges::EntityOf<iges_sphsurf_196, iges::ElementarySurface, iges::EntityType::SphericalSurface> {
public:
    iges_sphsurf_196() = default;
    iges_sphsurf_196(int de, iges_scan& scan);
    /// A null axis stands for (0, 0, 1).
    iges_sphsurf_196(const iges_genpoint3& centre, double radius, const iges_genpoint3* axis,
                     const iges_genpoint3* refdir, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// [0, 2 pi] in u and in v.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    [[nodiscard]] double get_radius() const { return radius_; }

private:
    void scale_sizes(double factor) override { radius_ *= factor; }

    double radius_ = 0;
};
