#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"

class iges_revsurf_120;
using iges_revsurf_120Handle = VEXAHandle<iges_revsurf_120>;

/// A generatrix turned counter-clockwise about an axis line, between two angles in radians.
class VEXAIGES_API iges_revsurf_120 final
    : public iges::EntityOf<iges_revsurf_120, iges_surface, iges::EntityType::SurfaceOfRevolution> {
public:
    /// Empty and invalid.
    iges_revsurf_120() = default;
    /// Invalid without one of the curves, and when isDegenerate.
    iges_revsurf_120(int de, iges_scan& scan);
    /// Both angles start at 0.
    iges_revsurf_120(iges_curveHandle axis, iges_curveHandle generatrix, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }
    /// u is the generatrix's parameter and v the angle. An end within 0.01 of 2 pi is given as 2 pi.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    [[nodiscard]] const iges_curveHandle& get_axis() const { return axis_; }
    /// The generatrix, against its name.
    [[nodiscard]] const iges_curveHandle& get_directrix() const { return generatrix_; }
    [[nodiscard]] double getStartAngle() const { return start_angle_; }
    [[nodiscard]] double getEndAngle() const { return end_angle_; }
    void setStartAngle(double angle) { start_angle_ = angle; }
    void setEndAngle(double angle) { end_angle_ = angle; }
    /// True when the generatrix is a line that touches an end of the axis line and sweeps no area.
    [[nodiscard]] bool isDegenerate() const;

private:
    void place(iges::Placement& placement) override;

    iges_curveHandle axis_;
    iges_curveHandle generatrix_;
    double start_angle_ = 0;
    double end_angle_ = 0;
};
