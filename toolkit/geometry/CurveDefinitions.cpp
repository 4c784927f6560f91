/*
 * Evaluates, inverts and bounds lines, ellipses and splines, and writes lines and ellipses as
 * B-splines. A line is inverted by projection; an ellipse starts from the angle that coordinatesOf
 * finds in its own axes and, unless it is a circle or that guess settles the matter, searches
 * between its breaks. For an ellipse, an unbounded range is taken as its principal range.
 * Transforms map the defining point and vectors and rebuild the definition from them.
 */
#include "toolkit/geometry/CurveDefinitions.h"

#include "toolkit/geometry/detail/NearestPoint.h"
#include "toolkit/geometry/detail/SplineRows.h"

#include <array>

namespace {

/// An arc of more turns than this comes from bad data.
constexpr double kMostTurns = 64;
/// An ellipse's breaks are its eighths of a turn.
constexpr double kLongestSmoothArc = Gk_Def::VEXAPI / 4;

/// How many equal parts of at most that angle make up the range.
int partsOfArc(const Gk_Domain& range, double longestPart)
{
    // The comparison also sends an infinite or NaN length to the cap, so the cast to int stays in
    // range.
    const double angle =
        range.length() < kMostTurns * Gk_Def::TwoPi ? range.length() : kMostTurns * Gk_Def::TwoPi;
    // The tolerance keeps a rounded-up quotient from adding a part: a quarter turn in eighths
    // stays 2, not 3. An empty range still gets one part.
    return std::max(1, static_cast<int>(std::ceil(angle / longestPart - Gk_Def::FuzzPos)));
}

/// The first angle from `low` on that points the same way as t.
double angleFrom(double low, double t)
{
    // Sine and cosine drop the whole turns: from low = 6, t = 0.5 becomes about 6.78. This atan2
    // must not return negative angles, or the result would fall below low.
    return low + Gk_Func::atan2(std::sin(t - low), std::cos(t - low));
}

bool isCircle(const VEXAEllipseDef3D& ellipse)
{
    const double squaredRadius = ellipse.majorAxis().SquaredLength();
    const double rounding = 1e-14 * squaredRadius;
    return Gk_Func::equal(ellipse.minorAxis().SquaredLength(), squaredRadius, rounding) &&
           Gk_Func::equal(ellipse.majorAxis().Dot(ellipse.minorAxis()), 0, rounding);
}

} // namespace

double VEXALineDef3D::invert(const VEXAPoint3D& point, const Gk_Domain& range) const
{
    // Counted in lengths of the direction: an offset of 6 along a direction of length 2 gives 12 /
    // 4 = 3.
    const double t = (point - root_).Dot(direction_) / direction_.SquaredLength();
    return range.clamp(std::isfinite(t) ? t : 0);
}

VEXABox3D VEXALineDef3D::boundingBox(const Gk_Domain& range) const
{
    return range.isFinite() ? VEXABox3D(eval(range.start()), eval(range.end())) : VEXABox3D();
}

VEXABSplineDef3D VEXALineDef3D::bspline(const Gk_Domain& range) const
{
    if (!isDefined() || !range.isFinite())
        return {};
    const double low = range.low();
    const double high = range.high();
    // Faces on surfaces of revolution make one of these from every straight profile: the lists are
    // borrowed from here, and snapped as a partition would snap them, so that nothing else is allocated.
    std::array<double, 4> knots{low, low, high, high};
    Gk_Partition::snapRuns(knots, Gk_Def::FuzzKnot);
    const std::array<VEXAWeightPoint3D, 2> ends{VEXAWeightPoint3D(eval(low)), VEXAWeightPoint3D(eval(high))};
    return {Gk_PartitionView(1, knots, Gk_Def::FuzzKnot), ends};
}

void VEXALineDef3D::apply(const VEXAMorph3D& morph)
{
    *this = {morph.mapPoint(root_), morph.mapVector(direction_)};
}

