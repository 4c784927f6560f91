#pragma once

#include "PrivateInterfaces/Placement.h"
#include "entities/iges_entity.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/base/VEXAMorph.h"
#include "topology/Handles.h"

namespace iges {

/// One morph on its way through a body. However often it meets a tag or an entity, it moves it once.
class TagMover {
public:
    explicit TagMover(const VEXAMorph3D& morph);

    /// While a file is written, the 186 moves too.
    void moveLump(const IGES_LumpTag& lump);
    /// With their edges and vertices.
    void moveFacesOf(const IGES_ShellTag& shell);
    /// With its vertices.
    void moveEdge(IGES_EdgeTag& edge);
    /// These two ignore null.
    void moveVertex(IGES_VertexTag* vertex);
    void moveEntity(const iges_entityHandle& entity);

private:
    template <class Tag>
    void moveGeometry(Tag& tag, const iges_entityHandle& entity);

    VEXAMorph3D morph_;
    VEXAHashList<const VEXAReferenceCount*> moved_;
    /// One for all the entities, so that the faces that share a surface go on sharing one.
    Placement placement_;
};

} // namespace iges
