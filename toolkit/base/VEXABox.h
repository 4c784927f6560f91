#pragma once

#include "toolkit/base/VEXAPoint.h"

#include <algorithm>
#include <limits>

/// A box along the axes; empty by default. The fuzz is what the containment tests allow.
template <int N>
class VEXABox {
public:
    using Point = VEXAPoint<N>;

    VEXABox()
    {
        for (int i = 0; i < N; ++i) {
            minimum_[i] = std::numeric_limits<double>::max();
            maximum_[i] = std::numeric_limits<double>::lowest();
        }
    }
    /// The smallest box that holds both points.
    VEXABox(const Point& a, const Point& b, double fuzz = Gk_Def::FuzzKnot)
        : minimum_(a), maximum_(a), fuzz_(fuzz)
    {
        extend(b);
    }

    [[nodiscard]] bool isEmpty() const { return minimum_[0] > maximum_[0]; }
    /// The corners of an empty box are the origin.
    [[nodiscard]] Point minimum() const { return isEmpty() ? Point() : minimum_; }
    [[nodiscard]] Point maximum() const { return isEmpty() ? Point() : maximum_; }
    [[nodiscard]] double diagonal() const { return minimum().DistanceTo(maximum()); }
    [[nodiscard]] std::array<Point, (1 << N)> corners() const
    {
        std::array<Point, (1 << N)> result;
        for (int corner = 0; corner < (1 << N); ++corner)
            for (int i = 0; i < N; ++i)
                result[corner][i] = (corner >> i & 1 ? maximum() : minimum())[i];
        return result;
    }

    /// 0 for a point inside.
    [[nodiscard]] double squaredDistanceTo(const Point& point) const
    {
        Point outside;
        for (int i = 0; i < N; ++i)
            outside[i] = std::max(std::max(minimum_[i] - point[i], point[i] - maximum_[i]), 0.0);
        return outside.SquaredLength();
    }
    [[nodiscard]] bool isInside(const Point& point) const
    {
        for (int i = 0; i < N; ++i)
            if (Gk_Func::notInRange(point[i], minimum_[i], maximum_[i], fuzz_))
                return false;
        return true;
    }
    /// True when `inner` lies in this box.
    [[nodiscard]] bool isContained(const VEXABox& inner) const
    {
        return inner.isEmpty() || (isInside(inner.minimum_) && isInside(inner.maximum_));
    }

    void extend(const Point& point) { extend(point, point, 0); }
    void extend(const VEXABox& other) { extend(other.minimum_, other.maximum_, 0); }
    /// Moves every side outwards by the distance. An empty box stays empty.
    void expand(double distance)
    {
        if (!isEmpty())
            extend(minimum_, maximum_, distance);
    }

private:
    void extend(const Point& low, const Point& high, double margin)
    {
        for (int i = 0; i < N; ++i) {
            minimum_[i] = std::min(minimum_[i], low[i] - margin);
            maximum_[i] = std::max(maximum_[i], high[i] + margin);
        }
    }

    Point minimum_;
    Point maximum_;
    double fuzz_ = Gk_Def::FuzzKnot;
};

using VEXABox2D = VEXABox<2>;
using VEXABox3D = VEXABox<3>;
