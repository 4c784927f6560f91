#pragma once

#include "entities/iges_curve.h"

class iges_arc_100;
using iges_arc_100Handle = VEXAHandle<iges_arc_100>;

/// A circular arc in the plane z = ZT, counter-clockwise from its start point to its end point.
/// Its parameter is the angle from the x axis, in radians. Ends that coincide mean a full circle.
///
/// Only the points are written: the angles and the radius are kept beside them.
class VEXAIGES_API iges_arc_100 final
    : public iges::EntityOf<iges_arc_100, iges_curve, iges::EntityType::CircularArc> {
public:
    /// Empty and invalid.
    iges_arc_100() = default;
    /// The start angle lies in [0, 2 pi), and the end angle up to a full turn beyond it.
    iges_arc_100(int de, iges_scan& scan);
    iges_arc_100(const iges_genpoint2& center, const iges_genpoint2& start, const iges_genpoint2& end,
                 double zt, iges_xform_124Handle matrix = {});
    /// A full circle whose end points are unset until they are placed by their angles.
    iges_arc_100(const iges_genpoint2& center, double zt, double radius, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    [[nodiscard]] iges_genpoint2 getCenter() const { return iges_genpoint2(center_); }
    [[nodiscard]] iges_genpoint2 getStart() const { return iges_genpoint2(start_); }
    [[nodiscard]] iges_genpoint2 getEnd() const { return iges_genpoint2(end_); }
    [[nodiscard]] double getZT() const { return zt_; }
    [[nodiscard]] iges_genpoint3 getStartPoint() const override { return {start_.x(), start_.y(), zt_}; }
    [[nodiscard]] iges_genpoint3 getEndPoint() const override { return {end_.x(), end_.y(), zt_}; }
    [[nodiscard]] double getStartParam() const override { return start_angle_; }
    [[nodiscard]] double getEndParam() const override { return end_angle_; }

    /// These set the angle alone; the point stays where it is.
    void setStartParam(double angle) override { start_angle_ = angle; }
    void setEndParam(double angle) override { end_angle_ = angle; }
    /// These set the angle, and move the point to it.
    void setStartPoint(double angle);
    void setEndPoint(double angle);
    /// Not supported: they raise an assertion.
    void setStartPoint(const iges_genpoint3& point) override;
    void setEndPoint(const iges_genpoint3& point) override;

    [[nodiscard]] iges_curveHandle make_copy() const override { return fresh_copy(); }
    /// An arc cannot run clockwise, so this turns its plane over: the matrix and the data change.
    void reverse() override;

private:
    void place(iges::Placement& placement) override;
    void derive_radius_and_angles();
    [[nodiscard]] VEXAPoint2D point_at(double angle) const;

    double zt_ = 0;
    VEXAPoint2D center_ = iges_genpoint2::kUnsetPoint;
    VEXAPoint2D start_ = iges_genpoint2::kUnsetPoint;
    VEXAPoint2D end_ = iges_genpoint2::kUnsetPoint;
    double radius_ = 0;
    double start_angle_ = 0;
    double end_angle_ = 0;
};
