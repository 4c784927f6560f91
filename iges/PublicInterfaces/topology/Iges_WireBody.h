#pragma once

#include "topology/BodyPart.h"

class iges_curve;
using iges_curveHandle = VEXAHandle<iges_curve>;

/// The free curves and free points of a body.
class VEXAIGES_API Iges_WireBody final : public iges::BodyPart {
public:
    explicit Iges_WireBody(IGES_BodyTag* owner) : BodyPart(owner) {}
    Iges_WireBody(const iges_entityHandle& element, IGES_BodyTag* owner) : BodyPart(element, owner) {}

    /// Gathers a curve or a point; builds nothing.
    void addWire(const iges_entityHandle& entity) { elements_.push_back(entity); }
    /// Builds every element, and heals the curves when the option says so. True when it healed any.
    bool createWires();
    /// Builds the dot vertex of a point, or the edges of a curve, which share vertices among themselves
    /// only. A curve that fails is reported and left out.
    void createWire(const iges_entityHandle& entity);

    [[nodiscard]] const VEXADynamicArray<IGES_EdgeTagHandle>& getWireEdges() const { return edges_; }
    [[nodiscard]] IGES_EdgeTagHandle getWireEdgeAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_VertexTagHandle>& getDotVertices() const { return dots_; }
    [[nodiscard]] IGES_VertexTagHandle getDotVertexAt(int index) const;

    /// Lists the distinct end vertices of the edges, on first use, and gives their number.
    int FillWireVertexList() const;
    [[nodiscard]] IGES_VertexTag* GetWireVertexAt(int index) const;

    void move(iges::TagMover& mover) override;
    void unHook();

private:
    void addEdgesOf(const iges_curveHandle& curve);
    void addEdgesOfMembers(const iges_curveHandle& curve);
    bool addEdge(const iges_curveHandle& curve);

    VEXADynamicArray<IGES_EdgeTagHandle> edges_;
    VEXADynamicArray<IGES_VertexTagHandle> dots_;
    mutable VEXADynamicArray<IGES_VertexTagHandle> vertices_;
};
