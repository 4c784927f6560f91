#include "MemberBody.h"

#include "entities/iges_shell_514.h"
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
    bakeMatrixForBody(*entity);
    const auto* shell = dynamic_cast<const iges_shell_514*>(entity.get());
    const auto body = shell ? sheetOfFaces(*shell) : vexa::make<IGES_BodyTag>(entity, groupChild);
    return body->isEmpty() ? nullptr : body;
}

} // namespace iges
