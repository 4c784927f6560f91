/*
 * Shows the faces of a body tag to the toolkit as regions, contours and jordons: one region for a
 * face, one contour for a loop, one jordon for a coedge. A region makes its jordons when it is
 * constructed, so later changes to the loops do not alter its lists. Without a body the region
 * list is empty.
 */
#include "topology/IGES_NativeEnvelope.h"

#include "topology/IGES_BodyTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_VertexTag.h"

namespace {

using Jordons = VEXADynamicArray<Gk_JordonHandle>;

/// A coedge has vertices unless it has neither a 3D curve nor a trimming curve on a surface, and then
/// nothing tells where it lies.
VEXAPoint3D pointOf(const IGES_VertexTagHandle& vertex)
{
    return vertex ? vertex->getPoint().value_or(VEXAPoint3D()) : VEXAPoint3D();
}

Gk_JordonHandle jordonOf(IGES_CoedgeTag& coedge, const Gk_Surface3Handle& surface)
{
    const VEXAPoint3D start = pointOf(coedge.startVertex());
    const VEXAPoint3D end = pointOf(coedge.endVertex());
    // A coedge without an edge passes a null curve, which leaves its trimming curve, surface and
    // end points to describe it.
    const VEXACurve3DHandle curve = coedge.getEdge() ? coedge.getEdge()->wrappedCurve() : nullptr;
    return vexa::make<Gk_Jordon>(curve, coedge.getDomain(), start, end, surface, coedge.wrappedPCurve(),
                                 &coedge, !coedge.isForward());
}

class IGES_NativeContour final : public Gk_Contour {
public:
    explicit IGES_NativeContour(Jordons jordons) : jordons_(std::move(jordons)) {}

    Jordons getJordonList() const override { return jordons_; }
    // The same answer for every contour, so a loop's outer flag is not passed on.
    bool isKnownOuter() const override { return false; }

private:
    Jordons jordons_;
};

class IGES_NativeRegion final : public Gk_Region {
public:
    explicit IGES_NativeRegion(const IGES_FaceTagHandle& face) : face_(face)
    {
        for (const auto& loop : face->getLoops()) {
            // Added before the coedges are read, so a loop without any still gives a contour, an
            // empty one.
            Jordons& jordons = loops_.emplace_back();
            for (const auto& coedge : loop->getCoedges()) {
                surface_ = face->wrappedSurface();
                jordons.push_back(jordonOf(*coedge, surface_));
            }
        }
    }

    VEXADynamicArray<Gk_ContourHandle> getContourList() const override
    {
        VEXADynamicArray<Gk_ContourHandle> contours;
        for (const Jordons& jordons : loops_)
            contours.push_back(vexa::make<IGES_NativeContour>(jordons));
        return contours;
    }
    // Asked of the face at each call, unlike the jordons, which is one reason the region holds the
    // face.
    Gk_Span getSpan() const override { return face_->getSpan(); }
    Gk_Surface3Handle getSurface() const override { return surface_; }

private:
    IGES_FaceTagHandle face_;
    Gk_Surface3Handle surface_;
    VEXADynamicArray<Jordons> loops_;
};

} // namespace

VEXADynamicArray<Gk_RegionHandle> IGES_NativeEnvelope::getRegionList() const
{
    VEXADynamicArray<Gk_RegionHandle> regions;
    if (body_)
        for (const auto& face : body_->getFaces())
            regions.push_back(vexa::make<IGES_NativeRegion>(face));
    return regions;
}
