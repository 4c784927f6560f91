/*
 * Finds how much of a surface a face needs and writes that much as a sweep, a plane or a surface
 * of revolution. A missing span is estimated by inverting the corners of the face's box. The cover
 * functions then orient the mapping and compose onto its map the step from the entity's parameters
 * to the surface's, which has to agree with the points that are written. The findSpan functions
 * settle only the span and leave the writing to the caller.
 */
#include "PrivateInterfaces/CurveWriting.h"
#include "PrivateInterfaces/SurfaceWriting.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_line_110.h"
#include "entities/iges_plane_108.h"
#include "entities/iges_tabcyl_122.h"
#include "file/Diagnostics.h"

namespace iges {
namespace {

constexpr double kPi = Gk_Def::VEXAPI;
constexpr std::string_view kPlaneRejected = "Plane face with zero width rejected";

Gk_Domain widenedByHalf(Gk_Domain range)
{
    range.expand(range.length() / 2);
    return range;
}

template <class Definition>
Gk_Span extendedOverBox(Gk_Span span, const Definition& surface, const VEXABox3D& box)
{
    for (const VEXAPoint3D& corner : box.corners())
        span.extend(surface.invert(corner));
    return span;
}

bool keepIfWide(const Gk_Span& span, std::string_view rejection)
{
    if (!hasWidth(span))
        reportDiagnostic(rejection);
    return hasWidth(span);
}

/// The range of a profile that surely holds a face, which was estimated to lie over `estimate`.
Gk_Domain profileRange(const VEXABaseCurve3D& profile, const Gk_Domain& estimate)
{
    // A straight profile has no ends of its own to fall back on, so the estimate is widened. Other
    // curves give their whole principal range if it has width, however rough the estimate was.
    if (profile.GetVEXACurveType() == VEXACurveType::Line)
        return widenedByHalf(estimate);
    return hasWidth(profile.principalRange()) ? profile.principalRange() : estimate;
}

/// Gives the plane's entity the unit square over the face; false for a face without width.
bool mapUnitSquare(const Gk_Plane3Def& plane, const VEXABox3D& box, SurfaceMapping& mapping, bool forward)
{
    if (!plane.isDefined())
        return false;
    mapping.takeSpanBack();
    if (!hasWidth(mapping.span)) {
        const Gk_Span estimate = extendedOverBox(mapping.span, plane, box);
        mapping.span = {widenedByHalf(estimate.u()), widenedByHalf(estimate.v())};
    }
    if (!keepIfWide(mapping.span, kPlaneRejected))
        return false;
    // The orientation comes first because unitRange reads the sense. For u from 2 to 6, a true
    // sense sends 0 to 2 and 1 to 6, and a false one sends 0 to 6 and 1 to 2.
    mapping.orient(forward);
    mapping.map.compose(
        {unitRange(mapping.sense).mapTo(mapping.span.u()), unitRange(true).mapTo(mapping.span.v())});
    return true;
}

/// Where the plane of this unit normal meets the first coordinate axis that it is not parallel to.
iges_genpoint3Handle displayPoint(const VEXAPoint3D& normal, double offset)
{
    VEXAPoint3D point;
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(normal[axis]) > Gk_Def::FuzzReal) {
            // For the normal (0, 0.6, 0.8) and offset 3 this gives (0, 5, 0). The loop must stop
            // there, since filling in z as well would leave the plane. A unit normal has a
            // component of at least 0.577 in size, so an axis is found.
            point[axis] = offset / normal[axis];
            break;
        }
    return vexa::make<iges_genpoint3>(point);
}

// These two measure a cone by the height above its base, in radii, and by a clockwise angle. They
// serve only to estimate a range: these are not the parameters of Gk_Cone3.

VEXAPoint3D evalConePoint(const Gk_Cone3Def& cone, const VEXAPoint2D& uv)
{
    const VEXAEllipseDef3D& base = cone.base();
    const VEXAPoint3D foot = base.eval(Gk_Def::TwoPi - uv.y());
    const VEXAPoint3D ruling =
        (foot - base.center()) * (cone.sine() / base.majorRadius()) - cone.cosine() * cone.axis();
    // Dividing by the cosine makes uv.x() a height and not a length along the ruling. With radius
    // 2, height 1 and 30 degrees, the step is 2 / 0.866 = 2.31 long, climbs 2 and moves 1.15
    // outwards.
    return foot + ruling.Normalized() * (base.majorRadius() * uv.x() / cone.cosine());
}

VEXAPoint2D invertConePoint(const Gk_Cone3Def& cone, const VEXAPoint3D& point)
{
    const VEXAEllipseDef3D& base = cone.base();
    return {cone.axis().Dot(base.center() - point) / base.majorRadius(), Gk_Def::TwoPi - base.invert(point)};
}

Gk_Domain rulingRangeOver(const Gk_Cone3Def& cone, const VEXABox3D& box)
{
    VEXA_ASSERT(cone.cosine() >= 0 && cone.sine() >= 0);
    Gk_Span estimate;
    for (const VEXAPoint3D& corner : box.corners())
        estimate.extend(invertConePoint(cone, corner));
    Gk_Domain heights = estimate.u();
    const Gk_Domain wide = widenedByHalf(heights);
    // Beyond the apex the rulings run on into the other half of the cone, so the range starts at
    // the apex if the widened one would pass it. At 45 degrees the apex has height -1, and a start
    // of -1.5 becomes -1.
    if (const double apex = invertConePoint(cone, cone.getApex()).x();
        !cone.isCylinder() && apex > wide.start())
        heights = {apex, wide.end()};
    // These heights are not the cone's own u, so each end goes through a point in space to get it.
    const auto alongRuling = [&](double height) { return cone.invert(evalConePoint(cone, {height, 0})).x(); };
    return {alongRuling(heights.start()), alongRuling(heights.end())};
}

/// A mirrored surface of revolution turns clockwise about its axis. Adds the map from the angle that
/// runs the other way, which is that of the 120.
void undoMirror(bool isRightHanded, bool angleIsU, SurfaceMapping& mapping)
{
    const Gk_LinMap backwards(-1, Gk_Def::TwoPi);
    if (!isRightHanded)
        mapping.map.compose(angleIsU ? Gk_BiLinMap(backwards, Gk_LinMap())
                                     : Gk_BiLinMap(Gk_LinMap(), backwards));
}

/// A circle in the plane of the unit vectors `x` and `axis`.
struct Meridian {
    VEXAPoint3D centre;
    VEXAPoint3D x;
    VEXAPoint3D axis;
    double radius;

