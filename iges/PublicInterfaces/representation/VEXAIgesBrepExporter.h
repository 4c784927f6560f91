#pragma once

#include "geometry/IGES_SurfaceTag.h"
#include "representation/VEXAIgesGeometryExporter.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/base/VEXAMutex.h"
#include "toolkit/brep/VEXABRepExporter.h"
#include "toolkit/geometry/Gk_Surface3.h"
#include "toolkit/geometry/VEXACurve.h"
#include "toolkit/geometry/VEXACurvePreference.h"
#include "topology/Handles.h"

#include <atomic>
#include <vector>

class IGES_DocumentTag;

/// A geometry release that a worker has asked for.
struct VEXAIgesReleaseRequest {
    IGES_EntityTagHandle item; ///< Keeps the tag alive even if its body is post-processed first.
    VEXAReleaseKind kind;
};

/// Presents the bodies and free surfaces of an IGES file.
///
/// Call ProcessUserOptions, DoPreProcess (which reads the file) and GetGeometryExporter, in this
/// order, on the main thread. Then, for each body: PreProcessBody, the queries, and at last the
/// releases and PostProcessBody, after which the body's identifiers are void. Different bodies may
/// be walked on different threads at once.
///
/// The native pointer of a topological identifier is the item's IGES_EntityTag; a wire and an acorn
/// are the body itself. An identifier that is invalid, or of the wrong kind, fails the query. An
/// index out of range does not: it gives an invalid identifier.
class VEXAIGES_API VEXAIgesBrepExporter final : public VEXADefaultBRepExporter {
public:
    explicit VEXAIgesBrepExporter(IGES_DocumentTag* document);
    VEXAIgesBrepExporter(const VEXAIgesBrepExporter&) = delete;
    VEXAIgesBrepExporter& operator=(const VEXAIgesBrepExporter&) = delete;

    VEXAResult ProcessUserOptions() override;
    /// Adds "SourceDocumentTolerance", once the header is read, and the healing options.
    VEXAResult GetRequiredOptions(VEXAOptions& options) override;
    /// Reads the file, unless the document holds it already. VEXAResult::Empty when it gave nothing.
    VEXAResult DoPreProcess() override;
    VEXAResult GetAttributeExporter(VEXAAttributeExporter*& attributes) override;
    VEXAResult GetGeometryExporter(VEXAGeometryExporter*& exporter) override;

    /// Builds the body's topology, once.
    VEXAResult PreProcessBody(const VEXAIdentifier& body) override;
    /// These two act at once on the main thread, and are queued for ProcessQueuedRequests on any
    /// other. With IGES_OptionDoc::OptimizeMemoryUsage off nothing is freed, and a release fails.
    VEXAResult ReleaseGeometry(const VEXAIdentifier& item, VEXAReleaseKind kind) override;
    VEXAResult PostProcessBody(const VEXAIdentifier& body) override;
    VEXAResult ProcessQueuedRequests() override;

    VEXAResult GetNumberOfBodies(int& count) override;
    VEXAResult GetBodyAt(int index, VEXAIdentifier& body) override;
    VEXAResult GetNumberOfFreeSurfaces(int& count) override;
    /// One thread at a time, and not while another asks for attributes.
    VEXAResult GetFreeSurfaceAt(int index, VEXAIdentifier& surface) override;

