#pragma once

#include "entities/iges_genpoint.h"
#include "entities/iges_surface.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/geometry/AnalyticSurfaceDefinitions.h"
#include "toolkit/geometry/DerivedSurfaceDefinitions.h"
#include "toolkit/geometry/Gk_Surface3.h"

class iges_curve;
class IGES_SurfaceTag;
using iges_curveHandle = VEXAHandle<iges_curve>;
using IGES_SurfaceTagHandle = VEXAHandle<IGES_SurfaceTag>;

/// One surface: an IGES entity and the toolkit surface converted from it, or a piece of one.
///
/// The conversion happens once, in the constructor, and includes the entity's matrix. Data that describe
/// no surface leave the tag undefined; it then answers the origin, (0, 0) and empty results.
///
/// All parameters are the toolkit surface's. The tag applies no map itself: carry the entity's
/// parameters, in which the file gives its trimming curves, through `getUMap` and `getVMap`.
class VEXAIGES_API IGES_SurfaceTag : public IGES_EntityTag {
public:
    enum SurfaceType {
        OtherSurface = 0,       ///< Also a tag without an entity.
        Plane = 1,              ///< 108 and 190
        Cylinder = 2,           ///< 192
        Cone = 3,               ///< 194
        Sphere = 4,             ///< 196
        Torus = 6,              ///< 198
        Revolution = 7,         ///< 120
        Offset = 8,             ///< 140
        TabulatedCylinder = 10, ///< 122
        Ruled = 11,             ///< 118
        BSpline = 12,           ///< 128
        ParametricSpline = 13,  ///< 114
    };

    IGES_SurfaceTag() = default;
    /// The flag has no effect: a 122 over a straight directrix always becomes a plane.
    explicit IGES_SurfaceTag(iges_surfaceHandle surface, bool simplify = false);

    [[nodiscard]] TypeEnm getType() const override { return SurfaceTagType; }
    [[nodiscard]] iges_entityHandle getIGESEntity() const override { return entity_; }
    [[nodiscard]] virtual SurfaceType igesTypeId() const;
    /// The kind of surface that was built, or that `setSrfId` has set.
    [[nodiscard]] virtual Gk_SurfaceType3::Enum GetGkSurfaceType3() const { return type_; }
    [[nodiscard]] Gk_SurfaceType3::Enum typeId() const { return GetGkSurfaceType3(); }
    void setSrfId(Gk_SurfaceType3::Enum type) { type_ = type; }
    /// True for the entities of planes, cones and tori, but not for cylinders and spheres.
    [[nodiscard]] bool isAnalytic() const;
    /// True when the tag has both an entity and a toolkit surface.
    [[nodiscard]] bool isDefined() const { return entity_ && surface_; }
    [[nodiscard]] bool isForward() const { return true; }

    [[nodiscard]] const iges_surfaceHandle& getSurface() const { return entity_; }
    /// The toolkit surface is not rebuilt.
    void setigSurface(iges_surfaceHandle surface) { entity_ = std::move(surface); }
    [[nodiscard]] Gk_BaseSurface3Handle getGkSurface() const { return surface_; }
    /// Gives the previous surface. The stored type stays.
    Gk_BaseSurface3Handle setGkSurface(Gk_BaseSurface3Handle surface)
    {
        return std::exchange(surface_, std::move(surface));
    }
    /// For good: nothing builds the surface again.
    void ReleaseGkSurface() { surface_.reset(); }
    /// The toolkit surface in a wrapper that the tag keeps, also after the surface is released.
    Gk_Surface3Handle getGkSurfaceHandle();

    /// From the entity's parameters to the toolkit surface's; the identity unless the surface is swept.
    [[nodiscard]] Gk_LinMap& getUMap() { return uMap_; }
    [[nodiscard]] Gk_LinMap& getVMap() { return vMap_; }
    [[nodiscard]] Gk_LinMap getUMap() const { return uMap_; }
    [[nodiscard]] Gk_LinMap getVMap() const { return vMap_; }
    /// The natural parameter ranges, which are no face's extent; empty for a 108, a 190 and a sphere
    /// without reference direction.
    [[nodiscard]] Gk_Span& getSpan() { return span_; }
    [[nodiscard]] Gk_Span getSpan() const { return span_; }
    void setSpan(const Gk_Span& span) { span_ = span; }

