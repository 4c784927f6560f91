/*
 * Describes the four sides of a parameter rectangle as lines of constant u or v, and turns those
 * that are not collapsed into curves directed around the loop.
 */
#include "toolkit/geometry/Gk_IsoParametricRect.h"

#include "toolkit/geometry/detail/SurfaceTools.h"

namespace {

struct Side {
    // Sides 0 to 3 lie at v start, u end, v end and u start.
    Side(const Gk_Span& span, int index)
        : alongU(index % 2 == 0), fixed(span[alongU ? 1 : 0].at(index == 1 || index == 2 ? 1 : 0))
    {
        const Gk_Domain& along = span[alongU ? 0 : 1];
        range = {along.low(), along.high(), along.fuzz()};
        // The range is stored rising, so the direction is kept here. With u from 2 to 5 side 2
        // runs backwards; with u from 5 to 2 side 0 does.
        backwards = (index >= 2) == (along.start() < along.end());
    }

    bool alongU;
    double fixed;
    Gk_Domain range;
    bool backwards;
};

} // namespace

bool Gk_BoundedSurface3::isCollapsed(int side) const
{
    const Side line(span_, side);
    return surface_ && surface_->isCollapsed(line.alongU, line.fixed, line.range);
}

std::vector<Gk_SurfacePole> Gk_BoundedSurface3::getPoles() const
{
    return surface_ ? vexa::collapsedSides(*surface_, span_) : std::vector<Gk_SurfacePole>();
}

std::vector<Gk_Arc3> Gk_IsoParametricRect::getBoundary() const
{
    std::vector<Gk_Arc3> arcs;
    if (!bounded_.surface() || bounded_.span().isDegenerate())
        return arcs;
    for (int index = 0; index < Gk_BoundedSurface3::kSideCount; ++index) {
        if (bounded_.isCollapsed(index))
            continue;
        const Side side(bounded_.span(), index);
        const VEXABaseCurve3DHandle curve = bounded_.surface()->isoCurve(side.alongU, side.fixed, side.range);
        // One failed side discards the arcs gathered so far, so no loop with an unexplained gap is
        // returned.
        if (!curve || !curve->isDefined())
            return {};
        arcs.emplace_back(VEXACurve3D::Create(side.backwards ? curve->reversed() : curve),
                          side.backwards ? side.range.negated() : side.range, index);
    }
    return arcs;
}
