/*
 * Copies a curve, and answers null for null and for an entity whose type is no curve, the latter
 * with a message.
 */
#include "entities/iges_compcur_102.h"
#include "entities/iges_parsplcrv_112.h"
#include "file/iges_entity_factory.h"
#include "file/verev_MesgMgr.h"

iges_curveHandle iges_copy_curve(const iges_curveHandle& curve)
{
    if (!curve)
        return {};
    if (!isCurveType(curve->entity_id())) {
        verev_MesgMgr::PrintMesg(iges::Message::NotACurve, curve->entity_id(), 0);
        return {};
    }
    // Composites skip make_copy, which would also call apply on the result.
    if (const auto composite = vexa::handle_cast<iges_compcur_102>(curve))
        return composite->deep_copy();
    if (const auto spline = vexa::handle_cast<iges_parsplcrv_112>(curve))
        return spline->fresh_copy();
    return curve->make_copy();
}
