#pragma once

#include <array>

// What the parametric spline curve 112 and surface 114 share. A file gives their coefficients for the
// distance from a break point; the entities hold them for a local parameter that runs from 0 to 1.

namespace iges {

inline constexpr int kCubicOrder = 4;

/// The order of the spline type CTYPE: 1 is linear, 2 quadratic, and every other kind cubic.
[[nodiscard]] constexpr int order_of_spline_type(int type)
{
    return type == 1 || type == 2 ? type + 1 : kCubicOrder;
}

[[nodiscard]] constexpr int spline_type_of_order(int order)
{
    return (order == 2 || order == 3 ? order : kCubicOrder) - 1;
}

/// The factors from a file's coefficients to the local ones, over an interval of this length.
[[nodiscard]] constexpr std::array<double, kCubicOrder> powers_of(double length)
{
    return {1, length, length * length, length * length * length};
}

/// The way back. An interval of no length has lost its higher coefficients.
[[nodiscard]] constexpr double file_coefficient(double local, double factor)
{
    return factor == 0 ? 0 : local / factor;
}

} // namespace iges
