#pragma once

#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"

// The definitions are plain values. Their operations mean what those of Gk_BaseSurface3 mean; a
// default definition is undefined, and so is one made from numbers that are not finite.

/// The plane O + u X + v Y. X and Y stay as given, neither unit nor perpendicular.
class VEXA_TOOLKIT_API Gk_Plane3Def {
public:
    Gk_Plane3Def() = default;
    Gk_Plane3Def(const VEXAPoint3D& origin, const VEXAPoint3D& uDirection, const VEXAPoint3D& vDirection);
    /// With perpendicular unit axes of its own choice.
    Gk_Plane3Def(const VEXAPoint3D& origin, const VEXAPoint3D& normal);

    [[nodiscard]] const VEXAPoint3D& origin() const { return frame_.center(); }
    [[nodiscard]] const VEXAPoint3D& uDirection() const { return frame_.majorAxis(); }
    [[nodiscard]] const VEXAPoint3D& vDirection() const { return frame_.minorAxis(); }
    /// A unit vector.
    [[nodiscard]] VEXAPoint3D normal() const { return frame_.normal(); }

    [[nodiscard]] Gk_SurfaceType3::Enum kind() const { return Gk_SurfaceType3::Plane; }
    [[nodiscard]] bool isUPeriodic() const { return false; }
    [[nodiscard]] bool isVPeriodic() const { return false; }
    [[nodiscard]] bool isDefined() const;
    [[nodiscard]] Gk_Span principalSpan() const;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const;
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed) const;
    void apply(const VEXAMorph3D& morph);

private:
    VEXAEllipseDef3D frame_; ///< O, X and Y.
};

/// A cone or cylinder over the base circle (C, M, m) of radius r, with the cosine c and the sine s
/// of its half-angle:
///
///     S = C + (1 + s w / r)(M cos v + m sin v) - c w n,    w = u / scale.
///
/// u runs along the ruling, against n and towards the wide end; v is the angle, counter-clockwise
/// about n, so that Su x Sv points away from the axis. n starts as the base circle's normal; a
/// mirror turns that normal round, but not n.
class VEXA_TOOLKIT_API Gk_Cone3Def {
public:
    Gk_Cone3Def() = default;
    Gk_Cone3Def(const VEXAEllipseDef3D& base, double cosine, double sine, double scale, bool isCylinder);

    [[nodiscard]] const VEXAEllipseDef3D& base() const { return base_; }
    /// The unit vector n.
    [[nodiscard]] const VEXAPoint3D& axis() const { return axis_; }
    [[nodiscard]] double cosine() const { return cosine_; }
    [[nodiscard]] double sine() const { return sine_; }
    [[nodiscard]] double scale() const { return scale_; }
    [[nodiscard]] double radiusRatio() const { return base_.radiusRatio(); }
    [[nodiscard]] bool isCylinder() const { return sine_ == 0; }
    /// The centre of the base for a cylinder, which has no apex.
    [[nodiscard]] VEXAPoint3D getApex() const
    {
        return eval({apexParameter(), 0}) - (isCylinder() ? base_.majorAxis() : VEXAPoint3D());
    }
    /// The u of the apex; 0 for a cylinder.
    [[nodiscard]] double apexParameter() const { return isCylinder() ? 0 : -scale_ * radius_ / sine_; }
    /// False after a mirror: v then turns clockwise about n, and Su x Sv points towards the axis.
    [[nodiscard]] bool isRightHanded() const { return base_.normal().Dot(axis_) > 0; }

    [[nodiscard]] Gk_SurfaceType3::Enum kind() const
    {
        return isCylinder() ? Gk_SurfaceType3::Cylinder : Gk_SurfaceType3::Cone;
    }
    [[nodiscard]] bool isUPeriodic() const { return false; }
    [[nodiscard]] bool isVPeriodic() const { return true; }
    [[nodiscard]] bool isDefined() const;
    [[nodiscard]] Gk_Span principalSpan() const;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const;
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed) const;
    void apply(const VEXAMorph3D& morph);

