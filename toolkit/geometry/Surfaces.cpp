/*
 * Wraps a surface definition in one class template that evaluates, inverts, cuts into iso curves
 * and converts to B-spline nets. Work goes to the definition where it can; the template adds a
 * normal at singular points and guards for undefined surfaces. Differences between kinds are
 * settled at compile time through isOneOf. Nets of plane, swept and revolved kinds are built from
 * the surface's own iso curves, so bspline depends on isoCurve.
 */
#include "toolkit/geometry/Surfaces.h"

#include "toolkit/geometry/Gk_SurfaceCallback3.h"
#include "toolkit/geometry/detail/NearestPoint.h"
#include "toolkit/geometry/detail/SurfaceTools.h"

namespace vexa {
namespace {

template <class Definition, class... Kinds>
constexpr bool isOneOf = (std::is_same_v<Definition, Kinds> || ...);

/// The limit of the normal towards a pole, extrapolated from two points just inside the surface.
template <class Definition>
VEXAPoint3D normalAtPole(const Definition& surface, const VEXAPoint2D& uv)
{
    // Linear extrapolation: twice the normal at one step less the normal at two. With v over [0,
    // 10] and the pole at v = 10, the middle is 5, so the step in v is -0.001 and the samples lie
    // at 9.999 and 9.998.
    constexpr double inset = 1e-4;
    const Gk_Span span = surface.principalSpan();
    const VEXAPoint2D inwards = span.middle() - uv;
    const VEXAPoint2D step(std::copysign(inset * span.u().length(), inwards.x()),
                           std::copysign(inset * span.v().length(), inwards.y()));
    Gk_Flat3 near;
    Gk_Flat3 far;
    // This is the definition's eval, not DefinedSurface::eval, so a singular sample starts no
    // further extrapolation.
    surface.eval(uv + step, &near);
    surface.eval(uv + 2 * step, &far);
    return (2 * near.normal() - far.normal()).Normalized();
}

/// The net of a surface that is straight along v.
VEXABSplineNetDef3D straightNet(const Gk_BaseSurface3& surface, const Gk_Span& span)
{
    const double low = span.v().low();
    const double high = span.v().high();
    const VEXABSplineDef3D first = surface.isoCurve(true, low, span.u())->bspline(span.u());
    const VEXABSplineDef3D second = surface.isoCurve(true, high, span.u())->bspline(span.u());
    if (first.controlPoints().size() != second.controlPoints().size())
        return {};
    // Points of equal index on the two edges stand side by side, so 4 points along u give 4 rows
    // of 2.
    VEXAPolygonWeight3D points;
    for (std::size_t i = 0; i < first.controlPoints().size(); ++i)
        points.insert(points.end(), {first.controlPoints()[i], second.controlPoints()[i]});
    return {Gk_Partition(first.knots()), Gk_Partition(1, {low, high}),
            VEXAPolygonNetWeight3D(std::move(points), 2), first.isPeriodic()};
}

/// The net of a surface that a profile sweeps out by turning, with the profile along u. Each control
/// point of the profile runs on an ellipse, which its places at three angles determine.
VEXABSplineNetDef3D revolvedNet(const Gk_BaseSurface3& surface, bool profileAlongU, const Gk_Domain& range,
                                const Gk_Domain& angles)
{
    const auto profileAt = [&](double angle) {
        return surface.isoCurve(profileAlongU, angle, range)->bspline(range);
    };
    // The three profiles must match point for point, since start's count drives the loop over all
    // of them.
    const VEXABSplineDef3D start = profileAt(0);
    const VEXABSplineDef3D quarter = profileAt(Gk_Def::VEXAPI / 2);
    const VEXABSplineDef3D half = profileAt(Gk_Def::VEXAPI);
    if (!start.isDefined() || !quarter.isDefined() || !half.isDefined())
        return {};
    const VEXABSplineDef3D unitArc = VEXAEllipseDef3D({}, {1, 0, 0}, {0, 1, 0}).bspline(angles);

    VEXAPolygonWeight3D points;
    points.reserve(start.controlPoints().size() * unitArc.controlPoints().size());
    for (std::size_t i = 0; i < start.controlPoints().size(); ++i) {
        // Opposite places average to the middle of the ellipse. For a point at (2, 0, 5), (0, 2,
        // 5) and (-2, 0, 5) with weight 1, center is (0, 0, 5), x is (2, 0, 0) and y is (0, 2, 0),
        // both of weight 0, so a result's weight comes from center and turn alone.
        const VEXAWeightPoint3D center = 0.5 * (start.controlPoints()[i] + half.controlPoints()[i]);
        const VEXAWeightPoint3D x = start.controlPoints()[i] - center;
        const VEXAWeightPoint3D y = quarter.controlPoints()[i] - center;
        for (const VEXAWeightPoint3D& turn : unitArc.controlPoints())
            points.push_back(turn.GetWeight() * center + turn[0] * x + turn[1] * y);
    }
    const int columns = static_cast<int>(unitArc.controlPoints().size());
    return {Gk_Partition(start.knots()), Gk_Partition(unitArc.knots()),
            VEXAPolygonNetWeight3D(std::move(points), columns), start.isPeriodic(), unitArc.isPeriodic()};
}

} // namespace

template <class Definition>
Gk_BaseSurface3Handle DefinedSurface<Definition>::clone() const
{
    return make<DefinedSurface>(definition_);
}

template <class Definition>
std::vector<Gk_SurfacePole> DefinedSurface<Definition>::getPoles() const
{
    if (!isDefined())
        return {};
    if constexpr (isOneOf<Definition, Gk_OffsetSurface3Def>)
        return definition_.baseSurface()->getPoles();
    if constexpr (isOneOf<Definition, Gk_Cone3Def>) {
        if (!definition_.isCylinder())
            return {{{definition_.apexParameter(), 0}, false}};
    }
    return collapsedSides(*this, principalSpan());
}

template <class Definition>
bool DefinedSurface<Definition>::isCollapsed(bool alongU, double fixed, const Gk_Domain& range,
                                             double tolerance) const
{
    if (!isDefined())
        return false;
    // The answer is the base's own: a line that collapses on the base counts as collapsed here,
    // whatever its length on the offset.
    if constexpr (isOneOf<Definition, Gk_OffsetSurface3Def>)
        return definition_.baseSurface()->isCollapsed(alongU, fixed, range, tolerance);

    // The diagonal of the box of a circle whose radius is the tolerance, rounded up.
    const double extent = 3 * tolerance;
    const auto at = [&](double fraction) { return eval(onIsoLine(alongU, fixed, range.at(fraction))); };
    VEXABox3D box;
    // Comparing the start with the middle, not the end, also rejects a closed line, whose ends
    // meet, before a curve is built. The box then catches a line that is back at its start
    // halfway. A box that cannot be found means not collapsed. For a tolerance of 0.001 the limit
    // is 0.003, and the circle's box has a diagonal of about 0.00283.
    return at(0).DistanceTo(at(0.5)) <= extent &&
           isoCurve(alongU, fixed, range)->GetBoundingBox(range, box).IsSuccess() && box.diagonal() <= extent;
}

template <class Definition>
VEXAPoint3D DefinedSurface<Definition>::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    const VEXAPoint3D point = definition_.eval(uv, flat);
    if (flat) {
        // Clears what an earlier call left, so a flat reused after a pole does not keep that
        // pole's normal.
        flat->givenNormal.reset();
        if (flat->order >= 1 && flat->isSingular())
            flat->givenNormal = normalAtPole(definition_, uv);
    }
    return point;
}

