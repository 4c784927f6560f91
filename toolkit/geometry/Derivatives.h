#pragma once

#include "toolkit/base/VEXAPoint.h"

#include <optional>

/// Receives a curve's point and its derivatives up to `order` (0, 1 or 2).
template <int N>
struct VEXACurveDerivatives {
    explicit VEXACurveDerivatives(int highestOrder = 1) : order(highestOrder) {}

    int order;
    VEXAPoint<N> location;
    VEXAPoint<N> first;
    VEXAPoint<N> second;
};

using VEXACurveDerivatives2D = VEXACurveDerivatives<2>;
using VEXACurveDerivatives3D = VEXACurveDerivatives<3>;

/// Receives a surface's point and its partial derivatives up to `order` (0, 1 or 2).
struct Gk_Flat3 {
    explicit Gk_Flat3(int highestOrder = 1) : order(highestOrder) {}
    /// Of order 1.
    Gk_Flat3(const VEXAPoint3D& point, const VEXAPoint3D& uTangent, const VEXAPoint3D& vTangent)
        : order(1), location(point), du(uTangent), dv(vTangent)
    {}

    /// The unit normal, du x dv unless the surface has said otherwise; zero when there is none.
    [[nodiscard]] VEXAPoint3D normal() const
    {
        return givenNormal ? *givenNormal : du.VectorProduct(dv).Normalized();
    }
    /// True where the tangents span no plane, as at a pole.
    [[nodiscard]] bool isSingular() const
    {
        constexpr double flatness = 1e-6;
        const double scale = flatness * (du.SquaredLength() + dv.SquaredLength());
        return du.VectorProduct(dv).SquaredLength() <= scale * scale;
    }

    int order;
    VEXAPoint3D location;
    VEXAPoint3D du, dv;
    VEXAPoint3D duu, duv, dvv;
    /// Set at a pole, from just inside the surface, and by a surface that is turned over.
    std::optional<VEXAPoint3D> givenNormal;
};
