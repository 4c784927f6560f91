#include "toolkit/brep/Gk_Envelope.h"

namespace {

VEXABox3D boxOf(const Gk_Jordon& jordon)
{
    VEXABox3D box(jordon.getStart(), jordon.getEnd());
    const Gk_Domain range = jordon.isReversed() ? jordon.getDomain().negated() : jordon.getDomain();
    VEXABox3D ofCurve;
    if (jordon.getCurve() && jordon.getCurve()->GetBoundingBox(range, ofCurve) == VEXAResult::Success)
        box.extend(ofCurve);
    return box;
}

} // namespace

Gk_Jordon::Gk_Jordon(const VEXACurve3DHandle& curve, const Gk_Domain& domain, const VEXAPoint3D& start,
                     const VEXAPoint3D& end, const Gk_Surface3Handle& surface,
                     const VEXACurve2DHandle& pcurve, void* native, bool reversed)
    : curve_(curve), domain_(domain), start_(start), end_(end), surface_(surface), pcurve_(pcurve),
      native_(native), reversed_(reversed)
{}

VEXAResult Gk_Envelope::GetBoundingBox(VEXABox3D& box) const
{
    VEXABox3D contours;
    for (const auto& region : getRegionList())
        for (const auto& contour : region->getContourList())
            for (const auto& jordon : contour->getJordonList())
                contours.extend(boxOf(*jordon));
    box.extend(contours);
    return contours.isEmpty() ? VEXAResult::Failure : VEXAResult::Success;
}