template <class Definition>
VEXAPoint2D DefinedSurface<Definition>::invert(const VEXAPoint3D& point, Gk_Flat3* flat) const
{
    const VEXAPoint2D uv = definition_.invert(point);
    if (flat)
        eval(uv, flat);
    return uv;
}

template <class Definition>
VEXAPoint2D DefinedSurface<Definition>::invertNewton(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                                                     Gk_Flat3* flat) const
{
    VEXAPoint2D uv;
    if (isAnalytic()) {
        uv = equivalentNear(*this, definition_.invert(point), guess);
    } else {
        const Gk_Span span = definition_.principalSpan();
        // The search evaluates the bare definition, which spares its steps the extra samples for a
        // pole normal; the caller's flat is filled once, at the result.
        const auto surface = [&](const VEXAPoint2D& at, Gk_Flat3& there) { definition_.eval(at, &there); };
        uv = descend(surface, point, guess,
                     {Freedom(span.u(), isUPeriodic()), Freedom(span.v(), isVPeriodic())})
                 .uv;
    }
    if (flat)
        eval(uv, flat);
    return uv;
}

// With alongU the curve runs along u at v = fixed. Only the offset definition takes the range, and
// an unbounded one gives way to the principal range of the running direction.
template <class Definition>
VEXABaseCurve3DHandle DefinedSurface<Definition>::isoCurve(bool alongU, double fixed,
                                                           [[maybe_unused]] const Gk_Domain& range) const
{
    if (!isDefined())
        return nullptr;
    if constexpr (isOneOf<Definition, Gk_OffsetSurface3Def>)
        return definition_.isoCurve(alongU, fixed,
                                    range.isFinite() ? range : principalSpan()[alongU ? 0 : 1]);
    else
        return definition_.isoCurve(alongU, fixed);
}

