#pragma once

#include "toolkit/geometry/VEXABSplineDef.h"

#include <algorithm>

// The B-spline basis over a full knot vector. Span s runs from knot s to knot s + 1, and is governed
// by the control points s - degree to s.
namespace vexa {

using Knots = std::span<const double>;
/// One number for each control point of a span.
using SpanFactors = std::array<double, kMaxSplineDegree + 1>;

/// The span of some length, inside the domain, that holds t or is nearest to it.
inline int findSpan(Knots knots, int degree, double t)
{
    const auto low = knots.begin() + degree;
    const auto high = knots.end() - degree - 1;
    const auto after =
        t < *high ? std::upper_bound(low, high, std::max(t, *low)) : std::lower_bound(low, high, *high);
    return static_cast<int>(after - knots.begin()) - 1;
}

/// One step of the Cox-de Boor recurrence: the `level` factors of the degree below become those of
/// degree `level`. With a different t at each step the result is the blossom.
inline void raiseFactors(SpanFactors& factors, Knots knots, int span, int level, double t)
{
    double carried = 0;
    for (int i = 0; i < level; ++i) {
        const double low = knots[span + 1 + i - level];
        const double upper = factors[i] * ((t - low) / (knots[span + 1 + i] - low));
        factors[i] = carried + (factors[i] - upper);
        carried = upper;
    }
    factors[level] = carried;
}

/// The basis functions of one parameter, and their derivatives up to an order.
struct Basis {
    Basis(const Gk_PartitionView& partition, bool periodic, double t, int order) : degree(partition.degree())
    {
        const Knots knots = partition.knotList();
        t = bringInside(Gk_Domain(knots[degree], knots[knots.size() - degree - 1], 0), periodic, t);
        if (overshoot != 0)
            order = std::max(order, 1);
        const int span = findSpan(knots, degree, t);
        firstPoint = span - degree;

        value[0] = 1;
        first[0] = 0;
        for (int level = 1; level <= degree; ++level) {
            if (order >= 2 && level == degree)
                differentiate(first, second, knots, span, level);
            if (level > degree - order)
                differentiate(value, first, knots, span, level);
            raiseFactors(value, knots, span, level, t);
        }
    }

    int degree;
    int firstPoint;
    double overshoot = 0; ///< How far to go on along the tangent; if not 0, `first` is filled.
    SpanFactors value, first, second;

private:
    double bringInside(const Gk_Domain& domain, bool periodic, double t)
    {
        if (t >= domain.start() && t <= domain.end())
            return t;
        if (periodic)
            t = domain.principalParam(t);
        if (std::isnan(t))
            return domain.start();
        const double inside = domain.clamp(t);
        overshoot = std::clamp(t - inside, -domain.length(), domain.length());
        return inside;
    }

    static void differentiate(const SpanFactors& below, SpanFactors& result, Knots knots, int span, int level)
    {
        double carried = 0;
        for (int i = 0; i < level; ++i) {
            const double rate = level * below[i] / (knots[span + 1 + i] - knots[span + 1 + i - level]);
            result[i] = carried - rate;
            carried = rate;
        }
        result[level] = carried;
    }
};

/// The sum of factors[i] points[i] for i from 0 to the degree.
template <int N>
inline VEXAWeightPoint<N> combine(const SpanFactors& factors, int degree, const VEXAWeightPoint<N>* points)
{
    VEXAWeightPoint<N> sum = factors[0] * points[0];
    for (int i = 1; i <= degree; ++i)
        sum += factors[i] * points[i];
    return sum;
}

} // namespace vexa