private:
    VEXAEllipseDef3D base_;
    VEXAPoint3D axis_;
    double radius_ = 1;
    double cosine_ = 1;
    double sine_ = 0;
    double scale_ = 1;
};

/// The sphere C + cos v (X cos u + Y sin u) + Z sin v, whose axes are as long as its radius. u is
/// the longitude; v is the latitude, from -pi/2 to pi/2. With axes of different lengths it is an
/// ellipsoid, onto which `invert` projects from the centre.
class VEXA_TOOLKIT_API Gk_Ellipsoid3Def {
public:
    Gk_Ellipsoid3Def() = default;
    Gk_Ellipsoid3Def(const VEXAPoint3D& center, const VEXAPoint3D& xAxis, const VEXAPoint3D& yAxis,
                     const VEXAPoint3D& zAxis);

    [[nodiscard]] const VEXAPoint3D& center() const { return equator_.center(); }
    [[nodiscard]] const VEXAPoint3D& xAxis() const { return equator_.majorAxis(); }
    [[nodiscard]] const VEXAPoint3D& yAxis() const { return equator_.minorAxis(); }
    [[nodiscard]] const VEXAPoint3D& zAxis() const { return zAxis_; }
    [[nodiscard]] double radius() const { return equator_.majorRadius(); }
    /// False after a mirror: Su x Sv then points inwards.
    [[nodiscard]] bool isRightHanded() const { return equator_.normal().Dot(zAxis_) > 0; }

    [[nodiscard]] Gk_SurfaceType3::Enum kind() const { return Gk_SurfaceType3::Sphere; }
    [[nodiscard]] bool isUPeriodic() const { return true; }
    [[nodiscard]] bool isVPeriodic() const { return false; }
    [[nodiscard]] bool isDefined() const;
    [[nodiscard]] Gk_Span principalSpan() const;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const;
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed) const;
    void apply(const VEXAMorph3D& morph);

private:
    VEXAEllipseDef3D equator_;
    VEXAPoint3D zAxis_;
};

/// The torus C + (R + r cos v)(X cos u + Y sin u) + r sin v N, with unit vectors X, Y = N x X and
/// N. u is the angle about N; v is the angle round the tube, 0 at the outer equator.
class VEXA_TOOLKIT_API Gk_Torus3Def {
public:
    enum Type {
        Ring = 0,  ///< R >= r; v runs from -pi to pi.
        Lemon = 1, ///< The inner part when R < r: the formula has -R, and |v| <= acos(R / r).
        Apple = 2, ///< The outer part when R < r: |v| <= pi - acos(R / r).
    };

    Gk_Torus3Def() = default;
    /// `majorAxis` is R X. `outer` chooses the apple rather than the lemon.
    Gk_Torus3Def(const VEXAPoint3D& center, const VEXAPoint3D& axis, const VEXAPoint3D& majorAxis,
                 double minorRadius, bool outer);

    /// The circle (C, R X, R Y).
    [[nodiscard]] const VEXAEllipseDef3D& base() const { return base_; }
    /// The unit vector N. A mirror turns the base circle's normal round, but not N.
    [[nodiscard]] const VEXAPoint3D& axis() const { return axis_; }
    [[nodiscard]] double majorRadius() const { return majorRadius_; }
    [[nodiscard]] double minorRadius() const { return minorRadius_; }
    [[nodiscard]] Type type() const { return type_; }
    /// False after a mirror: Su x Sv then points into the tube.
    [[nodiscard]] bool isRightHanded() const { return base_.normal().Dot(axis_) > 0; }

    [[nodiscard]] Gk_SurfaceType3::Enum kind() const { return Gk_SurfaceType3::Torus; }
    [[nodiscard]] bool isUPeriodic() const { return true; }
    [[nodiscard]] bool isVPeriodic() const { return type_ == Ring; }
    [[nodiscard]] bool isDefined() const;
    [[nodiscard]] Gk_Span principalSpan() const;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const;
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed) const;
    void apply(const VEXAMorph3D& morph);

private:
    VEXAEllipseDef3D base_;
    VEXAPoint3D axis_;
    double majorRadius_ = 1;
    double minorRadius_ = 0;
    Type type_ = Ring;
};
