#pragma once

#include "toolkit/base/Gk_LinMap.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"

namespace host {

/// The same shape with the same normals, under other parameters.
struct Reframed {
    Gk_BaseSurface3Handle surface;
    Gk_BiLinMap map = {}; ///< From the old parameters to the new.
};

/// Moves the seam of a surface that is closed along the axis, to where the period `range` starts.
[[nodiscard]] Reframed withSeamAt(const Gk_BaseSurface3Handle& surface, int axis, const Gk_Domain& range);

/// Gives a plane perpendicular unit axes, and leaves any other surface as it is.
[[nodiscard]] Reframed withSquareAxes(const Gk_BaseSurface3Handle& surface);

/// A cone, sphere or torus, or the base of an offset of one, as its meridian spun about its axis. Any other
/// surface stays as it is.
[[nodiscard]] Reframed asSpun(const Gk_BaseSurface3Handle& surface);

} // namespace host
