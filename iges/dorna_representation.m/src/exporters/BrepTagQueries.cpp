// The queries of VEXAIgesBrepExporter that take and give the tags themselves.

#include "representation/VEXAIgesBrepExporter.h"

#include "ExporterSupport.h"
#include "document/IGES_DocumentTag.h"
#include "document/IGES_OptionDoc.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_LumpTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/IGES_VertexTag.h"

int VEXAIgesBrepExporter::GetNumberOfBodies()
{
    // Without a document this is 0, not an error. The overload with an output argument tests the
    // document itself to be able to report Failure.
    return document() ? document()->GetNumberOfSolids() : 0;
}

IGES_BodyTag* VEXAIgesBrepExporter::GetBodyAt(int index)
{
    // The identifier overload wraps this pointer, and it too leaves the index to the document.
    return document() ? document()->GetSolidAt(index) : nullptr;
}

bool VEXAIgesBrepExporter::IsTopologyBody(IGES_BodyTag* body)
{
    // The four tests of a body's kind accept null and answer false for it, so the result of a
    // lookup can be passed in unchecked.
    return body && body->IsTopologyBody();
}

bool VEXAIgesBrepExporter::IsSheetBody(IGES_BodyTag* body)
{
    return body && body->IsSheetBody();
}

bool VEXAIgesBrepExporter::IsWireBody(IGES_BodyTag* body)
{
    return body && body->IsWireBody();
}

bool VEXAIgesBrepExporter::IsVertexBody(IGES_BodyTag* body)
{
    return body && body->IsVertexBody();
}

int VEXAIgesBrepExporter::GetNumberOfLumpsFromBody(IGES_BodyTag* body)
{
    // Does not ask for the body's kind, whereas the identifier overload reports 0 unless
    // IsTopologyBody() holds.
    return body ? body->getNumberOfLumps() : 0;
}

IGES_LumpTag* VEXAIgesBrepExporter::GetLumpFromBodyAt(IGES_BodyTag* body, int index)
{
    // The caller gets a plain pointer and no share in the tag, so it must not outlive the topology
    // that holds the tag. This applies to the other lookups here that end in get().
    return body ? body->getLumpAt(index).get() : nullptr;
}

int VEXAIgesBrepExporter::GetNumberOfFacesFromBody(IGES_BodyTag* body)
{
    return body ? body->getNumberOfFaces() : 0;
}

IGES_FaceTag* VEXAIgesBrepExporter::GetFaceFromBodyAt(IGES_BodyTag* body, int index)
{
    return body ? body->getFaceAt(index).get() : nullptr;
}

int VEXAIgesBrepExporter::GetNumberOfTrimFacesFromBody(IGES_BodyTag* body)
{
    // Trimmed faces have a numbering of their own. This count is the one that goes with
    // GetTrimFaceFromBodyAt, and an index from GetFaceFromBodyAt must not be used there.
    return body ? body->getNumberOfTrimFaces() : 0;
}

IGES_FaceTag* VEXAIgesBrepExporter::GetTrimFaceFromBodyAt(IGES_BodyTag* body, int index)
{
    return body ? body->getTrimFaceAt(index).get() : nullptr;
}

int VEXAIgesBrepExporter::GetNumberOfEdgesFromBody(IGES_BodyTag* body)
{
    return body ? body->getNumberOfEdges() : 0;
}

IGES_EdgeTag* VEXAIgesBrepExporter::GetEdgeFromBodyAt(IGES_BodyTag* body, int index)
{
    return body ? body->getEdgeAt(index).get() : nullptr;
}

int VEXAIgesBrepExporter::GetNumberOfEdgesFromWire(IGES_BodyTag* body)
{
    // Takes a body because a wire has no tag class of its own. These are the wire edges, counted
    // apart from getNumberOfEdges().
    return body ? body->getNumberOfWireEdges() : 0;
}

IGES_EdgeTag* VEXAIgesBrepExporter::GetEdgeFromWireAt(IGES_BodyTag* body, int index)
{
    return body ? body->getWireEdgeAt(index).get() : nullptr;
}

bool VEXAIgesBrepExporter::IsLump(IGES_LumpTag* lump)
{
    // The parameter type already settles what the tag is, so only null is left to rule out.
    return lump != nullptr;
}

int VEXAIgesBrepExporter::GetNumberOfShellsFromLump(IGES_LumpTag* lump)
{
    return lump ? lump->getNumberOfShells() : 0;
}

IGES_ShellTag* VEXAIgesBrepExporter::GetShellFromLumpAt(IGES_LumpTag* lump, int index)
{
    return lump ? lump->getShellAt(index).get() : nullptr;
}

int VEXAIgesBrepExporter::GetNumberOfFacesFromShell(IGES_ShellTag* shell)
{
    return shell ? shell->getNumberOfFaces() : 0;
}

IGES_FaceTag* VEXAIgesBrepExporter::GetFaceFromShellAt(IGES_ShellTag* shell, int index)
{
    return shell ? shell->getFaceAt(index).get() : nullptr;
}

bool VEXAIgesBrepExporter::GetFaceSense(IGES_FaceTag* face)
{
    // A missing face counts as forward. GetCoedgeSense takes the opposite default and returns
    // false for a missing coedge.
    return !face || face->isForward();
}