VEXAEllipseDef3D::VEXAEllipseDef3D(const VEXAPoint3D& center, const VEXAPoint3D& majorAxis,
                                   const VEXAPoint3D& minorAxis)
{
    // The product bounds the squared cross product of the axes, which coordinatesOf divides by, so
    // that cannot overflow.
    if (center.IsFinite() && std::isfinite(majorAxis.SquaredLength() * minorAxis.SquaredLength())) {
        center_ = center;
        major_ = majorAxis;
        minor_ = minorAxis;
    }
}

VEXAPoint2D VEXAEllipseDef3D::coordinatesOf(const VEXAPoint3D& point) const
{
    const VEXAPoint3D offset = point - center_;
    const VEXAPoint3D across = major_.VectorProduct(minor_);
    // Solves offset = x major + y minor, for slanted axes too; what lies off the plane drops out.
    // Axes of lengths 2 and 3 along X and Y give (1, 1) for the offset (2, 3, 5).
    const VEXAPoint2D coordinates =
        VEXAPoint2D(offset.VectorProduct(minor_).Dot(across), major_.VectorProduct(offset).Dot(across)) /
        across.SquaredLength();
    return coordinates.IsFinite() ? coordinates : VEXAPoint2D();
}

std::vector<double> VEXAEllipseDef3D::breaks(const Gk_Domain& range) const
{
    const std::size_t parts = breakCount(range) - 1;
    std::vector<double> result;
    result.reserve(parts + 1);
    for (std::size_t part = 0; part <= parts; ++part)
        result.push_back(Gk_Domain(range.low(), range.high()).at(static_cast<double>(part) / parts));
    return result;
}

std::size_t VEXAEllipseDef3D::breakCount(const Gk_Domain& range) const
{
    return static_cast<std::size_t>(partsOfArc(range, kLongestSmoothArc)) + 1;
}

VEXAPoint3D VEXAEllipseDef3D::eval(double t, VEXACurveDerivatives3D* derivatives) const
{
    const auto [cosine, sine] = Gk_Func::cosineAndSine(t);
    const VEXAPoint3D radial = cosine * major_ + sine * minor_;
    if (derivatives) {
        derivatives->location = center_ + radial;
        derivatives->first = cosine * minor_ - sine * major_;
        derivatives->second = -radial;
    }
    return center_ + radial;
}

double VEXAEllipseDef3D::invert(const VEXAPoint3D& point, const Gk_Domain& range) const
{
    // This angle is the answer on a circle, and on an ellipse for a point of the curve.
    const VEXAPoint2D coordinates = coordinatesOf(point);
    const double angle = Gk_Func::atan2(coordinates.y(), coordinates.x());
    const bool round = isCircle(*this);
    if (round && !range.isFinite())
        return angle;

    // One turn from the low end already holds every point of a longer range.
    const Gk_Domain turn = range.isFinite()
                               ? Gk_Domain(range.low(), std::min(range.high(), range.low() + Gk_Def::TwoPi))
                               : principalRange();
    const auto probe = vexa::probeOf(*this, point);
    vexa::CurveSearch search(probe, vexa::resolutionAt(point), turn.clamp(angleFrom(turn.low(), angle)));
    // The clamp may have chosen the farther end of an arc: for the range 0 to 1 an angle of 6 is
    // clamped to 1, though 0 is nearer.
    if (round)
        search.lookAt(turn.low());
    else if (!search.isDone())
        search.search(breaks(turn), 2);
    const double t = search.nearest().t;
    return range.isFinite() || t < Gk_Def::TwoPi - Gk_Def::FuzzReal ? t : 0;
}

VEXABox3D VEXAEllipseDef3D::boundingBox(const Gk_Domain& range) const
{
    const Gk_Domain arc = range.isFinite() ? range : principalRange();
    VEXABox3D box(eval(arc.start()), eval(arc.end()));
    for (int axis = 0; axis < 3; ++axis) {
        // Each coordinate is a cosine wave: components 3 and 4 peak at atan2(4, 3) with the value
        // 5 and are lowest half a turn on. Testing the first occurrence from the arc's low end is
        // enough, as later ones repeat the point.
        const double highest = std::atan2(minor_[axis], major_[axis]);
        for (const double extreme : {highest, highest + Gk_Def::VEXAPI})
            if (angleFrom(arc.low(), extreme) <= arc.high())
                box.extend(eval(extreme));
    }
    return box;
}

