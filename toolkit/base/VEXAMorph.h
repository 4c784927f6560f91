/*
 * Provides a matrix stored by rows and, built on it, a map made of a matrix, a translation and a
 * scale. Products read from right to left: in a * b and in a.multiply(b), b acts first. Inverses
 * exist in three dimensions only and raise an error where a reciprocal is not finite, so a result
 * is never built from an infinite factor.
 */
#pragma once

#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/base/VEXAPoint.h"

#include <array>

/// An N x N matrix that acts on column vectors; the identity by default. Indices start at 0.
template <int N>
class VEXAAffine {
public:
    using Vector = VEXAPoint<N>;

    // Writes only the diagonal; the other elements keep what rows_{} gave them.
    constexpr VEXAAffine()
    {
        for (int i = 0; i < N; ++i)
            rows_[i][i] = 1;
    }
    // The columns are the images of the unit vectors: the result times (1, 0, 0) is x.
    [[nodiscard]] static VEXAAffine FromColumns(const Vector& x, const Vector& y,
                                                const Vector& z) requires(N == 3)
    {
        VEXAAffine result;
        // Storage is by rows, so row i gathers coordinate i of each column.
        for (int i = 0; i < N; ++i)
            result.rows_[i] = {x[i], y[i], z[i]};
        return result;
    }

    [[nodiscard]] double GetElement(int row, int column) const { return rows_[row][column]; }
    [[nodiscard]] const Vector& GetRow(int row) const { return rows_[row]; }
    void SetRow(int row, const Vector& values) { rows_[row] = values; }
    // A new vector, unlike GetRow, which refers into the matrix and follows later changes to it.
    [[nodiscard]] Vector GetColumn(int column) const
    {
        Vector result;
        for (int i = 0; i < N; ++i)
            result[i] = rows_[i][column];
        return result;
    }

    Vector operator*(const Vector& vector) const
    {
        Vector result;
        for (int i = 0; i < N; ++i)
            result[i] = rows_[i].Dot(vector);
        return result;
    }
    VEXAAffine operator*(const VEXAAffine& first) const
    {
        VEXAAffine result;
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j)
                result.rows_[i][j] = rows_[i].Dot(first.GetColumn(j));
        return result;
    }

    [[nodiscard]] double Determinant() const requires(N == 3)
    {
        // The triple product of the rows; its sign is negative when the matrix mirrors.
        return rows_[0].Dot(rows_[1].VectorProduct(rows_[2]));
    }
    /// Raises a Gk_Exception for a singular matrix.
    [[nodiscard]] VEXAAffine Inverse() const requires(N == 3)
    {
        // There is no tolerance: a determinant of 1e-300 passes. Zero gives an infinity and is
        // refused, as are NaN and a value such as 1e-310, whose reciprocal overflows.
        const double factor = 1 / Determinant();
        if (!std::isfinite(factor))
            Gk_ErrMgr::raise("a singular matrix has no inverse");
        // Row 0 times the first column is the determinant times factor, so 1, while rows 1 and 2
        // are perpendicular to that cross product and give 0. The cyclic order of the rows keeps
        // the signs right. For the diagonal 2, 1, 1 the first column is (1, 0, 0) * 0.5.
        return FromColumns(rows_[1].VectorProduct(rows_[2]) * factor,
                           rows_[2].VectorProduct(rows_[0]) * factor,
                           rows_[0].VectorProduct(rows_[1]) * factor);
    }

private:
    std::array<Vector, N> rows_{};
};

/// The map p -> s R p + t. The scale s is kept apart from R, and does not act on t.
template <int N>
class VEXAMorph {
public:
    using Point = VEXAPoint<N>;

    VEXAMorph() = default;
    explicit VEXAMorph(const VEXAAffine<N>& affine, const Point& translation = {}, double scale = 1)
        : affine_(affine), translation_(translation), scale_(scale)
    {}
    [[nodiscard]] static VEXAMorph shift(const Point& translation) { return VEXAMorph({}, translation); }
    [[nodiscard]] static VEXAMorph scaling(double scale) { return VEXAMorph({}, {}, scale); }

    [[nodiscard]] const VEXAAffine<N>& affine() const { return affine_; }
    [[nodiscard]] const Point& translation() const { return translation_; }
    [[nodiscard]] double scaleFactor() const { return scale_; }

    // Leaves out the translation, as suits directions and differences between points.
    [[nodiscard]] Point mapVector(const Point& vector) const { return scale_ * (affine_ * vector); }
    [[nodiscard]] Point mapPoint(const Point& point) const { return mapVector(point) + translation_; }

    /// This morph after `first`. Neither changes.
    [[nodiscard]] VEXAMorph multiply(const VEXAMorph& first) const
    {
        // s1 R1 (s2 R2 p + t2) + t1 shows why the inner translation goes through the whole outer
        // map. scaling(2).multiply(shift({1, 0, 0})) shifts by (2, 0, 0), but shift({1, 0,
        // 0}).multiply(scaling(2)) by (1, 0, 0).
        return VEXAMorph(affine_ * first.affine_, mapPoint(first.translation_), scale_ * first.scale_);
    }
    /// Raises a Gk_Exception for a morph that flattens space.
    [[nodiscard]] VEXAMorph inverse() const requires(N == 3)
    {
        // Checked here because affine_.Inverse() sees only the matrix, not the scale kept beside
        // it.
        if (!std::isfinite(1 / scale_))
            Gk_ErrMgr::raise("a morph of scale 0 has no inverse");
        const VEXAAffine<N> back = affine_.Inverse();
        // Solving q = s R p + t for p gives R⁻¹ q / s - R⁻¹ t / s. With R the identity, s = 2 and
        // t = (4, 0, 0), the inverse has scale 0.5 and translation (-2, 0, 0), and takes (4, 0, 0)
        // back to the origin.
        return VEXAMorph(back, -(back * translation_) / scale_, 1 / scale_);
    }
    /// True when the morph exchanges left and right.
    [[nodiscard]] bool isMirror() const requires(N == 3) { return affine_.Determinant() * scale_ < 0; }

    /// A tight test, because an identity is dropped from what is written.
    [[nodiscard]] bool isIdentity() const
    {
        constexpr double tolerance = 1e-12;
        const VEXAAffine<N> identity;
        // Compares the stored parts, not their combined effect: a scale of 2 with a matrix of 0.5
        // on the diagonal moves nothing, yet answers false.
        for (int i = 0; i < N; ++i)
            if (!affine_.GetRow(i).IsWithinTolerance(identity.GetRow(i), tolerance))
                return false;
        return translation_.IsWithinTolerance({}, tolerance) && Gk_Func::equal(scale_, 1, tolerance);
    }

private:
    VEXAAffine<N> affine_;
    Point translation_;
    // May be negative. In three dimensions that mirrors as a negative determinant does, and the
    // two together cancel, which is why isMirror multiplies them.
    double scale_ = 1;
};

using VEXAAffine3D = VEXAAffine<3>;
using VEXAMorph2D = VEXAMorph<2>;
using VEXAMorph3D = VEXAMorph<3>;
