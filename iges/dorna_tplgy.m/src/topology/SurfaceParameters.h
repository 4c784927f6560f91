#pragma once

#include "geometry/IGES_SurfaceTag.h"

#include <functional>

namespace iges {

/// From the parameters of the tag's entity to those of its toolkit surface: the tag's linear maps, but
/// where u runs along a spun or swept parabola, hyperbola or offset curve, or a spun ellipse that is taller
/// than wide, whose toolkit curve runs otherwise. An offset surface runs as its base does.
class ParameterMap {
public:
    explicit ParameterMap(const IGES_SurfaceTag& surface);

    [[nodiscard]] VEXAPoint2D apply(const VEXAPoint2D& uv) const
    {
        const VEXAPoint2D mapped = linear_.apply(uv);
        return u_ ? VEXAPoint2D(u_(uv.x()), mapped.y()) : mapped;
    }
    /// End by end, so that a map that runs backwards turns the ranges round.
    [[nodiscard]] Gk_Span apply(const Gk_Span& span) const
    {
        const VEXAPoint2D start = apply(VEXAPoint2D(span.u().start(), span.v().start()));
        const VEXAPoint2D end = apply(VEXAPoint2D(span.u().end(), span.v().end()));
        return {Gk_Domain(start.x(), end.x()), Gk_Domain(start.y(), end.y())};
    }
    [[nodiscard]] bool isLinear() const { return !u_; }
    /// The whole map where it is linear; otherwise that of v.
    [[nodiscard]] const Gk_BiLinMap& linear() const { return linear_; }

private:
    Gk_BiLinMap linear_;
    std::function<double(double)> u_;
};

[[nodiscard]] inline ParameterMap parameterMapOf(const IGES_SurfaceTag& surface)
{
    return ParameterMap(surface);
}

/// The rectangle of the entity's own parameters. `tag` is the tag made from it.
[[nodiscard]] Gk_Span parameterBoundsOf(const iges_surfaceHandle& entity, const IGES_SurfaceTag& tag);
/// The same for the tag's entity; the span of a tag without one.
[[nodiscard]] Gk_Span parameterBoundsOf(const IGES_SurfaceTag& surface);
/// What a face without boundaries covers: those bounds, unless they go over the surface twice.
[[nodiscard]] Gk_Span naturalBoundsOf(const IGES_SurfaceTag& surface);

/// True for a surface that is swept from a hyperbola, a parabola or an offset curve whose base is neither a
/// line nor an arc, or from a composite curve with such a member, or ruled between curves one of which is
/// such and not built in IGES's parameters, or an offset of such a surface.
/// The toolkit runs along these otherwise than IGES does, and no linear map brings a file's trimming
/// curves into its parameters.
[[nodiscard]] bool hasForeignParameters(const IGES_SurfaceTag& surface);
/// True for such a surface where not even `ParameterMap` does: its trimming curves cannot be placed.
[[nodiscard]] bool hasUnknownParameters(const IGES_SurfaceTag& surface);

} // namespace iges
