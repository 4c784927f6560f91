#pragma once

#include "support/Matchers.h"
#include "toolkit/geometry/Curves.h"

#include <random>

// Geometry that several of the toolkit's tests start from.

constexpr double kPi = Gk_Def::VEXAPI;
constexpr VEXAPoint3D kX(1, 0, 0);
constexpr VEXAPoint3D kY(0, 1, 0);
constexpr VEXAPoint3D kZ(0, 0, 1);

/// `parts` + 1 evenly spaced parameters, both ends included.
inline std::vector<double> across(const Gk_Domain& range, int parts = 23)
{
    std::vector<double> parameters;
    for (int i = 0; i <= parts; ++i)
        parameters.push_back(range.at(static_cast<double>(i) / parts));
    return parameters;
}

inline VEXABSplineDef3D splineOf(int degree, std::vector<double> knots,
                                 const std::vector<VEXAPoint3D>& points,
                                 const std::vector<double>& weights = {}, bool periodic = false)
{
    VEXAPolygonWeight3D polygon;
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon.emplace_back(points[i], weights.empty() ? 1 : weights[i]);
    return {Gk_Partition(degree, std::move(knots)), polygon, periodic};
}

/// Rational, with uneven knots of which one is double; over [0, 3].
inline VEXABSplineDef3D wavyCubic()
{
    return splineOf(3, {0, 0, 0, 0, 0.4, 1, 1, 3, 3, 3, 3},
                    {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {4, 0, 2}, {5, 3, 0}, {7, 1, -1}, {8, 0, 0}},
                    {1, 2, 0.5, 1, 3, 1, 1.5});
}

/// An unclamped uniform cubic that runs once round a square, over [3, 7].
inline VEXABSplineDef3D closedCubic()
{
    return splineOf(3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    {3 * kX, 3 * kY, -3 * kX, -3 * kY, 3 * kX, 3 * kY, -3 * kX}, {}, true);
}

/// A rotation, a mirror, a scaling and a point reflection, each with a shift.
inline std::vector<VEXAMorph3D> someMorphs()
{
    const VEXAPoint3D a = VEXAPoint3D(2, 1, 2) / 3;
    const VEXAPoint3D b = VEXAPoint3D(1, 2, -2) / 3;
    const VEXAAffine3D turn = VEXAAffine3D::FromColumns(a, b, a.VectorProduct(b));
    return {VEXAMorph3D(turn, {1, 2, 3}),
            VEXAMorph3D(VEXAAffine3D::FromColumns(a, b, b.VectorProduct(a)), {0, 5, 0}),
            VEXAMorph3D(turn, {-4, 0, 1}, 2.5), VEXAMorph3D({}, {1, 0, 0}, -2)};
}

/// The same numbers on every run and with every standard library.
class Dice {
public:
    double between(double low, double high) { return Gk_Domain(low, high).at(engine_() / 4294967296.0); }
    VEXAPoint3D point(double reach)
    {
        return {between(-reach, reach), between(-reach, reach), between(-reach, reach)};
    }
    /// Clamped, with uneven steps.
    Gk_Partition knots(int degree, int pointCount)
    {
        std::vector<double> values(degree + 1, between(-5, 5));
        for (int i = degree; i < pointCount; ++i)
            values.push_back(values.back() + between(0.05, 1));
        values.insert(values.end(), degree, values.back());
        return {degree, values};
    }

private:
    std::mt19937 engine_{1};
};
