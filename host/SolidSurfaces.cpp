/*
 * Judges whether a face's surface survives being written as an elementary entity, and swaps in
 * another where it does not. A seam shows up as an edge that one face uses twice, so the sphere
 * tests rest on the sorted list from edgeUses. Whatever replaces a surface replaces the span too,
 * as that is in the surface's parameters; the loops stay untouched.
 */
#include "host/SolidSurfaces.h"

#include "host/outline/FaceOutline.h"
#include "host/outline/Reframing.h"
#include "toolkit/geometry/Surfaces.h"

#include <algorithm>

namespace host {
namespace {

using vexa::definitionOf;

/// The edges with a curve that the face uses, in order of their index and once for each use.
std::vector<int> edgeUses(const Body& body, const Face& face)
{
    std::vector<int> uses;
    for (const Loop& loop : face.loops)
        for (const Coedge& coedge : loop.coedges)
            if (body.edges[coedge.edge].curve)
                uses.push_back(coedge.edge);
    // Sorting brings the two uses of a seam together: 7, 3, 7 becomes 3, 7, 7, which the callers'
    // neighbour tests rely on.
    std::ranges::sort(uses);
    return uses;
}

// A z axis along or against the global one keeps the poles in place, and then only a seam ties
// down the x axis. A tilted sphere must have no seam, and its face must stay clear of the aligned
// sphere's poles.
bool fitsGlobalAxes(const Body& body, const Face& face, const Gk_Ellipsoid3Def& sphere)
{
    const auto runsAlong = [](const VEXAPoint3D& axis, const VEXAPoint3D& global) {
        return axis.Normalized().IsWithinTolerance(global, Gk_Def::FuzzReal);
    };
    const std::vector<int> uses = edgeUses(body, face);
    const bool hasSeam = std::ranges::adjacent_find(uses) != uses.end();
    if (runsAlong(sphere.zAxis(), {0, 0, 1}) || runsAlong(sphere.zAxis(), {0, 0, -1}))
        return !hasSeam || runsAlong(sphere.xAxis(), {1, 0, 0});
    if (hasSeam)
        return false;

    // That is 81 degrees, so a face that comes within 9 degrees of either new pole is turned down.
    constexpr double kHighestLatitude = 0.45 * Gk_Def::VEXAPI;
    Face aligned = face;
    alignSphere(aligned);
    const FaceOutline outline = outlineOf(body, aligned, LoopSense::MaterialLeft);
    return std::ranges::all_of(outline.regions, [&](const FaceOutline::Region& region) {
        const Gk_Domain latitude = outline.spanOf(region).v();
        return latitude.low() > -kHighestLatitude && latitude.high() < kHighestLatitude;
    });
}

bool isMisstated(const Gk_BaseSurface3& surface)
{
    if (const auto* cone = definitionOf<Gk_Cone3Def>(surface))
        return !cone->isRightHanded();
    if (const auto* sphere = definitionOf<Gk_Ellipsoid3Def>(surface))
        return !sphere->isRightHanded();
    if (const auto* torus = definitionOf<Gk_Torus3Def>(surface))
        return !torus->isRightHanded() || torus->type() != Gk_Torus3Def::Ring;
    // An offset has a side only by its base's normal in the middle, and those entities have no middle.
    return surface.GetGkSurfaceType3() == Gk_SurfaceType3::Offset;
}

} // namespace

bool needsSeams(const Body& body, const Face& face)
{
    if (!definitionOf<Gk_Ellipsoid3Def>(*face.surface))
        return std::ranges::none_of(face.loops, [&](const Loop& loop) {
            return std::ranges::any_of(
                loop.coedges, [&](const Coedge& coedge) { return body.edges[coedge.edge].curve != nullptr; });
        });
    const std::vector<int> uses = edgeUses(body, face);
    // Uses must pair off: 3, 3, 7, 7 passes and so does an empty list, but 3, 3, 7 fails at the
    // lone 7. The size test comes first, so nothing is read past the end.
    for (std::size_t i = 0; i < uses.size(); i += 2)
        if (i + 1 == uses.size() || uses[i] != uses[i + 1])
            return false;
    return true;
}

void alignSphere(Face& face)
{
    const auto* sphere = definitionOf<Gk_Ellipsoid3Def>(*face.surface);
    if (!sphere)
        return;
    const double radius = sphere->radius();
    // A left-handed sphere has its normal inwards and the new one outwards, so the flag flips:
    // false with left-handed gives true. The old sphere must be read before its surface is
    // replaced below.
    face.forward = face.forward == sphere->isRightHanded();
    face.surface = vexa::make<Gk_Ellipsoid3>(sphere->center(), VEXAPoint3D(radius, 0, 0),
                                             VEXAPoint3D(0, radius, 0), VEXAPoint3D(0, 0, radius));
    face.span = face.surface->principalSpan();
}

void spinUnlessElementary(const Body& body, Face& face)
{
    // Most faces of a solid are flat, and a plane is always written as it is.
    if (face.surface->GetGkSurfaceType3() == Gk_SurfaceType3::Plane)
        return;
    const auto* sphere = definitionOf<Gk_Ellipsoid3Def>(*face.surface);
    if (!isMisstated(*face.surface) && (!sphere || fitsGlobalAxes(body, face, *sphere)))
        return;
    const Reframed spun = asSpun(face.surface);
    const VEXAPoint2D low = spun.map.apply(face.span.at(0, 0));
    const VEXAPoint2D high = spun.map.apply(face.span.at(1, 1));
    // The map may run a parameter backwards, so the corners are sorted per axis: 5 and 2 become
    // the domain 2 to 5.
    const auto between = [&](int axis) {
        return Gk_Domain(std::min(low[axis], high[axis]), std::max(low[axis], high[axis]));
    };
    face.surface = spun.surface;
    face.span = {between(0), between(1)};
}

} // namespace host
