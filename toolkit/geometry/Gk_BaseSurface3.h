#pragma once

#include "toolkit/geometry/VEXABSplineNetDef3D.h"
#include "toolkit/geometry/VEXABaseCurve.h"

class Gk_BaseSurface3;
class Gk_SurfaceCallback3;
class VEXAIdentifier;
class VEXARepresentation;
using Gk_BaseSurface3Handle = VEXAHandle<Gk_BaseSurface3>;

struct Gk_SurfaceType3 {
    enum Enum {
        Unknown = 0,
        Plane = 1,
        Cylinder = 2,
        Cone = 3,
        Sphere = 4,
        Torus = 6,
        Spun = 7,
        Offset = 8,
        Swept = 9,
        BSpline = 10
    };
};

/// A line of the parameter plane that the surface maps to a single point.
struct Gk_SurfacePole {
    VEXAPoint2D uv; ///< A point of the line.
    bool alongU;    ///< True when the line is v = uv.y(), false when it is u = uv.x().
};

/// How closely to follow a surface that has no exact B-spline form.
struct Gk_ApproxInfo {
    double tolerance = 1e-5;
};

/// How closely it was followed.
struct VEXA_TOOLKIT_API Gk_SurfApproxInfo final : VEXAReferenceCount {
    explicit Gk_SurfApproxInfo(double largestDeviation) : error(largestDeviation) {}
    double error;
};
using Gk_SurfApproxInfoHandle = VEXAHandle<Gk_SurfApproxInfo>;

/// Any surface. Its normal is Su x Sv, and angles are in radians. Its const operations may be called
/// from several threads at once.
///
/// An adapter need only supply the pure operations: the others then work on the toolkit surface
/// that its `traverse` leads to.
class VEXA_TOOLKIT_API Gk_BaseSurface3 : public VEXAReferenceCount {
public:
    /// False for a surface made from data that describe none.
    [[nodiscard]] virtual bool isDefined() const;
    /// A surface that changes independently of this one.
    [[nodiscard]] virtual Gk_BaseSurface3Handle clone() const;
    [[nodiscard]] virtual Gk_SurfaceType3::Enum GetGkSurfaceType3() const = 0;
    /// True for planes, cylinders, cones, spheres and tori.
    [[nodiscard]] virtual bool isAnalytic() const;

    [[nodiscard]] virtual Gk_Domain uPrincipalRange() const = 0;
    [[nodiscard]] virtual Gk_Domain vPrincipalRange() const = 0;
    [[nodiscard]] Gk_Span principalSpan() const { return {uPrincipalRange(), vPrincipalRange()}; }
    /// True when the surface repeats after the length of that principal range.
    [[nodiscard]] virtual bool isUPeriodic() const;
    [[nodiscard]] virtual bool isVPeriodic() const;
    /// True when the two ends of that principal range are one seam, on a periodic surface or not.
    [[nodiscard]] bool isUClosed(double tolerance = Gk_Def::FuzzPos) const;
    [[nodiscard]] bool isVClosed(double tolerance = Gk_Def::FuzzPos) const;
    /// The collapsed sides of the principal span, at its exact ends; for a cone, the apex.
    [[nodiscard]] virtual std::vector<Gk_SurfacePole> getPoles() const;
    /// True when `isoCurve` of the same arguments is a single point.
    [[nodiscard]] virtual bool isCollapsed(bool alongU, double fixed, const Gk_Domain& range,
                                           double tolerance = Gk_Def::FuzzPos) const;

    virtual VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const = 0;
    /// The parameters, in the principal span, of the nearest point. `flat` is filled there.
    virtual VEXAPoint2D invert(const VEXAPoint3D& point, Gk_Flat3* flat = nullptr) const = 0;
    /// The nearest point that is reached downhill from the guess: fast, but only locally nearest. In
    /// a periodic direction the result is continuous with the guess, so may leave the principal
    /// span. At a pole the parameter that does not matter stays near the guess's.
    virtual VEXAPoint2D invertNewton(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                                     Gk_Flat3* flat = nullptr) const;
    /// invertNewton if that comes within the tolerance of the point; else the nearest point of all,
    /// in the periods of the guess.
    [[nodiscard]] VEXAPoint2D invertNear(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                                         double tolerance) const;

    /// A new curve u -> S(u, fixed), or else v -> S(fixed, v), that holds over the range at least. It
    /// is exact, except on an offset surface; null on an undefined surface.
    [[nodiscard]] virtual VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed,
                                                         const Gk_Domain& range) const;
    /// The surface over the span, as a net whose span that is; an unbounded direction stands for the
    /// principal range. The shape is exact, except that of an offset surface; an angle changes its
    /// parameterisation as in VEXABaseCurve::bspline. Undefined over an unbounded or empty piece, and for
    /// an offset surface that no net of affordable size holds within the tolerance.
    [[nodiscard]] virtual VEXABSplineNetDef3D bspline(const Gk_Span& span,
                                                      const Gk_ApproxInfo* info = nullptr,
                                                      Gk_SurfApproxInfoHandle* achieved = nullptr) const;
    /// Replaces the box by one that closely holds the surface over the span; fails when there is none.
    virtual VEXAResult GetBoundingBox(const Gk_Span& span, VEXABox3D& box) const;

    /// The point at every (u, v) moves by the morph, which may mirror and scale.
    virtual void apply(const VEXAMorph3D& morph) = 0;
    /// Calls the callback's `doCallback` for the definition of this surface.
    virtual void traverse(Gk_SurfaceCallback3* callback) const = 0;
    [[nodiscard]] virtual std::unique_ptr<VEXASnapper3D> getSnapper() const;
    /// One line: the kind of surface and its ranges.
    virtual void dump(VEXAStreamFormatter& out) const;

    /// The toolkit surface behind any adapters and wrappers, with the map from its parameters to this
    /// surface's and the sense of the wrappers. Null when there is none.
    struct Geometry {
        const Gk_BaseSurface3* surface = nullptr;
        Gk_BiLinMap map;
        bool sense = true;
    };
    [[nodiscard]] Geometry geometry() const;
    /// What geometry() answers for anything that shows a surface's definition as `traverse` does,
    /// such as a format's own record of a surface: `traverse` is given the callback to show it to.
    [[nodiscard]] static Geometry geometryShownBy(vexa::FunctionRef<void(Gk_SurfaceCallback3*)> traverse);

    /// Names the surface to a VEXAGkGeometryExporter, for as long as the surface lives.
    [[nodiscard]] VEXAIdentifier GetIdentifier(VEXARepresentation* owner) const;
    /// The surface that such an identifier names; null for any other identifier.
    [[nodiscard]] static const Gk_BaseSurface3* Get(const VEXAIdentifier& identifier);

private:
    [[nodiscard]] Gk_BaseSurface3Handle direct() const;
};
