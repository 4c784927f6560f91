/*
 * Turns each free vertex of a body into a point entity 116 and gathers the points in one body tag,
 * going on past vertices that have no point and reporting the loss once at the end.
 */
#include "VEXAIgesAcornCreator.h"

#include "entities/iges_point_116.h"
#include "file/Diagnostics.h"
#include "file/iges_options.h"

VEXAResult VEXAIgesAcornCreator::createAcornBody(const VEXAIdentifier& body)
{
    if (!iges_options::get_iw_write_FreePoint())
        return VEXAResult::Failure;

    VEXABRepExporter& exporter = source_.exporter();
    bool complete = true;
    // addPoint stands before the && so that it still runs after an earlier failure. With the
    // operands swapped, the first bad vertex would keep all later ones from being written.
    const auto addVertex = [&](const VEXAIdentifier& vertex) { complete = addPoint(vertex) && complete; };
    const auto addAcorn = [&](const VEXAIdentifier& acorn) {
        complete = vexa::forEachChild(exporter, acorn, vexa::step::verticesOfAcorn, addVertex) && complete;
    };
    complete = vexa::forEachChild(exporter, body, vexa::step::acornsOfBody, addAcorn) && complete;
    source_.copyAttributes(*body_, body);

    if (!complete)
        iges::reportLostGeometryLine(0, "Point create failed");
    return complete ? VEXAResult::Success : VEXAResult::Partial;
}

bool VEXAIgesAcornCreator::addPoint(const VEXAIdentifier& vertex)
{
    const std::optional<VEXAPoint3D> point = source_.getVertexPoint(vertex);
    if (!point)
        return false;
    const auto entity = vexa::make<iges_point_116>(iges_genpoint3(*point));
    source_.copyAttributes(entity, vertex);
    body_->addEnt(entity);
    ++iges_options::iw_cpt;
    return true;
}
