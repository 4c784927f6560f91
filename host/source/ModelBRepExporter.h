/*
 * Declares the exporter that a ModelDocument gives out for its B-rep. A writer counts the bodies,
 * then takes each through PreProcessBody, the queries on its parts and PostProcessBody. Queries
 * that go down to nested parts work on the identifier alone, while those that reach an edge or
 * vertex by index look in the open body. Attributes and geometry are left to two further
 * exporters, which are members here and live as long as this one.
 */
#pragma once

#include "host/source/ModelAttributeExporter.h"
#include "toolkit/brep/VEXABRepExporter.h"
#include "toolkit/brep/VEXAGkGeometryExporter.h"

#include <unordered_set>

namespace host {

// Only a reference to it appears here, so the name is enough.
class ModelDocument;

/// Shows a document's bodies, one at a time: edges, vertices and pcurves are those of the body last given
/// to PreProcessBody, until PostProcessBody. It answers the downward queries, which are all that a writer
/// needs. The importers never stop of their own accord, so it throws vexa::Aborted at the next body or
/// face when an abort callback asks for that.
class ModelBRepExporter : public VEXADefaultBRepExporter {
public:
    explicit ModelBRepExporter(ModelDocument& document);

    VEXAResult PreProcessBody(const VEXAIdentifier& body) override;
    VEXAResult PostProcessBody(const VEXAIdentifier& body) override;
    // The exporters given by this and by GetGeometryExporter are members: callers must not delete
    // them, nor use them once this object is gone.
    VEXAResult GetAttributeExporter(VEXAAttributeExporter*& attributes) override;
    VEXAResult GetGeometryExporter(VEXAGeometryExporter*& exporter) override;
    VEXAResult GetNumberOfBodies(int& count) override;
    VEXAResult GetBodyAt(int index, VEXAIdentifier& body) override;
    VEXAResult GetNumberOfLumpsFromBody(const VEXAIdentifier& body, int& count) override;
    VEXAResult GetLumpFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& lump) override;
    // Only the sheets count as shells of the body itself; those in lumps are found through
    // GetShellFromLumpAt.
    VEXAResult GetNumberOfShellsFromBody(const VEXAIdentifier& body, int& count) override;
    VEXAResult GetShellFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& shell) override;
    VEXAResult GetNumberOfWiresFromBody(const VEXAIdentifier& body, int& count) override;
    VEXAResult GetWireFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& wire) override;
    // None or one, as for wires: all the free points of a body together make its single acorn.
    VEXAResult GetNumberOfAcornsFromBody(const VEXAIdentifier& body, int& count) override;
    VEXAResult GetAcornFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& acorn) override;
    VEXAResult GetNumberOfShellsFromLump(const VEXAIdentifier& lump, int& count) override;
    VEXAResult GetShellFromLumpAt(const VEXAIdentifier& lump, int index, VEXAIdentifier& shell) override;
    VEXAResult GetNumberOfFacesFromShell(const VEXAIdentifier& shell, int& count) override;
    VEXAResult GetFaceFromShellAt(const VEXAIdentifier& shell, int index, VEXAIdentifier& face) override;
    VEXAResult GetNumberOfEdgesFromWire(const VEXAIdentifier& wire, int& count) override;
    VEXAResult GetEdgeFromWireAt(const VEXAIdentifier& wire, int index, VEXAIdentifier& edge) override;
    VEXAResult GetNumberOfVerticesFromAcorn(const VEXAIdentifier& acorn, int& count) override;
    VEXAResult GetVertexFromAcornAt(const VEXAIdentifier& acorn, int index, VEXAIdentifier& vertex) override;
    VEXAResult GetFaceOrientation(const VEXAIdentifier& face, bool& forward) override;
    VEXAResult GetFaceSense(const VEXAIdentifier& face, bool& forward) override;
    VEXAResult GetSurfaceFromFace(const VEXAIdentifier& face, VEXAIdentifier& surface) override;
    VEXAResult GetFaceSpan(const VEXAIdentifier& face, Range u, Range v) override;
    VEXAResult GetNumberOfLoopsFromFace(const VEXAIdentifier& face, int& count) override;
    VEXAResult GetLoopFromFaceAt(const VEXAIdentifier& face, int index, VEXAIdentifier& loop) override;
    VEXAResult GetNumberOfCoedgesFromLoop(const VEXAIdentifier& loop, int& count) override;
    VEXAResult GetCoedgeFromLoopAt(const VEXAIdentifier& loop, int index, VEXAIdentifier& coedge) override;
    VEXAResult IsLoopOuter(const VEXAIdentifier& loop, bool& outer) override;
    VEXAResult GetCoedgeSense(const VEXAIdentifier& coedge, bool& forward) override;
    VEXAResult GetEdgeFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& edge) override;
    // NotAvailable when the coedge has no pcurve, is not known, or names an edge that the open
    // body does not have. The identifier is good only until another body is opened or this one is
    // closed.
    VEXAResult GetPCurveFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& pcurve) override;
    VEXAResult GetCoedgeDomain(const VEXAIdentifier& coedge, Range domain) override;
    VEXAResult GetStartVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex) override;
    VEXAResult GetEndVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex) override;
    VEXAResult GetEdgeDomain(const VEXAIdentifier& edge, Range domain) override;
    VEXAResult GetCurveFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& curve) override;
    VEXAResult GetEdgeSense(const VEXAIdentifier& edge, bool& forward) override;
    VEXAResult GetPointFromVertex(const VEXAIdentifier& vertex, VEXAIdentifier& point) override;

private:
    // body_ and turnedOver_ change nowhere else, which keeps them in step with the body given to
    // attributes_. Null closes the open body.
    void open(const Body* body);
    [[nodiscard]] VEXAIdentifier edgeAt(int index);
    [[nodiscard]] VEXAIdentifier vertexAt(int index);
    [[nodiscard]] std::optional<Gk_Domain> domainOf(const Coedge* coedge) const;

    // Not owned: the document must outlive this exporter.
    const ModelDocument& source_;
    // The owner named in the identifiers of surfaces, curves and pcurves.
    VEXAGkGeometryExporter geometry_;
    ModelAttributeExporter attributes_;
    // The list owner for all edge and vertex indices. Null while no body is open, and edges and
    // vertices then come back as empty identifiers.
    const Body* body_ = nullptr;
    std::unordered_set<const Face*> turnedOver_; ///< The faces of the shells that are not forward.
    std::vector<VEXABaseCurve2DHandle> pcurves_; ///< Those handed out, which identifiers do not own.
};

} // namespace host
