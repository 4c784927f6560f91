/*
 * Adds two radii to an elementary surface to make a torus, and overrides the base's virtual
 * methods for writing, parameter bounds and scaling.
 */
#pragma once

#include "entities/ElementarySurface.h"

class iges_torsurf_198;
using iges_torsurf_198Handle = VEXAHandle<iges_torsurf_198>;

/// A torus about its location.
class VEXAIGES_API iges_torsurf_198 final
    : public iges::EntityOf<iges_torsurf_198, iges::ElementarySurface, iges::EntityType::ToroidalSurface> {
public:
    iges_torsurf_198() = default;
    iges_torsurf_198(int de, iges_scan& scan);
    iges_torsurf_198(const iges_genpoint3& centre, const iges_genpoint3& axis, double majorRadius,
                     double minorRadius, const iges_genpoint3* refdir, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// [0, 2 pi] in u and in v.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    [[nodiscard]] double get_maj_rad() const { return major_radius_; }
    [[nodiscard]] double get_min_rad() const { return minor_radius_; }

private:
    // Private here, so a change of size comes in through the base class, which does not hold the
    // radii.
    void scale_sizes(double factor) override;

    // Stays 0 in a default-constructed torus, as there is no public setter.
    double major_radius_ = 0;
    double minor_radius_ = 0;
};