    VEXAResult GetNumberOfLumpsFromBody(const VEXAIdentifier& body, int& count) override;
    VEXAResult GetLumpFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& lump) override;
    /// The queries for shells, wires and an acorn fail for a body of another kind.
    VEXAResult GetNumberOfShellsFromBody(const VEXAIdentifier& body, int& count) override;
    VEXAResult GetShellFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& shell) override;
    VEXAResult GetNumberOfWiresFromBody(const VEXAIdentifier& body, int& count) override;
    VEXAResult GetWireFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& wire) override;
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
    /// These three read the tag's own geometry, and make no adapter for the host.
    [[nodiscard]] Gk_BaseSurface3::Geometry GetSurfaceGeometryFromFace(const VEXAIdentifier& face) override;
    /// The span of the face's whole surface, not the face's own extent.
    VEXAResult GetFaceSpan(const VEXAIdentifier& face, Range u, Range v) override;
    VEXAResult GetNumberOfLoopsFromFace(const VEXAIdentifier& face, int& count) override;
    VEXAResult GetLoopFromFaceAt(const VEXAIdentifier& face, int index, VEXAIdentifier& loop) override;
    VEXAResult GetTrimCurvePreference(const VEXAIdentifier& face,
                                      VEXATrimCurvePreference& preference) override;

    VEXAResult GetNumberOfCoedgesFromLoop(const VEXAIdentifier& loop, int& count) override;
    VEXAResult GetCoedgeFromLoopAt(const VEXAIdentifier& loop, int index, VEXAIdentifier& coedge) override;
    VEXAResult IsLoopDegenerate(const VEXAIdentifier& loop, bool& degenerate) override;
    VEXAResult IsLoopOuter(const VEXAIdentifier& loop, bool& outer) override;
    VEXAResult GetFaceFromLoop(const VEXAIdentifier& loop, VEXAIdentifier& face) override;
    VEXAResult GetVertexFromLoop(const VEXAIdentifier& loop, VEXAIdentifier& vertex) override;

    VEXAResult GetCoedgeSense(const VEXAIdentifier& coedge, bool& forward) override;
    VEXAResult GetEdgeFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& edge) override;
    VEXAResult GetLoopFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& loop) override;
    VEXAResult GetPCurveFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& pcurve) override;
    [[nodiscard]] VEXABaseCurve2D::Geometry
    GetPCurveGeometryFromCoedge(const VEXAIdentifier& coedge) override;
    VEXAResult GetCoedgeDomain(const VEXAIdentifier& coedge, Range domain) override;
    VEXAResult GetPartnerCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& partner) override;

    VEXAResult GetNumberOfCoedgesFromEdge(const VEXAIdentifier& edge, int& count) override;
    VEXAResult GetCoedgeFromEdgeAt(const VEXAIdentifier& edge, int index, VEXAIdentifier& coedge) override;
    VEXAResult GetStartVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex) override;
    VEXAResult GetEndVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex) override;
    VEXAResult GetEdgeDomain(const VEXAIdentifier& edge, Range domain) override;
    VEXAResult GetCurveFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& curve) override;
    [[nodiscard]] VEXABaseCurve3D::Geometry GetCurveGeometryFromEdge(const VEXAIdentifier& edge) override;
    VEXAResult GetEdgeSense(const VEXAIdentifier& edge, bool& forward) override;

    VEXAResult GetPointFromVertex(const VEXAIdentifier& vertex, VEXAIdentifier& point) override;
    VEXAResult GetNumberOfEdgesFromVertex(const VEXAIdentifier& vertex, int& count) override;
    VEXAResult GetEdgeFromVertexAt(const VEXAIdentifier& vertex, int index, VEXAIdentifier& edge) override;

    // The same on the tags themselves. Null gives 0, false or null. A tag that is handed out lives as
    // long as its body's topology.

    /// These three act at once on any thread.
    void PreProcessBody(IGES_BodyTag* body);
    VEXAResult ReleaseGeometry(IGES_EntityTag* item, VEXAReleaseKind kind);
    void PostProcessBody(IGES_BodyTag* body);

    [[nodiscard]] int GetNumberOfBodies();
    [[nodiscard]] IGES_BodyTag* GetBodyAt(int index);
    [[nodiscard]] bool IsTopologyBody(IGES_BodyTag* body);
    [[nodiscard]] bool IsSheetBody(IGES_BodyTag* body);
    [[nodiscard]] bool IsWireBody(IGES_BodyTag* body);
    [[nodiscard]] bool IsVertexBody(IGES_BodyTag* body);
    [[nodiscard]] int GetNumberOfLumpsFromBody(IGES_BodyTag* body);
    [[nodiscard]] IGES_LumpTag* GetLumpFromBodyAt(IGES_BodyTag* body, int index);
    /// The faces of the solid part, and those of the sheet part.
    [[nodiscard]] int GetNumberOfFacesFromBody(IGES_BodyTag* body);
    [[nodiscard]] IGES_FaceTag* GetFaceFromBodyAt(IGES_BodyTag* body, int index);
    [[nodiscard]] int GetNumberOfTrimFacesFromBody(IGES_BodyTag* body);
    [[nodiscard]] IGES_FaceTag* GetTrimFaceFromBodyAt(IGES_BodyTag* body, int index);
    [[nodiscard]] int GetNumberOfEdgesFromBody(IGES_BodyTag* body);
    [[nodiscard]] IGES_EdgeTag* GetEdgeFromBodyAt(IGES_BodyTag* body, int index);
    [[nodiscard]] int GetNumberOfEdgesFromWire(IGES_BodyTag* body);
    [[nodiscard]] IGES_EdgeTag* GetEdgeFromWireAt(IGES_BodyTag* body, int index);
    [[nodiscard]] bool IsLump(IGES_LumpTag* lump);
    [[nodiscard]] int GetNumberOfShellsFromLump(IGES_LumpTag* lump);
    [[nodiscard]] IGES_ShellTag* GetShellFromLumpAt(IGES_LumpTag* lump, int index);
    [[nodiscard]] int GetNumberOfFacesFromShell(IGES_ShellTag* shell);
    [[nodiscard]] IGES_FaceTag* GetFaceFromShellAt(IGES_ShellTag* shell, int index);

    /// True for null.
    [[nodiscard]] bool GetFaceSense(IGES_FaceTag* face);
    /// Answers VEXAResult::Unsupported unless IGES_OptionDoc::_disableFaceSpanFix is false.
    VEXAResult GetFaceSpan(IGES_FaceTag* face, Range u, Range v);
    /// These two keep the tags' own numbering; null is undecided.
    VEXAResult GetTrimCurvePreference(IGES_FaceTag* face, VEXACurvePreference& preference);
    [[nodiscard]] VEXACurvePreference GetTrimCurvePreference(IGES_FaceTag* face);
    [[nodiscard]] int GetNumberOfCoedgesFromLoop(IGES_LoopTag* loop);
    [[nodiscard]] IGES_CoedgeTag* GetCoedgeFromLoopAt(IGES_LoopTag* loop, int index);
    [[nodiscard]] IGES_FaceTag* GetFaceFromLoop(IGES_LoopTag* loop);
    [[nodiscard]] IGES_VertexTag* GetVertexFromLoop(IGES_LoopTag* loop);
    [[nodiscard]] bool GetCoedgeSense(IGES_CoedgeTag* coedge);
    [[nodiscard]] IGES_CoedgeTag* GetPartnerCoedge(IGES_CoedgeTag* coedge);
    [[nodiscard]] int GetNumberOfCoedgesFromEdge(IGES_EdgeTag* edge);
    [[nodiscard]] IGES_CoedgeTag* GetCoedgeFromEdgeAt(IGES_EdgeTag* edge, int index);
    [[nodiscard]] IGES_VertexTag* GetStartVertexFromEdge(IGES_EdgeTag* edge);
    [[nodiscard]] IGES_VertexTag* GetEndVertexFromEdge(IGES_EdgeTag* edge);
    VEXAResult GetEdgeDomain(IGES_EdgeTag* edge, Range domain);
    [[nodiscard]] int GetNumberOfEdgesFromVertex(IGES_VertexTag* vertex);
    [[nodiscard]] IGES_EdgeTag* GetEdgeFromVertexAt(IGES_VertexTag* vertex, int index);
    VEXAResult GetPointFromVertex(IGES_VertexTag* vertex, VEXAPoint3D& point);

    /// A new object at every call, directed as the face, coedge or edge is.
    [[nodiscard]] Gk_Surface3Handle GetWrappedSurfaceFromFace(IGES_FaceTag* face);
    [[nodiscard]] VEXACurve2DHandle GetWrappedPCurveFromCoedge(IGES_CoedgeTag* coedge);
    [[nodiscard]] VEXACurve3DHandle GetWrappedCurveFromEdge(IGES_EdgeTag* edge);

    /// The tag behind an identifier that GetFreeSurfaceAt gave; null for any other.
    [[nodiscard]] IGES_SurfaceTag* FindNativePointer(const VEXAIdentifier& surface) const;

private:
    [[nodiscard]] IGES_DocumentTag* document() const;
    /// Null before GetGeometryExporter.
    [[nodiscard]] VEXAGeometryExporter* geometryExporter() const;

    VEXAIgesAttribExporter attributes_{this};
    VEXAHashMap<VEXAIdentifier, IGES_SurfaceTagHandle> freeSurfaces_;

    VEXAMutex mutex_; ///< Guards the making of the geometry exporter, and the two queues.
    std::atomic<bool> geometryPending_{true};
    VEXAHandle<VEXAIgesGeometryExporter> geometry_;
    std::vector<VEXAIgesReleaseRequest> queuedReleases_;
    std::vector<IGES_BodyTagHandle> queuedBodies_;
    /// Set, under the mutex, when a queue gains a request; lets the main thread pass empty queues by.
    std::atomic<bool> anyQueued_{false};
};

/// Stores a new exporter that has no reference yet, or null when memory runs out. Returns the code
/// of a VEXAResult. Hosts reach it through VEXADocument::AcquireExportRep.
extern "C" VEXAIGES_API int VEXACreateIgesBrepExporter(VEXADocument* document,
                                                       VEXARepresentation*& representation);
