#pragma once

#include "PrivateInterfaces/ListAccess.h"
#include "entities/iges_genpoint.h"
#include "file/iges_pd_record.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

// Small steps that the curve and surface entities share in reading and handing out their values.

namespace iges {

/// Reads a run of integers. An empty parameter is 0, as IGES has it; an absent one fails.
[[nodiscard]] inline bool read_integers(const iges_pd_record& in, int first,
                                        std::initializer_list<int*> values)
{
    int index = first;
    for (int* value : values) {
        if (!in.getInt(index, *value) && !(index <= in.parameterCount() && in.isEmpty(index)))
            return false;
        ++index;
    }
    return true;
}

/// Reads `count` reals from `next` on, and moves `next` past them. The record must hold that many.
[[nodiscard]] inline bool read_reals(const iges_pd_record& in, int& next, int count,
                                     std::vector<double>& values)
{
    values.resize(count);
    return in.getReals(std::exchange(next, next + count), values);
}

[[nodiscard]] inline bool read_point(const iges_pd_record& in, int& next, VEXAPoint3D& point)
{
    std::array<double, 3> xyz;
    const bool ok = in.getReals(std::exchange(next, next + 3), xyz);
    point = {xyz[0], xyz[1], xyz[2]};
    return ok;
}

/// The unset point when there is none.
[[nodiscard]] inline iges_genpoint3 first_point(std::span<const VEXAPoint3D> points)
{
    return points.empty() ? iges_genpoint3() : iges_genpoint3(points.front());
}
[[nodiscard]] inline iges_genpoint3 last_point(std::span<const VEXAPoint3D> points)
{
    return points.empty() ? iges_genpoint3() : iges_genpoint3(points.back());
}

/// The coordinates of the first `count` points, without the null ones.
[[nodiscard]] inline std::vector<VEXAPoint3D>
coordinates_of(const VEXADynamicArray<iges_genpoint3Handle>& points, std::int64_t count)
{
    std::vector<VEXAPoint3D> coordinates;
    coordinates.reserve(points.size());
    for (const iges_genpoint3Handle& point : points)
        if (point && std::ssize(coordinates) < count)
            coordinates.push_back(point->coordinates());
    return coordinates;
}

/// Null for no values.
[[nodiscard]] inline std::unique_ptr<double[]> owned_copy(std::span<const double> values)
{
    if (values.empty())
        return nullptr;
    auto copy = std::make_unique<double[]>(values.size());
    std::copy(values.begin(), values.end(), copy.get());
    return copy;
}

inline void set_bounds(double* min, double* max, double low, double high)
{
    *min = low;
    *max = high;
}

} // namespace iges
