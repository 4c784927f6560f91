#pragma once

#include "toolkit/base/Gk_Def.h"

#include <array>
#include <cmath>

/// A point or vector of N coordinates; the origin by default.
template <int N>
class VEXAPoint {
public:
    static constexpr int dimension = N;

    constexpr VEXAPoint() = default;
    constexpr VEXAPoint(double x, double y) requires(N == 2) : coordinates_{x, y} {}
    constexpr VEXAPoint(double x, double y, double z) requires(N == 3) : coordinates_{x, y, z} {}

    constexpr double operator[](int axis) const { return coordinates_[axis]; }
    constexpr double& operator[](int axis) { return coordinates_[axis]; }
    [[nodiscard]] constexpr double x() const { return coordinates_[0]; }
    [[nodiscard]] constexpr double y() const { return coordinates_[1]; }
    [[nodiscard]] constexpr double z() const requires(N >= 3) { return coordinates_[2]; }

    constexpr VEXAPoint& operator+=(const VEXAPoint& other)
    {
#pragma GCC unroll 4
        for (int i = 0; i < N; ++i)
            coordinates_[i] += other[i];
        return *this;
    }
    constexpr VEXAPoint& operator*=(double factor)
    {
#pragma GCC unroll 4
        for (int i = 0; i < N; ++i)
            coordinates_[i] *= factor;
        return *this;
    }
    constexpr VEXAPoint& operator/=(double divisor)
    {
#pragma GCC unroll 4
        for (int i = 0; i < N; ++i)
            coordinates_[i] /= divisor;
        return *this;
    }
    constexpr VEXAPoint& operator-=(const VEXAPoint& other)
    {
        return *this += -other;
    }
    friend constexpr VEXAPoint operator-(VEXAPoint a)
    {
        return a *= -1.0;
    }
    friend constexpr VEXAPoint operator+(VEXAPoint a, const VEXAPoint& b)
    {
        return a += b;
    }
    friend constexpr VEXAPoint operator-(VEXAPoint a, const VEXAPoint& b)
    {
        return a -= b;
    }
    friend constexpr VEXAPoint operator*(VEXAPoint a, double factor)
    {
        return a *= factor;
    }
    friend constexpr VEXAPoint operator*(double factor, VEXAPoint a)
    {
        return a *= factor;
    }
    friend constexpr VEXAPoint operator/(VEXAPoint a, double divisor)
    {
        return a /= divisor;
    }
    /// Exact; see IsWithinTolerance.
    friend bool operator==(const VEXAPoint&, const VEXAPoint&) = default;

    [[nodiscard]] constexpr double Dot(const VEXAPoint& other) const
    {
        double sum = 0;
#pragma GCC unroll 4
        for (int i = 0; i < N; ++i)
            sum += coordinates_[i] * other[i];
        return sum;
    }
    [[nodiscard]] constexpr VEXAPoint VectorProduct(const VEXAPoint& other) const requires(N == 3)
    {
        return {y() * other.z() - z() * other.y(), z() * other.x() - x() * other.z(),
                x() * other.y() - y() * other.x()};
    }
    [[nodiscard]] constexpr double SquaredLength() const
    {
        return Dot(*this);
    }
    [[nodiscard]] double Length() const
    {
        return std::sqrt(SquaredLength());
    }
    [[nodiscard]] double DistanceTo(const VEXAPoint& other) const
    {
        return (*this - other).Length();
    }

    /// The unit vector of this direction; the zero vector when there is no direction.
    [[nodiscard]] VEXAPoint Normalized() const
    {
        const double length = Length();
        return length > 0 && std::isfinite(length) ? *this / length : VEXAPoint();
    }
    /// Becomes Normalized(); false when that is the zero vector.
    bool Normalize()
    {
        *this = Normalized();
        return *this != VEXAPoint();
    }

    /// True when no coordinate differs by more than the tolerance.
    [[nodiscard]] bool IsWithinTolerance(const VEXAPoint& other, double tolerance = Gk_Def::FuzzPos) const
    {
        for (int i = 0; i < N; ++i)
            if (!Gk_Func::equal(coordinates_[i], other[i], tolerance))
                return false;
        return true;
    }
    [[nodiscard]] bool IsFinite() const
    {
        for (const double coordinate : coordinates_)
            if (!std::isfinite(coordinate))
                return false;
        return true;
    }

    template <class Morph>
    void Transform(const Morph& morph)
    {
        *this = morph.mapPoint(*this);
    }

private:
    std::array<double, N> coordinates_{};
};

using VEXAPoint2D = VEXAPoint<2>;
using VEXAPoint3D = VEXAPoint<3>;