VEXAResult VEXAIgesBrepExporter::GetFaceSpan(IGES_FaceTag* face, Range u, Range v)
{
    // A null face and the option setting give the same result, Unsupported, so the caller cannot
    // tell them apart. In both cases u and v are not written.
    if (!face || !iges::isSwitchedOff(IGES_OptionDoc::_disableFaceSpanFix))
        return VEXAResult::Unsupported;
    face->getSpan().GetDoubles(u.data(), v.data());
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBrepExporter::GetTrimCurvePreference(IGES_FaceTag* face, VEXACurvePreference& preference)
{
    // Calls the overload with one argument, which handles null. The output is therefore written
    // even on Failure, as Undecided.
    preference = GetTrimCurvePreference(face);
    return face ? VEXAResult::Success : VEXAResult::Failure;
}

VEXACurvePreference VEXAIgesBrepExporter::GetTrimCurvePreference(IGES_FaceTag* face)
{
    // The value is in the tag's own enumeration. The identifier query converts it to the host's
    // with hostPreference.
    return face ? face->getTrimCrvPref() : VEXACurvePreference::Undecided;
}

int VEXAIgesBrepExporter::GetNumberOfCoedgesFromLoop(IGES_LoopTag* loop)
{
    return loop ? loop->getNumberOfCoedges() : 0;
}

IGES_CoedgeTag* VEXAIgesBrepExporter::GetCoedgeFromLoopAt(IGES_LoopTag* loop, int index)
{
    return loop ? loop->getCoedgeAt(index).get() : nullptr;
}

IGES_FaceTag* VEXAIgesBrepExporter::GetFaceFromLoop(IGES_LoopTag* loop)
{
    return loop ? loop->getFace().get() : nullptr;
}

IGES_VertexTag* VEXAIgesBrepExporter::GetVertexFromLoop(IGES_LoopTag* loop)
{
    return loop ? loop->getVertex().get() : nullptr;
}

bool VEXAIgesBrepExporter::GetCoedgeSense(IGES_CoedgeTag* coedge)
{
    return coedge && coedge->isForward();
}

IGES_CoedgeTag* VEXAIgesBrepExporter::GetPartnerCoedge(IGES_CoedgeTag* coedge)
{
    return coedge ? coedge->getPartner().get() : nullptr;
}

int VEXAIgesBrepExporter::GetNumberOfCoedgesFromEdge(IGES_EdgeTag* edge)
{
    return edge ? edge->getNumberOfCoedges() : 0;
}

IGES_CoedgeTag* VEXAIgesBrepExporter::GetCoedgeFromEdgeAt(IGES_EdgeTag* edge, int index)
{
    return edge ? edge->getCoedgeAt(index).get() : nullptr;
}

IGES_VertexTag* VEXAIgesBrepExporter::GetStartVertexFromEdge(IGES_EdgeTag* edge)
{
    return edge ? edge->getStartVertex().get() : nullptr;
}

IGES_VertexTag* VEXAIgesBrepExporter::GetEndVertexFromEdge(IGES_EdgeTag* edge)
{
    return edge ? edge->getEndVertex().get() : nullptr;
}

VEXAResult VEXAIgesBrepExporter::GetEdgeDomain(IGES_EdgeTag* edge, Range domain)
{
    // The identifier overload relies on this check, since it forwards the result of its lookup
    // untested.
    if (!edge)
        return VEXAResult::Failure;
    iges::copyEnds(edge->getDomain(), domain);
    return VEXAResult::Success;
}

int VEXAIgesBrepExporter::GetNumberOfEdgesFromVertex(IGES_VertexTag* vertex)
{
    return vertex ? vertex->getNumberOfEdges() : 0;
}

IGES_EdgeTag* VEXAIgesBrepExporter::GetEdgeFromVertexAt(IGES_VertexTag* vertex, int index)
{
    return vertex ? vertex->getEdgeAt(index).get() : nullptr;
}

VEXAResult VEXAIgesBrepExporter::GetPointFromVertex(IGES_VertexTag* vertex, VEXAPoint3D& point)
{
    // A vertex may exist without a point, so both are tested before the handle is dereferenced.
    if (!vertex || !vertex->getPoint())
        return VEXAResult::Failure;
    // Copies the coordinates, so the caller's point is independent of the vertex afterwards.
    point = *vertex->getPoint();
    return VEXAResult::Success;
}

Gk_Surface3Handle VEXAIgesBrepExporter::GetWrappedSurfaceFromFace(IGES_FaceTag* face)
{
    // Returns a handle and not a raw pointer, as do the two functions below, so the caller shares
    // in keeping the geometry alive. No face gives an empty handle.
    return face ? face->wrappedSurface() : nullptr;
}

VEXACurve2DHandle VEXAIgesBrepExporter::GetWrappedPCurveFromCoedge(IGES_CoedgeTag* coedge)
{
    return coedge ? coedge->wrappedPCurve() : nullptr;
}

VEXACurve3DHandle VEXAIgesBrepExporter::GetWrappedCurveFromEdge(IGES_EdgeTag* edge)
{
    return edge ? edge->wrappedCurve() : nullptr;
}

IGES_SurfaceTag* VEXAIgesBrepExporter::FindNativePointer(const VEXAIdentifier& surface) const
{
    // Knows only surfaces that GetFreeSurfaceAt has recorded. A surface obtained through
    // GetSurfaceFromFace is not entered by that call, and an unknown identifier gives null.
    const IGES_SurfaceTagHandle* tag = freeSurfaces_.find(surface);
    return tag ? tag->get() : nullptr;
}
