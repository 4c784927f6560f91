#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/document/VEXAIdentifier.h"
#include "toolkit/document/VEXARepresentation.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"

#include <span>

class VEXAGeometryExporter;

/// Which of its two kinds of trimming curve a face trusts.
enum class VEXATrimCurvePreference { Undecided = 0, ParameterSpace = 1, ModelSpace = 2 };

/// What the item given to VEXABRepExporter::ReleaseGeometry is.
enum class VEXAReleaseKind { Vertex = 0, Edge = 1, Coedge = 2, Loop = 3, Face = 4 };

/// A format's boundary representation, seen through identifiers.
///
/// A body holds lumps (solid), shells (sheet), wires and acorns in any mixture. Indices count from
/// 0. A query writes its outputs only when it succeeds, and one that a format does not supply
/// answers VEXAResult::NotImplemented. A query for a child that does not exist may succeed with an
/// invalid identifier, so test the identifier before using it.
class VEXA_TOOLKIT_API VEXABRepExporter : public VEXAExportRepresentation {
public:
    /// A parameter interval as {start, end}.
    using Range = std::span<double, 2>;

    // Identifier types. They are compared by address.
    static const char VEXABRepTypeBody[];
    static const char VEXABRepTypeLump[];
    static const char VEXABRepTypeShell[];
    static const char VEXABRepTypeWire[];
    static const char VEXABRepTypeAcorn[];
    static const char VEXABRepTypeFace[];
    static const char VEXABRepTypeLoop[];
    static const char VEXABRepTypeCoedge[];
    static const char VEXABRepTypeEdge[];
    static const char VEXABRepTypeVertex[];

    using VEXAExportRepresentation::VEXAExportRepresentation;

    /// "BRep".
    const VEXARepType& GetType() const override;

    /// Readies a body for the queries below. By default there is nothing to do.
    virtual VEXAResult PreProcessBody(const VEXAIdentifier& body);
    /// The caller is done with a body for good. By default there is nothing to do.
    virtual VEXAResult PostProcessBody(const VEXAIdentifier& body);
    /// The caller is done with an item's geometry for good. By default there is nothing to do.
    virtual VEXAResult ReleaseGeometry(const VEXAIdentifier& item, VEXAReleaseKind kind);
    /// On the main thread, performs the releases and post-processing that workers have asked for.
    virtual VEXAResult ProcessQueuedRequests();

    /// The exporter that describes the curves and surfaces handed out below; it stays this object's.
    /// Ask for it before any geometry.
    virtual VEXAResult GetGeometryExporter(VEXAGeometryExporter*& exporter);

    virtual VEXAResult GetNumberOfBodies(int& count);
    virtual VEXAResult GetBodyAt(int index, VEXAIdentifier& body);
    /// Surfaces that belong to no face.
    virtual VEXAResult GetNumberOfFreeSurfaces(int& count);
    virtual VEXAResult GetFreeSurfaceAt(int index, VEXAIdentifier& surface);

