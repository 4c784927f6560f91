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
/// What a face without boundaries covers: those bounds, unless they go over the surface twice.
[[nodiscard]] Gk_Span naturalBoundsOf(const IGES_SurfaceTag& surface);

/// True for a surface that is swept from a hyperbola, a parabola or an offset curve. The toolkit runs along
/// these otherwise than IGES does, and no linear map brings a file's trimming curves into its parameters.
[[nodiscard]] bool hasForeignParameters(const IGES_SurfaceTag& surface);

} // namespace iges
