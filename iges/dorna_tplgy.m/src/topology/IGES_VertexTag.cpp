#include "topology/IGES_VertexTag.h"

#include "entities/iges_entity.h"
#include "entities/iges_genpoint.h"
#include "topology/IGES_EdgeTag.h"

IGES_VertexTag::IGES_VertexTag(const IGES_EdgeTagHandle& edge, const VEXAPoint3D& point) : point_(point)
{
    // Room for the edges of an ordinary corner, three or four, which take one cell of the pool alike.
    edges_.reserve(4);
    edges_.push_back(edge);
}

IGES_VertexTag::IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3& point)
    : IGES_VertexTag(edge, point.coordinates())
{}

IGES_VertexTag::IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3Handle& point)
    : IGES_VertexTag(edge, point ? point->coordinates() : iges_genpoint3().coordinates())
{}

IGES_VertexTag::IGES_VertexTag(const iges_entityHandle& entity)
{
    if (entity && entity->entity_id() == iges::EntityType::Point)
        entity_ = entity;
}

void IGES_VertexTag::apply(const VEXAMorph3D& morph)
{
    if (point_)
        point_->Transform(morph);
}

void IGES_VertexTag::setEdge(const IGES_EdgeTagHandle& edge)
{
    if (edge && std::ranges::find(edges_, edge) == edges_.end())
        edges_.push_back(edge);
}

bool IGES_VertexTag::removeEdge(const IGES_EdgeTagHandle& edge)
{
    return edge && std::erase(edges_, edge) > 0;
}

bool IGES_VertexTag::takeOverEdges(IGES_VertexTagHandle other)
{
    const auto endsAt = [](const IGES_EdgeTagHandle& edge, const IGES_VertexTag* vertex) {
        return edge && (edge->getStartVertex().get() == vertex || edge->getEndVertex().get() == vertex);
    };
    if (!other || other.get() == this ||
        !std::ranges::all_of(other->edges_, [&](const auto& edge) { return endsAt(edge, other.get()); }))
        return false;
    for (const auto& edge : std::exchange(other->edges_, {})) {
        if (!endsAt(edge, this))
            edges_.push_back(edge);
        if (edge->getStartVertex() == other)
            edge->setStartVertex(this);
        if (edge->getEndVertex() == other)
            edge->setEndVertex(this);
    }
    return true;
}

IGES_EdgeTagHandle IGES_VertexTag::getEdgeAt(int index) const
{
    return vexa::itemAt(edges_, index);
}

void IGES_VertexTag::releaseGeometry()
{
    point_.reset();
    entity_.reset();
}

void IGES_VertexTag::unHook()
{
    // Each edge unhooks both its ends, so that most vertices are met a second time with nothing left.
    if (edges_.empty() && !point_ && !entity_)
        return;
    releaseGeometry();
    // The edges may be the last holders of this vertex, so they go last.
    const auto edges = std::exchange(edges_, {});
}
