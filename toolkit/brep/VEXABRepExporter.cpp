/*
 * Gives a format's B-rep exporter its starting behaviour, so that a format overrides just the
 * queries it can answer. The hooks around a body's processing succeed and do nothing, while the
 * topology queries answer NotImplemented and leave their outputs untouched. Three getters are
 * built on others: each asks a virtual query for an identifier and unwraps the toolkit curve or
 * surface behind it. VEXADefaultBRepExporter adds answers for undivided lumps and hands the
 * open-shell question to VEXABRepExporterUtils, whose walk calls back into the same object's
 * queries. No function here keeps state between calls.
 */
#include "toolkit/brep/VEXABRepExporter.h"

#include "toolkit/brep/VEXABRepExporterUtils.h"

namespace {

/// The geometry behind the toolkit curve or surface that a query names; none when it fails.
template <class Geometry>
auto geometryNamedBy(VEXAResult found, const VEXAIdentifier& named)
{
    // The result is tested before the identifier is read, because a failed query leaves `named` as
    // its caller made it. A lookup that finds no object then ends the same way as a failed query.
    const Geometry* geometry = found.IsSuccess() ? Geometry::Get(named) : nullptr;
    return geometry ? geometry->geometry() : typename Geometry::Geometry();
}

} // namespace

// Each array is defined once, which gives the type its one address. Equal text held elsewhere is a
// different type to code that compares addresses, so pass these arrays themselves and not a copy
// or a literal.
const char VEXABRepExporter::VEXABRepTypeBody[] = "VEXABRepTypeBody";
const char VEXABRepExporter::VEXABRepTypeLump[] = "VEXABRepTypeLump";
const char VEXABRepExporter::VEXABRepTypeShell[] = "VEXABRepTypeShell";
const char VEXABRepExporter::VEXABRepTypeWire[] = "VEXABRepTypeWire";
const char VEXABRepExporter::VEXABRepTypeAcorn[] = "VEXABRepTypeAcorn";
const char VEXABRepExporter::VEXABRepTypeFace[] = "VEXABRepTypeFace";
const char VEXABRepExporter::VEXABRepTypeLoop[] = "VEXABRepTypeLoop";
const char VEXABRepExporter::VEXABRepTypeCoedge[] = "VEXABRepTypeCoedge";
const char VEXABRepExporter::VEXABRepTypeEdge[] = "VEXABRepTypeEdge";
const char VEXABRepExporter::VEXABRepTypeVertex[] = "VEXABRepTypeVertex";

const VEXARepType& VEXABRepExporter::GetType() const
{
    return VEXARepType::BRep;
}

VEXAResult VEXABRepExporter::PreProcessBody(const VEXAIdentifier&)
{
    return VEXAResult::Success;
}

VEXAResult VEXABRepExporter::PostProcessBody(const VEXAIdentifier&)
{
    return VEXAResult::Success;
}

VEXAResult VEXABRepExporter::ReleaseGeometry(const VEXAIdentifier&, VEXAReleaseKind)
{
    return VEXAResult::Success;
}

// The three hooks above queue nothing, so there is nothing to perform. An exporter that puts off
// releases or post-processing to the main thread has to override this together with the hooks that
// queue them.
VEXAResult VEXABRepExporter::ProcessQueuedRequests()
{
    return VEXAResult::Success;
}

