#pragma once

#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"

// Definitions that stand on other geometry. They share the curve or surface they are given and never
// change it: `apply` moves a copy. They are undefined when it is null or undefined. Their operations
// mean what those of Gk_BaseSurface3 mean.

/// A curve turned about an axis. u is the curve's own parameter; v is the angle, counter-clockwise
/// about the axis's direction and 0 at the curve itself.
class VEXA_TOOLKIT_API Gk_SpunSurface3Def {
public:
    Gk_SpunSurface3Def() = default;
    /// The direction need not be a unit vector. The x axis only describes the surface and never
    /// shifts v; the zero vector stands for the direction from the axis to the curve. A bounded
    /// `uRange` narrows the principal range and does not reparametrise.
    Gk_SpunSurface3Def(VEXABaseCurve3DHandle curve, const VEXAPoint3D& axisPoint,
                       const VEXAPoint3D& direction, const VEXAPoint3D& xAxis = {},
                       const Gk_Domain& uRange = {});

    [[nodiscard]] const VEXABaseCurve3DHandle& spinCurve() const { return curve_; }
    /// A mirror turns its direction round, so that v stays counter-clockwise.
    [[nodiscard]] const VEXALineDef3D& axis() const { return axis_; }
    /// A unit vector perpendicular to the axis.
    [[nodiscard]] VEXAPoint3D GetXAxisDirection() const;
    /// The vector to the point from its foot on the axis.
    [[nodiscard]] VEXAPoint3D radialVector(const VEXAPoint3D& point) const;

    [[nodiscard]] Gk_SurfaceType3::Enum kind() const { return Gk_SurfaceType3::Spun; }
    [[nodiscard]] bool isUPeriodic() const;
    [[nodiscard]] bool isVPeriodic() const { return true; }
    [[nodiscard]] bool isDefined() const;
    [[nodiscard]] Gk_Span principalSpan() const;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const;
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed) const;
    void apply(const VEXAMorph3D& morph);

private:
    void findMeridianPlane();
    [[nodiscard]] Gk_Domain uRange() const;
    [[nodiscard]] VEXAPoint3D turned(const VEXAPoint3D& vector, double cosine, double sine) const;
    [[nodiscard]] double nearestU(const VEXAPoint3D& point) const;

    VEXABaseCurve3DHandle curve_;
    VEXALineDef3D axis_;
    VEXAPoint3D unitAxis_;
    VEXAPoint3D xAxis_;
    Gk_Domain uRange_;
    VEXAPoint3D outwards_;    ///< The unit vector from the axis to the furthest part of the curve.
    bool isMeridian_ = false; ///< The curve lies in the plane of that vector and the axis.
};

/// The surface curve(u) + v V, with V as given.
class VEXA_TOOLKIT_API Gk_SweptSurface3Def {
public:
    Gk_SweptSurface3Def() = default;
    Gk_SweptSurface3Def(VEXABaseCurve3DHandle curve, const VEXAPoint3D& direction);

    [[nodiscard]] const VEXABaseCurve3DHandle& baseCurve() const { return curve_; }
    [[nodiscard]] const VEXAPoint3D& direction() const { return direction_; }

    [[nodiscard]] Gk_SurfaceType3::Enum kind() const { return Gk_SurfaceType3::Swept; }
    [[nodiscard]] bool isUPeriodic() const { return curve_ && curve_->isPeriodic(); }
    [[nodiscard]] bool isVPeriodic() const { return false; }
    [[nodiscard]] bool isDefined() const;
    [[nodiscard]] Gk_Span principalSpan() const;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const;
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed) const;
    void apply(const VEXAMorph3D& morph);

private:
    VEXABaseCurve3DHandle curve_;
    VEXAPoint3D direction_;
    VEXABaseCurve3DHandle shadow_; ///< The curve, projected along the direction.
};

/// A surface moved along its unit normal. It has the parameters and the poles of its base.
class VEXA_TOOLKIT_API Gk_OffsetSurface3Def {
public:
    Gk_OffsetSurface3Def() = default;
    /// The offset of an offset becomes one offset of the innermost base.
    Gk_OffsetSurface3Def(Gk_BaseSurface3Handle base, double distance);

    [[nodiscard]] const Gk_BaseSurface3Handle& baseSurface() const { return base_; }
    /// A mirror negates it, as it turns the base's normal round.
    [[nodiscard]] double distance() const { return distance_; }

    [[nodiscard]] Gk_SurfaceType3::Enum kind() const { return Gk_SurfaceType3::Offset; }
    [[nodiscard]] bool isUPeriodic() const { return base_ && base_->isUPeriodic(); }
    [[nodiscard]] bool isVPeriodic() const { return base_ && base_->isVPeriodic(); }
    [[nodiscard]] bool isDefined() const;
    [[nodiscard]] Gk_Span principalSpan() const;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const;
    void apply(const VEXAMorph3D& morph);
    /// These two approximate, with the offset's own parameterisation.
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed, const Gk_Domain& range) const;
    [[nodiscard]] VEXABSplineNetDef3D bspline(const Gk_Span& span, double tolerance, double& error) const;

private:
    [[nodiscard]] Gk_Flat3 tangentsAt(const VEXAPoint2D& uv) const;

    Gk_BaseSurface3Handle base_;
    double distance_ = 0;
};

/// A B-spline net as the definition of a surface.
class VEXA_TOOLKIT_API Gk_BSSurface3Def {
public:
    Gk_BSSurface3Def() = default;
    Gk_BSSurface3Def(VEXABSplineNetDef3D net) : net_(std::move(net)) {}

    [[nodiscard]] const VEXABSplineNetDef3D& getData() const { return net_; }

    [[nodiscard]] Gk_SurfaceType3::Enum kind() const { return Gk_SurfaceType3::BSpline; }
    [[nodiscard]] bool isUPeriodic() const { return net_.isUPeriodic(); }
    [[nodiscard]] bool isVPeriodic() const { return net_.isVPeriodic(); }
    [[nodiscard]] bool isDefined() const { return net_.isDefined(); }
    [[nodiscard]] Gk_Span principalSpan() const { return net_.span(); }
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const { return net_.eval(uv, flat); }
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const { return net_.invert(point); }
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed) const;
    void apply(const VEXAMorph3D& morph) { net_.Transform(morph); }

private:
    VEXABSplineNetDef3D net_;
};

// Kinds that callbacks can name, but of which the toolkit makes no surface.
class VEXAConstRadiusRBBlendDef {};
class VEXAConstRadiusRBBlendDefFromFillet {};
