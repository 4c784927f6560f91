/*
 * Decides whether a curve has shrunk to a point. The public function at the end picks a test by
 * entity type, treats a null curve as degenerate and keeps curves of a type it does not know. Most
 * tests compare points or coefficients with the caller's tolerance, but a composite curve is
 * judged by removing its degenerate members, which changes it.
 */
#include "entities/iges_arc_100.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_parsplcrv_112.h"
#include "file/IGES_Def.h"
#include "file/iges_read_passes.h"

#include <algorithm>

using namespace iges;

namespace {

bool isDegenerate(const iges_arc_100& arc, double tolerance)
{
    const VEXAPoint2D center = arc.getCenter().coordinates();
    const VEXAPoint2D start = arc.getStart().coordinates();
    if (start.IsWithinTolerance(center, tolerance) ||
        arc.getEnd().coordinates().IsWithinTolerance(center, tolerance))
        return true;
    // The length is angle times radius, so half a turn at radius 2 gives 6.28. The gap between the
    // ends would not do, as it vanishes for a closed arc. The limit here is fixed and does not
    // depend on the tolerance.
    const double length = std::abs(arc.getEndParam() - arc.getStartParam()) * start.DistanceTo(center);
    return Gk_Func::lesseq(length, 0.0, 0.1 * Gk_Def::FuzzPos);
}

/// Steps that are all short can still add up to a long way, so each point must be near the first too.
template <class AreClose>
bool staysInPlace(std::span<const VEXAPoint3D> points, AreClose areClose)
{
    // With a tolerance of 0.01, x values of 0, 0.008 and 0.016 pass each step but fail at the
    // third point, 0.016 from the first. No points, or just one, count as staying in place.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!areClose(points[i], points[i - 1]) || !areClose(points[i], points.front()))
            return false;
    return true;
}

bool isDegenerate(const iges_bsplinecrv_126& spline, double tolerance)
{
    // One coordinate may stray ten times as far as the others.
    return staysInPlace(spline.controlPoints(), [tolerance](const VEXAPoint3D& a, const VEXAPoint3D& b) {
        int strays = 0;
        for (int axis = 0; axis < 3; ++axis)
            strays += !Gk_Func::equal(a[axis], b[axis], tolerance);
        // With a tolerance of 0.01, a difference of (0.05,0,0) is close, as one coordinate strays
        // and the distance is below 0.1. A difference of (0.02,0.02,0) is not, as two stray.
        return strays <= 1 && a.IsWithinTolerance(b, 10 * tolerance);
    });
}

/// A segment's polynomial moves no further from its constant term than the sum of its other
/// coefficients, since the local parameter runs from 0 to 1.
bool isDegenerate(const iges_parsplcrv_112_data& data, double tolerance)
{
    if (data.segmentCount() == 0)
        return false;
    const VEXAPoint3D start = data.pointAt(0, 0);
    for (int segment = 0; segment < data.segmentCount(); ++segment) {
        for (int axis = 0; axis < 3; ++axis) {
            const std::span<const double> polynomial = data.polynomial(segment, axis);
            // The reach is an upper bound, measured from the start of the whole curve. For 5 +
            // 0.002t - 0.003t² and a start of 5 it is 0 + 0.002 + 0.003 = 0.005.
            double reach = std::abs(polynomial[0] - start[axis]);
            for (const double coefficient : polynomial.subspan(1))
                reach += std::abs(coefficient);
            // Written as a negation so that a NaN coefficient also makes the curve count as not
            // degenerate.
            if (!(reach <= tolerance))
                return false;
        }
    }
    return true;
}

bool isDegenerate(const CopiousData& copious, double tolerance)
{
    const std::span<const VEXAPoint3D> points = copious.points();
    const auto areClose = [tolerance](const VEXAPoint3D& a, const VEXAPoint3D& b) {
        return a.IsWithinTolerance(b, tolerance);
    };
    if (CopiousForm::isPlanarPath(copious.form()))
        return staysInPlace(points, areClose);
    if (CopiousForm::isSpatialPath(copious.form()))
        return std::all_of(points.begin(), points.end(),
                           [&](const VEXAPoint3D& point) { return areClose(point, points.front()); });
    // Forms that are neither kind of path are decided without looking at their points: centre and
    // section forms are kept, and the rest count as degenerate.
    return !CopiousForm::isCentreOrSection(copious.form());
}

bool isEmptyWithoutDegenerateMembers(iges_compcur_102& composite)
{
    // Members are removed for good, even if others remain and the result is false. They are tested
    // with the general geometry tolerance and not the caller's, and a nested composite is pruned
    // in the same way.
    composite.removeCurves([](const iges_curveHandle& member) {
        return iges_is_degenerate_curve(member, IGES_Def::geomtolerance);
    });
    return composite.count() == 0;
}

} // namespace

bool iges_is_degenerate_curve(const iges_curveHandle& curve, double tolerance)
{
    if (!curve)
        return true;
    switch (curve->entity_id()) {
    case EntityType::Line:
        return curve->getStartPoint().coordinates().IsWithinTolerance(curve->getEndPoint().coordinates(),
                                                                      tolerance);
    // The casts are to references, so an object whose class does not match its entity type throws
    // std::bad_cast.
    case EntityType::CircularArc: return isDegenerate(dynamic_cast<const iges_arc_100&>(*curve), tolerance);
    case EntityType::BSplineCurve:
        return isDegenerate(dynamic_cast<const iges_bsplinecrv_126&>(*curve), tolerance);
    case EntityType::ParametricSplineCurve:
        return isDegenerate(dynamic_cast<const iges_parsplcrv_112&>(*curve).data(), tolerance);
    case EntityType::CopiousData: return isDegenerate(dynamic_cast<const CopiousData&>(*curve), tolerance);
    case EntityType::CompositeCurve:
        return isEmptyWithoutDegenerateMembers(dynamic_cast<iges_compcur_102&>(*curve));
    default: return false;
    }
}
