#pragma once

#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/ObjectAllocator.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/base/VEXAMorph.h"
#include "topology/Handles.h"

#include <optional>

class iges_genpoint3;
class VEXAStreamFormatter;
using iges_genpoint3Handle = VEXAHandle<iges_genpoint3>;

/// A vertex's point, or nothing once it has been released.
using VEXAPoint3DHandle = std::optional<VEXAPoint3D>;

/// A point where edges meet, or a free point (a dot vertex). See Handles.h for ownership.
class VEXAIGES_API IGES_VertexTag final : public IGES_EntityTag {
public:
    IGES_VertexTag() = default;
    /// Copies the point and lists the edge, even a null one: a dot vertex lists one null edge.
    IGES_VertexTag(const IGES_EdgeTagHandle& edge, const VEXAPoint3D& point);
    IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3& point);
    IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3Handle& point);
    /// Has no point and no edge. Keeps the entity when it is a point 116, to reach its attributes.
    explicit IGES_VertexTag(const iges_entityHandle& entity);

    [[nodiscard]] iges_entityHandle getIGESEntity() const override { return entity_; }

    [[nodiscard]] const VEXAPoint3DHandle& getPoint() const { return point_; }
    void setPoint(const VEXAPoint3D& point) { point_ = point; }
    void apply(const VEXAMorph3D& morph);

    /// Lists the edge, unless it is null or listed already.
    void setEdge(const IGES_EdgeTagHandle& edge);
    /// False when the edge is null or not listed.
    bool removeEdge(const IGES_EdgeTagHandle& edge);
    /// Moves every edge end at another vertex to this one, which leaves the other without edges. False,
    /// and nothing changed, when the other lists an edge that does not end there.
    bool takeOverEdges(IGES_VertexTagHandle other);
    [[nodiscard]] int getNumberOfEdges() const { return static_cast<int>(edges_.size()); }
    [[nodiscard]] IGES_EdgeTagHandle getEdgeAt(int index) const;
    [[nodiscard]] VEXADynamicArray<IGES_EdgeTagHandle> getEdges() const
    {
        return {edges_.begin(), edges_.end()};
    }
    [[nodiscard]] VEXADynamicArray<IGES_EdgeTagHandle> getIncidentEdges() const { return getEdges(); }

    /// Drops the point and the entity; the edges stay.
    void releaseGeometry();
    void unHook();

    /// \name Without effect: a vertex knows only its edges.
    /// \{
    [[nodiscard]] VEXADynamicArray<IGES_FaceTagHandle> getFaces() const { return {}; }
    void fetchCoedgeGroup(const IGES_CoedgeTagHandle&, const VEXAHashList<IGES_CoedgeTagHandle>&) const {}
    void fetchIncidentCoedgeList(const VEXAHashList<IGES_CoedgeTagHandle>&) const {}
    bool setTolerance() { return true; }
    void minimizeReferals() {}
    void dump(VEXAStreamFormatter&) const {}
    /// \}

private:
    /// An edge that is finding its vertices lists itself without a search.
    friend class IGES_EdgeTag;

    VEXAPoint3DHandle point_;
    /// A vertex has a few edges, so their list comes from the object pool like the vertex.
    std::vector<IGES_EdgeTagHandle, vexa::ObjectAllocator<IGES_EdgeTagHandle>> edges_;
    iges_entityHandle entity_;
};