    /// The solid pieces of a body.
    virtual VEXAResult GetNumberOfLumpsFromBody(const VEXAIdentifier& body, int& count);
    virtual VEXAResult GetLumpFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& lump);
    /// The sheet shells of a body; the shells of a solid are reached through its lumps.
    virtual VEXAResult GetNumberOfShellsFromBody(const VEXAIdentifier& body, int& count);
    virtual VEXAResult GetShellFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& shell);
    virtual VEXAResult GetNumberOfWiresFromBody(const VEXAIdentifier& body, int& count);
    virtual VEXAResult GetWireFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& wire);
    /// An acorn is a set of free vertices.
    virtual VEXAResult GetNumberOfAcornsFromBody(const VEXAIdentifier& body, int& count);
    virtual VEXAResult GetAcornFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& acorn);

    virtual VEXAResult GetNumberOfSubLumpsFromLump(const VEXAIdentifier& lump, int& count);
    virtual VEXAResult GetSubLumpFromLumpAt(const VEXAIdentifier& lump, int index, VEXAIdentifier& subLump);
    /// The shells of a sub-lump: the outer one first, then its voids.
    virtual VEXAResult GetNumberOfShellsFromLump(const VEXAIdentifier& lump, int& count);
    virtual VEXAResult GetShellFromLumpAt(const VEXAIdentifier& lump, int index, VEXAIdentifier& shell);
    virtual VEXAResult GetNumberOfFacesFromShell(const VEXAIdentifier& shell, int& count);
    virtual VEXAResult GetFaceFromShellAt(const VEXAIdentifier& shell, int index, VEXAIdentifier& face);
    virtual VEXAResult IsShellOpen(const VEXAIdentifier& shell, bool& open);
    virtual VEXAResult GetNumberOfEdgesFromWire(const VEXAIdentifier& wire, int& count);
    virtual VEXAResult GetEdgeFromWireAt(const VEXAIdentifier& wire, int index, VEXAIdentifier& edge);
    virtual VEXAResult GetNumberOfVerticesFromAcorn(const VEXAIdentifier& acorn, int& count);
    virtual VEXAResult GetVertexFromAcornAt(const VEXAIdentifier& acorn, int index, VEXAIdentifier& vertex);

    /// False when the face's shell is used reversed in its lump.
    virtual VEXAResult GetFaceOrientation(const VEXAIdentifier& face, bool& forward);
    /// True when the face's normal is its surface's.
    virtual VEXAResult GetFaceSense(const VEXAIdentifier& face, bool& forward);
    virtual VEXAResult GetSurfaceFromFace(const VEXAIdentifier& face, VEXAIdentifier& surface);
    /// The toolkit surface behind GetSurfaceFromFace's, as its geometry() gives it, without an
    /// identifier or an object made for one; null when there is none. It lives as long as the face's
    /// geometry is not released. By default it asks GetSurfaceFromFace.
    [[nodiscard]] virtual Gk_BaseSurface3::Geometry GetSurfaceGeometryFromFace(const VEXAIdentifier& face);
    /// A rectangle of the surface's parameters that holds the face, as {start, end} in u and in v.
    virtual VEXAResult GetFaceSpan(const VEXAIdentifier& face, Range u, Range v);
    virtual VEXAResult GetNumberOfLoopsFromFace(const VEXAIdentifier& face, int& count);
    virtual VEXAResult GetLoopFromFaceAt(const VEXAIdentifier& face, int index, VEXAIdentifier& loop);
    virtual VEXAResult GetTrimCurvePreference(const VEXAIdentifier& face,
                                              VEXATrimCurvePreference& preference);

    virtual VEXAResult GetNumberOfCoedgesFromLoop(const VEXAIdentifier& loop, int& count);
    virtual VEXAResult GetCoedgeFromLoopAt(const VEXAIdentifier& loop, int index, VEXAIdentifier& coedge);
    /// A degenerate loop has shrunk to one vertex, which GetVertexFromLoop gives.
    virtual VEXAResult IsLoopDegenerate(const VEXAIdentifier& loop, bool& degenerate);
    virtual VEXAResult IsLoopOuter(const VEXAIdentifier& loop, bool& outer);
    virtual VEXAResult GetFaceFromLoop(const VEXAIdentifier& loop, VEXAIdentifier& face);
    virtual VEXAResult GetVertexFromLoop(const VEXAIdentifier& loop, VEXAIdentifier& vertex);

    /// True when the coedge runs along its edge.
    virtual VEXAResult GetCoedgeSense(const VEXAIdentifier& coedge, bool& forward);
    virtual VEXAResult GetEdgeFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& edge);
    virtual VEXAResult GetLoopFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& loop);
    /// The coedge's curve in the parameters of its face's surface; fails when it has none.
    virtual VEXAResult GetPCurveFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& pcurve);
    /// The same as GetSurfaceGeometryFromFace, for GetPCurveFromCoedge's curve.
    [[nodiscard]] virtual VEXABaseCurve2D::Geometry GetPCurveGeometryFromCoedge(const VEXAIdentifier& coedge);
    /// The edge's domain [a, b], or [-b, -a] for a coedge that runs against its edge.
    virtual VEXAResult GetCoedgeDomain(const VEXAIdentifier& coedge, Range domain);
    /// The next coedge around the same edge; an invalid identifier when there is none.
    virtual VEXAResult GetPartnerCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& partner);

    virtual VEXAResult GetNumberOfCoedgesFromEdge(const VEXAIdentifier& edge, int& count);
    virtual VEXAResult GetCoedgeFromEdgeAt(const VEXAIdentifier& edge, int index, VEXAIdentifier& coedge);
    virtual VEXAResult GetStartVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex);
    virtual VEXAResult GetEndVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex);
    virtual VEXAResult GetEdgeDomain(const VEXAIdentifier& edge, Range domain);
    virtual VEXAResult GetCurveFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& curve);
    /// The same as GetSurfaceGeometryFromFace, for GetCurveFromEdge's curve.
    [[nodiscard]] virtual VEXABaseCurve3D::Geometry GetCurveGeometryFromEdge(const VEXAIdentifier& edge);
    /// With C the curve as the geometry exporter describes it, the edge's point at t of its domain is
    /// C(t) when the sense is true, and C(-t) when it is false.
    virtual VEXAResult GetEdgeSense(const VEXAIdentifier& edge, bool& forward);

    /// The native pointer of `point` is a VEXAPoint3D.
    virtual VEXAResult GetPointFromVertex(const VEXAIdentifier& vertex, VEXAIdentifier& point);
    virtual VEXAResult GetNumberOfEdgesFromVertex(const VEXAIdentifier& vertex, int& count);
    virtual VEXAResult GetEdgeFromVertexAt(const VEXAIdentifier& vertex, int index, VEXAIdentifier& edge);
};

/// The base for a format whose lumps are not divided: each lump is its own only sub-lump.
class VEXA_TOOLKIT_API VEXADefaultBRepExporter : public VEXABRepExporter {
public:
    using VEXABRepExporter::VEXABRepExporter;

    VEXAResult GetNumberOfSubLumpsFromLump(const VEXAIdentifier& lump, int& count) override;
    VEXAResult GetSubLumpFromLumpAt(const VEXAIdentifier& lump, int index, VEXAIdentifier& subLump) override;
    /// Answered from the partners of the shell's coedges, by VEXABRepExporterUtils::IsShellOpen.
    VEXAResult IsShellOpen(const VEXAIdentifier& shell, bool& open) override;
};
