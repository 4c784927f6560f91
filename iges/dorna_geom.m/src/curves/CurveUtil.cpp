// Curves made from curves: polylines, chains and their ends.

#include "PrivateInterfaces/SweptGeometry.h"
#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_point_116.h"
#include "file/Diagnostics.h"
#include "file/iges_entity_factory.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_SurfaceTagUtil.h"
#include "toolkit/geometry/SplineUtil.h"

#include <algorithm>
#include <functional>
#include <string>

using iges::entityAs;

namespace {

/// Null unless the entity is copious data whose points make a curve.
const iges::CopiousData* pathOf(const iges_entity* entity)
{
    const auto* data = dynamic_cast<const iges::CopiousData*>(entity);
    using Form = iges::CopiousForm;
    return data && (Form::isPlanarPath(data->form()) || Form::isSpatialPath(data->form())) ? data : nullptr;
}

bool coincide(const VEXAPoint3D& a, const VEXAPoint3D& b)
{
    return a.DistanceTo(b) < Gk_Def::FuzzPos;
}

std::vector<VEXAPoint3D> distinctPoints(std::span<const VEXAPoint3D> points)
{
    // There and back again is one segment.
    if (points.size() == 3 && coincide(points[0], points[2]))
        points = points.first(2);
    // Each point is compared with the last one kept, not with its neighbour in the input. Steps
    // too short to count one by one therefore add up until they reach the tolerance, and the first
    // point of a cluster is the one that stays.
    std::vector<VEXAPoint3D> distinct;
    distinct.reserve(points.size());
    for (const VEXAPoint3D& point : points)
        if (distinct.empty() || !coincide(point, distinct.back()))
            distinct.push_back(point);
    return distinct;
}

// The parameter range is set apart from the knots, since a curve may use less than its knots span.
iges_curveHandle makeBSplineEntity(iges_bsplinecrv_126_data data, double start, double end)
{
    const auto entity = vexa::make<iges_bsplinecrv_126>(std::move(data));
    entity->setStartParam(start);
    entity->setEndParam(end);
    return entity;
}

/// All but the control points.
iges_bsplinecrv_126_data parametrisationOf(const iges_bsplinecrv_126& curve)
{
    iges_bsplinecrv_126_data data;
    data.degree = curve.getDegree();
    data.planar = curve.isPlanar();
    data.closed = curve.isClosed();
    data.polynomial = curve.isRational();
    data.periodic = curve.isPeriodic();
    data.knots.assign(curve.knots().begin(), curve.knots().end());
    data.weights.assign(curve.weights().begin(), curve.weights().end());
    data.normal = curve.getNormal().coordinates();
    return data;
}

iges_bsplinecrv_126_data parametrisationOf(const VEXABSplineDef3D& spline)
{
    iges_bsplinecrv_126_data data;
    data.degree = spline.degree();
    data.closed = data.periodic = spline.isPeriodic();
    data.polynomial = !spline.isRational();
    data.knots.assign(spline.knots().knotList().begin(), spline.knots().knotList().end());
    for (const VEXAWeightPoint3D& point : spline.controlPoints())
        data.weights.push_back(point.GetWeight());
    return data;
}

// Goes depth first, so the members keep their order along the curve: (a, (b, c), d) becomes a, b,
// c, d. Composites are opened; members of other types are appended as they are.
void appendMembers(const iges_compcur_102& composite, VEXADynamicArray<iges_curveHandle>& curves)
{
    for (const iges_curveHandle& member : composite.members()) {
        if (const auto* nested = entityAs<iges_compcur_102>(member))
            appendMembers(*nested, curves);
        else
            curves.push_back(member);
    }
}

VEXABSplineDef3D bsplineOfSimpleCurve(const iges_curveHandle& curve)
{
    return IGES_CurveTag::bsplineOf(curve);
}

iges_genpoint3 pointAtFraction(const iges_curveHandle& curve, double fraction)
{
    // The fraction is taken over the profile's domain, so 0 and 1 are the curve's ends whatever
    // its parameters are. Without a curve the result is a default point.
    const iges::Profile profile(curve);
    return iges_genpoint3(profile.curve ? profile.curve->eval(profile.domain.at(fraction)) : VEXAPoint3D());
}

} // namespace

iges_genpoint3 curveStartPoint(const iges_curveHandle& curve)
{
    return pointAtFraction(curve, 0);
}

iges_genpoint3 curveEndPoint(const iges_curveHandle& curve)
{
    return pointAtFraction(curve, 1);
}

bool checkCopiousData(const iges_entityHandle& copiousData)
{
    const iges::CopiousData* path = pathOf(copiousData.get());
    if (!path)
        return false;
    const std::span<const VEXAPoint3D> points = path->points();
    // Looks for two neighbours that differ: A, A, B is accepted, while A, A, A, a single point or
    // an empty list is not.
    return std::adjacent_find(points.begin(), points.end(), std::not_fn(coincide)) != points.end();
}

