/*
 * Handles surface parameters that are not unique: equivalentNear picks those closest to a guess,
 * and collapsedSides lists the sides of a span that shrink to a point.
 */
#include "toolkit/geometry/detail/SurfaceTools.h"

namespace vexa {

VEXAPoint2D equivalentNear(const Gk_BaseSurface3& surface, VEXAPoint2D uv, const VEXAPoint2D& guess)
{
    if (surface.isUPeriodic())
        uv[0] = surface.uPrincipalRange().equivalentNear(uv.x(), guess.x());
    if (surface.isVPeriodic())
        uv[1] = surface.vPrincipalRange().equivalentNear(uv.y(), guess.y());

    Gk_Flat3 flat;
    surface.eval(uv, &flat);
    if (!flat.isSingular())
        return uv;
    // At a pole the parameter with the shorter derivative hardly moves the point, so it can take
    // the guess's value. The distance check below undoes this if the point moves after all.
    const int idle = flat.du.SquaredLength() < flat.dv.SquaredLength() ? 0 : 1;
    VEXAPoint2D slid = uv;
    slid[idle] = guess[idle];
    return surface.eval(slid).DistanceTo(flat.location) <= Gk_Def::FuzzPos ? slid : uv;
}

std::vector<Gk_SurfacePole> collapsedSides(const Gk_BaseSurface3& surface, const Gk_Span& span)
{
    std::vector<Gk_SurfacePole> poles;
    for (const bool alongU : {true, false}) {
        const Gk_Domain& along = span[alongU ? 0 : 1];
        const Gk_Domain& across = span[alongU ? 1 : 0];
        for (const double fixed : {across.start(), across.end()})
            if (span.isFinite() && surface.isCollapsed(alongU, fixed, along))
                poles.push_back({onIsoLine(alongU, fixed, along.start()), alongU});
    }
    return poles;
}

} // namespace vexa