    /// The origin when the toolkit raises an exception.
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    /// Asserts, and gives null, without a toolkit surface.
    [[nodiscard]] iges_genpoint3Handle evalIGES(const iges_genpoint2& uv) const;
    VEXAPoint2D invert(const VEXAPoint3D& point, Gk_Flat3* flat = nullptr) const;
    [[nodiscard]] Gk_Domain uPrincipalRange() const;
    [[nodiscard]] Gk_Domain vPrincipalRange() const;
    [[nodiscard]] VEXABSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* info = nullptr,
                                              Gk_SurfApproxInfoHandle* achieved = nullptr) const;
    [[nodiscard]] std::vector<Gk_SurfacePole> getPoles() const;
    /// Fails, with the box untouched, without a toolkit surface.
    virtual VEXAResult GetBoundingBox(const Gk_Span& span, VEXABox3D& box) const;
    void traverse(Gk_SurfaceCallback3* callback) const;
    void dump(VEXAStreamFormatter& out) const;
    /// Moves the surface and, while a file is written, the entity too. A toolkit surface that somebody
    /// else holds stays where it is.
    void apply(const VEXAMorph3D& morph);
    /// Always null.
    [[nodiscard]] IGES_SurfaceTagHandle copy() const { return {}; }

    // Each builder converts the entity anew, matrix included, and widens the tag's span. Bad data, or
    // an entity of another SurfaceType, give an undefined result. The callbacks have no effect.

    Gk_Plane3Def getPlane();
    /// The base circle's normal is the negated IGES axis, here and for the cone.
    Gk_Cone3Def getCylinder();
    Gk_Cone3Def getCone();
    Gk_Ellipsoid3Def getSphere();
    Gk_Torus3Def getTorus();
    /// Clamped, without surplus knots, and periodic where it is closed.
    VEXABSplineNetDef3D getSplineSurface();
    VEXABSplineNetDef3D getParSplineSurface();
    /// Takes over the maps and the span of the base surface.
    Gk_OffsetSurface3Def getOffsetSurface(Gk_SurfaceCallback3* = nullptr);
    /// Over [0, 1]^2: u runs along the first rail, v from the first rail to the second.
    VEXABSplineNetDef3D getRuledSurface(VEXACurveCallback3D* = nullptr);
    /// Over a full turn, whatever the entity's angles are.
    Gk_SpunSurface3Def getSpunSurface(VEXACurveCallback3D* = nullptr);
    /// u is the directrix's own parameter and v a distance; sets the maps accordingly.
    Gk_SweptSurface3Def getSweptSurface(VEXACurveCallback3D* = nullptr);

    /// Raise the multiplicity of a break in u, or in v, keeping the surface. `addKnot` answers false
    /// when nothing was inserted; `ClampV` is always true.
    static bool addKnot(VEXAPolygonNetWeight3D& net, Gk_Partition& uKnots, int breakIndex, int multiplicity);
    static bool ClampV(VEXAPolygonNetWeight3D& net, Gk_Partition& vKnots, int breakIndex, int multiplicity);

protected:
    const Gk_BaseSurface3Handle& makeGkSurface();

private:
    template <class Definition>
    void keep(Definition definition, Gk_SurfaceType3::Enum type);
    bool keepNet(VEXABSplineNetDef3D net);
    void keepSplineSurface();
    bool simplifySurface();
    bool simplifySweep();
    [[nodiscard]] static bool isLineOrDeg1Spline(const iges_curveHandle& curve);

    iges_surfaceHandle entity_;
    Gk_BaseSurface3Handle surface_;
    Gk_Surface3Handle wrapper_;
    Gk_LinMap uMap_;
    Gk_LinMap vMap_;
    Gk_Span span_;
    Gk_SurfaceType3::Enum type_ = Gk_SurfaceType3::Unknown;
};
