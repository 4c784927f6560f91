#pragma once

#include "entities/ElementarySurface.h"

class iges_conesurf_194;
using iges_conesurf_194Handle = VEXAHandle<iges_conesurf_194>;

/// A right circular cone that widens along its axis.
class VEXAIGES_API iges_conesurf_194 final
    : public iges::EntityOf<iges_conesurf_194, iges::ElementarySurface, iges::EntityType::ConicalSurface> {
public:
    iges_conesurf_194() = default;
    iges_conesurf_194(int de, iges_scan& scan);
    /// Takes the semi-angle in the unit in which it is to be written.
    iges_conesurf_194(const iges_genpoint3& location, const iges_genpoint3& axis, double radius,
                      double semiAngle, const iges_genpoint3* refdir, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// u in [0, 1] along the axis, and the angle v in [0, 2 pi].
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    /// At the location.
    [[nodiscard]] double get_radius() const { return radius_; }
    /// The semi-angle as read or given, so normally in degrees. Only under the read setting
    /// iges_options::ir_read_for_AutoCAD has the reader turned it into radians.
    [[nodiscard]] double get_angle() const { return semi_angle_; }

private:
    void scale_sizes(double factor) override { radius_ *= factor; }

    double radius_ = 0;
    double semi_angle_ = 0;
};
