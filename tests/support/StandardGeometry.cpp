/*
 * Evaluates curves and surfaces straight from their entity parameters, as a reference to hold
 * other results against. Surfaces are built on the curve functions, and an offset surface calls
 * the surface functions again for its base. Ranges and points share one parametrisation, so a
 * parameter for standardPoint should come from standardRange or standardSpan. The search for a
 * point's parameters uses nothing but the span and standardPoint.
 */
#include "support/StandardGeometry.h"

#include "entities/iges_arc_100.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_offsetsurf_140.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_tabcyl_122.h"
#include "entities/iges_xform_124.h"
#include "support/Reading.h"
#include "toolkit/geometry/VEXABSplineDef.h"

#include <algorithm>

namespace {

using Point = VEXAPoint3D;
constexpr double kPi = Gk_Def::VEXAPI;

/// The B-spline basis function, by the recursion in the standard's appendix.
double basis(std::span<const double> knots, std::size_t i, int degree, double t)
{
    // The upper bound is inclusive so that the last knot still gets through to the degree 0 case.
    if (t < knots[i] || t > knots[i + degree + 1])
        return 0;
    // Spans are half open, so an inner knot belongs to one span only. The last span that is not
    // empty also takes its end: with knots 0, 0, 1, 1 and t = 1, i = 1 gives 1, and the curve
    // reaches its last control point.
    if (degree == 0)
        return (knots[i] <= t && t < knots[i + 1]) ||
               (t >= knots.back() && knots[i] < knots[i + 1] && knots[i + 1] == knots.back());
    // Repeated knots would divide 0 by 0, so their share is 0. Where 1 - share then gives 1, the
    // basis function it multiplies has no width and is 0 itself.
    const auto share = [&](std::size_t k) {
        return knots[k + degree] > knots[k] ? (t - knots[k]) / (knots[k + degree] - knots[k]) : 0;
    };
    return share(i) * basis(knots, i, degree - 1, t) +
           (1 - share(i + 1)) * basis(knots, i + 1, degree - 1, t);
}

/// Rounding can take a parameter just outside the knots, where every basis function is 0.
double within(std::span<const double> knots, double t)
{
    return std::clamp(t, knots.front(), knots.back());
}

} // namespace

Gk_Domain standardRange(const iges_curveHandle& curve)
{
    const auto arc = vexa::handle_cast<iges_arc_100>(curve);
    if (!arc)
        return {curve->getStartParam(), curve->getEndParam()};
    const auto angleOf = [&](const iges_genpoint2& p) {
        return Gk_Func::atan2(p.y() - arc->getCenter().y(), p.x() - arc->getCenter().x());
    };
    const double start = angleOf(arc->getStart());
    const double end = angleOf(arc->getEnd());
    // An arc runs anticlockwise, so its end must lie above its start. From pi/2 to 0 becomes pi/2
    // to 2 pi, and equal angles give a full circle.
    return {start, end > start ? end : end + 2 * kPi};
}

Point standardPoint(const iges_curveHandle& curve, double t)
{
    // The straight line from t = 0 to t = 1 is the default, and stays for any curve that is
    // neither an arc nor a B-spline.
    Point point = curve->getStartPoint().coordinates() * (1 - t) + curve->getEndPoint().coordinates() * t;
    if (const auto arc = vexa::handle_cast<iges_arc_100>(curve)) {
        const double radius = (arc->getStart() - arc->getCenter()).length();
        point = {arc->getCenter().x() + radius * std::cos(t), arc->getCenter().y() + radius * std::sin(t),
                 arc->getZT()};
    } else if (const auto spline = vexa::handle_cast<iges_bsplinecrv_126>(curve)) {
        auto sum = VEXAWeightPoint3D::zero();
        t = within(spline->knots(), t);
        for (std::size_t i = 0; i < spline->weights().size(); ++i)
            sum += basis(spline->knots(), i, spline->getDegree(), t) *
                   VEXAWeightPoint3D(spline->controlPoints()[i], spline->weights()[i]);
        point = sum.GetCoords();
    }
    // The matrix comes last, since the arc and spline formulas work in the entity's own
    // coordinates.
    return curve->get_xform() ? curve->get_xform()->morph().mapPoint(point) : point;
}

