/*
 * Repairs and joins splines by working on their control points and knots.
 * correctCrvCoincidentVertices first gathers close control points and then has withoutStillSpans
 * cut out the spans that have shrunk to a point, with isCollapsed as the test. The merge and
 * makeG1 utilities instead change the spline that they were given by reference.
 */
#include "toolkit/geometry/SplineUtil.h"

#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/detail/SplineRows.h"

namespace {

bool standsStill(const vexa::SplineView<3>& spline, int span, double tolerance)
{
    // A span is shaped by degree + 1 control points, the last of which has the span's own index:
    // for degree 3, span 3 depends on points 0 to 3.
    return Gk_PolygonUtil::isCollapsed(spline.points.subspan(span - spline.degree, spline.degree + 1),
                                       tolerance);
}

/// The next span that moves takes over the parameters of those dropped before it, so that the rest of
/// the curve keeps its own.
VEXABSplineDef3D withoutStillSpans(const VEXABSplineDef3D& curve, double tolerance)
{
    const vexa::SplineView<3> spline = vexa::viewOf(curve);
    std::vector<Gk_Domain> moving;
    bool anyStill = false;
    for (int span = spline.degree; span < spline.rowCount(); ++span) {
        if (spline.knots[span] == spline.knots[span + 1])
            continue;
        if (standsStill(spline, span, tolerance))
            anyStill = true;
        else
            moving.emplace_back(spline.knots[span], spline.knots[span + 1]);
    }
    // When every span stands still there is nothing to build from, so the curve is returned as it
    // is.
    if (!anyStill || moving.empty())
        return curve;

    VEXABSplineDef3D result;
    double start = curve.domain().low();
    for (const Gk_Domain& range : moving) {
        // If the middle one of the spans 0 to 1, 1 to 2 and 2 to 3 is dropped, the last piece is
        // stretched over 1 to 3. The last moving span also covers any dropped after it.
        const double end = &range == &moving.back() ? curve.domain().high() : range.high();
        VEXABSplineDef3D piece = curve.subset(range);
        piece.reparametrize({start, end});
        result.append(piece);
        start = end;
    }
    result.reparametrize(curve.domain());
    result.setPeriodic(curve.isPeriodic());
    return result;
}

} // namespace

bool VEXABSplineMergeUtil3D::merge(bool always, double tolerance)
{
    const auto gap = [&] {
        return accumulated_.eval(accumulated_.domain().high())
            .DistanceTo(segment_.eval(segment_.domain().low()));
    };
    // An empty accumulated spline has no end to measure from, so the gap is evaluated only once it
    // is defined.
    if (!segment_.isDefined() || (!always && accumulated_.isDefined() && gap() > tolerance))
        return false;
    accumulated_.append(segment_);
    return accumulated_.isDefined();
}

void VEXABSplineDiscUtil3D::makeG1()
{
    const Gk_PartitionView knots = spline_.knots();
    VEXAPolygonWeight3D points(spline_.controlPoints().begin(), spline_.controlPoints().end());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const int index = static_cast<int>(i);
        // A control point lies on the curve when the degree knots after its index coincide. Only
        // there do its two neighbours give the tangent directions on either side, so that putting
        // it on their chord removes the corner.
        const bool onCurve = knots[index + 1] == knots[index + knots.degree()];
        const VEXAPoint3D before = points[i - 1].GetCoords();
        const VEXALineDef3D chord(before, points[i + 1].GetCoords() - before);
        const VEXAPoint3D smooth = chord.eval(chord.invert(points[i].GetCoords(), {0, 1}));
        if (onCurve && smooth.DistanceTo(points[i].GetCoords()) <= tolerance_)
            points[i].SetCoords(smooth);
    }
    spline_ = VEXABSplineDef3D(knots, std::move(points), spline_.isPeriodic());
}

VEXABSplineDef3D Gk_SplineUtil::correctCrvCoincidentVertices(const VEXABSplineDef3D& spline, double tolerance)
{
    if (!spline.isDefined())
        return spline;
    // A run of close points gathers at its first one, except that the curve's last point never moves.
    VEXAPolygonWeight3D points(spline.controlPoints().begin(), spline.controlPoints().end());
    const auto gather = [&](VEXAWeightPoint3D& point, const VEXAWeightPoint3D& target) {
        const bool close = point.GetCoords().DistanceTo(target.GetCoords()) < tolerance;
        if (close)
            point.SetCoords(target.GetCoords());
        return close;
    };
    std::size_t lastRun = points.size() - 1;
    while (lastRun > 1 && gather(points[lastRun - 1], points.back()))
        --lastRun;
    // Each point is compared with its predecessor's new position, so a chain cannot creep along.
    // With tolerance 1, the positions 0, 0.6, 1.2 become 0, 0, 1.2.
    for (std::size_t i = 1; i < lastRun; ++i)
        gather(points[i], points[i - 1]);

    const VEXABSplineDef3D gathered(spline.knots(), std::move(points), spline.isPeriodic());
    // Gathered points coincide, so half the tolerance is enough to tell a still span from one
    // whose neighbouring points were left at least a tolerance apart.
    return gathered.isDefined() ? withoutStillSpans(gathered, tolerance / 2) : spline;
}

bool Gk_PolygonUtil::isCollapsed(std::span<const VEXAWeightPoint3D> points, double tolerance)
{
    // The first point is read only inside the test, which does not run for an empty list.
    return std::all_of(points.begin(), points.end(), [&](const VEXAWeightPoint3D& point) {
        return point.GetCoords().DistanceTo(points.front().GetCoords()) <= tolerance;
    });
}
