/*
 * Lists the distinct faces and edges of a body, builds single faces, and finds the vertex, body or
 * lock that belongs to a tag. A face that fails is detached and reported before the caller gets a
 * null handle.
 */
#include "Building.h"

#include "file/Diagnostics.h"
#include "geometry/GeometryUtil.h"
#include "toolkit/base/SingleThreaded.h"
#include "toolkit/base/VEXAWarningEvent.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/IGES_VertexTag.h"

#include <array>

namespace iges {

std::vector<IGES_FaceTagHandle> facesOf(std::span<const IGES_ShellTagHandle> shells)
{
    // No shell may be null, but a null face is passed over by the list.
    DistinctList<IGES_FaceTag> faces;
    for (const auto& shell : shells)
        for (const auto& face : shell->getFaces())
            faces.add(face);
    return faces.take();
}

std::vector<IGES_EdgeTagHandle> edgesOf(std::span<const IGES_FaceTagHandle> faces)
{
    // Two faces of four edges that share one give seven, the shared edge standing where the first
    // face has it.
    DistinctList<IGES_EdgeTag> edges;
    for (const auto& face : faces)
        for (const auto& edge : face->getEdges())
            edges.add(edge);
    return edges.take();
}

IGES_FaceTagHandle buildFace(const iges_entityHandle& entity, const IGES_ShellTagHandle& shell, bool sense)
{
    auto face = vexa::make<IGES_FaceTag>(entity, shell, sense);
    if (vexa::attempt([&] { face->InitTrimFace(); }) && face->isValidFace())
        return face;
    // Loops made before the failure may hold this face's address, so it is detached while its
    // handle still lives.
    face->detach();
    reportFailedEntity(entity);
    return {};
}

void reportFailedEntity(const iges_entityHandle& entity)
{
    const int de = entity ? entity->DE_line() : 0;
    reportLostGeometry(de);
    VEXAWarningEvent::Fire("Entity failed to get converted. DE: %d", de);
}

iges_curveHandle withoutCopiousData(const iges_curveHandle& curve)
{
    return curve && curve->entity_id() == EntityType::CopiousData ? copiousToBSpline(curve) : curve;
}

const IGES_VertexTag* vertexOf(IGES_CoedgeTag& coedge, bool atStart)
{
    // A reversed coedge runs against its edge: asked for its start, false == true fails and the
    // edge's end vertex is taken.
    if (const IGES_EdgeTagHandle& edge = coedge.getEdge())
        return (coedge.isForward() == atStart ? edge->getStartVertex() : edge->getEndVertex()).get();
    return (atStart ? coedge.startVertex() : coedge.endVertex()).get();
}

IGES_BodyTag* bodyOf(const IGES_FaceTag* face)
{
    return face && face->getShell() ? face->getShell()->getBodyT() : nullptr;
}

std::unique_lock<VEXAMutex> lockGeometryOf(const void* tag)
{
    // A prime count, so that the alignment of the addresses leaves no lock unused.
    static std::array<VEXAMutex, 61> locks;
    if (vexa::isSingleThreaded())
        return {};
    // Different tags can fall on one lock, so guarding two at once may ask for the same mutex
    // twice.
    return std::unique_lock(locks[std::hash<const void*>()(tag) % locks.size()]);
}

} // namespace iges
