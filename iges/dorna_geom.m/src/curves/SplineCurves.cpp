// The conversions of the parametric spline curve 112 and the B-spline curve 126.

#include "PrivateInterfaces/TagConversion.h"
#include "PrivateInterfaces/iges_splineutil.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_parsplcrv_112.h"
#include "file/IGES_Def.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "toolkit/geometry/GLIB_PP.h"
#include "toolkit/geometry/SplineUtil.h"

#include <limits>

namespace {

// Gives an empty definition when there are no points or, if the weights are to be used, fewer
// weights than points; getBSpline recognises it by isDefined. Knots and points have to shrink
// together: a knot taken out as surplus costs the curve one control point.
VEXABSplineDef3D splineAsGiven(const iges_bsplinecrv_126& entity)
{
    const std::span<const VEXAPoint3D> positions = entity.controlPoints();
    const bool polynomial = entity.isRational() != 0;
    if (positions.empty() || (!polynomial && entity.weights().size() < positions.size()))
        return {};
    std::vector<double> knots(entity.knots().begin(), entity.knots().end());
    // The indices count the points as the entity stores them. This has to happen before the knots
    // move into the partition, whose size must agree with the reduced list of points.
    const std::vector<int> surplus =
        removeSurplusKnots(knots, static_cast<int>(positions.size()), entity.getDegree());
    const Gk_Partition partition(entity.getDegree(), std::move(knots));
    if (!surplus.empty())
        return {partition,
                withoutSurplusPoints(iges::weightedPoints(positions, entity.weights(), polynomial), surplus)};
    // The usual case: the points go straight into the spline's storage, which spares a long curve
    // writing them twice.
    return VEXABSplineDef3D::filledIn(partition, positions.size(), [&](std::span<VEXAWeightPoint3D> points) {
        iges::writeWeightedPoints(positions, entity.weights(), polynomial, points);
    });
}

/// What is being written is trusted; what is read is judged by its control points.
bool isPeriodic(const VEXABSplineDef3D& spline, const iges_bsplinecrv_126& entity)
{
    bool closed = entity.isClosed() != 0;
    if (IGES_Def::status() == IGES_Def::Reading) {
        closed = iges::isClosedPolygon(spline.knots(), spline.controlPoints());
        if (closed != (entity.isClosed() == 1))
            iges::reportWrongClosedFlag(entity.DE_line());
    }
    // A single quadratic piece that returns to its start only goes there and back.
    return closed && !(spline.degree() == 2 && spline.controlPoints().size() < 4);
}

// Returns breakpoints that rise, since an arc needs a start below its end. A value that does not
// exceed its predecessor is lifted just above it, and the lifted value is what the next one is
// compared with: 5, 3, 3 becomes 5, 5 + step, 5 + 2 step.
std::vector<double> risingBreakpoints(const iges_parsplcrv_112_data& data)
{
    if (data.segmentCount() < 1)
        return {};
    constexpr double step = Gk_Def::FuzzReal + std::numeric_limits<double>::epsilon();
    constexpr double infinity = std::numeric_limits<double>::infinity();

    std::vector<double> breaks = data.breaks;
    double smallest = infinity;
    for (std::size_t i = 1; i < breaks.size(); ++i) {
        const double before = breaks[i - 1];
        // For a large predecessor, adding step can round back to the same number; nextafter then
        // still gives a greater one.
        if (breaks[i] <= before)
            breaks[i] = std::max(before + step, std::nextafter(before, infinity));
        smallest = std::min(smallest, breaks[i] - before);
    }
    // If the narrowest gap is within the tolerance, the whole vector is stretched until that gap
    // is about step wide. The ratios of the intervals stay, but the parameter range grows.
    if (smallest <= Gk_Def::FuzzReal)
        for (double& value : breaks)
            value *= step / smallest;
    return breaks;
}

} // namespace

std::vector<double> parSplineBreakpoints(const iges_parsplcrv_112Handle& curve)
{
    return curve ? risingBreakpoints(curve->data()) : std::vector<double>();
}

std::unique_ptr<GLIB_PP_Crv> parSplineToPPCurve(const iges_curveHandle& curve)
{
    const auto entity = vexa::handle_cast<iges_parsplcrv_112>(curve);
    // A null handle or a curve without segments yields no breakpoints, so the check below also
    // covers the case where entity is null.
    const std::vector<double> breaks = parSplineBreakpoints(entity);
    if (breaks.empty())
        return nullptr;

    const iges_parsplcrv_112_data& data = entity->data();
    std::vector<GLIB_PP_Arc> arcs;
    arcs.reserve(data.segmentCount());
    // Arc i runs from breakpoint i to i + 1, so n segments need n + 1 breakpoints. An order of 4
    // gives arcs of degree 3.
    for (int i = 0; i < data.segmentCount(); ++i)
        arcs.emplace_back(data.order - 1, breaks[i], breaks[i + 1], false, data.polynomial(i, 0).data(),
                          data.polynomial(i, 1).data(), data.polynomial(i, 2).data());
    return std::make_unique<GLIB_PP_Crv>(std::move(arcs));
}

VEXABSplineDef3D IGES_CurveTag::getParSpline(bool makeG1)
{
    const auto polynomials = parSplineToPPCurve(entity_);
    if (!polynomials)
        return {};
    VEXABSplineDef3D spline = iges::placed(polynomials->GetGkBs3(), *entity_);
    if (!spline.isDefined())
        return {};

    // A reversed or empty range is only reported; the conversion goes on with the range of the
    // spline itself.
    if (Gk_Func::lesseq(entity_->getEndParam(), entity_->getStartParam()))
        iges::reportAbout(*entity_, "Invalid Par. spline crv range. DE:");
    // This is the entity's range, unless its breakpoints had to be moved.
    domain_ = spline.domain();
    if (makeG1)
        VEXABSplineDiscUtil3D(spline, Gk_Def::FuzzReal).makeG1();
    return spline;
}

VEXABSplineDef3D IGES_CurveTag::getBSpline()
{
    const auto* entity = iges::entityAs<iges_bsplinecrv_126>(entity_);
    if (!entity || !entity->checkValidity())
        return {};
    VEXABSplineDef3D spline = splineAsGiven(*entity);
    if (!spline.isDefined())
        return {};

    // Kept from before the knot insertion, because both the inserted end knots and the later cut
    // refer to this domain.
    const Gk_Domain whole = spline.domain();
    const bool clamped = spline.knots().isClamped();
    if (!clamped && entity->isClosed() == 0)
        for (const double end : {whole.low(), whole.high()})
            spline.insertKnot(end, spline.degree());
    // Closure is judged before the cut to the domain, so that a curve flagged as closed is still
    // tested with the knots and points it was given.
    const bool periodic = isPeriodic(spline, *entity);
    if (!clamped)
        spline = spline.subset(whole);
    spline.setPeriodic(periodic);

    domain_ = iges::usableRange({entity->getStartParam(), entity->getEndParam()}, spline.domain(), periodic);
    return iges::placed(std::move(spline), *entity);
}

// Works on a copy and writes points and knots back together after success; on failure both keep
// their old values.
bool IGES_CurveTag::addKnot(VEXAPolygonWeight3D& points, Gk_Partition& knots, int breakIndex,
                            int multiplicity)
{
    VEXABSplineDef3D spline(knots, points);
    if (!insertKnotAtBreak(spline, breakIndex, multiplicity))
        return false;
    points.assign(spline.controlPoints().begin(), spline.controlPoints().end());
    knots = Gk_Partition(spline.knots());
    return true;
}
