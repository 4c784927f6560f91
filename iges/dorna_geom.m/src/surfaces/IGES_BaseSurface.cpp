/*
 * Presents an IGES surface tag as a toolkit surface by handing each query on to the tag it holds.
 * What a query returns for a tag without geometry is therefore decided in the tag: default values,
 * or Failure for a bounding box.
 */
#include "geometry/IGES_BaseSurface.h"

// A null handle is replaced by a new tag, so the other methods can dereference tag_ without a
// test.
IGES_BaseSurface::IGES_BaseSurface(IGES_SurfaceTagHandle tag)
    : tag_(tag ? std::move(tag) : vexa::make<IGES_SurfaceTag>())
{}

Gk_SurfaceType3::Enum IGES_BaseSurface::GetGkSurfaceType3() const
{
    return tag_->GetGkSurfaceType3();
}

bool IGES_BaseSurface::isAnalytic() const
{
    return tag_->isAnalytic();
}

Gk_Domain IGES_BaseSurface::uPrincipalRange() const
{
    return tag_->uPrincipalRange();
}

Gk_Domain IGES_BaseSurface::vPrincipalRange() const
{
    return tag_->vPrincipalRange();
}

std::vector<Gk_SurfacePole> IGES_BaseSurface::getPoles() const
{
    return tag_->getPoles();
}

VEXAPoint3D IGES_BaseSurface::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    return tag_->eval(uv, flat);
}

VEXAPoint2D IGES_BaseSurface::invert(const VEXAPoint3D& point, Gk_Flat3* flat) const
{
    return tag_->invert(point, flat);
}

VEXABSplineNetDef3D IGES_BaseSurface::bspline(const Gk_Span& span, const Gk_ApproxInfo* info,
                                              Gk_SurfApproxInfoHandle* achieved) const
{
    return tag_->bspline(span, info, achieved);
}

VEXAResult IGES_BaseSurface::GetBoundingBox(const Gk_Span& span, VEXABox3D& box) const
{
    return tag_->GetBoundingBox(span, box);
}

void IGES_BaseSurface::traverse(Gk_SurfaceCallback3* callback) const
{
    tag_->traverse(callback);
}

Gk_BaseSurface3Handle IGES_BaseSurface::copy() const
{
    // The tag is copied as well; passing tag_ on would let two surfaces share it.
    return vexa::make<IGES_BaseSurface>(tag_->copy());
}
