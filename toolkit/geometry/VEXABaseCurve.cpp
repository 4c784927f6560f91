/*
 * Gives a curve adapter everything beyond its pure operations. Most of these calls follow
 * `traverse` to the toolkit curve behind the adapter, clone it, wrap it in the parameter map where
 * there is one, and forward to the result. Arc length and the local nearest-point searches instead
 * evaluate this curve itself, asking the curve behind it just for such facts as its breaks or
 * whether it is periodic. The bodies are compiled here for two and three dimensions.
 */
#include "toolkit/geometry/VEXABaseCurve.h"

#include "toolkit/base/VEXAStreamFormatter.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/VEXACurve.h"
#include "toolkit/geometry/VEXACurveCallback.h"
#include "toolkit/geometry/detail/NearestPoint.h"

namespace {

// Remembers the curve that a traversal ends at, while the callback base gathers the parameter map
// on the way. The pointer owns nothing, so it is good only while the traversed curve keeps that
// curve alive.
template <int N>
struct CurveFinder final : VEXACurveCallback<N> {
    void doDefaultCallback(const VEXABaseCurve<N>* curve) override { found = curve; }

    const VEXABaseCurve<N>* found = nullptr;
};

/// Gauss's five-point rule.
template <int N>
double lengthOfSmoothPart(const VEXABaseCurve<N>& curve, const Gk_Domain& part)
{
    // The nodes lie in 0 to 1 and the weights add up to 1, so the sum is a mean speed: a steady
    // speed of 3 over a part of length 2 gives 6. The rule is exact for polynomials up to degree
    // 9, but the speed is a square root, hence the refinement below.
    constexpr std::array<std::array<double, 2>, 5> nodesAndWeights{
        {{0.046910077030668004, 0.11846344252809454},
         {0.23076534494715845, 0.23931433524968324},
         {0.5, 0.28444444444444444},
         {0.76923465505284155, 0.23931433524968324},
         {0.95308992296933200, 0.11846344252809454}}};
    double meanSpeed = 0;
    VEXACurveDerivatives<N> derivatives(1);
    for (const auto& [node, weight] : nodesAndWeights) {
        curve.eval(part.at(node), &derivatives);
        meanSpeed += weight * derivatives.first.Length();
    }
    return meanSpeed * part.length();
}

/// Halves the part until that no longer changes the estimate.
template <int N>
double refinedLength(const VEXABaseCurve<N>& curve, const Gk_Domain& part, double estimate, int halvingsLeft)
{
    const Gk_Domain lower(part.start(), part.middle());
    const Gk_Domain upper(part.middle(), part.end());
    const double lowerLength = lengthOfSmoothPart(curve, lower);
    const double upperLength = lengthOfSmoothPart(curve, upper);
    // The negated comparison also stops on a NaN, which would otherwise be halved down to the
    // limit. A part of no length stops too, as 0 is not greater than 0.
    if (halvingsLeft == 0 || !(std::abs(lowerLength + upperLength - estimate) > 1e-9 * estimate))
        return lowerLength + upperLength;
    // Each half takes its own estimate along, so nothing is integrated twice. With 10 halvings a
    // part ends in at most 2048 pieces.
    return refinedLength(curve, lower, lowerLength, halvingsLeft - 1) +
           refinedLength(curve, upper, upperLength, halvingsLeft - 1);
}

} // namespace

template <int N>
auto VEXABaseCurve<N>::geometry() const -> Geometry
{
    return geometryShownBy([this](VEXACurveCallback<N>* finder) { traverse(finder); });
}

template <int N>
auto VEXABaseCurve<N>::geometryShownBy(vexa::FunctionRef<void(VEXACurveCallback<N>*)> traverse) -> Geometry
{
    CurveFinder<N> finder;
    traverse(&finder);
    return {finder.found, finder.getMap()};
}

/// This curve without its adapters; an undefined curve when nothing is behind them.
template <int N>
auto VEXABaseCurve<N>::direct() const -> Handle
{
    const Geometry found = geometry();
    // A curve that shows itself but inherits these defaults would call itself without end: its
    // clone() leads back here. The undefined curve breaks that circle.
    if (!found.curve || found.curve == this)
        return vexa::make<vexa::DefinedCurve<VEXABSCurveDef<N>>>();
    // The clone keeps the shown curve independent of the result. Every forwarded call makes one,
    // so a curve that is asked often gains by overriding the operation.
    const Handle copy = found.curve->clone();
    return found.map.isIdentity() ? copy : Handle(VEXACurve<N>::Create(copy, found.map));
}

