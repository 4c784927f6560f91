#pragma once

#include "entities/iges_curve.h"

#include <optional>

class iges_offsetcrv_130;
using iges_offsetcrv_130Handle = VEXAHandle<iges_offsetcrv_130>;

/// A planar base curve, offset within its plane, over the part T1 to T2 of the base curve's parameter. Its
/// ends and parameters, as the entity answers them, are those of the base curve.
class VEXAIGES_API iges_offsetcrv_130 final
    : public iges::EntityOf<iges_offsetcrv_130, iges_curve, iges::EntityType::OffsetCurve> {
public:
    /// How the distance varies along the curve.
    enum DistanceFlag : int { Uniform = 1, Linear = 2, ByFunction = 3 };

    /// Invalid when the base curve cannot be read.
    iges_offsetcrv_130(int de, iges_scan& scan);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// Null when it could not be read.
    [[nodiscard]] const iges_curveHandle& get_base_curve() const { return base_; }
    /// A DistanceFlag, or whatever else the file holds.
    [[nodiscard]] int get_distance_flag() const { return distance_flag_; }
    /// D1 and D2, as read.
    [[nodiscard]] double get_start_distance() const { return start_distance_; }
    [[nodiscard]] double get_end_distance() const { return end_distance_; }
    /// Of the curve's plane, as read.
    [[nodiscard]] iges_genpoint3 get_normal() const { return iges_genpoint3(normal_); }
    /// T1 and T2, as read: where the offset starts and ends, in the base curve's parameter.
    [[nodiscard]] double get_start_parameter() const { return start_; }
    [[nodiscard]] double get_end_parameter() const { return end_; }

    /// The start and end parameter of the part of the base curve that is offset.
    struct Part {
        double start;
        double end;
    };
    /// T1 and T2 where they are a part of a line's, an arc's or a spline's range that differs from it by
    /// more than the rounding of its ends (a thousandth of its length): an arc's angles brought a whole
    /// number of turns on, to start within it. Nothing where they state the whole range, and where they
    /// are not followed: reversed, outside the range, or along any other base curve. Then the whole base
    /// curve is offset, and the reader has warned of it, naming the entity.
    [[nodiscard]] std::optional<Part> part_of_base() const;

    [[nodiscard]] iges_genpoint3 getStartPoint() const override;
    [[nodiscard]] iges_genpoint3 getEndPoint() const override;
    [[nodiscard]] double getStartParam() const override { return base_ ? base_->getStartParam() : 0; }
    [[nodiscard]] double getEndParam() const override { return base_ ? base_->getEndParam() : 1; }
    [[nodiscard]] iges_curveHandle make_copy() const override;
    /// Reverses the base curve itself, for all its holders, and nothing else.
    void reverse() override;

private:
    void place(iges::Placement& placement) override;

    iges_curveHandle base_;
    iges_curveHandle function_;
    int distance_flag_ = 0;
    int function_coordinate_ = 0;
    int taper_type_ = 0;
    double start_distance_ = 0;
    double start_distance_at_ = 0; ///< TD1
    double end_distance_ = 0;
    double end_distance_at_ = 0; ///< TD2
    VEXAPoint3D normal_;
    double start_ = 0;
    double end_ = 0;
};
