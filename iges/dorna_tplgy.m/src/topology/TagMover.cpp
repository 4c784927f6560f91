#include "TagMover.h"

#include "entities/iges_xform_124.h"
#include "file/IGES_Def.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_SurfaceTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LumpTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/IGES_VertexTag.h"

namespace iges {

TagMover::TagMover(const VEXAMorph3D& morph) : morph_(morph), placement_(*morphToXform(morph)) {}

/// While a file is written a tag moves its entity too, and several tags may stand on one entity.
template <class Tag>
void TagMover::moveGeometry(Tag& tag, const iges_entityHandle& entity)
{
    std::optional<IGES_Def::StatusOverride> tagOnly;
    if (IGES_Def::status() == IGES_Def::Writing && !moved_.insert(entity.get()))
        tagOnly.emplace(IGES_Def::Reading);
    tag.apply(morph_);
}

void TagMover::moveLump(const IGES_LumpTag& lump)
{
    // The 186 moves itself as a whole, and parts from whatever it shares with the tags or with other
    // solids. The tags then move only their toolkit geometry.
    if (IGES_Def::status() == IGES_Def::Writing)
        moveEntity(lump.getIGESEntity());
    const IGES_Def::StatusOverride tagsOnly(IGES_Def::Reading);
    for (const auto& shell : lump.getShells()) {
        moveFacesOf(*shell);
        // The normal of a mirrored surface points to the other side.
        if (morph_.isMirror())
            shell->turnOver();
    }
}

void TagMover::moveFacesOf(const IGES_ShellTag& shell)
{
    for (const auto& face : shell.getFaces()) {
        if (!moved_.insert(face.get()))
            continue;
        if (face->getSurface())
            moveGeometry(*face, face->getSurface()->getSurface());
        for (const auto& edge : face->getEdges())
            moveEdge(*edge);
    }
}

void TagMover::moveEdge(IGES_EdgeTag& edge)
{
    if (!moved_.insert(&edge))
        return;
    moveGeometry(edge, edge.getIGESEntity());
    moveVertex(edge.getStartVertex().get());
    moveVertex(edge.getEndVertex().get());
}

void TagMover::moveVertex(IGES_VertexTag* vertex)
{
    if (vertex && moved_.insert(vertex))
        vertex->apply(morph_);
}

void TagMover::moveEntity(const iges_entityHandle& entity)
{
    if (entity && moved_.insert(entity.get()))
        placement_.apply(*entity);
}

} // namespace iges
