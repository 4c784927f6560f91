#pragma once

#include "BRepSource.h"
#include "entities/iges_msbo_186.h"
#include "topology/IGES_BodyTag.h"

/// Writes the lumps of one body as manifold solids 186, which share one vertex list and one edge list.
class VEXAIgesBRepCreator {
public:
    explicit VEXAIgesBRepCreator(const iges::BRepSource& source) : source_(source) {}

    /// Call it once. True when at least one 186 was made.
    bool createSolidBody(const VEXAIdentifier& body);
    [[nodiscard]] const IGES_BodyTagHandle& getBody() const { return body_; }
    /// Whether the solids are fit to be written: no shell, face, surface or last loop is missing, and in
    /// every shell each use of an edge has a partner.
    [[nodiscard]] bool isClosed() const { return closed_; }

private:
    void addEdges(const VEXAHashList<VEXAIdentifier>& edges);
    void addEdge(const VEXAIdentifier& edge, const iges_curveHandle& curve);
    [[nodiscard]] int addVertex(const iges_genpoint3& point);
    /// The vertex's number in the list, from 1; 0 when the source gives no point for it.
    [[nodiscard]] int vertexNumber(const VEXAIdentifier& vertex);

    void addLumps(const VEXAIdentifier& body);
    [[nodiscard]] iges_msbo_186Handle makeSolid(const VEXAIdentifier& subLump);
    [[nodiscard]] iges_shell_514Handle makeShell(const VEXAIdentifier& shell);
    [[nodiscard]] iges_face_510Handle makeFace(const VEXAIdentifier& face, bool sense);
    [[nodiscard]] iges_loop_508Handle makeLoop(const VEXAIdentifier& loop);

    /// Visits the children; a missing one leaves the solid open.
    template <class Visit>
    void walk(const VEXAIdentifier& parent, const vexa::BRepStep& step, Visit&& visit);

    const iges::BRepSource& source_;
    IGES_BodyTagHandle body_ = vexa::make<IGES_BodyTag>();
    iges_vertlist_502Handle vertexList_ = vexa::make<iges_vertlist_502>();
    iges_edgelist_504Handle edgeList_ = vexa::make<iges_edgelist_504>();
    VEXAHashMap<VEXAIdentifier, int> vertexNumbers_;
    VEXAHashMap<VEXAIdentifier, int> edgeNumbers_;
    bool closed_ = true;
};
