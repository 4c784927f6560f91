#include "Trace.h"

#include "SurfaceParameters.h"
#include "file/IGES_Def.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_VertexTag.h"

#include <bit>
#include <cstdint>

namespace iges {
namespace {

/// How far a trimming curve may leave the surface's range, in the file's parameters or the toolkit's.
constexpr double kRangeMargin = 0.001;
/// How far a point may leave the box of an edge's curve, as a share of the box's diagonal.
constexpr double kBoxMargin = 0.1;

Gk_Domain widened(Gk_Domain range, const Gk_LinMap& map)
{
    range.expand(kRangeMargin * std::max(1.0, std::abs(map.scale())));
    return range;
}

bool isInWidenedBox(const IGES_CurveTag& curve, const VEXAPoint3D& point)
{
    VEXABox3D box;
    if (curve.GetBoundingBox(curve.getDomain(), box).IsFailure())
        return false;
    box.expand(kBoxMargin * box.diagonal());
    return box.isInside(point);
}

/// Whether the point lies within the surface tolerance of the whole curve, and in the widened box of
/// the part in use. This runs for every coedge of a file, so it inverts and boxes only when it must.
bool passesThrough(const IGES_CurveTag& curve, const VEXAPoint3D& point)
{
    const Gk_Domain domain = curve.getDomain();
    const double tolerance = IGES_Def::surftolerance;
    const VEXAPoint3D middle = curve.eval(domain.middle());
    // No chord is longer than the box's diagonal.
    const double surely = std::min(tolerance, kBoxMargin * middle.DistanceTo(curve.eval(domain.low())));
    if (middle.DistanceTo(point) <= surely)
        return true;

    const double t = curve.getGkCurve()->invertNear(point, domain.middle(), surely);
    const VEXAPoint3D nearest = curve.eval(t);
    if (domain.isInside(t) && nearest.DistanceTo(point) <= surely)
        return true;
    return nearest.IsWithinTolerance(point, tolerance) && isInWidenedBox(curve, point);
}

/// Whether three points of a closed trace come round in the order of the closed curve's parameter.
/// Tangents would not tell: the middle of a closed spline is often one of its corners.
bool runsAlong(const IGES_CurveTag& curve, const Trace& trace)
{
    const auto parameterOf = [&](const VEXAPoint3D& point) {
        return curve.getGkCurve()->invertWithin(point, curve.getDomain());
    };
    const double start = parameterOf(trace.start), middle = parameterOf(trace.middle),
                 late = parameterOf(trace.late);
    return (start > middle) + (middle > late) + (late > start) < 2;
}

/// Equal to the last bit, so that a point of the surface found at one is the point at the other.
bool isSameParameter(const VEXAPoint2D& a, const VEXAPoint2D& b)
{
    return std::bit_cast<std::uint64_t>(a.x()) == std::bit_cast<std::uint64_t>(b.x()) &&
           std::bit_cast<std::uint64_t>(a.y()) == std::bit_cast<std::uint64_t>(b.y());
}

const VEXAPoint3D* pointOf(const IGES_VertexTagHandle& vertex)
{
    return vertex && vertex->getPoint() ? &*vertex->getPoint() : nullptr;
}

} // namespace

Tracer::Tracer(const IGES_SurfaceTag* surface, double tolerance) : surface_(surface), tolerance_(tolerance)
{
    if (!surface)
        return;
    const Gk_Span bounds = parameterMapOf(*surface).apply(parameterBoundsOf(*surface));
    range_ = {widened(bounds.u(), surface->getUMap()), widened(bounds.v(), surface->getVMap())};
}

VEXAPoint3D Tracer::onSurface(const VEXAPoint2D& uv) const
{
    for (const std::optional<KnownPoint>* known : {&lastEnd_, &firstStart_})
        if (*known && isSameParameter((*known)->uv, uv))
            return (*known)->point;
    return surface_->eval(uv);
}

Trace Tracer::trace(const IGES_PCurveTag* curve) const
{
    if (!curve || !surface_)
        return {};
    const Gk_Domain domain = curve->getDomain();
    const VEXAPoint2D start = curve->eval(domain.low());
    const VEXAPoint2D end = curve->eval(domain.high());
    const VEXAPoint2D middle = curve->eval(domain.middle());
    Trace result;
    if (IGES_PCurveTag::IsPCurveSmall(start, end, middle)) {
        result.kind = Trace::Small;
        return result;
    }
    const VEXAPoint2D ahead = curve->eval(domain.middle() + std::min(tolerance_, domain.length() / 4));
    if (!range_.isInside(start) || !range_.isInside(end) || !range_.isInside(middle) ||
        !range_.isInside(ahead))
        return {};

    result = {Trace::Open, onSurface(start), onSurface(end), surface_->eval(middle), {}};
    if (!firstStart_)
        firstStart_ = KnownPoint{start, result.start};
    lastEnd_ = KnownPoint{end, result.end};
    if (near(result.start, result.end)) {
        result.late = surface_->eval(curve->eval(domain.at(0.75)));
        // The middle of a figure of eight is its start too.
        const bool collapsed = near(result.start, result.middle) && near(result.start, result.late) &&
                               near(result.start, surface_->eval(ahead));
        result.kind = collapsed ? Trace::Collapsed : Trace::Closed;
    }
    return result;
}

Fit Tracer::fit(const Trace& trace, const IGES_EdgeTag* edge) const
{
    if (trace.kind == Trace::Small)
        return Fit::Undirected;
    if (trace.kind == Trace::Unknown || !edge)
        return Fit::None;
    const IGES_CurveTag* curve = edge->curveTag();
    const VEXAPoint3D* start = pointOf(edge->getStartVertex());
    const VEXAPoint3D* end = pointOf(edge->getEndVertex());
    if (!curve || !start || !end)
        return Fit::None;

    const bool edgeClosed = near(*start, *end);
    if (trace.kind == Trace::Collapsed)
        return edgeClosed && near(*start, curve->eval(curve->getDomain().middle())) ? Fit::Undirected
                                                                                    : Fit::None;

    const bool bothClosed = edgeClosed && trace.kind == Trace::Closed;
    const bool along = near(trace.start, *start) && near(trace.end, *end);
    const bool against = near(trace.start, *end) && near(trace.end, *start);
    if (!(bothClosed || along || against) || !passesThrough(*curve, trace.middle))
        return Fit::None;
    return (bothClosed ? runsAlong(*curve, trace) : along) ? Fit::Along : Fit::Against;
}

} // namespace iges
