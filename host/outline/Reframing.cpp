/*
 * Rebuilds a surface so that the same shape has a seam, a profile or plane axes where they are
 * wanted, and pairs it with the map that carries old parameters to new ones. The surface's type
 * decides the way: surfaces with an angle are rotated or rebuilt as a spun circle, splines are cut
 * over a new period, and offsets recurse into their base. The surface passed in is never changed.
 * Parameters that belong to it hold on the result only after going through the map, which can
 * shift, reverse or swap them.
 */
#include "host/outline/Reframing.h"

#include "host/outline/SurfaceChart.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"

namespace host {
namespace {

// Each column is the image of a unit vector under Rodrigues' formula, and the translation keeps
// `point` fixed. The direction needs no unit length, but it must not be zero.
VEXAMorph3D rotationAbout(const VEXAPoint3D& point, const VEXAPoint3D& direction, double angle)
{
    const VEXAPoint3D n = direction.Normalized();
    const auto turned = [&](const VEXAPoint3D& v) {
        return v * std::cos(angle) + n.VectorProduct(v) * std::sin(angle) +
               n * (n.Dot(v) * (1 - std::cos(angle)));
    };
    const auto rotation = VEXAAffine3D::FromColumns(turned({1, 0, 0}), turned({0, 1, 0}), turned({0, 0, 1}));
    return VEXAMorph3D(rotation, point - rotation * point);
}

/// Turns a surface of revolution about its axis, until its angle 0 lies at the old `angle`.
Reframed turned(const Gk_BaseSurface3& surface, int axis, double angle, const VEXAPoint3D& point,
                const VEXAPoint3D& direction)
{
    Gk_BaseSurface3Handle copy = surface.clone();
    copy->apply(rotationAbout(point, direction, angle));
    VEXAPoint2D offset;
    // Rotating by `angle` puts the new 0 at the old `angle`, so the parameter drops by as much:
    // with an angle of 1.5, the old 2 becomes 0.5. The other axis keeps its values.
    offset[axis] = -angle;
    return {std::move(copy), shiftBy(offset)};
}

/// A sphere or torus as a circle spun about the axis of `equator`. The circle starts at the old v = `top`,
/// so that the seam of a torus's tube can be anywhere.
Reframed spunCircle(const Gk_BaseSurface3& surface, const VEXAEllipseDef3D& equator, double top)
{
    const VEXABaseCurve3DHandle meridian = surface.isoCurve(false, 0, surface.vPrincipalRange());
    // Parameters half a turn apart lie opposite each other, so their midpoint is the centre.
    const VEXAPoint3D centre = (meridian->eval(0) + meridian->eval(Gk_Def::VEXAPI)) / 2;
    const auto spoke = [&](double angle) { return meridian->eval(angle) - centre; };
    // The circle runs against v, which keeps the normal when u and v change places.
    const auto circle = vexa::make<VEXAEllipse3D>(centre, spoke(top), spoke(top - Gk_Def::VEXAPI / 2));
    // The new u is `top` - v and the new v is the old u. With `top` = 6, the old (1, 4) becomes
    // (2, 1).
    return {vexa::make<Gk_SpunSurface3>(circle, equator.center(), equator.normal()),
            Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(-1, top), false), Gk_LinMapExt(true))};
}

/// A closed curve over another period. An ellipse has any already.
VEXABaseCurve3DHandle overPeriod(const VEXABaseCurve3DHandle& curve, const Gk_Domain& range)
{
    const auto* definition = vexa::definitionOf<VEXABSCurveDef3D>(*curve);
    if (!definition)
        return curve;
    VEXABSplineDef3D spline = definition->getData();
    // This must precede the cut, since the new range may run past the old end, as 0.3 to 1.3 does
    // on a curve from 0 to 1.
    spline.setPeriodic(true);
    return vexa::make<VEXABSCurve3D>(spline.subset(range));
}

Reframed netOverPeriod(VEXABSplineNetDef3D net, int axis, const Gk_Domain& range)
{
    net.setPeriodic(axis == 0 || net.isUPeriodic(), axis == 1 || net.isVPeriodic());
    return {vexa::make<Gk_BSSurface3>(axis == 0 ? net.subsetU(range) : net.subsetV(range))};
}

/// The offset of a base that `reframe` has reframed.
template <class Reframe>
Reframed throughOffset(const Gk_OffsetSurface3Def& offset, Reframe reframe)
{
    const Reframed base = reframe(offset.baseSurface());
    // The distance keeps its sign because reframing keeps the base's normals. An offset shares its
    // base's parameters, so the base's map serves for both.
    return {vexa::make<Gk_OffsetSurface3>(base.surface, offset.distance()), base.map};
}

} // namespace