template <class Definition>
VEXABSplineNetDef3D DefinedSurface<Definition>::bspline(const Gk_Span& span,
                                                        [[maybe_unused]] const Gk_ApproxInfo* info,
                                                        Gk_SurfApproxInfoHandle* achieved) const
{
    // Each direction is bounded on its own, so an infinite u range leaves a finite v range as it
    // is. If the principal range is infinite too, the net is empty and achieved stays untouched.
    const Gk_Span part(span.u().isFinite() ? span.u() : uPrincipalRange(),
                       span.v().isFinite() ? span.v() : vPrincipalRange());
    if (!isDefined() || !part.isFinite() || part.isDegenerate())
        return {};

    double error = 0;
    VEXABSplineNetDef3D net;
    // revolvedNet puts the angle second, which suits the cone and spun surface, whose angle is v.
    // The ellipsoid and torus turn along u, so their ranges go in swapped and the net is
    // transposed back.
    if constexpr (isOneOf<Definition, Gk_Plane3Def, Gk_SweptSurface3Def>)
        net = straightNet(*this, part);
    else if constexpr (isOneOf<Definition, Gk_Cone3Def, Gk_SpunSurface3Def>)
        net = revolvedNet(*this, true, part.u(), part.v());
    else if constexpr (isOneOf<Definition, Gk_Ellipsoid3Def, Gk_Torus3Def>)
        net = revolvedNet(*this, false, part.v(), part.u()).transposed();
    else if constexpr (isOneOf<Definition, Gk_OffsetSurface3Def>)
        net = definition_.bspline(part, (info ? *info : Gk_ApproxInfo()).tolerance, error);
    else
        net = definition_.getData().subset(part);
    if (achieved)
        *achieved = make<Gk_SurfApproxInfo>(error);
    return net;
}

template <class Definition>
void DefinedSurface<Definition>::traverse(Gk_SurfaceCallback3* callback) const
{
    if (!callback)
        return;
    callback->setSurface(this);
    callback->doCallback(definition_, true);
}

// A new kind needs a line here and its extern twin in the header, and a branch in bspline unless
// it offers getData.
template class DefinedSurface<Gk_Plane3Def>;
template class DefinedSurface<Gk_Cone3Def>;
template class DefinedSurface<Gk_Ellipsoid3Def>;
template class DefinedSurface<Gk_Torus3Def>;
template class DefinedSurface<Gk_SpunSurface3Def>;
template class DefinedSurface<Gk_SweptSurface3Def>;
template class DefinedSurface<Gk_OffsetSurface3Def>;
template class DefinedSurface<Gk_BSSurface3Def>;

} // namespace vexa
