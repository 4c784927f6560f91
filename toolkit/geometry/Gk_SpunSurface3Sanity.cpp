#include "toolkit/geometry/Gk_SpunSurface3Sanity.h"

#include "toolkit/geometry/Curves.h"

#include <array>
#include <span>
#include <utility>

namespace {

struct Sample {
    double u;
    VEXAPoint3D radial;
};

Sample sampleAt(const Gk_SpunSurface3Def& surface, double u)
{
    return {u, surface.radialVector(surface.spinCurve()->eval(u))};
}

std::vector<Sample> samplesOf(const Gk_SpunSurface3Def& surface, const Gk_Domain& range)
{
    constexpr int samplesOfSpan = 16;
    const std::vector<double> breaks = surface.spinCurve()->breaks(range);
    std::vector<Sample> samples{sampleAt(surface, range.low())};
    for (std::size_t i = 1; i < breaks.size(); ++i)
        for (int k = 1; k <= samplesOfSpan; ++k)
            samples.push_back(sampleAt(
                surface, Gk_Domain(breaks[i - 1], breaks[i]).at(static_cast<double>(k) / samplesOfSpan)));
    return samples;
}

/// The longest radial vector within the range.
VEXAPoint3D furthestOf(const std::vector<Sample>& samples, const Gk_Domain& range)
{
    VEXAPoint3D furthest;
    for (const Sample& sample : samples)
        if (range.isInside(sample.u) && sample.radial.SquaredLength() > furthest.SquaredLength())
            furthest = sample.radial;
    return furthest;
}

/// Where the curve leaves the side of the axis that it is on at `before`, by bisection.
Sample sideChange(const Gk_SpunSurface3Def& surface, const VEXAPoint3D& outwards, Sample before, Sample after)
{
    constexpr int halvings = 60;
    for (int i = 0; i < halvings; ++i) {
        const Sample middle = sampleAt(surface, 0.5 * (before.u + after.u));
        (middle.radial.Dot(outwards) * before.radial.Dot(outwards) > 0 ? before : after) = middle;
    }
    return after;
}

std::vector<double> crossingsOf(const Gk_SpunSurface3Def& surface, const std::vector<Sample>& samples)
{
    const VEXAPoint3D furthest = furthestOf(samples, {});
    const VEXAPoint3D outwards = furthest.Normalized();
    // A curve that winds round the axis changes sides too, but stays away from it.
    const double onAxis = Gk_Def::FuzzSnap + Gk_Def::FuzzPos * furthest.Length();

    std::vector<double> crossings;
    const Sample* lastOffAxis = nullptr;
    for (const Sample& sample : samples) {
        const double side = sample.radial.Dot(outwards);
        if (!(std::abs(side) > Gk_Def::FuzzPos))
            continue;
        if (lastOffAxis && side * lastOffAxis->radial.Dot(outwards) < 0) {
            const Sample change = sideChange(surface, outwards, *lastOffAxis, sample);
            if (change.radial.Length() <= onAxis)
                crossings.push_back(change.u);
        }
        lastOffAxis = &sample;
    }
    return crossings;
}

/// How far the point is from the part of the surface over a u range.
double distanceFromPiece(const Gk_SpunSurface3Def& surface, const Gk_Domain& range, const VEXAPoint3D& point)
{
    const Gk_SpunSurface3Def piece(surface.spinCurve(), surface.axis().rootPoint(),
                                   surface.axis().direction(), {}, range);
    return piece.eval(piece.invert(point)).DistanceTo(point);
}

/// The most control points for which the test below pays, as it compares them pair by pair.
constexpr std::size_t kMostPointsToCompare = 32;
/// The least cosine of the angle between the radial vectors of two control points, and the least
/// length of one against its distance from the root point, that leave rounding no say.
constexpr double kLeastCosine = 1e-3;
constexpr double kLeastRadialPart = 1e-6;

/// True when a spin curve cannot reach the other side of the axis over the range, so that there is no
/// crossing to look for. Within its domain, a point of a B-spline with positive weights is a convex
/// combination of the control points, and the radial vector is affine in the point, so when the radial
/// vectors of every two control points make an acute angle, those of every two points of the curve do
/// too. Beyond the domain, where the spline is extended, that says nothing.
bool staysOnOneSide(const Gk_SpunSurface3Def& surface, const Gk_Domain& range)
{
    const auto* definition = vexa::definitionOf<VEXABSCurveDef3D>(*surface.spinCurve());
    if (!definition || definition->getData().controlPoints().size() > kMostPointsToCompare ||
        !surface.spinCurve()->principalRange().isContained(range))
        return false;
    // Every face on a surface of revolution asks this, and the points are few: the list is on the stack.
    std::array<VEXAPoint3D, kMostPointsToCompare> radialList;
    std::size_t count = 0;
    for (const VEXAWeightPoint3D& control : definition->getData().controlPoints()) {
        const VEXAPoint3D point = control.GetCoords();
        const VEXAPoint3D radial = surface.radialVector(point);
        if (!(control.GetWeight() > 0) ||
            !(radial.Length() >
              kLeastRadialPart * point.DistanceTo(surface.axis().rootPoint()) + Gk_Def::FuzzPos))
            return false;
        radialList[count++] = radial;
    }
    const std::span<const VEXAPoint3D> radials(radialList.data(), count);
    for (std::size_t i = 0; i < radials.size(); ++i)
        for (std::size_t j = i + 1; j < radials.size(); ++j)
            if (!(radials[i].Dot(radials[j]) > kLeastCosine * radials[i].Length() * radials[j].Length()))
                return false;
    return true;
}

} // namespace

void Gk_SpunSurface3Sanity::doDefaultCallback(const VEXABaseCurve3D*)
{
    pieces_.clear();
    nearest_ = 0;
    if (!surface_.isDefined() || !span_.u().isFinite() || staysOnOneSide(surface_, span_.u()))
        return;
    const std::vector<Sample> samples = samplesOf(surface_, span_.u());
    std::vector<double> ends = crossingsOf(surface_, samples);
    if (ends.empty())
        return;
    ends.push_back(span_.u().high());

    // A curve that ends a hair beyond the axis leaves a speck there, which is no part of the surface.
    const double speck = 1e-4 * furthestOf(samples, {}).Length();
    double start = span_.u().low();
    double leastDistance = std::numeric_limits<double>::infinity();
    for (const double end : ends) {
        const Gk_Domain range(std::exchange(start, end), end);
        if (!(furthestOf(samples, range).Length() > speck))
            continue;
        const double distance = distanceFromPiece(surface_, range, point_);
        if (distance < leastDistance - Gk_Def::FuzzPos) {
            nearest_ = pieces_.size();
            leastDistance = distance;
        }
        pieces_.emplace_back(range, span_.v());
    }
}

bool Gk_SpunSurface3Sanity::isCurveClosed() const
{
    return surface_.isDefined() &&
           surface_.eval({span_.u().start(), 0}).DistanceTo(surface_.eval({span_.u().end(), 0})) <=
               Gk_Def::FuzzPos;
}
