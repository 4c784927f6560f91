#pragma once

#include "toolkit/base/VEXAPoint.h"

#include <cstddef>
#include <span>
#include <vector>

/// A control point with its weight, held as (w x, w y, ..., w). All arithmetic is homogeneous.
template <int N>
class VEXAWeightPoint {
public:
    using Point = VEXAPoint<N>;

    /// The origin, with weight 1.
    constexpr VEXAWeightPoint() = default;
    /// `point` is Cartesian, or else already multiplied by the weight.
    constexpr explicit VEXAWeightPoint(const Point& point, double weight = 1, bool cartesian = true)
        : weighted_(cartesian ? point * weight : point), weight_(weight)
    {}
    /// What a sum starts from.
    [[nodiscard]] static constexpr VEXAWeightPoint zero() { return VEXAWeightPoint({}, 0, false); }

    /// The homogeneous coordinate: the Cartesian one times the weight.
    constexpr double operator[](int axis) const { return weighted_[axis]; }
    [[nodiscard]] constexpr const Point& weighted() const { return weighted_; }
    [[nodiscard]] constexpr double GetWeight() const { return weight_; }
    /// The Cartesian point; undivided for a weight of 0.
    [[nodiscard]] constexpr Point GetCoords() const
    {
        return weight_ == 1 || weight_ == 0 ? weighted_ : weighted_ / weight_;
    }
    /// Moves the point and keeps its weight.
    constexpr void SetCoords(const Point& point) { weighted_ = point * weight_; }

    /// Of the homogeneous vector, weight included.
    [[nodiscard]] double Length() const { return std::sqrt(weighted_.SquaredLength() + weight_ * weight_); }
    /// True when both the positions and the weights agree.
    [[nodiscard]] bool IsWithinTolerance(const VEXAWeightPoint& other,
                                         double tolerance = Gk_Def::FuzzPos) const
    {
        return Gk_Func::equal(weight_, other.weight_, tolerance) &&
               GetCoords().IsWithinTolerance(other.GetCoords(), tolerance);
    }

    constexpr VEXAWeightPoint& operator+=(const VEXAWeightPoint& other)
    {
        weighted_ += other.weighted_;
        weight_ += other.weight_;
        return *this;
    }
    friend constexpr VEXAWeightPoint operator*(double factor, const VEXAWeightPoint& a)
    {
        return VEXAWeightPoint(a.weighted_ * factor, a.weight_ * factor, false);
    }
    friend constexpr VEXAWeightPoint operator*(const VEXAWeightPoint& a, double factor) { return factor * a; }
    friend constexpr VEXAWeightPoint operator+(VEXAWeightPoint a, const VEXAWeightPoint& b) { return a += b; }
    friend constexpr VEXAWeightPoint operator-(VEXAWeightPoint a, const VEXAWeightPoint& b)
    {
        return a += -1.0 * b;
    }
    friend bool operator==(const VEXAWeightPoint&, const VEXAWeightPoint&) = default;

private:
    Point weighted_;
    double weight_ = 1;
};

using VEXAWeightPoint2D = VEXAWeightPoint<2>;
using VEXAWeightPoint3D = VEXAWeightPoint<3>;

template <int N>
using VEXAPolygonWeight = std::vector<VEXAWeightPoint<N>>;
using VEXAPolygonWeight2D = VEXAPolygonWeight<2>;
using VEXAPolygonWeight3D = VEXAPolygonWeight<3>;

/// The control points of a surface. `net[i][j]` has u index i and v index j, and is
/// `points()[i * columns() + j]`.
class VEXAPolygonNetWeight3D {
public:
    VEXAPolygonNetWeight3D() = default;
    VEXAPolygonNetWeight3D(int rows, int columns, const VEXAWeightPoint3D& fill = {})
        : VEXAPolygonNetWeight3D(
              VEXAPolygonWeight3D(rows > 0 && columns > 0 ? offset(rows, columns) : 0, fill), columns)
    {}
    /// From all the points, row after row.
    VEXAPolygonNetWeight3D(VEXAPolygonWeight3D points, int columns)
        : points_(std::move(points)), columns_(points_.empty() ? 0 : columns)
    {}

    [[nodiscard]] int rows() const { return columns_ > 0 ? static_cast<int>(points_.size() / columns_) : 0; }
    [[nodiscard]] int columns() const { return columns_; }
    std::span<const VEXAWeightPoint3D> operator[](int row) const
    {
        return std::span(points_).subspan(offset(row, columns_), columns_);
    }
    std::span<VEXAWeightPoint3D> operator[](int row)
    {
        return std::span(points_).subspan(offset(row, columns_), columns_);
    }
    [[nodiscard]] const VEXAPolygonWeight3D& points() const { return points_; }
    [[nodiscard]] std::span<VEXAWeightPoint3D> editPoints() { return points_; }

    /// The same points with u and v exchanged.
    [[nodiscard]] VEXAPolygonNetWeight3D transposed() const
    {
        const int rowCount = rows();
        VEXAPolygonNetWeight3D result(columns_, rowCount);
        for (int i = 0; i < rowCount; ++i)
            for (int j = 0; j < columns_; ++j)
                result[j][i] = (*this)[i][j];
        return result;
    }

private:
    static std::size_t offset(int row, int columns) { return static_cast<std::size_t>(row) * columns; }

    VEXAPolygonWeight3D points_;
    int columns_ = 0;
};
