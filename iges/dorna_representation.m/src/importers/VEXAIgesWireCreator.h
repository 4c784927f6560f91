#pragma once

#include "BRepSource.h"
#include "topology/IGES_BodyTag.h"

class Gk_ImportContext;

/// Writes a list of edges: as one polyline 106 if they are a chain of lines and the options ask for it;
/// as separate curves if there is one edge or solids are written as wires; else as a 102 for each chain.
class VEXAIgesWireCreator {
public:
    VEXAIgesWireCreator(const iges::BRepSource& source, const Gk_ImportContext& context);

    /// Call it once. False for an empty list.
    bool createWireBody(const VEXAIdentifiers& edges);
    [[nodiscard]] const IGES_BodyTagHandle& getBody() const { return body_; }

private:
    struct WrittenEdge {
        VEXAIdentifier edge;
        iges_curveHandle curve; ///< Null when it could not be made.
        iges::CurveEnds ends;
    };
    using WrittenEdges = VEXADynamicArray<WrittenEdge>;

    [[nodiscard]] bool allEdgesLinear(const WrittenEdges& edges) const;
    [[nodiscard]] bool isOneChain(const WrittenEdges& edges) const;
    [[nodiscard]] bool joins(const WrittenEdge& edge, const WrittenEdge& next) const;
    void addPolyline(const WrittenEdges& edges);
    void addCurves(const WrittenEdges& edges);
    void addSeparately(const WrittenEdges& edges);
    void addChains(const WrittenEdges& edges);
    void reportMissing(const VEXAIdentifier& edge, const char* line) const;

    const iges::BRepSource& source_;
    double tolerance_; ///< In the source's unit.
    IGES_BodyTagHandle body_ = vexa::make<IGES_BodyTag>();
};
