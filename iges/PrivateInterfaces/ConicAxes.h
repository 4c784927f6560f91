#pragma once

#include "toolkit/base/VEXAPoint.h"

#include <cmath>

namespace iges {

/// The conic A x^2 + B xy + C y^2 + D x + E y + F = 0 on its principal axes, the unit vectors `x` and `y`
/// turned from the coordinate axes by at most a quarter turn. In the coordinates (p, q) along them it
/// reads xx p^2 + yy q^2 + dx p + dy q + f = 0.
struct ConicAxes {
    explicit ConicAxes(const double* k)
    {
        const double A = k[0], B = k[1], C = k[2], D = k[3], E = k[4];
        const bool diagonal = std::abs(A - C) < Gk_Def::FuzzReal * std::min(1.0, std::abs(A + C));
        const double angle = B == 0 ? 0 : diagonal ? Gk_Def::VEXAPI / 4 : std::atan(B / (A - C)) / 2;
        const double c = std::cos(angle), s = std::sin(angle);
        x = {c, s, 0};
        y = {-s, c, 0};
        xx = A * c * c + B * c * s + C * s * s;
        yy = A * s * s - B * c * s + C * c * c;
        dx = D * c + E * s;
        dy = E * c - D * s;
        f = k[5];
    }

    VEXAPoint3D x, y;
    double xx, yy, dx, dy, f;
};

} // namespace iges