VEXABSplineDef3D VEXAEllipseDef3D::bspline(const Gk_Domain& range) const
{
    const Gk_Domain arc = range.isFinite() ? Gk_Domain(range.low(), range.high()) : principalRange();
    if (!isDefined() || !(arc.length() <= kMostTurns * Gk_Def::TwoPi))
        return {};
    const int parts = partsOfArc(arc, Gk_Def::VEXAPI / 8);
    // A full turn has 16 parts, each with a middle weight of cos(pi / 16), about 0.981.
    const double weight = std::cos(arc.length() / (2 * parts));

    std::vector<double> knots(3, arc.start());
    VEXAPolygonWeight3D points{VEXAWeightPoint3D(eval(arc.start()))};
    knots.reserve(2 * parts + 4);
    points.reserve(2 * parts + 1);
    for (int part = 1; part <= parts; ++part) {
        const double end = arc.at(static_cast<double>(part) / parts);
        // The tangents at the ends of the part cross at C + (middle - C) / weight.
        const VEXAPoint3D middle = eval(0.5 * (knots.back() + end));
        // This is that crossing already multiplied by its weight: weight * (C + (middle - C) /
        // weight).
        points.emplace_back(middle - (1 - weight) * center_, weight, false);
        points.emplace_back(eval(end));
        // Double knots join the parts and triple ones end the curve, so a full turn has 36 knots
        // and 33 points.
        knots.insert(knots.end(), part == parts ? 3 : 2, end);
    }
    const bool closed = vexa::isOnePeriod(principalRange(), arc);
    // Evaluating the two ends may differ by rounding, and a closed spline should meet itself
    // exactly.
    if (closed)
        points.back() = points.front();
    return {Gk_Partition(2, std::move(knots)), std::move(points), closed};
}

void VEXAEllipseDef3D::apply(const VEXAMorph3D& morph)
{
    *this = {morph.mapPoint(center_), morph.mapVector(major_), morph.mapVector(minor_)};
}

template <int N>
std::vector<double> VEXABSCurveDef<N>::breaks(const Gk_Domain& range) const
{
    std::vector<double> result;
    // Enough for an open spline; a periodic one over several periods may need more.
    result.reserve(spline_.knots().knotList().size() + 2);
    result.push_back(range.low());
    // A knot this close to the high end is left out, as the end itself is added last.
    const double last = range.high() - range.fuzz();
    for (const vexa::DomainPieces::Piece& piece : vexa::DomainPieces(spline_.domain(), isPeriodic(), range)) {
        for (const double knot : spline_.knots().knotList()) {
            // The shift carries a knot into the period asked for: whole-number knots on a period
            // from 0 to 4 and the range 3 to 6 give 3, 4, 5, 6. Repeated knots fail the test
            // against the last break.
            const double t = knot + piece.shift;
            if (knot >= piece.low && knot <= piece.high && t > result.back() + range.fuzz() && t < last)
                result.push_back(t);
        }
    }
    result.push_back(range.high());
    return result;
}

template <int N>
VEXABox<N> VEXABSCurveDef<N>::boundingBox(const Gk_Domain& range) const
{
    const bool whole = isPeriodic() && range.length() >= spline_.domain().length();
    VEXABox<N> box = spline_.subset(whole ? Gk_Domain() : range).boundingBox();
    // These two add a range of no length, and the straight parts beyond the domain.
    if (isDefined() && range.isFinite())
        box.extend(VEXABox<N>(eval(range.start()), eval(range.end())));
    return box;
}

// The bodies above are compiled for these two dimensions; another one would need its own line.
template class VEXABSCurveDef<2>;
template class VEXABSCurveDef<3>;
