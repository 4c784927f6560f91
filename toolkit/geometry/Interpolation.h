#pragma once

#include "toolkit/geometry/VEXABSplineDef.h"

#include <functional>

namespace vexa {

/// The cubic spline with continuous curvature that passes through points[i] at parameters[i]. An end
/// tangent that is not given is that of the polynomial through the four nearest points, so that
/// a cubic is reproduced. Undefined for fewer than two points, or parameters that do not rise.
template <int N>
[[nodiscard]] VEXA_TOOLKIT_API VEXABSplineDef<N>
interpolateCubic(const std::vector<VEXAPoint<N>>& points, const std::vector<double>& parameters,
                 const VEXAPoint<N>* beginTangent = nullptr, const VEXAPoint<N>* endTangent = nullptr);

inline constexpr std::size_t kMostApproximationPoints = 4096;

/// A cubic spline with the parameterisation of `curve`. It interpolates at the given rising
/// parameters, and at more where it would otherwise stray beyond the tolerance, up to `mostPoints`.
/// `error` receives the largest deviation found, and `checks` the number of places, over all rounds,
/// at which the spline was evaluated to find it; `curve` is called once for each new parameter.
template <int N>
[[nodiscard]] VEXA_TOOLKIT_API VEXABSplineDef<N>
approximateCurve(const std::function<VEXAPoint<N>(double)>& curve, std::vector<double> parameters,
                 double tolerance, double* error = nullptr, std::size_t mostPoints = kMostApproximationPoints,
                 std::size_t* checks = nullptr);

} // namespace vexa

/// Cubic interpolation, step by step. The breaks of the partition are the parameters of the points,
/// whose weights are not used.
class VEXA_TOOLKIT_API VEXABInterpWeightPoint3D {
public:
    VEXABInterpWeightPoint3D(const Gk_Partition& knots, const VEXAPolygonWeight3D& points);

    /// The tangents that vexa::interpolateCubic would choose.
    [[nodiscard]] VEXAPoint3D computeBeginTangent() const;
    [[nodiscard]] VEXAPoint3D computeEndTangent() const;
    void fixTangents(const VEXAPoint3D& begin, const VEXAPoint3D& end);
    [[nodiscard]] VEXABSplineDef3D bspline() const;

private:
    std::vector<double> parameters_;
    std::vector<VEXAPoint3D> points_;
    std::optional<std::array<VEXAPoint3D, 2>> tangents_;
};