// Makes a polyline of degree 1 through the distinct points. A null curve gives null without a
// message; an entity of another type or form is reported first.
iges_curveHandle copiousToBSpline(const iges_curveHandle& copiousData)
{
    const iges::CopiousData* path = pathOf(copiousData.get());
    if (!path) {
        if (copiousData)
            iges::reportDiagnostic("Unsupported Form, #106:DE " + std::to_string(copiousData->DE_line()) +
                                   ", Form: " + std::to_string(copiousData->form()));
        return {};
    }

    iges_bsplinecrv_126_data data;
    data.points = distinctPoints(path->points());
    const int last = static_cast<int>(data.points.size()) - 1;
    // Fewer than two distinct points leave no segment to draw.
    if (last < 1)
        return {};
    data.degree = 1;
    // Judged after the points were thinned out, so A, B, A, which became A, B, is open, while A,
    // B, C, A is closed.
    data.closed = data.periodic = coincide(data.points.front(), data.points.back());
    data.weights.assign(data.points.size(), 1.0);
    // Repeats the end knots so that the curve starts and ends on its outer points. Four points
    // give last = 3 and the knots 0, 0, 1, 2, 3, 3, which is points + degree + 1 = 6. Point i then
    // lies at parameter i, which is why the range below is 0 to last.
    for (int i = -1; i <= last + 1; ++i)
        data.knots.push_back(std::clamp(i, 0, last));

    const iges_curveHandle polyline = makeBSplineEntity(std::move(data), 0, last);
    iges_copy_entity_attributes(copiousData, polyline);
    return polyline;
}

// Makes a spline that stays at one point but keeps the curve's degree, knots, weights and
// parameter range, so that it can be run through in step with the curve.
iges_curveHandle curveToBSpline(const iges_curveHandle& curve, const iges_point_116Handle& point)
{
    if (!point)
        return {};
    const auto stayingAtPoint = [&](iges_bsplinecrv_126_data data, double start, double end) {
        // The parametrisation comes without control points, so the number of weights says how many
        // are needed. Without weights there is no spline, and the result is null.
        data.points.assign(data.weights.size(), point->getPoint().coordinates());
        return data.points.empty() ? nullptr : makeBSplineEntity(std::move(data), start, end);
    };
    if (const auto* entity = entityAs<iges_bsplinecrv_126>(curve))
        return stayingAtPoint(parametrisationOf(*entity), entity->getStartParam(), entity->getEndParam());
    // Other curves, composites included, have to become a single spline before their
    // parametrisation can be read.
    const VEXABSplineDef3D spline = iges::mergedBSpline(curve);
    return stayingAtPoint(parametrisationOf(spline), spline.domain().low(), spline.domain().high());
}

// Appends to the list without clearing it. Copious data given directly becomes a polyline; a null
// curve also ends up at copiousToBSpline(), which returns null, so nothing is appended.
void flattenCompositeCurve(const iges_curveHandle& curve, VEXADynamicArray<iges_curveHandle>& curves)
{
    if (const auto* composite = entityAs<iges_compcur_102>(curve)) {
        // Only into an empty list: a caller that appends many composites to one list leaves its growth to
        // the vector, and nested members go beyond this anyway.
        if (curves.empty())
            curves.reserve(composite->members().size());
        appendMembers(*composite, curves);
    } else if (curve && curve->entity_id() != iges::EntityType::CopiousData)
        curves.push_back(curve);
    else if (iges_curveHandle polyline = copiousToBSpline(curve))
        curves.push_back(std::move(polyline));
}

void curvesToBSplines(const VEXADynamicArray<iges_curveHandle>& curves, int direction,
                      VEXADynamicArray<VEXABSpline3D>& splines)
{
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // A direction other than 0 walks the chain backwards. Both the order and each spline must
        // be turned for the pieces still to join: a, b, c becomes c, b, a, each reversed.
        splines.push_back(bsplineOfSimpleCurve(curves[direction == 0 ? i : curves.size() - 1 - i]));
        if (direction != 0)
            splines.back().reverse();
    }
}

bool IGES_SurfaceTagUtil::GetMergedCurve(const VEXADynamicArray<VEXABSpline3D>& segments,
                                         VEXABSpline3D& merged)
{
    // Grown piece by piece in a local spline, so merged keeps its old value until the whole chain
    // is done. The order of the segments is the order of the chain.
    VEXABSpline3D chain;
    for (const VEXABSpline3D& segment : segments)
        VEXABSplineMergeUtil3D(chain, segment).merge(true, Gk_Def::FuzzPos);
    merged = std::move(chain);
    return true;
}

VEXABSplineDef3D iges::mergedBSpline(const iges_curveHandle& curve)
{
    if (!entityAs<iges_compcur_102>(curve))
        return bsplineOfSimpleCurve(curve);

    VEXADynamicArray<iges_curveHandle> members;
    flattenCompositeCurve(curve, members);
    VEXADynamicArray<VEXABSpline3D> segments;
    curvesToBSplines(members, 0, segments);
    VEXABSpline3D merged;
    // One member without a spline makes the whole result undefined, rather than a chain that
    // leaves that member out.
    if (std::all_of(segments.begin(), segments.end(), std::mem_fn(&VEXABSpline3D::isDefined))) {
        IGES_SurfaceTagUtil::GetMergedCurve(segments, merged);
        // Shifts the parameters to start at 0 without changing their scale: a domain from 2 to 5
        // becomes 0 to 3.
        merged.apply({1, -merged.domain().low()});
    }
    return merged;
}