VEXAResult VEXABRepExporter::GetGeometryExporter(VEXAGeometryExporter*&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfBodies(int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetBodyAt(int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfFreeSurfaces(int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetFreeSurfaceAt(int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfLumpsFromBody(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

// Counting and fetching queries work as pairs: vexa::forEachChild calls the one and then the
// other. With the count overridden to give 3 and this fetch left as it is, all three children come
// back invalid, nothing is visited and the walk reports itself incomplete.
VEXAResult VEXABRepExporter::GetLumpFromBodyAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfShellsFromBody(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetShellFromBodyAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfWiresFromBody(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetWireFromBodyAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfAcornsFromBody(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetAcornFromBodyAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

// The walk from a body to its solid faces passes through sub-lumps. With this default it ends at
// the lump and finds no faces, so a format either answers here or derives from
// VEXADefaultBRepExporter.
VEXAResult VEXABRepExporter::GetNumberOfSubLumpsFromLump(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetSubLumpFromLumpAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfShellsFromLump(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetShellFromLumpAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfFacesFromShell(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetFaceFromShellAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::IsShellOpen(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfEdgesFromWire(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetEdgeFromWireAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfVerticesFromAcorn(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetVertexFromAcornAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetFaceOrientation(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetFaceSense(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetSurfaceFromFace(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

Gk_BaseSurface3::Geometry VEXABRepExporter::GetSurfaceGeometryFromFace(const VEXAIdentifier& face)
{
    VEXAIdentifier surface;
    const VEXAResult found = GetSurfaceFromFace(face, surface);
    return geometryNamedBy<Gk_BaseSurface3>(found, surface);
}

// The spans come by value but refer to the caller's doubles, so an override writes its four bounds
// through them.
VEXAResult VEXABRepExporter::GetFaceSpan(const VEXAIdentifier&, Range, Range)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfLoopsFromFace(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetLoopFromFaceAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetTrimCurvePreference(const VEXAIdentifier&, VEXATrimCurvePreference&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfCoedgesFromLoop(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetCoedgeFromLoopAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::IsLoopDegenerate(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::IsLoopOuter(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetFaceFromLoop(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetVertexFromLoop(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetCoedgeSense(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetEdgeFromCoedge(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetLoopFromCoedge(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetPCurveFromCoedge(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXABaseCurve2D::Geometry VEXABRepExporter::GetPCurveGeometryFromCoedge(const VEXAIdentifier& coedge)
{
    VEXAIdentifier pcurve;
    const VEXAResult found = GetPCurveFromCoedge(coedge, pcurve);
    return geometryNamedBy<VEXABaseCurve2D>(found, pcurve);
}

// With an edge domain of [2, 5], a coedge that runs against the edge has [-5, -2]: negating swaps
// the ends, so the start stays below the end.
VEXAResult VEXABRepExporter::GetCoedgeDomain(const VEXAIdentifier&, Range)
{
    return VEXAResult::NotImplemented;
}

// VEXABRepExporterUtils::IsShellOpen reads a failed answer as no partner. If a format relies on
// that walk and leaves this query out, a shell is reported open as soon as one of its coedges has
// an edge with a curve.
VEXAResult VEXABRepExporter::GetPartnerCoedge(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfCoedgesFromEdge(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetCoedgeFromEdgeAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetStartVertexFromEdge(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetEndVertexFromEdge(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetEdgeDomain(const VEXAIdentifier&, Range)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetCurveFromEdge(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXABaseCurve3D::Geometry VEXABRepExporter::GetCurveGeometryFromEdge(const VEXAIdentifier& edge)
{
    VEXAIdentifier curve;
    const VEXAResult found = GetCurveFromEdge(edge, curve);
    return geometryNamedBy<VEXABaseCurve3D>(found, curve);
}

// With a false sense and an edge domain of [1, 4], the edge starts at C(-1) and ends at C(-4): the
// curve is run through backwards while the edge's own parameter still rises.
VEXAResult VEXABRepExporter::GetEdgeSense(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetPointFromVertex(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetNumberOfEdgesFromVertex(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXABRepExporter::GetEdgeFromVertexAt(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADefaultBRepExporter::GetNumberOfSubLumpsFromLump(const VEXAIdentifier&, int& count)
{
    count = 1;
    return VEXAResult::Success;
}

// The index is ignored, as the count is 1 and 0 is its one valid value. The sub-lump carries the
// lump's own identifier, so the shell queries receive what GetLumpFromBodyAt gave out.
VEXAResult VEXADefaultBRepExporter::GetSubLumpFromLumpAt(const VEXAIdentifier& lump, int,
                                                         VEXAIdentifier& subLump)
{
    if (!lump.IsValid())
        return VEXAResult::Failure;
    subLump = lump;
    return VEXAResult::Success;
}

// Passing `this` keeps the calls virtual, so the walk uses the format's own face, loop, coedge and
// edge queries. An override of those must not call IsShellOpen for the same shell, or the two
// would call each other without end.
VEXAResult VEXADefaultBRepExporter::IsShellOpen(const VEXAIdentifier& shell, bool& open)
{
    return VEXABRepExporterUtils::IsShellOpen(this, shell, open);
}
