#include "host/outline/SurfaceChart.h"

#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/Surfaces.h"

#include <algorithm>

namespace host {
namespace {

/// A plane's parameters are linear in space, so the image of a spline is that of its control points.
VEXABSplineDef2D projectOntoPlane(const Gk_BaseSurface3& plane, const VEXABaseCurve3D& curve,
                                  const Gk_Domain& range)
{
    if (curve.GetVEXACurveType() == VEXACurveType::Line && range.isFinite())
        return straightLine(plane.invert(curve.eval(range.low())), plane.invert(curve.eval(range.high())),
                            range);
    const VEXABSplineDef3D spline = curve.bspline(range);
    VEXAPolygonWeight2D points;
    points.reserve(spline.controlPoints().size());
    for (const VEXAWeightPoint3D& point : spline.controlPoints())
        points.emplace_back(plane.invert(point.GetCoords()), point.GetWeight());
    return {spline.knots(), std::move(points)};
}

/// At least four intervals, and at least one to each smooth piece of the curve.
std::vector<double> sampleParameters(const VEXABaseCurve3D& curve, const Gk_Domain& range)
{
    constexpr std::size_t kFewestIntervals = 4;
    std::vector<double> parameters = curve.breaks(range);
    if (parameters.size() <= kFewestIntervals) {
        parameters.clear();
        for (std::size_t i = 0; i <= kFewestIntervals; ++i)
            parameters.push_back(range.at(static_cast<double>(i) / kFewestIntervals));
    }
    return parameters;
}

VEXAPoint2D scaled(const VEXAPoint2D& uv, const VEXAPoint2D& factors)
{
    return {uv.x() * factors.x(), uv.y() * factors.y()};
}

} // namespace

VEXABSplineDef2D straightLine(const VEXAPoint2D& from, const VEXAPoint2D& to, const Gk_Domain& range)
{
    return {Gk_Partition(1, {range.low(), range.low(), range.high(), range.high()}),
            {VEXAWeightPoint2D(from), VEXAWeightPoint2D(to)}};
}

SurfaceChart::SurfaceChart(Gk_BaseSurface3Handle surface, double size)
    : surface_(std::move(surface)), span_(surface_->principalSpan()), size_(size)
{
    if (surface_->GetGkSurfaceType3() == Gk_SurfaceType3::Plane)
        return;
    if (surface_->isUPeriodic() || surface_->isUClosed(pointTolerance()))
        period_[0] = span_.u().length();
    if (surface_->isVPeriodic() || surface_->isVClosed(pointTolerance()))
        period_[1] = span_.v().length();
    for (const Gk_SurfacePole& pole : surface_->getPoles()) {
        const int across = pole.alongU ? 1 : 0;
        // The surface finds its poles to a fixed tolerance, to which every side of a tiny face is one.
        if (!surface_->isCollapsed(pole.alongU, pole.uv[across], span_[1 - across], pointTolerance() / 3))
            continue;
        const bool high = span_[across].isFinite() && pole.uv[across] > span_[across].middle();
        poles_.push_back({1 - across, pole.uv[across], high, surface_->eval(pole.uv)});
    }
    for (const int axis : kAxes)
        if (period_[axis] > 0 && span_[1 - axis].isFinite())
            for (const bool high : {false, true})
                addLoosePole(axis, high);
}

/// Rounding in a file leaves the tip of a closed surface a tiny ring, for which no loop has an edge.
void SurfaceChart::addLoosePole(int axis, bool high)
{
    const double level = high ? span_[1 - axis].high() : span_[1 - axis].low();
    const auto isKnown = [&](const Pole& pole) { return pole.axis == axis && pole.high == high; };
    if (std::ranges::any_of(poles_, isKnown) ||
        !surface_->isCollapsed(axis == 0, level, span_[axis], pointTolerance() / 3))
        return;
    VEXAPoint2D uv(level, level);
    uv[axis] = span_[axis].low();
    poles_.push_back({axis, level, high, surface_->eval(uv)});
}

VEXAPoint2D SurfaceChart::periodsBetween(const VEXAPoint2D& from, const VEXAPoint2D& to) const
{
    VEXAPoint2D offset;
    for (const int axis : kAxes)
        if (period_[axis] > 0)
            offset[axis] = period_[axis] * std::round((to[axis] - from[axis]) / period_[axis]);
    return offset;
}

const SurfaceChart::Pole* SurfaceChart::poleAt(const VEXAPoint3D& point) const
{
    const auto pole = std::ranges::find_if(
        poles_, [&](const Pole& p) { return p.point.DistanceTo(point) <= pointTolerance(); });
    return pole == poles_.end() ? nullptr : &*pole;
}

bool SurfaceChart::isBoundless() const
{
    return std::ranges::all_of(kAxes, [this](int axis) {
        return period_[axis] > 0 || std::ranges::count(poles_, 1 - axis, &Pole::axis) == 2;
    });
}

VEXAPoint2D SurfaceChart::wrapped(VEXAPoint2D uv) const
{
    for (const int axis : kAxes)
        if (period_[axis] > 0)
            uv[axis] = span_[axis].principalParam(uv[axis]);
    return uv;
}

VEXAPoint2D SurfaceChart::locate(const VEXAPoint3D& point, const VEXAPoint2D& guess, double gap) const
{
    // Only a foot that is further off than this sets off a search of the whole surface.
    const double expected = pointTolerance() + 2 * gap;
    WorkAllowance::spend(kSearch);
    VEXAPoint2D uv = surface_->isAnalytic() ? surface_->invert(point)
                                            : surface_->invertNear(point, wrapped(guess), expected);
    // So close to a pole the angle is only noise.
    if (const Pole* pole = poleAt(point))
        uv[pole->axis] = guess[pole->axis];
    return uv + periodsBetween(uv, guess);
}

auto SurfaceChart::sampleAt(double t, const VEXAPoint3D& point, const VEXAPoint2D& uv) const -> Sample
{
    return {t, uv, pointAt(uv).DistanceTo(point)};
}

/// Continues the samples up to t, in steps short enough to tell which way round the curve goes.
void SurfaceChart::march(const VEXABaseCurve3D& curve, double t, std::vector<Sample>& samples,
                         std::size_t mostSamples, int depth) const
{
    constexpr int kDeepest = 16;
    constexpr double kLongestStep = 0.2;
    const Sample last = samples.back();
    const VEXAPoint3D point = curve.eval(t);
    const VEXAPoint2D uv = locate(point, last.uv, last.gap);
    const bool leaps = std::ranges::any_of(kAxes, [&](int axis) {
        return period_[axis] > 0 && std::abs(uv[axis] - last.uv[axis]) > kLongestStep * period_[axis];
    });
    // A pole takes its angle from the sample before it, which must therefore be close.
    const bool nearsPole = poleAt(point) && !poleAt(curve.eval(last.t + 0.99 * (t - last.t))) && depth == 0;
    if (nearsPole || (leaps && depth < kDeepest && samples.size() < mostSamples)) {
        march(curve, last.t + (nearsPole ? 0.99 : 0.5) * (t - last.t), samples, mostSamples, depth + 1);
        march(curve, t, samples, mostSamples, leaps ? depth + 1 : kDeepest);
    } else {
        samples.push_back(sampleAt(t, point, uv));
    }
}

std::vector<SurfaceChart::Sample> SurfaceChart::sample(const VEXABaseCurve3D& curve, const Gk_Domain& range,
                                                       const VEXAPoint2D* near) const
{
    // Work outwards from the middle, since the ends are where seams and poles are.
    const std::vector<double> parameters = sampleParameters(curve, range);
    // A foot that leaps at every step, as one near the axis of a spun surface does, would halve each step
    // sixteen times.
    const std::size_t mostSamples = vexa::kMostApproximationPoints + 16 * parameters.size();
    const std::size_t middle = parameters.size() / 2;
    const VEXAPoint3D point = curve.eval(parameters[middle]);
    std::vector<Sample> samples{
        sampleAt(parameters[middle], point, near ? locate(point, *near) : surface_->invert(point))};
    for (std::size_t i = middle; i-- > 0;)
        march(curve, parameters[i], samples, mostSamples);
    std::ranges::reverse(samples);
    for (std::size_t i = middle + 1; i < parameters.size(); ++i)
        march(curve, parameters[i], samples, mostSamples);
    return samples;
}

/// The length in space of a unit step in u and in v.
VEXAPoint2D SurfaceChart::stretchAlong(const std::vector<Sample>& samples) const
{
    VEXAPoint2D stretch(Gk_Def::FuzzReal, Gk_Def::FuzzReal);
    for (const std::size_t i : {samples.size() / 4, samples.size() * 3 / 4}) {
        Gk_Flat3 flat;
        surface_->eval(wrapped(samples[i].uv), &flat);
        stretch = {std::max(stretch.x(), flat.du.Length()), std::max(stretch.y(), flat.dv.Length())};
    }
    return stretch;
}

VEXABSplineDef2D SurfaceChart::project(const VEXABaseCurve3D& curve, const Gk_Domain& range,
                                       const VEXAPoint2D* near) const
{
    if (!searchesToProject())
        return projectOntoPlane(*surface_, curve, range);

    const std::vector<Sample> samples = sample(curve, range, near);
    const VEXAPoint2D stretch = stretchAlong(samples);
    // Following a curve much more closely than it follows the surface would only trace its noise.
    const double gap = std::ranges::max(samples, {}, &Sample::gap).gap;
    const double tolerance = std::clamp(gap / 4, fitTolerance(), pointTolerance());
    const auto between = [](const Sample& a, const Sample& b, double t) {
        return a.uv + (b.uv - a.uv) * ((t - a.t) / (b.t - a.t));
    };
    const auto isOnChord = [&](const Sample& s) {
        return scaled(s.uv - between(samples.front(), samples.back(), s.t), stretch).Length() <= tolerance;
    };
    const auto exact = [&](double t) {
        const auto after =
            std::ranges::lower_bound(samples.begin() + 1, samples.end() - 1, t, {}, &Sample::t);
        return locate(curve.eval(t), between(*(after - 1), *after, t), gap);
    };
    // The samples can all be knots, where a conic's spline and its angle agree; so try one other place.
    const double offKnot = range.at(0.3183);
    if (std::ranges::all_of(samples, isOnChord) && isOnChord({offKnot, exact(offKnot), gap}))
        return straightLine(samples.front().uv, samples.back().uv, range);

    std::vector<double> parameters(samples.size());
    std::ranges::transform(samples, parameters.begin(), &Sample::t);
    // On a folded surface the foot jumps to and fro: no fit converges, and each point costs a search.
    const std::size_t mostPoints = std::min(256 + 16 * samples.size(), vexa::kMostApproximationPoints);
    VEXABSplineDef2D image = vexa::approximateCurve<2>([&](double t) { return scaled(exact(t), stretch); },
                                                       std::move(parameters), tolerance, nullptr, mostPoints);
    image.Transform(Gk_BiLinMap(Gk_LinMap(1 / stretch.x(), 0), Gk_LinMap(1 / stretch.y(), 0)));
    return image;
}

} // namespace host
