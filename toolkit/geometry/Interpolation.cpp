/*
 * Builds cubic splines by solving for the second derivatives at the given points and turning them
 * into control points. interpolateCubic checks its input, takes a missing end tangent from
 * tangentAtEnd, solves the system in secondDerivatives and then writes the polygon and the knots.
 * approximateCurve repeats this in rounds, with the parameters that a Refinement holds, until
 * refine returns false. VEXABInterpWeightPoint3D keeps points and parameters and passes them to
 * the same functions; fixTangents has an effect only on later calls of bspline.
 */
#include "toolkit/geometry/Interpolation.h"

#include "toolkit/geometry/detail/Refinement.h"

#include <unordered_map>

namespace vexa {
namespace {

// The parameters must rise strictly because the functions below divide by their differences.
// Testing !(a < b) rather than a >= b refuses a NaN as well.
template <int N>
bool canInterpolate(const std::vector<VEXAPoint<N>>& points, const std::vector<double>& parameters)
{
    return points.size() >= 2 && points.size() == parameters.size() &&
           std::adjacent_find(parameters.begin(), parameters.end(),
                              [](double a, double b) { return !(a < b); }) == parameters.end();
}

/// The derivative, at one end, of Newton's polynomial through the points nearest to that end.
template <int N>
VEXAPoint<N> tangentAtEnd(const std::vector<VEXAPoint<N>>& points, const std::vector<double>& parameters,
                          bool atBegin)
{
    if (!canInterpolate(points, parameters))
        return {};
    std::array<VEXAPoint<N>, 4> differences;
    std::array<double, 4> t{};
    const std::size_t count = std::min(points.size(), t.size());
    for (std::size_t i = 0; i < count; ++i) {
        // At the far end the points are taken backwards, so t falls. Divided differences do not
        // depend on the order of the points, so the result is still the derivative for a rising
        // parameter.
        const std::size_t index = atBegin ? i : points.size() - 1 - i;
        differences[i] = points[index];
        t[i] = parameters[index];
    }
    VEXAPoint<N> tangent;
    double factor = 1;
    for (std::size_t order = 1; order < count; ++order) {
        // Runs downwards because it works in place: differences[i - 1] must still hold the
        // previous order when it is read.
        for (std::size_t i = count - 1; i >= order; --i)
            differences[i] = (differences[i] - differences[i - 1]) / (t[i] - t[i - order]);
        // At t[0] the derivative of each Newton term is its coefficient times the product of t[0]
        // - t[k] for k from 1 to order - 1. The values 0, 1, 4 at 0, 1, 2 have coefficients 1 and
        // 1 and factors 1 and -1, which gives 0, the slope of t squared at 0. Two points give the
        // slope of their chord.
        tangent += factor * differences[order];
        factor *= t[0] - t[order];
    }
    return tangent;
}

/// The second derivatives at the points, by elimination in their tridiagonal system, which is
/// diagonally dominant. `slopes` holds the begin tangent, the chords' slopes and the end tangent, and
/// `steps` the parameter lengths that go with them.
template <int N>
std::vector<VEXAPoint<N>> secondDerivatives(const std::vector<VEXAPoint<N>>& slopes,
                                            const std::vector<double>& steps)
{
    const std::size_t count = slopes.size() - 1;
    std::vector<VEXAPoint<N>> result(count);
    std::vector<double> upper(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Row i couples the unknowns i - 1, i and i + 1 with the factors steps[i], 2 * (steps[i] +
        // steps[i + 1]) and steps[i + 1]. The pivot stays positive, since upper never exceeds one
        // half, so no rows need to be exchanged.
        double pivot = 2 * (steps[i] + steps[i + 1]);
        result[i] = 6 * (slopes[i + 1] - slopes[i]);
        if (i > 0) {
            pivot -= steps[i] * upper[i - 1];
            result[i] -= steps[i] * result[i - 1];
        }
        upper[i] = steps[i + 1] / pivot;
        result[i] /= pivot;
    }
    for (std::size_t i = count - 1; i > 0; --i)
        result[i - 1] -= upper[i - 1] * result[i];
    return result;
}

} // namespace

template <int N>
VEXABSplineDef<N> interpolateCubic(const std::vector<VEXAPoint<N>>& points,
                                   const std::vector<double>& parameters, const VEXAPoint<N>* beginTangent,
                                   const VEXAPoint<N>* endTangent)
{
    if (!canInterpolate(points, parameters))
        return {};
    const std::size_t count = points.size();
    // The first and last steps stay 0. That removes the missing neighbours from the end rows of
    // the system and makes the end control points below come out on the tangents.
    std::vector<double> steps(count + 1);
    std::vector<VEXAPoint<N>> slopes(count + 1);
    slopes.front() = beginTangent ? *beginTangent : tangentAtEnd(points, parameters, true);
    slopes.back() = endTangent ? *endTangent : tangentAtEnd(points, parameters, false);
    for (std::size_t i = 1; i < count; ++i) {
        steps[i] = parameters[i] - parameters[i - 1];
        slopes[i] = (points[i] - points[i - 1]) / steps[i];
    }
    const std::vector<VEXAPoint<N>> second = secondDerivatives(slopes, steps);

    // Each inner control point is the blossom at a parameter and its two neighbours.
    VEXAPolygonWeight<N> polygon;
    polygon.reserve(count + 2);
    polygon.emplace_back(points.front());
    for (std::size_t i = 0; i < count; ++i) {
        const double before = steps[i];
        const double after = steps[i + 1];
        // The first derivative at points[i], taken from the chord that follows. No chord follows
        // the last point, so the end tangent serves there.
        const VEXAPoint<N> first =
            i + 1 < count ? slopes[i + 1] - after / 6 * (2 * second[i] + second[i + 1]) : slopes.back();
        // With parameters 0, 1, 3 the middle point has before 1 and after 2, so a third of the
        // first derivative is added and a third of the second is subtracted. At either end one
        // step is 0, and the control point lies a third of the other step along the tangent.
        polygon.emplace_back(points[i] + (after - before) / 3 * first - before * after / 6 * second[i]);
    }
    polygon.emplace_back(points.back());

    // Three extra copies at each end make four equal knots there, so the curve meets the end
    // points. Parameters 0, 1, 3 give 0, 0, 0, 0, 1, 3, 3, 3, 3: nine knots for five control
    // points of degree 3.
    std::vector<double> knots(count + 6, parameters.back());
    std::copy(parameters.begin(), parameters.end(), std::fill_n(knots.begin(), 3, parameters.front()));
    return {Gk_Partition(3, std::move(knots), 0), std::move(polygon)};
}

template <int N>
VEXABSplineDef<N> approximateCurve(const std::function<VEXAPoint<N>(double)>& curve,
                                   std::vector<double> parameters, double tolerance, double* error,
                                   std::size_t mostPoints, std::size_t* checks)
{
    Refinement refinement(std::move(parameters), tolerance, mostPoints);
    VEXABSplineDef<N> spline;
    // Each round asks for most points of the last one again, and a point may cost a search.
    std::unordered_map<double, VEXAPoint<N>> known;
    const auto pointAt = [&](double t) {
        const auto [entry, isNew] = known.try_emplace(t);
        return isNew ? entry->second = curve(t) : entry->second;
    };
    // An undefined spline ends the loop before refine is called, as the deviation test would
    // evaluate it.
    do {
        std::vector<VEXAPoint<N>> points;
        for (const double t : refinement.parameters())
            points.push_back(pointAt(t));
        spline = interpolateCubic(points, refinement.parameters());
    } while (spline.isDefined() &&
             refinement.refine([&](double t) { return pointAt(t).DistanceTo(spline.eval(t)); }));
    if (error)
        *error = refinement.error();
    if (checks)
        *checks = refinement.checks();
    return spline;
}

// The templates are defined in this source file, so other sources can link only to the dimensions
// instantiated here.
template VEXABSplineDef2D interpolateCubic(const std::vector<VEXAPoint2D>&, const std::vector<double>&,
                                           const VEXAPoint2D*, const VEXAPoint2D*);
template VEXABSplineDef3D interpolateCubic(const std::vector<VEXAPoint3D>&, const std::vector<double>&,
                                           const VEXAPoint3D*, const VEXAPoint3D*);
template VEXABSplineDef2D approximateCurve(const std::function<VEXAPoint2D(double)>&, std::vector<double>,
                                           double, double*, std::size_t, std::size_t*);
template VEXABSplineDef3D approximateCurve(const std::function<VEXAPoint3D(double)>&, std::vector<double>,
                                           double, double*, std::size_t, std::size_t*);

} // namespace vexa

VEXABInterpWeightPoint3D::VEXABInterpWeightPoint3D(const Gk_Partition& knots,
                                                   const VEXAPolygonWeight3D& points)
{
    // If the breaks and the points differ in number, bspline returns an undefined spline.
    for (const Gk_Partition::Break& knot : knots.breaks())
        parameters_.push_back(knot.value);
    for (const VEXAWeightPoint3D& point : points)
        points_.push_back(point.GetCoords());
}

VEXAPoint3D VEXABInterpWeightPoint3D::computeBeginTangent() const
{
    return vexa::tangentAtEnd(points_, parameters_, true);
}

VEXAPoint3D VEXABInterpWeightPoint3D::computeEndTangent() const
{
    return vexa::tangentAtEnd(points_, parameters_, false);
}

void VEXABInterpWeightPoint3D::fixTangents(const VEXAPoint3D& begin, const VEXAPoint3D& end)
{
    tangents_ = std::array{begin, end};
}

VEXABSplineDef3D VEXABInterpWeightPoint3D::bspline() const
{
    return tangents_ ? vexa::interpolateCubic(points_, parameters_, &tangents_->front(), &tangents_->back())
                     : vexa::interpolateCubic(points_, parameters_);
}
