#pragma once

#include "toolkit/geometry/VEXABaseCurve.h"

// The definitions are plain values. Their operations mean what those of VEXABaseCurve mean; a
// default definition is undefined, and so is one made from numbers that are not finite.

/// The line P + t D. D need not be a unit vector; without a direction the line is undefined.
class VEXA_TOOLKIT_API VEXALineDef3D {
public:
    static constexpr int dimension = 3;
    static constexpr VEXACurveType::Enum kind = VEXACurveType::Line;

    VEXALineDef3D() = default;
    /// Undefined unless the numbers are finite. Inline, since every line of a file and every straight
    /// trimming curve makes one, and a call returns the line through memory that is read back at once.
    VEXALineDef3D(const VEXAPoint3D& rootPoint, const VEXAPoint3D& direction)
    {
        if (rootPoint.IsFinite() && std::isfinite(direction.SquaredLength())) {
            root_ = rootPoint;
            direction_ = direction;
        }
    }

    [[nodiscard]] const VEXAPoint3D& rootPoint() const { return root_; }
    [[nodiscard]] const VEXAPoint3D& direction() const { return direction_; }

    [[nodiscard]] bool isDefined() const { return direction_.SquaredLength() > 0; }
    [[nodiscard]] bool isPeriodic() const { return false; }
    [[nodiscard]] Gk_Domain principalRange() const { return {Gk_Domain::Unbounded, 0, 1, Gk_Def::FuzzKnot}; }
    [[nodiscard]] std::vector<double> breaks(const Gk_Domain& range) const
    {
        return {range.low(), range.high()};
    }
    [[nodiscard]] std::size_t breakCount(const Gk_Domain&) const { return 2; }
    // Inline, since joining and measuring edges ask a line for its points again and again.
    VEXAPoint3D eval(double t, VEXACurveDerivatives3D* derivatives = nullptr) const
    {
        const VEXAPoint3D point = root_ + t * direction_;
        if (derivatives) {
            derivatives->location = point;
            derivatives->first = direction_;
            derivatives->second = {};
        }
        return point;
    }
    [[nodiscard]] double invert(const VEXAPoint3D& point, const Gk_Domain& range = {}) const;
    [[nodiscard]] VEXABox3D boundingBox(const Gk_Domain& range) const;
    /// Undefined over an unbounded range.
    [[nodiscard]] VEXABSplineDef3D bspline(const Gk_Domain& range) const;
    void apply(const VEXAMorph3D& morph);
    void reverse() { direction_ = -direction_; }

private:
    VEXAPoint3D root_;
    VEXAPoint3D direction_;
};

/// The ellipse C + A cos t + B sin t, with the major axis A and the minor axis B perpendicular.
/// Undefined when they span no plane.
class VEXA_TOOLKIT_API VEXAEllipseDef3D {
public:
    static constexpr int dimension = 3;
    static constexpr VEXACurveType::Enum kind = VEXACurveType::Ellipse;

    VEXAEllipseDef3D() = default;
    VEXAEllipseDef3D(const VEXAPoint3D& center, const VEXAPoint3D& majorAxis, const VEXAPoint3D& minorAxis);

    [[nodiscard]] const VEXAPoint3D& center() const { return center_; }
    [[nodiscard]] const VEXAPoint3D& majorAxis() const { return major_; }
    [[nodiscard]] const VEXAPoint3D& minorAxis() const { return minor_; }
    [[nodiscard]] double majorRadius() const { return major_.Length(); }
    [[nodiscard]] double minorRadius() const { return minor_.Length(); }
    /// Minor over major.
    [[nodiscard]] double radiusRatio() const { return isDefined() ? minorRadius() / majorRadius() : 0; }
    /// The unit vector of A x B.
    [[nodiscard]] VEXAPoint3D normal() const { return major_.VectorProduct(minor_).Normalized(); }
    /// The (x, y) for which C + x A + y B is the point's projection into the ellipse's plane.
    [[nodiscard]] VEXAPoint2D coordinatesOf(const VEXAPoint3D& point) const;

    [[nodiscard]] bool isDefined() const { return major_.VectorProduct(minor_).SquaredLength() > 0; }
    [[nodiscard]] bool isPeriodic() const { return true; }
    [[nodiscard]] Gk_Domain principalRange() const { return Gk_Domain::fullTurn(); }
    [[nodiscard]] std::vector<double> breaks(const Gk_Domain& range) const;
    [[nodiscard]] std::size_t breakCount(const Gk_Domain& range) const;
    VEXAPoint3D eval(double t, VEXACurveDerivatives3D* derivatives = nullptr) const;
    /// Over an unbounded range the angle lies in [0, 2 pi), as Gk_Func::atan2 gives it.
    [[nodiscard]] double invert(const VEXAPoint3D& point, const Gk_Domain& range = {}) const;
    [[nodiscard]] VEXABox3D boundingBox(const Gk_Domain& range) const;
    /// Quadratic, with its knots at true angles at most pi/8 apart; periodic over a full turn.
    [[nodiscard]] VEXABSplineDef3D bspline(const Gk_Domain& range) const;
    void apply(const VEXAMorph3D& morph);
    void reverse() { minor_ = -minor_; }

private:
    VEXAPoint3D center_;
    VEXAPoint3D major_;
    VEXAPoint3D minor_;
};

/// A B-spline as the definition of a curve.
template <int N>
class VEXA_TOOLKIT_API VEXABSCurveDef {
public:
    static constexpr int dimension = N;
    static constexpr VEXACurveType::Enum kind = VEXACurveType::BSpline;

    VEXABSCurveDef() = default;
    VEXABSCurveDef(VEXABSplineDef<N> spline) : spline_(std::move(spline)) {}

    [[nodiscard]] const VEXABSplineDef<N>& getData() const { return spline_; }
    [[nodiscard]] VEXABSplineDef<N>& editData() { return spline_; }

    [[nodiscard]] bool isDefined() const { return spline_.isDefined(); }
    [[nodiscard]] bool isPeriodic() const { return spline_.isPeriodic(); }
    [[nodiscard]] Gk_Domain principalRange() const { return spline_.domain(); }
    [[nodiscard]] std::vector<double> breaks(const Gk_Domain& range) const;
    VEXAPoint<N> eval(double t, VEXACurveDerivatives<N>* derivatives = nullptr) const
    {
        return spline_.eval(t, derivatives);
    }
    [[nodiscard]] double invert(const VEXAPoint<N>& point, const Gk_Domain& range = {}) const
    {
        return spline_.invert(point, range);
    }
    [[nodiscard]] VEXABox<N> boundingBox(const Gk_Domain& range) const;
    [[nodiscard]] VEXABSplineDef<N> bspline(const Gk_Domain& range) const { return spline_.subset(range); }
    void apply(const VEXAMorph<N>& morph) { spline_.Transform(morph); }
    void reverse() { spline_.reverse(); }

private:
    VEXABSplineDef<N> spline_;
};

extern template class VEXABSCurveDef<2>;
extern template class VEXABSCurveDef<3>;

using VEXABSCurveDef2D = VEXABSCurveDef<2>;
using VEXABSCurveDef3D = VEXABSCurveDef<3>;

// Kinds that callbacks can name, but of which the toolkit makes no curve.
class VEXALineDef2D {};
class VEXAEllipseDef2D {};
class VEXASPCurveDef3D {};
class VEXAIntersectionCurveDef3D {};
