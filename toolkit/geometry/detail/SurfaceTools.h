#pragma once

#include "toolkit/geometry/Gk_BaseSurface3.h"

namespace vexa {

/// The point at `along` of the line u -> (u, fixed), or else v -> (fixed, v).
inline VEXAPoint2D onIsoLine(bool alongU, double fixed, double along)
{
    return alongU ? VEXAPoint2D(along, fixed) : VEXAPoint2D(fixed, along);
}

/// Of all the parameters that give the same point as uv, those nearest to the guess: by whole periods,
/// and along a pole.
[[nodiscard]] VEXAPoint2D equivalentNear(const Gk_BaseSurface3& surface, VEXAPoint2D uv,
                                         const VEXAPoint2D& guess);

/// The sides of the span, where it has ends, that are collapsed.
[[nodiscard]] std::vector<Gk_SurfacePole> collapsedSides(const Gk_BaseSurface3& surface, const Gk_Span& span);

} // namespace vexa
