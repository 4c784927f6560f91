/*
 * Converts an IGES surface entity into a toolkit surface and answers geometric queries from the
 * result. The constructor runs the conversion, which tries a simpler form first and then chooses
 * by entity type; a successful one stores the surface together with its type. A failed conversion
 * leaves surface_ null, and the queries then return defaults instead of failing. The wrapper given
 * to the host is made on demand and must keep pointing at the current surface_, which both its
 * getter and apply see to.
 */
#include "geometry/IGES_SurfaceTag.h"

#include "PrivateInterfaces/TagConversion.h"
#include "geometry/GeometryUtil.h"
#include "toolkit/base/VEXAWarningEvent.h"
#include "toolkit/geometry/Surfaces.h"

using iges::EntityType;

namespace {

IGES_SurfaceTag::SurfaceType typeOf(const iges_surfaceHandle& entity)
{
    using Tag = IGES_SurfaceTag;
    // A null entity takes the Null value, which has no case of its own and so ends as
    // OtherSurface.
    switch (entity ? entity->entity_id() : EntityType::Null) {
    case EntityType::Plane:
    case EntityType::PlaneSurface: return Tag::Plane;
    case EntityType::CylindricalSurface: return Tag::Cylinder;
    case EntityType::ConicalSurface: return Tag::Cone;
    case EntityType::SphericalSurface: return Tag::Sphere;
    case EntityType::ToroidalSurface: return Tag::Torus;
    case EntityType::SurfaceOfRevolution: return Tag::Revolution;
    case EntityType::OffsetSurface: return Tag::Offset;
    case EntityType::TabulatedCylinder: return Tag::TabulatedCylinder;
    case EntityType::RuledSurface: return Tag::Ruled;
    case EntityType::BSplineSurface: return Tag::BSpline;
    case EntityType::ParametricSplineSurface: return Tag::ParametricSpline;
    default: return Tag::OtherSurface;
    }
}

} // namespace

IGES_SurfaceTag::IGES_SurfaceTag(iges_surfaceHandle surface, bool) : entity_(std::move(surface))
{
    makeGkSurface();
}

IGES_SurfaceTag::SurfaceType IGES_SurfaceTag::igesTypeId() const
{
    return typeOf(entity_);
}

bool IGES_SurfaceTag::isAnalytic() const
{
    const SurfaceType type = igesTypeId();
    return type == Plane || type == Cone || type == Torus;
}

template <class Definition>
void IGES_SurfaceTag::keep(Definition definition, Gk_SurfaceType3::Enum type)
{
    // An undefined definition changes neither surface_ nor type_, so the two stay in step.
    if (!definition.isDefined())
        return;
    surface_ = vexa::make<vexa::DefinedSurface<Definition>>(std::move(definition));
    type_ = type;
}

bool IGES_SurfaceTag::keepNet(VEXABSplineNetDef3D net)
{
    // Tested before the net is moved away. True means only that the net was not degenerate; keep
    // can still turn down the definition built from it.
    if (isDegenerateNet(net))
        return false;
    keep(Gk_BSSurface3Def(std::move(net)), Gk_SurfaceType3::BSpline);
    return true;
}

void IGES_SurfaceTag::keepSplineSurface()
{
    // Two outcomes are told apart: attempt returns false when the conversion itself fails, while
    // kept stays false when it ran but gave a degenerate net.
    bool kept = false;
    if (!vexa::attempt([&] { kept = keepNet(getSplineSurface()); }))
        VEXAWarningEvent::Fire("Ignoring corrupt surface data (DE %d)", entity_->DE_line());
    else if (!kept)
        VEXAWarningEvent::Fire("Ignoring degenerate surface data (DE %d)", entity_->DE_line());
}

const Gk_BaseSurface3Handle& IGES_SurfaceTag::makeGkSurface()
{
    // An existing surface is returned as it is, so a repeated call converts nothing; after a
    // failed conversion the next call tries again.
    if (surface_ || simplifySurface())
        return surface_;
    // The constructor runs this, before a derived class could answer igesTypeId.
    switch (typeOf(entity_)) {
    case Plane: keep(getPlane(), Gk_SurfaceType3::Plane); break;
    case Cylinder: keep(getCylinder(), Gk_SurfaceType3::Cylinder); break;
    case Cone: keep(getCone(), Gk_SurfaceType3::Cone); break;
    case Sphere: keep(getSphere(), Gk_SurfaceType3::Sphere); break;
    case Torus: keep(getTorus(), Gk_SurfaceType3::Torus); break;
    case Revolution: keep(getSpunSurface(), Gk_SurfaceType3::Spun); break;
    case Offset: keep(getOffsetSurface(), Gk_SurfaceType3::Offset); break;
    case TabulatedCylinder: keep(getSweptSurface(), Gk_SurfaceType3::Swept); break;
    // The result is not looked at: a degenerate ruled or parametric spline net leaves the tag
    // without a surface and without a warning.
    case Ruled: keepNet(getRuledSurface()); break;
    case BSpline: keepSplineSurface(); break;
    case ParametricSpline: keepNet(getParSplineSurface()); break;
    case OtherSurface: break;
    }
    return surface_;
}

