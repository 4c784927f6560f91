#include "entities/iges_arc_100.h"
#include "file/iges_read_passes.h"

using namespace iges;

namespace {

bool isDegenerate(const iges_arc_100& arc, double tolerance)
{
    const VEXAPoint2D center = arc.getCenter().coordinates();
    const VEXAPoint2D start = arc.getStart().coordinates();
    if (start.IsWithinTolerance(center, tolerance) ||
        arc.getEnd().coordinates().IsWithinTolerance(center, tolerance))
        return true;
    const double length = std::abs(arc.getEndParam() - arc.getStartParam()) * start.DistanceTo(center);
    return Gk_Func::lesseq(length, 0.0, 0.1 * Gk_Def::FuzzPos);
}

} // namespace

bool iges_is_degenerate_curve(const iges_curveHandle& curve, double tolerance)
{
    if (!curve)
        return true;
    switch (curve->entity_id()) {
    case EntityType::Line:
        return curve->getStartPoint().coordinates().IsWithinTolerance(curve->getEndPoint().coordinates(),
                                                                      tolerance);
    case EntityType::CircularArc: return isDegenerate(dynamic_cast<const iges_arc_100&>(*curve), tolerance);
    default: return false;
    }
}
