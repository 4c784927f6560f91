/*
 * Builds, cuts and turns the stretches of a face's boundary, each a pcurve in the unrolled
 * parameter plane paired with a curve in space. The pcurve comes first, and completeCurve derives
 * a missing space curve from it, exactly along a parameter line and otherwise by fitting. Cutting
 * and reversing treat both curves together, since they must share one domain. TracedLoop applies
 * the same steps to a whole chain of traces and measures it in the parameter plane. Points
 * evaluated through the chart, cuts and fits are charged to the WorkAllowance in force, so these
 * calls can throw.
 */
#include "host/outline/Trace.h"

#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"

#include <algorithm>

namespace host {
namespace {

// Compares points inside the trace with its start as well as the end, because a closed curve also
// ends where it began.
bool isSinglePoint(const Trace& trace, const SurfaceChart& chart)
{
    const VEXAPoint3D start = chart.pointAt(trace.start());
    const auto staysWithin = [&](double tolerance) {
        return std::ranges::all_of(std::array{0.3, 0.6, 1.0}, [&](double fraction) {
            return chart.pointAt(trace.at(fraction)).DistanceTo(start) <= tolerance;
        });
    };
    // Two points that each lie within the point tolerance of a pole can be twice that apart. For a
    // size of 50 the limit is 0.01 at a pole and 0.00005 elsewhere.
    return staysWithin(chart.poleAt(start) ? 2 * chart.pointTolerance() : chart.fitTolerance());
}

/// Gives a trace along a parameter line the surface's own, exact curve; false for any other trace.
bool takeIsoCurve(Trace& trace, const SurfaceChart& chart)
{
    if (trace.pcurve.controlPoints().size() != 2)
        return false;
    const VEXAPoint2D from = trace.start();
    const VEXAPoint2D to = trace.end();
    // The axis along which the line moves further is taken as the running one, and the other must
    // stay constant. From (2, 0) to (2, 5) the corner is (2, 5) and matches; from (0, 0) to (3, 4)
    // it is (0, 4), 3 away from the end, and the line is refused.
    const int axis = std::abs(to.x() - from.x()) > std::abs(to.y() - from.y()) ? 0 : 1;
    VEXAPoint2D corner = from;
    corner[axis] = to[axis];
    if (!corner.IsWithinTolerance(to, 1e-9 * from.DistanceTo(to)))
        return false;
    const Gk_Domain range(std::min(from[axis], to[axis]), std::max(from[axis], to[axis]));
    const VEXABaseCurve3DHandle curve = chart.surface()->isoCurve(axis == 0, from[1 - axis], range);
    // The negated comparison refuses a NaN length too. Nothing in the trace has changed up to
    // here, so false leaves it whole for the fit.
    if (!curve || !curve->isDefined() || !(range.length() > Gk_Def::FuzzReal))
        return false;
    // The range runs upwards whatever the trace does. From v = 5 to v = 2 it is 2 to 5, so the
    // curve is reversed and the pcurve rebuilt over the negated range to match it.
    const bool rising = from[axis] < to[axis];
    trace.curve = rising ? curve : curve->reversed();
    trace.pcurve = straightLine(from, to, rising ? range : range.negated());
    return true;
}

/// An edge's spline is written whole. One that winds round a surface is cut at every turn, and must not
/// be repeated for each.
VEXABaseCurve3DHandle withoutLongRest(const VEXABaseCurve3DHandle& curve, const Gk_Domain& part)
{
    constexpr std::size_t mostRepeatedBreaks = 64;
    if (curve->GetVEXACurveType() != VEXACurveType::BSpline ||
        curve->breakCount(curve->principalRange()) <= mostRepeatedBreaks)
        return curve;
    const VEXABSplineDef3D spline = curve->bspline(part);
    return spline.isDefined() ? VEXABaseCurve3DHandle(vexa::make<VEXABSCurve3D>(spline)) : curve;
}

// Exact for a straight line, as u changes linearly with v. From (1, 0) to (3, 2) with u0 = 1 it
// gives (2 - 1) * 2 = 2.
double areaUnder(const VEXAPoint2D& from, const VEXAPoint2D& to, double u0)
{
    return ((from.x() + to.x()) / 2 - u0) * (to.y() - from.y());
}

/// The integral of (u - u0) dv along a curve.
double areaUnder(const VEXABSplineDef2D& curve, double u0)
{
    if (const auto& points = curve.controlPoints(); points.size() == 2)
        return areaUnder(points.front().GetCoords(), points.back().GetCoords(), u0);

    // Two Gauss points integrate a cubic exactly, which is what u dv amounts to on a polynomial
    // span of degree 2.
    constexpr double kGaussNode = 0.21132486540518713;
    const std::span<const double> knots = curve.knots().knotList();
    double area = 0;
    for (std::size_t i = curve.degree(); i < curve.controlPoints().size(); ++i) {
        // A line needs one interval; a curved span of a high degree needs several.
        const double step = (knots[i + 1] - knots[i]) / curve.degree();
        // Repeated knots make a span of no length, which the test on the step passes over.
        for (int k = 0; step > 0 && k < curve.degree(); ++k)
            for (const double node : {kGaussNode, 1 - kGaussNode}) {
                VEXACurveDerivatives2D derivatives;
                const VEXAPoint2D uv = curve.eval(knots[i] + (k + node) * step, &derivatives);
                area += (uv.x() - u0) * derivatives.first.y() * step / 2;
            }
    }
    return area;
}

} // namespace

void Trace::reverse()
{
    pcurve.reverse();
    if (curve)
        curve = curve->reversed();
}

Trace Trace::part(const Gk_Domain& range, const SurfaceChart& chart) const
{
    // Charged before the cut is made: a pcurve of 40 control points costs 50.
    WorkAllowance::spend(std::ssize(pcurve.controlPoints()) + SurfaceChart::kSearch);
    Trace result{pcurve.subset(range), {}, edge};
    if (!curve || !result.pcurve.isDefined())
        return result;
    // The two curves share their ends, but need not keep step between them.
    const Gk_Domain whole = pcurve.domain();
    // The ends map to themselves without a search; a parameter between them goes through the
    // surface point to the nearest place on the curve.
    const auto onCurve = [&](double t) {
        return whole.isLow(t) || whole.isHigh(t) ? t
                                                 : curve->invertWithin(chart.pointAt(pcurve.eval(t)), whole);
    };
    const Gk_Domain along(onCurve(range.low()), onCurve(range.high()));
    // When the cuts fall together or in the wrong order on the curve, the part is left without
    // one, and completeCurve can still supply it. Otherwise the pcurve takes over the curve's
    // parameters: a cut at 2 and 4 that lands at 2.1 and 3.9 leaves it running from 2.1 to 3.9.
    if (along.end() - along.start() > Gk_Def::FuzzPos * whole.length()) {
        result.curve = withoutLongRest(curve, along);
        result.pcurve.reparametrize(along);
    }
    return result;
}

void Trace::completeCurve(const SurfaceChart& chart)
{
    // The order matters: a line along a pole is a parameter line too, and must be caught before it
    // is given a curve of no length.
    if (curve || isSinglePoint(*this, chart) || takeIsoCurve(*this, chart))
        return;
    const VEXABSCurveDef2D image(pcurve);
    std::vector<double> parameters = image.breaks(pcurve.domain());
    // Interpolating at the ends alone would miss a closed curve altogether.
    if (parameters.size() == 2)
        parameters.insert(parameters.begin() + 1, {pcurve.domain().at(0.3), pcurve.domain().at(0.7)});
    std::size_t checks = 0;
    const VEXABSplineDef3D fitted = vexa::approximateCurve<3>(
        [&](double t) { return chart.pointAt(pcurve.eval(t)); }, std::move(parameters), chart.fitTolerance(),
        nullptr, vexa::kMostApproximationPoints, &checks);
    // Each round measures the whole fit again, which the points that it asks for do not show.
    WorkAllowance::spend(static_cast<std::int64_t>(checks));
    // A failed fit leaves the curve null, so callers must allow for that.
    if (fitted.isDefined())
        curve = vexa::make<VEXABSCurve3D>(fitted);
}

double TracedLoop::signedArea() const
{
    // Needs at least one trace. Measuring u from the loop's own start keeps the terms small far
    // from the origin: for u from 10 to 12 and v from 0 to 3, only the right side counts, with 2 *
    // 3 = 6.
    const double u0 = traces.front().start().x();
    double area = 0;
    for (const Trace& trace : traces)
        area += areaUnder(trace.pcurve, u0);
    return area;
}

VEXABox2D TracedLoop::box() const
{
    VEXABox2D box;
    for (const Trace& trace : traces)
        box.extend(trace.pcurve.boundingBox());
    return box;
}

void TracedLoop::reverse()
{
    // Both steps are needed to keep the chain joined: A, B, C becomes C, B, A, each running
    // backwards.
    std::ranges::reverse(traces);
    for (Trace& trace : traces)
        trace.reverse();
    winding = -winding;
    reversed = !reversed;
}

void TracedLoop::transform(const Gk_BiLinMap& map)
{
    if (map.isIdentity())
        return;
    // Only the pcurves move. The space curves and the winding stay as they are, which suits a
    // shift by whole periods, where each point in space remains the same.
    for (Trace& trace : traces)
        trace.pcurve.Transform(map);
}

TracedLoop rectangleLoop(const Gk_Span& span)
{
    const Gk_Domain& u = span.u();
    const Gk_Domain& v = span.v();
    const std::array<VEXAPoint2D, 4> corners{
        {{u.low(), v.low()}, {u.high(), v.low()}, {u.high(), v.high()}, {u.low(), v.high()}}};
    TracedLoop loop;
    // The remainder closes the loop, with the last side running from corner 3 back to corner 0.
    // The sides have no space curve yet.
    for (std::size_t i = 0; i < corners.size(); ++i)
        loop.traces.push_back({straightLine(corners[i], corners[(i + 1) % corners.size()])});
    return loop;
}

} // namespace host
