#pragma once

#include "toolkit/base/Gk_Def.h"
#include "toolkit/base/VEXAPoint.h"

#include <cmath>

namespace iges {

/// The order of positions: by the first coordinate that differs by Gk_Def::FuzzPos or more. Points that
/// are closer than that in every coordinate are one place, neither before nor after each other, so the
/// order is not transitive. Inline, since every end of every edge of a solid searches with it.
[[nodiscard]] inline bool isBeforeInPosition(const VEXAPoint3D& a, const VEXAPoint3D& b)
{
    for (int axis = 0; axis < 3; ++axis)
        if (const double difference = a[axis] - b[axis]; !(std::abs(difference) < Gk_Def::FuzzPos))
            return difference < 0;
    return false;
}

} // namespace iges
