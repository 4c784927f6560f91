#pragma once

#include "toolkit/base/VEXAPoint.h"

#include <gmock/gmock.h>

#include <ostream>
#include <span>
#include <vector>

void PrintTo(const VEXAPoint2D& point, std::ostream* out);
void PrintTo(const VEXAPoint3D& point, std::ostream* out);

/// Matches anything with x(), y() and z() that lies within `tolerance` of a point.
MATCHER_P2(IsWithin, tolerance, point, "")
{
    const VEXAPoint3D actual(arg.x(), arg.y(), arg.z());
    *result_listener << "at " << testing::PrintToString(actual) << ", " << actual.DistanceTo(point)
                     << " away";
    return actual.DistanceTo(point) <= tolerance;
}

/// A copy of a borrowed list, which gtest can compare and print, as it cannot a span.
template <class T, std::size_t Extent>
std::vector<std::remove_const_t<T>> copyOf(std::span<T, Extent> list)
{
    return {list.begin(), list.end()};
}

inline auto IsNear(const VEXAPoint3D& point, double tolerance = 1e-9)
{
    return IsWithin(tolerance, point);
}
inline auto IsNear(double x, double y, double z, double tolerance = 1e-9)
{
    return IsNear({x, y, z}, tolerance);
}