Point standardPoint(const iges_surfaceHandle& surface, const VEXAPoint2D& uv)
{
    if (const auto spun = vexa::handle_cast<iges_revsurf_120>(surface)) {
        // The axis is a line, so its parameters 0 and 1 give its two ends, and their difference
        // gives the direction.
        const Point origin = standardPoint(spun->get_axis(), 0);
        const Point axis = (standardPoint(spun->get_axis(), 1) - origin).Normalized();
        const Point p = standardPoint(spun->get_directrix(), uv.x()) - origin;
        // Rotates p about the axis by the angle uv.y(): the part along the axis stays, the rest
        // turns. At angle 0 the sum is origin + p, the directrix point itself.
        return origin + axis * axis.Dot(p) * (1 - std::cos(uv.y())) + p * std::cos(uv.y()) +
               axis.VectorProduct(p) * std::sin(uv.y());
    }
    if (const auto swept = vexa::handle_cast<iges_tabcyl_122>(surface)) {
        const auto along = [&](double u) {
            return standardPoint(swept->get_directrix(), standardRange(swept->get_directrix()).at(u));
        };
        // At uv = (0, 1) this gives the terminate point; v moves every directrix point by that
        // same vector.
        return along(uv.x()) + uv.y() * (swept->get_term_Pt().coordinates() - along(0));
    }
    if (const auto offset = vexa::handle_cast<iges_offsetsurf_140>(surface)) {
        const iges_surfaceHandle& base = offset->get_orig_surface();
        // The indicator only chooses the side. It is compared with the base normal at the middle
        // of the span, and the sign found there holds for the whole surface.
        const double side =
            standardNormal(base, standardSpan(base).middle()).Dot(offset->getOffsetIndicator().coordinates());
        return standardPoint(base, uv) +
               standardNormal(base, uv) * (side < 0 ? -offset->get_distance() : offset->get_distance());
    }
    const auto net = as<iges_bsplinesurf_128>(surface);
    auto sum = VEXAWeightPoint3D::zero();
    // V varies fastest in the net. With 3 columns, k = 5 is U index 1 and V index 2.
    for (std::size_t k = 0, columns = net->getIndexV(); k < net->weights().size(); ++k)
        sum += basis(net->knotsU(), k / columns, net->getDegreeU(), within(net->knotsU(), uv.x())) *
               basis(net->knotsV(), k % columns, net->getDegreeV(), within(net->knotsV(), uv.y())) *
               VEXAWeightPoint3D(net->controlPoints()[k], net->weights()[k]);
    return sum.GetCoords();
}

Point standardNormal(const iges_surfaceHandle& surface, const VEXAPoint2D& uv)
{
    // A central difference. Its length does not matter, as the normal is normalized. At the edge
    // of a 128 one of the two points is clamped back to the edge, which shortens the slope but
    // keeps its direction.
    const auto slope = [&](const VEXAPoint2D& step) {
        return standardPoint(surface, uv + step) - standardPoint(surface, uv - step);
    };
    return slope({1e-4, 0}).VectorProduct(slope({0, 1e-4})).Normalized();
}

Gk_Span standardSpan(const iges_surfaceHandle& surface)
{
    if (const auto spun = vexa::handle_cast<iges_revsurf_120>(surface))
        return {standardRange(spun->get_directrix()), {spun->getStartAngle(), spun->getEndAngle()}};
    if (vexa::handle_cast<iges_tabcyl_122>(surface))
        return {{0, 1}, {0, 1}};
    // An offset surface keeps the parameters of its base.
    if (const auto offset = vexa::handle_cast<iges_offsetsurf_140>(surface))
        return standardSpan(offset->get_orig_surface());
    double u[2];
    double v[2];
    as<iges_bsplinesurf_128>(surface)->getBounds(u, u + 1, v, v + 1);
    return {u, v};
}

VEXAPoint2D standardParameters(const iges_surfaceHandle& surface, const Point& point)
{
    // A grid that closes in on its best node.
    constexpr int kHalfWidth = 5;
    const Gk_Span span = standardSpan(surface);
    VEXAPoint2D best = span.middle();
    double least = standardPoint(surface, best).DistanceTo(point);
    // The step is a fraction of the span, so the first grid reaches 5 * 0.1 = 0.5 to each side of
    // the middle and covers everything. Each later grid reaches two of the previous steps, which
    // leaves room for a best node that was not quite the nearest.
    for (double step = 0.1; step > 1e-7; step /= 2.5) {
        // A copy, because best changes while the grid is still being walked.
        const VEXAPoint2D centre = best;
        for (int i = -kHalfWidth; i <= kHalfWidth; ++i)
            for (int k = -kHalfWidth; k <= kHalfWidth; ++k) {
                // Clamping puts outlying nodes on the border, so points on an edge can be met
                // exactly.
                const VEXAPoint2D uv(span.u().clamp(centre.x() + i * step * span.u().length()),
                                     span.v().clamp(centre.y() + k * step * span.v().length()));
                if (const double distance = standardPoint(surface, uv).DistanceTo(point); distance < least) {
                    least = distance;
                    best = uv;
                }
            }
    }
    return best;
}