    [[nodiscard]] VEXAPoint3D spoke(double angle) const
    {
        return radius * (std::cos(angle) * x + std::sin(angle) * axis);
    }
};

/// The arc of the meridian from the angle `top` down to -top, or up for a false sense. The surface that
/// it sweeps has its u along the arc, where a sphere's or a torus's own u is the angle about the axis.
iges_curveHandle writeMeridian(const Meridian& meridian, double top, SurfaceMapping& mapping, bool forward)
{
    mapping.orient(forward);
    const double side = mapping.sense ? 1 : -1;
    // The arc's parameter t stands for the meridian's angle side * (top - t). With top = pi / 2
    // and a true sense, t = 0 is pi / 2 and t = pi is -pi / 2. The ellipse below must run the same
    // way, or the map and the curve disagree.
    mapping.map.compose({Gk_LinMapExt(false), Gk_LinMapExt(Gk_LinMap(-side, side * top), true)});
    return writeEllipse({meridian.centre, meridian.spoke(side * top), meridian.spoke(side * (top - kPi / 2))},
                        {}, {0, 2 * top});
}

} // namespace

bool writesPlanesAsSweeps()
{
    bool asSweep = true;
    bool asBoundedPlane = false;
    IGES_OptionDoc::getOptWritePlaneAsSweep(asSweep);
    IGES_OptionDoc::getOptWritePlanarSheetAsBoundedPlane(asBoundedPlane);
    return asSweep && !asBoundedPlane;
}

iges_surfaceHandle coverPlaneWithSweep(const Gk_Plane3Def& plane, const VEXABox3D& box,
                                       SurfaceMapping& mapping, bool forward)
{
    if (!mapUnitSquare(plane, box, mapping, forward))
        return {};
    const Gk_Domain across = unitRange(mapping.sense);
    const VEXAPoint3D start = plane.eval(mapping.span.at(across.start(), 0));
    const VEXAPoint3D end = plane.eval(mapping.span.at(across.end(), 0));
    // A span with width can still give two points that coincide in space, and a line between them
    // would have no direction.
    if (start.DistanceTo(end) < Gk_Def::FuzzPos) {
        reportDiagnostic(kPlaneRejected);
        return {};
    }
    // The second argument is the far end of the ruling through the line's start, so both use
    // across.start().
    return vexa::make<iges_tabcyl_122>(vexa::make<iges_line_110>(iges_genpoint3(start), iges_genpoint3(end)),
                                       iges_genpoint3(plane.eval(mapping.span.at(across.start(), 1))));
}