template <int N>
bool VEXABaseCurve<N>::isDefined() const
{
    return direct()->isDefined();
}

template <int N>
auto VEXABaseCurve<N>::clone() const -> Handle
{
    return direct();
}

template <int N>
auto VEXABaseCurve<N>::reversed() const -> Handle
{
    return direct()->reversed();
}

template <int N>
VEXACurveType::Enum VEXABaseCurve<N>::GetVEXACurveType() const
{
    const Handle curve = direct();
    return curve->isDefined() ? curve->GetVEXACurveType() : VEXACurveType::Unknown;
}

template <int N>
bool VEXABaseCurve<N>::GetParamScale(double& scale) const
{
    // A line has the same speed everywhere, so one derivative at 0 is enough: (3, 4) gives a scale
    // of 5. For any other curve `scale` is left as it was.
    if (GetVEXACurveType() != VEXACurveType::Line)
        return false;
    Derivatives derivatives(1);
    eval(0, &derivatives);
    scale = derivatives.first.Length();
    return true;
}

template <int N>
bool VEXABaseCurve<N>::isPeriodic() const
{
    return direct()->isPeriodic();
}

template <int N>
std::vector<double> VEXABaseCurve<N>::breaks(const Gk_Domain& range) const
{
    return direct()->breaks(range);
}

template <int N>
std::size_t VEXABaseCurve<N>::breakCount(const Gk_Domain& range) const
{
    return breaks(range).size();
}

template <int N>
double VEXABaseCurve<N>::invertWithin(const Point& point, const Gk_Domain& range) const
{
    return direct()->invertWithin(point, range);
}

template <int N>
double VEXABaseCurve<N>::invertNewton(const Point& point, double guess, Derivatives* derivatives) const
{
    // The period is passed along with the range, so that a search on a periodic curve may run past
    // the seam instead of stopping at it.
    const double t = vexa::descend(vexa::probeOf(*this, point), guess, {principalRange(), isPeriodic()},
                                   vexa::resolutionAt(point));
    if (derivatives)
        eval(t, derivatives);
    return t;
}

template <int N>
double VEXABaseCurve<N>::invertNear(const Point& point, double guess, double tolerance) const
{
    const double local = invertNewton(point, guess);
    const double distance = eval(local).DistanceTo(point);
    if (distance <= tolerance)
        return local;
    const double global = invert(point);
    // The local result wins a tie, up to the resolution at the point, so the parameter does not
    // jump to another equally near place. With both 2 away and a tolerance of 0.01, the local one
    // stays.
    if (distance <= eval(global).DistanceTo(point) + vexa::resolutionAt(point))
        return local;
    return isPeriodic() ? principalRange().equivalentNear(global, guess) : global;
}

template <int N>
double VEXABaseCurve<N>::length(const Gk_Domain& range) const
{
    constexpr int mostHalvings = 10;
    const Gk_Domain whole = range.isFinite() ? range : principalRange();
    // Still unbounded means that the curve's own range is unbounded, as a line's is. An undefined
    // curve has length 0 instead.
    if (!whole.isFinite())
        return isDefined() ? std::numeric_limits<double>::infinity() : 0;
    // The rule needs a smooth speed, so no part may reach across a break, where a corner would
    // spoil it. Fewer than two breaks give 0.
    const std::vector<double> ends = breaks(whole);
    double sum = 0;
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const Gk_Domain part(ends[i - 1], ends[i]);
        sum += refinedLength(*this, part, lengthOfSmoothPart(*this, part), mostHalvings);
    }
    return sum;
}

template <int N>
VEXAResult VEXABaseCurve<N>::GetBoundingBox(const Gk_Domain& range, VEXABox<N>& box) const
{
    return direct()->GetBoundingBox(range, box);
}

template <int N>
std::unique_ptr<VEXASnapper<N>> VEXABaseCurve<N>::getSnapper() const
{
    return std::make_unique<VEXASnapper<N>>();
}

template <int N>
void VEXABaseCurve<N>::dump(VEXAStreamFormatter& out) const
{
    // Indexed by the value of VEXACurveType::Enum, so the order must follow it; both kinds of
    // ellipse share a name. A value beyond the list throws.
    constexpr std::array names{"unknown curve", "line", "ellipse", "ellipse", "B-spline curve"};
    const Gk_Domain range = principalRange();
    out << names.at(GetVEXACurveType()) << " over [" << range.start() << ", " << range.end() << ']'
        << out.endl;
}

// The header declares these two as extern, so another dimension would need its own line here.
template class VEXABaseCurve<2>;
template class VEXABaseCurve<3>;
