#include "MemberBody.h"

#include "PrivateInterfaces/TagConversion.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_plane_108.h"
#include "entities/iges_shell_514.h"
#include "file/Diagnostics.h"
#include "file/iges_entity_factory.h"
#include "topology/IGES_BodyTag.h"

namespace iges {
namespace {

IGES_BodyTagHandle sheetOfFaces(const iges_shell_514& shell)
{
    auto body = vexa::make<IGES_BodyTag>();
    if (shell.is_Valid()) {
        for (const iges_514_data& use : shell.faces()) {
            if (use.face)
                body->addFaceFromEntity(use.face, use.orientation != 0);
        }
    }
    return body;
}

/// Centre lines, hatching and, unless the host gives them a size, unbounded planes make no body.
/// Trying would report them as lost.
bool isDraftingAid(const iges_entity& entity)
{
    if (entity.entity_id() == EntityType::CopiousData)
        return CopiousForm::isCentreOrSection(entity.form());
    // A type number has one class, and a number is cheaper than a cast that fails, which every
    // root of a file of loose faces would pay.
    if (entity.entity_id() != iges_plane_108::kType)
        return false;
    if (static_cast<const iges_plane_108&>(entity).bounding_curve())
        return false;
    double bound = 0;
    IGES_OptionDoc::getIGESPlaneBound(bound);
    return bound <= 0;
}

} // namespace

void bakeMatrixForBody(iges_entity& entity)
{
    const int type = entity.entity_id();
    if (type == EntityType::BoundedSurface || type == EntityType::TrimmedSurface ||
        type == EntityType::ManifoldSolid)
        entity.apply();
}

IGES_BodyTagHandle makeBody(const iges_entityHandle& entity, bool groupChild)
{
    if (isDraftingAid(*entity))
        return nullptr;
    if (isAnalyticSurfaceType(entity->entity_id())) {
        reportDiagnostic("An analytic surface that no face uses is left out. DE: " +
                         std::to_string(entity->DE_line()));
        return nullptr;
    }
    bakeMatrixForBody(*entity);
    const auto* shell = entityAs<iges_shell_514>(entity);
    const auto body = shell ? sheetOfFaces(*shell) : vexa::make<IGES_BodyTag>(entity, groupChild);
    return body->isEmpty() ? nullptr : body;
}

} // namespace iges