bool IGES_SurfaceTag::simplifySurface()
{
    // simplifySweep sets surface_, type_ and span_ itself when it succeeds. A straight directrix
    // from (0,0,0) to (2,0,0) with terminate point (0,0,5) gives a cross product of length 10, so
    // the sweep becomes a plane over [0, 1] by [0, 1]; parallel vectors give 0 and fall back to
    // the swept surface.
    return typeOf(entity_) == TabulatedCylinder && simplifySweep();
}

Gk_Surface3Handle IGES_SurfaceTag::getGkSurfaceHandle()
{
    // The host holds the wrapper by its address alone, so it is not replaced without need.
    if (surface_ && !(wrapper_ && wrapper_->getBase() == surface_))
        wrapper_ = Gk_Surface3::Create(surface_);
    return wrapper_;
}

VEXAPoint3D IGES_SurfaceTag::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    VEXAPoint3D point;
    // A failed evaluation gives the same default point as a missing surface, so the caller cannot
    // tell them apart by the result.
    return surface_ && vexa::attempt([&] { point = surface_->eval(uv, flat); }) ? point : VEXAPoint3D();
}

iges_genpoint3Handle IGES_SurfaceTag::evalIGES(const iges_genpoint2& uv) const
{
    VEXA_ASSERT(surface_);
    if (!surface_)
        return {};
    // Offsets go through eval, which turns a failed evaluation into the default point; for other
    // types the failure reaches the caller.
    return vexa::make<iges_genpoint3>(igesTypeId() == Offset ? eval(uv.coordinates())
                                                             : surface_->eval(uv.coordinates()));
}

VEXAPoint2D IGES_SurfaceTag::invert(const VEXAPoint3D& point, Gk_Flat3* flat) const
{
    return surface_ ? surface_->invert(point, flat) : VEXAPoint2D();
}

Gk_Domain IGES_SurfaceTag::uPrincipalRange() const
{
    return surface_ ? surface_->uPrincipalRange() : Gk_Domain();
}

Gk_Domain IGES_SurfaceTag::vPrincipalRange() const
{
    return surface_ ? surface_->vPrincipalRange() : Gk_Domain();
}

VEXABSplineNetDef3D IGES_SurfaceTag::bspline(const Gk_Span& span, const Gk_ApproxInfo* info,
                                             Gk_SurfApproxInfoHandle* achieved) const
{
    return surface_ ? surface_->bspline(span, info, achieved) : VEXABSplineNetDef3D();
}

std::vector<Gk_SurfacePole> IGES_SurfaceTag::getPoles() const
{
    return surface_ ? surface_->getPoles() : std::vector<Gk_SurfacePole>();
}

VEXAResult IGES_SurfaceTag::GetBoundingBox(const Gk_Span& span, VEXABox3D& box) const
{
    // Without a surface the box stays as the caller passed it, and only the result tells.
    return surface_ ? surface_->GetBoundingBox(span, box) : VEXAResult::Failure;
}

void IGES_SurfaceTag::traverse(Gk_SurfaceCallback3* callback) const
{
    if (surface_)
        surface_->traverse(callback);
}

void IGES_SurfaceTag::dump(VEXAStreamFormatter& out) const
{
    if (surface_)
        surface_->dump(out);
}

void IGES_SurfaceTag::apply(const VEXAMorph3D& morph)
{
    if (surface_ && wrapper_ && wrapper_->getBase() == surface_ && !wrapper_->IsShared()) {
        // Through the wrapper, so that it stays the current one.
        wrapper_->apply(morph);
        // Fetched again because the morph may have given the wrapper another base; a stale
        // surface_ would make getGkSurfaceHandle replace the wrapper.
        surface_ = wrapper_->getBase();
    } else if (surface_) {
        // Other holders of the surface must not move with this tag, so a shared one is cloned
        // first. The wrapper then no longer matches surface_, and the next getGkSurfaceHandle
        // makes a new one.
        if (surface_->IsShared())
            surface_ = surface_->clone();
        surface_->apply(morph);
    }
    iges::moveWhileWriting(entity_.get(), morph);
}