Reframed withSeamAt(const Gk_BaseSurface3Handle& surface, int axis, const Gk_Domain& range)
{
    using vexa::definitionOf;
    if (const auto* cone = definitionOf<Gk_Cone3Def>(*surface))
        return turned(*surface, axis, range.low(), cone->base().center(), cone->base().normal());
    if (const auto* sphere = definitionOf<Gk_Ellipsoid3Def>(*surface))
        return turned(*surface, axis, range.low(), sphere->center(),
                      sphere->xAxis().VectorProduct(sphere->yAxis()));
    // The tube's circle runs against v, so it starts from the high end: the old `range.high()`
    // becomes 0 and `range.low()` becomes the period. Here u and v also change places.
    if (const auto* torus = definitionOf<Gk_Torus3Def>(*surface))
        return axis == 0 ? turned(*surface, axis, range.low(), torus->base().center(), torus->base().normal())
                         : spunCircle(*surface, torus->base(), range.high());
    if (const auto* spun = definitionOf<Gk_SpunSurface3Def>(*surface)) {
        const VEXALineDef3D& line = spun->axis();
        if (axis == 1)
            return turned(*surface, axis, range.low(), line.rootPoint(), line.direction());
        // The profile runs along u and keeps its parameter values over the new period, so the map
        // stays the identity.
        return {vexa::make<Gk_SpunSurface3>(overPeriod(spun->spinCurve(), range), line.rootPoint(),
                                            line.direction())};
    }
    if (const auto* swept = definitionOf<Gk_SweptSurface3Def>(*surface))
        return {vexa::make<Gk_SweptSurface3>(overPeriod(swept->baseCurve(), range), swept->direction())};
    if (const auto* offset = definitionOf<Gk_OffsetSurface3Def>(*surface))
        return throughOffset(
            *offset, [&](const Gk_BaseSurface3Handle& base) { return withSeamAt(base, axis, range); });
    if (const auto* spline = definitionOf<Gk_BSSurface3Def>(*surface))
        return netOverPeriod(spline->getData(), axis, range);
    return {surface};
}

Reframed asSpun(const Gk_BaseSurface3Handle& surface)
{
    using vexa::definitionOf;
    // A cone's u already runs along its meridian and its v round the axis, as on a spun surface,
    // so no map is needed.
    if (const auto* cone = definitionOf<Gk_Cone3Def>(*surface))
        return {vexa::make<Gk_SpunSurface3>(surface->isoCurve(true, 0, surface->uPrincipalRange()),
                                            cone->base().center(), cone->base().normal())};
    const double top = surface->vPrincipalRange().high();
    if (const auto* sphere = definitionOf<Gk_Ellipsoid3Def>(*surface))
        return spunCircle(*surface, {sphere->center(), sphere->xAxis(), sphere->yAxis()}, top);
    if (const auto* torus = definitionOf<Gk_Torus3Def>(*surface))
        return spunCircle(*surface, torus->base(), top);
    if (const auto* offset = definitionOf<Gk_OffsetSurface3Def>(*surface))
        return throughOffset(*offset, asSpun);
    return {surface};
}

Reframed withSquareAxes(const Gk_BaseSurface3Handle& surface)
{
    if (surface->GetGkSurfaceType3() == Gk_SurfaceType3::Offset)
        return throughOffset(*vexa::definitionOf<Gk_OffsetSurface3Def>(*surface), withSquareAxes);
    if (surface->GetGkSurfaceType3() != Gk_SurfaceType3::Plane)
        return {surface};
    const Gk_Plane3Def& plane = *vexa::definitionOf<Gk_Plane3Def>(*surface);
    const VEXAPoint3D x = plane.uDirection().Normalized();
    // Taking y from the normal and x, not from the old v direction, keeps the normal on its side
    // even where the old axes are skewed.
    const VEXAPoint3D y = plane.normal().VectorProduct(x);
    if (x.IsWithinTolerance(plane.uDirection(), 1e-12) && y.IsWithinTolerance(plane.vDirection(), 1e-12))
        return {surface};
    const auto along = [&](const VEXAPoint3D& axis) {
        // A point is origin + u * uDirection + v * vDirection, so its new coordinate is the dot
        // product with the new axis; the origin stays, hence no shift. With directions (2, 0, 0)
        // and (1, 3, 0) and normal (0, 0, 1), the old (1, 1) becomes (3, 3).
        return Gk_LinMapExt(axis.Dot(plane.uDirection()), axis.Dot(plane.vDirection()), 0);
    };
    return {vexa::make<Gk_Plane3>(plane.origin(), x, y), Gk_BiLinMap(along(x), along(y))};
}

} // namespace host
