/*
 * Holds an offset curve: a base curve, an optional function curve, the offset distances and the
 * range T1 to T2 of the base that is meant. rangeAlong judges that range against the base. The
 * constructor uses the judgement to warn of a range that cannot be followed, and part_of_base
 * repeats it to answer the part to offset, or nothing when the whole base is to be used. Copying
 * and placing reach the curves held as well.
 */
#include "entities/iges_offsetcrv_130.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_entity_factory.h"
#include "file/iges_pd_record.h"
#include "toolkit/base/Gk_Def.h"
#include "toolkit/base/VEXAWarningEvent.h"

#include <cmath>
#include <string>

namespace {

/// How T1 and T2 stand to the base curve's range.
struct StatedRange {
    // NotFollowed is a range that was judged and does not fit the base; unlike Whole it leads to a
    // warning, though part_of_base answers the same for both.
    enum Kind { Whole, Part, NotFollowed } kind = Whole;
    iges_offsetcrv_130::Part part{};
};

/// The bases along which IGES's parameter is the one that the entity answers.
bool followsParameters(const iges_curve& base)
{
    using iges::EntityType;
    switch (base.entity_id()) {
    case EntityType::Line:
    case EntityType::CircularArc:
    case EntityType::ParametricSplineCurve:
    case EntityType::BSplineCurve: return true;
    default: return false;
    }
}

StatedRange rangeAlong(const iges_curve& base, iges_offsetcrv_130::Part stated)
{
    // Files round the ends of a range, an angle of pi to 3.14 among them: by 5e-4 of a half turn.
    constexpr double roundingOfEnds = 1e-3;
    const double low = base.getStartParam(), high = base.getEndParam();
    // The tolerance grows with the base's range: it is 0.001 for a line from 0 to 1.
    const double rounding = roundingOfEnds * std::abs(high - low);
    const auto near = [rounding](double a, double b) { return std::abs(a - b) <= rounding; };
    // Along another base the range is in a parameter that the entity does not know, so it cannot be
    // judged, and the whole base is offset.
    if (!followsParameters(base) || (near(stated.start, low) && near(stated.end, high)))
        return {};
    if (base.entity_id() == iges::EntityType::CircularArc) {
        // Brings an arc's range back by whole turns: on a base from 0 to pi, 2 pi to 3 pi becomes
        // 0 to pi. Rounding is taken off low so that a start of -0.001 counts as 0 turns, not -1.
        const double turns = std::floor((stated.start - (low - rounding)) / Gk_Def::TwoPi);
        stated.start -= turns * Gk_Def::TwoPi;
        stated.end -= turns * Gk_Def::TwoPi;
        if (near(stated.start, low) && near(stated.end, high))
            return {};
    }
    // The last test refuses a range that is empty or runs backwards, such as 0.75 to 0.25.
    const bool within = stated.start >= low - rounding && stated.end <= high + rounding &&
                        stated.end - stated.start > rounding;
    if (!within)
        return {StatedRange::NotFollowed};
    // Overshoot within the tolerance is cut off: on a base from 0 to 1, 0.25 to 1.0005 becomes
    // 0.25 to 1.
    return {StatedRange::Part, {std::max(stated.start, low), std::min(stated.end, high)}};
}

} // namespace

iges_offsetcrv_130::iges_offsetcrv_130(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        base_ = iges_read_curve_by_DE(in.getInt(1), scan);
        function_ = iges_read_curve_by_DE(in.getInt(3), scan);
        distance_flag_ = in.getInt(2);
        function_coordinate_ = in.getInt(4);
        taper_type_ = in.getInt(5);
        start_distance_ = in.getReal(6);
        start_distance_at_ = in.getReal(7);
        end_distance_ = in.getReal(8);
        end_distance_at_ = in.getReal(9);
        normal_ = in.getPoint3(10);
        start_ = in.getReal(13);
        end_ = in.getReal(14);
        return base_.IsValid();
    });
    // Validity is asked first, because it means that a base was read, and rangeAlong needs one.
    if (is_Valid() && rangeAlong(*base_, {start_, end_}).kind == StatedRange::NotFollowed)
        VEXCEventBus::Fire(VEXAWarningEvent(
            "Offset curve's range T1 to T2 is not followed: the whole base curve is offset.", de));
}

std::optional<iges_offsetcrv_130::Part> iges_offsetcrv_130::part_of_base() const
{
    if (!base_)
        return std::nullopt;
    const StatedRange range = rangeAlong(*base_, {start_, end_});
    return range.kind == StatedRange::Part ? std::optional(range.part) : std::nullopt;
}

int iges_offsetcrv_130::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << iges::required(base_) << distance_flag_ << iges::optional(function_) << function_coordinate_
            << taper_type_ << start_distance_ << start_distance_at_ << end_distance_ << end_distance_at_
            << normal_ << start_ << end_;
    });
}

iges_genpoint3 iges_offsetcrv_130::getStartPoint() const
{
    return base_ ? base_->getStartPoint() : iges_genpoint3();
}

iges_genpoint3 iges_offsetcrv_130::getEndPoint() const
{
    return base_ ? base_->getEndPoint() : iges_genpoint3();
}

iges_curveHandle iges_offsetcrv_130::make_copy() const
{
    iges_offsetcrv_130Handle result = fresh_copy();
    // The copy gets curves of its own; a missing function stays null.
    result->base_ = iges_copy_curve(base_);
    result->function_ = iges_copy_curve(function_);
    return result;
}

void iges_offsetcrv_130::reverse()
{
    if (base_)
        base_->reverse();
}

void iges_offsetcrv_130::place(iges::Placement& placement)
{
    compose_matrix(placement);
    // The matrix takes up the movement, so the base needs only the scale, and the distances, being
    // lengths, grow with it.
    placement.rescale(base_);
    start_distance_ *= placement.scale();
    end_distance_ *= placement.scale();
}