iges_surfaceHandle coverPlane(const Gk_Plane3Def& plane, const VEXABox3D& box, SurfaceMapping& mapping,
                              bool forward)
{
    if (!mapUnitSquare(plane, box, mapping, forward))
        return {};
    const VEXAPoint3D normal = mapping.sense ? plane.normal() : -plane.normal();
    // Taken from the turned normal, so that both change sign together: the plane z = 5 is written
    // as (0, 0, 1) with 5 or as (0, 0, -1) with -5.
    const double offset = plane.origin().Dot(normal);
    const auto entity = vexa::make<iges_plane_108>(normal.x(), normal.y(), normal.z(), offset, nullptr,
                                                   nullptr, displayPoint(normal, offset), 1.0, 1.0);
    entity->set_iges_status(SubordinateSwitch::PhysicallyDependent);
    return entity;
}

iges_surfaceHandle coverCone(const Gk_Cone3Def& cone, const VEXABox3D& box, SurfaceMapping& mapping,
                             bool forward)
{
    if (!cone.isDefined())
        return {};
    mapping.takeSpanBack();
    const Gk_Domain range = hasWidth(mapping.span.u()) ? mapping.span.u() : rulingRangeOver(cone, box);
    if (!hasWidth(range))
        return {};
    undoMirror(cone.isRightHanded(), false, mapping);
    mapping.orient(forward);
    const Gk_Domain along = unitRange(mapping.sense);
    mapping.map.compose({along.mapTo(range), Gk_LinMap()});
    const auto pointAt = [&](double fraction) { return iges_genpoint3(cone.eval({range.at(fraction), 0})); };
    return makeFullTurn(cone.base().center(), cone.axis(),
                        vexa::make<iges_line_110>(pointAt(along.start()), pointAt(along.end())));
}

iges_surfaceHandle coverSphere(const Gk_Ellipsoid3Def& sphere, SurfaceMapping& mapping, bool forward)
{
    if (!sphere.isDefined())
        return {};
    // This goes before writeMeridian, which swaps u and v, because angleIsU speaks of the
    // surface's own parameters.
    undoMirror(sphere.isRightHanded(), true, mapping);
    const Meridian meridian{sphere.center(), sphere.xAxis(), sphere.zAxis(), 1};
    return makeFullTurn(sphere.center(), sphere.zAxis(), writeMeridian(meridian, kPi / 2, mapping, forward));
}

iges_surfaceHandle coverTorus(const Gk_Torus3Def& torus, SurfaceMapping& mapping, bool forward)
{
    if (!torus.isDefined())
        return {};
    undoMirror(torus.isRightHanded(), true, mapping);
    const VEXAPoint3D& centre = torus.base().center();
    const VEXAPoint3D& major = torus.base().majorAxis();
    const Meridian tube{torus.type() == Gk_Torus3Def::Lemon ? centre - major : centre + major,
                        major.Normalized(), torus.axis(), torus.minorRadius()};
    // The arc runs from the upper limit of v to its negative, so this relies on a range of v
    // centred on 0. A limit of pi gives the full circle of the tube.
    return makeFullTurn(centre, torus.axis(),
                        writeMeridian(tube, torus.principalSpan().v().high(), mapping, forward));
}

bool findSpan(const Gk_SpunSurface3Def& surface, const VEXABox3D& box, SurfaceMapping& mapping)
{
    if (!hasWidth(mapping.span.u()) && surface.isDefined()) {
        const Gk_Span estimate = extendedOverBox(mapping.span, surface, box);
        mapping.span = {profileRange(*surface.spinCurve(), estimate.u()), Gk_Domain::fullTurn()};
        // The estimate is in the surface's own parameters. The writer begins with takeSpanBack, so
        // the span is first taken through the map that this undoes.
        mapping.span.apply(mapping.map);
    }
    return keepIfWide(mapping.span, "Spun face with zero width rejected");
}

bool findSpan(const Gk_SweptSurface3Def& surface, const VEXABox3D& box, SurfaceMapping& mapping)
{
    if (!hasWidth(mapping.span) && surface.isDefined()) {
        const Gk_Span estimate = extendedOverBox(mapping.span, surface, box);
        mapping.span = {profileRange(*surface.baseCurve(), estimate.u()), widenedByHalf(estimate.v())};
        mapping.span.apply(mapping.map);
    }
    return keepIfWide(mapping.span, "Sweep face with zero width rejected");
}

} // namespace iges
