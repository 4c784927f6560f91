#include "SurfaceParameters.h"

#include "Building.h"
#include "entities/iges_offsetsurf_140.h"
#include "entities/iges_revsurf_120.h"

namespace iges {
namespace {

/// True for a surface of revolution, or an offset of one, whose generatrix does not tell the range of
/// its parameter before it is converted.
bool hasUnstatedURange(const iges_surfaceHandle& surface)
{
    if (const auto* offset = entityAs<iges_offsetsurf_140>(surface))
        return hasUnstatedURange(offset->get_orig_surface());
    const auto* revolution = entityAs<iges_revsurf_120>(surface);
    if (!revolution || !revolution->get_directrix())
        return false;
    const int type = revolution->get_directrix()->entity_id();
    return type == EntityType::CompositeCurve || type == EntityType::ConicArc ||
           type == EntityType::CopiousData || type == EntityType::OffsetCurve;
}

} // namespace

Gk_Span parameterBoundsOf(const iges_surfaceHandle& entity, const IGES_SurfaceTag& tag)
{
    // A surface that has released its data gives no bounds, and leaves those of the tag standing.
    double u[2], v[2];
    tag.getSpan().GetDoubles(u, v);
    entity->getBounds(&u[0], &u[1], &v[0], &v[1]);
    const Gk_Span bounds(u, v);
    return hasUnstatedURange(entity) ? Gk_Span(tag.getSpan().u(), bounds.v()) : bounds;
}

Gk_Span parameterBoundsOf(const IGES_SurfaceTag& surface)
{
    return surface.getSurface() ? parameterBoundsOf(surface.getSurface(), surface) : surface.getSpan();
}

} // namespace iges
