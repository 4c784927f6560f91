#pragma once

#include "geometry/IGES_SurfaceTag.h"

namespace iges {

/// From the parameters of the tag's entity to those of its toolkit surface.
[[nodiscard]] inline Gk_BiLinMap parameterMapOf(const IGES_SurfaceTag& surface)
{
    return {surface.getUMap(), surface.getVMap()};
}

/// The rectangle of the entity's own parameters. `tag` is the tag made from it.
[[nodiscard]] Gk_Span parameterBoundsOf(const iges_surfaceHandle& entity, const IGES_SurfaceTag& tag);
/// The same for the tag's entity; the span of a tag without one.
[[nodiscard]] Gk_Span parameterBoundsOf(const IGES_SurfaceTag& surface);

} // namespace iges
