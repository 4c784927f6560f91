#include "SurfaceParameters.h"

#include "Building.h"
#include "PrivateInterfaces/SweptGeometry.h"
#include "PrivateInterfaces/iges_splineutil.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_conicarc_104.h"
#include "entities/iges_offsetcrv_130.h"
#include "entities/iges_offsetsurf_140.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_ruledsurf_118.h"
#include "entities/iges_tabcyl_122.h"

namespace iges {
namespace {

/// The surface itself, or the one that it is an offset of.
const iges_surfaceHandle& underlying(const iges_surfaceHandle& surface)
{
    const auto* offset = entityAs<iges_offsetsurf_140>(surface);
    return offset ? underlying(offset->get_orig_surface()) : surface;
}

/// True for a surface of revolution whose generatrix has its true range only once it is converted: a
/// B-spline may state one beyond its knots, and the others but lines and arcs state none.
bool hasUnstatedURange(const iges_surfaceHandle& surface)
{
    const auto* revolution = entityAs<iges_revsurf_120>(surface);
    if (!revolution || !revolution->get_directrix())
        return false;
    const int type = revolution->get_directrix()->entity_id();
    return type != EntityType::Line && type != EntityType::CircularArc;
}

bool isForeignProfile(const iges_entityHandle& curve)
{
    if (const auto* conic = entityAs<iges_conicarc_104>(curve))
        return isGeneralConic(*conic);
    // A composite curve runs along its members, and is foreign where any of them is.
    if (const auto* composite = entityAs<iges_compcur_102>(curve)) {
        const auto members = composite->members();
        return std::any_of(members.begin(), members.end(),
                           [](const auto& member) { return isForeignProfile(member); });
    }
    // The offset of a line is a line, and that of an arc an arc, over the base curve's parameters.
    const auto* offset = entityAs<iges_offsetcrv_130>(curve);
    const iges_curveHandle base = offset ? offset->get_base_curve() : nullptr;
    return base && base->entity_id() != EntityType::Line && base->entity_id() != EntityType::CircularArc;
}

/// How IGES runs along a spun or swept parabola, hyperbola or offset curve; nothing for any other profile,
/// and for one whose map is not known.
std::optional<CurveParameters> parametersOfProfile(const iges_curveHandle& profile)
{
    if (const auto* conic = entityAs<iges_conicarc_104>(profile))
        return conicParametersOf(*conic);
    return offsetParametersOf(profile);
}

} // namespace

Gk_Span parameterBoundsOf(const iges_surfaceHandle& entity, const IGES_SurfaceTag& tag)
{
    // A surface that has released its data gives no bounds, and leaves those of the tag standing.
    double u[2], v[2];
    tag.getSpan().GetDoubles(u, v);
    entity->getBounds(&u[0], &u[1], &v[0], &v[1]);
    const Gk_Span bounds(u, v);
    const iges_surfaceHandle& base = underlying(entity);
    if (hasUnstatedURange(base)) {
        const auto* revolution = entityAs<iges_revsurf_120>(base);
        if (const auto conic = parametersOfProfile(revolution->get_directrix()))
            return {Gk_Domain(conic->domain.low(), conic->domain.high()), bounds.v()};
        return {tag.getSpan().u(), bounds.v()};
    }

    // Some systems state a net's range from its first knot to its last, also where it is not clamped.
    const Gk_BaseSurface3Handle surface = tag.getGkSurface();
    if (surface && entityAs<iges_bsplinesurf_128>(base))
        return {usableRange(bounds.u(), tag.getSpan().u(), surface->isUPeriodic()),
                usableRange(bounds.v(), tag.getSpan().v(), surface->isVPeriodic())};
    return bounds;
}

Gk_Span parameterBoundsOf(const IGES_SurfaceTag& surface)
{
    return surface.getSurface() ? parameterBoundsOf(surface.getSurface(), surface) : surface.getSpan();
}

Gk_Span naturalBoundsOf(const IGES_SurfaceTag& surface)
{
    const iges_surfaceHandle& base = underlying(surface.getSurface());
    if (base && base->entity_id() == EntityType::SphericalSurface)
        return {Gk_Domain::fullTurn(), Gk_Domain(-Gk_Def::VEXAPI / 2, Gk_Def::VEXAPI / 2)};
    return parameterBoundsOf(surface);
}

bool hasForeignParameters(const IGES_SurfaceTag& surface)
{
    const iges_surfaceHandle& entity = underlying(surface.getSurface());
    if (const auto* ruled = entityAs<iges_ruledsurf_118>(entity)) {
        const auto isForeignRail = [ruled](const iges_entityHandle& rail) {
            return isForeignProfile(rail) && !railPointsOf(vexa::handle_cast<iges_curve>(rail), *ruled);
        };
        return isForeignRail(ruled->get_first_entity()) || isForeignRail(ruled->get_second_entity());
    }
    if (const auto* revolution = entityAs<iges_revsurf_120>(entity))
        return isForeignProfile(revolution->get_directrix());
    const auto* cylinder = entityAs<iges_tabcyl_122>(entity);
    return cylinder && isForeignProfile(cylinder->get_directrix());
}

ParameterMap::ParameterMap(const IGES_SurfaceTag& surface) : linear_(surface.getUMap(), surface.getVMap())
{
    const iges_surfaceHandle& entity = underlying(surface.getSurface());
    if (const auto* revolution = entityAs<iges_revsurf_120>(entity)) {
        if (auto conic = parametersOfProfile(revolution->get_directrix()))
            u_ = std::move(conic->toolkitAt);
    } else if (const auto* cylinder = entityAs<iges_tabcyl_122>(entity)) {
        // The 122 runs over [0, 1] as its directrix does over its whole range, which a shift of the
        // directrix's parameter, as on an ellipse, leaves as it is.
        const iges_curveHandle& directrix = cylinder->get_directrix();
        if (auto conic = isForeignProfile(directrix) ? parametersOfProfile(directrix) : std::nullopt)
            u_ = [conic = std::move(*conic)](double u) { return conic.toolkitAt(conic.domain.at(u)); };
    }
}

bool hasUnknownParameters(const IGES_SurfaceTag& surface)
{
    return hasForeignParameters(surface) && ParameterMap(surface).isLinear();
}

} // namespace iges
