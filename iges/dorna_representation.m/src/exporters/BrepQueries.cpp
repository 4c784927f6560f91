// The queries of VEXAIgesBrepExporter that take and give identifiers.

#include "representation/VEXAIgesBrepExporter.h"

#include "ExporterSupport.h"
#include "document/IGES_DocumentTag.h"
#include "file/Diagnostics.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "geometry/IGES_SurfaceTag.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_LumpTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/IGES_VertexTag.h"

using iges::ask;
using iges::copyEnds;
using iges::identifyTag;
using iges::tagOf;

namespace {

// One IGES_BodyTag can be handed out under several types: GetBodyAt, GetWireFromBodyAt and
// GetAcornFromBodyAt all pass such a tag, but with a different type name. The class name stays
// "IGES_BodyTag" for all three, so the wire and acorn queries resolve their identifiers to a body
// tag again.
VEXAIdentifier identifyBodyAs(const char* type, IGES_BodyTag* body, VEXARepresentation* owner)
{
    return identifyTag(body, type, owner, "IGES_BodyTag");
}

// Overload resolution picks the type name from the static type of the tag. A query that fetches a
// lump therefore cannot label it as a shell by mistake.
VEXAIdentifier identify(IGES_LumpTag* tag, VEXARepresentation* owner)
{
    return identifyTag(tag, VEXABRepExporter::VEXABRepTypeLump, owner, "IGES_LumpTag");
}

// Only the raw pointer goes on to the overload above. The handle's own share in the tag does not
// travel with it, so something else has to keep the tag alive while the identifier is in use.
VEXAIdentifier identify(const IGES_LumpTagHandle& tag, VEXARepresentation* owner)
{
    return identify(tag.get(), owner);
}

VEXAIdentifier identify(IGES_ShellTag* tag, VEXARepresentation* owner)
{
    return identifyTag(tag, VEXABRepExporter::VEXABRepTypeShell, owner, "IGES_ShellTag");
}

VEXAIdentifier identify(const IGES_ShellTagHandle& tag, VEXARepresentation* owner)
{
    return identify(tag.get(), owner);
}

VEXAIdentifier identify(IGES_FaceTag* tag, VEXARepresentation* owner)
{
    return identifyTag(tag, VEXABRepExporter::VEXABRepTypeFace, owner, "IGES_FaceTag");
}

VEXAIdentifier identify(const IGES_FaceTagHandle& tag, VEXARepresentation* owner)
{
    return identify(tag.get(), owner);
}

VEXAIdentifier identify(IGES_LoopTag* tag, VEXARepresentation* owner)
{
    return identifyTag(tag, VEXABRepExporter::VEXABRepTypeLoop, owner, "IGES_LoopTag");
}

VEXAIdentifier identify(const IGES_LoopTagHandle& tag, VEXARepresentation* owner)
{
    return identify(tag.get(), owner);
}

VEXAIdentifier identify(IGES_CoedgeTag* tag, VEXARepresentation* owner)
{
    return identifyTag(tag, VEXABRepExporter::VEXABRepTypeCoedge, owner, "IGES_CoedgeTag");
}

VEXAIdentifier identify(const IGES_CoedgeTagHandle& tag, VEXARepresentation* owner)
{
    return identify(tag.get(), owner);
}

VEXAIdentifier identify(IGES_EdgeTag* tag, VEXARepresentation* owner)
{
    return identifyTag(tag, VEXABRepExporter::VEXABRepTypeEdge, owner, "IGES_EdgeTag");
}

VEXAIdentifier identify(const IGES_EdgeTagHandle& tag, VEXARepresentation* owner)
{
    return identify(tag.get(), owner);
}

VEXAIdentifier identify(IGES_VertexTag* tag, VEXARepresentation* owner)
{
    return identifyTag(tag, VEXABRepExporter::VEXABRepTypeVertex, owner, "IGES_VertexTag");
}

VEXAIdentifier identify(const IGES_VertexTagHandle& tag, VEXARepresentation* owner)
{
    return identify(tag.get(), owner);
}

// A point has no tag of its own, so the identifier refers directly to the VEXAPoint3D. An empty
// handle gives a null pointer, with the type and owner still filled in.
VEXAIdentifier identifyPoint(const VEXAPoint3DHandle& point, VEXARepresentation* owner)
{
    // The expression &*point turns the handle into a plain pointer, and the cast is there because
    // the identifier takes a pointer to non-const. The type name comes from the geometry exporter,
    // but GetPointFromVertex passes the B-rep exporter as owner.
    return {point ? const_cast<VEXAPoint3D*>(&*point) : nullptr, VEXAGeometryExporter::VEXAGeometryTypePoint,
            owner, "VEXAPoint3D"};
}

/// The curve or surface outlives the handle given here, because its tag keeps it.
template <class Geometry>
VEXAResult identifyGeometry(const VEXAHandle<Geometry>& geometry, VEXAGeometryExporter* owner,
                            VEXAIdentifier& identifier)
{
    // Missing geometry is a failure and leaves the identifier as the caller set it. A query that
    // wants an empty identifier in that case has to clear it beforehand, as GetFreeSurfaceAt and
    // GetCurveFromEdge do.
    if (!geometry)
        return VEXAResult::Failure;
    // The geometry builds its own identifier for the given owner, which is why callers pass
    // geometryExporter() here and not this.
    identifier = geometry->GetIdentifier(owner);
    return VEXAResult::Success;
}

// Answers only for a body of the requested kind. For another kind the result is Failure and the
// caller's output is not written: a body whose IsWireBody() is false makes
// GetNumberOfWiresFromBody fail, it does not yield a count of 0.
template <class Answer>
VEXAResult askBodyIf(bool (IGES_BodyTag::*isOfKind)() const, const VEXAIdentifier& body, Answer answer)
{
    auto* tag = tagOf<IGES_BodyTag>(body);
    // The null test has to come first, because the call through the member pointer dereferences
    // the tag.
    if (!tag || !(tag->*isOfKind)())
        return VEXAResult::Failure;
    answer(*tag);
    return VEXAResult::Success;
}

/// The definition that a curve or surface tag shows; nothing without a tag. The adapters that the
/// identifiers of the geometry name add no map or sense to the tag, so this is what the base class
/// finds through them, without making one.
template <class Toolkit, class Tag>
typename Toolkit::Geometry geometryShownBy(const Tag* tag)
{
    if (!tag)
        return {};
    // The lambda accepts a pointer to whatever finder the toolkit supplies, so this one template
    // serves surfaces, 2D curves and 3D curves.
    return Toolkit::geometryShownBy([tag](auto* finder) { tag->traverse(finder); });
}

// Translates between two separate enumerations by name, so neither may be cast to the other on the
// strength of its numeric values. Undecided, and a value added later without a case here, comes
// out as Undecided.
VEXATrimCurvePreference hostPreference(VEXACurvePreference preference)
{
    switch (preference) {
    case VEXACurvePreference::ParameterSpace: return VEXATrimCurvePreference::ParameterSpace;
    case VEXACurvePreference::ModelSpace: return VEXATrimCurvePreference::ModelSpace;
    default: return VEXATrimCurvePreference::Undecided;
    }
}

} // namespace

VEXAResult VEXAIgesBrepExporter::GetNumberOfBodies(int& count)
{
    // Tested here although the overload without arguments copes with a missing document too: that
    // one returns 0, which the host could not tell from a document without bodies.
    if (!document())
        return VEXAResult::Failure;
    count = GetNumberOfBodies();
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBrepExporter::GetBodyAt(int index, VEXAIdentifier& body)
{
    if (!document())
        return VEXAResult::Failure;
    // The inner call is the overload that returns a tag. The index is passed through unchecked, so
    // Success says that there is a document, not that the index was in range.
    body = identifyBodyAs(VEXABRepTypeBody, GetBodyAt(index), this);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfFreeSurfaces(int& count)
{
    if (document())
        count = document()->GetNumberOfFreeSurfaces();
    return VEXAResult::Success;
}

// A free surface is identified by its geometry, not by its tag. The pair is therefore recorded in
// freeSurfaces_, from which FindNativePointer later gets the tag back.
VEXAResult VEXAIgesBrepExporter::GetFreeSurfaceAt(int index, VEXAIdentifier& surface)
{
    if (!document())
        return VEXAResult::Failure;
    // Cleared before the lookup, so that a missing tag or missing geometry leaves an empty
    // identifier. Without a document the function has already returned and the argument is
    // untouched.
    surface = {};
    const IGES_SurfaceTagHandle tag = document()->GetFreeSurfaceAt(index);
    if (!tag)
        return VEXAResult::Failure;
    if (identifyGeometry(tag->getGkSurfaceHandle(), geometryExporter(), surface).IsFailure()) {
        // Without an identifier the host could not find out what it is missing.
        const iges_entityHandle entity = tag->getIGESEntity();
        // A tag without an entity is still reported, with 0 in place of the directory entry line.
        iges::reportLostGeometry(entity ? entity->DE_line() : 0);
        return VEXAResult::Failure;
    }
    // The identifier is the key of the entry, so this must come after identifyGeometry has filled
    // it.
    freeSurfaces_.insert(surface, tag);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfLumpsFromBody(const VEXAIdentifier& body, int& count)
{
    // A body that is not a topology body has 0 lumps, and that is a valid answer. The shell and
    // wire counts differ: they fail for a body of the wrong kind.
    return ask<IGES_BodyTag>(body,
                             [&](auto& tag) { count = tag.IsTopologyBody() ? tag.getNumberOfLumps() : 0; });
}

VEXAResult VEXAIgesBrepExporter::GetLumpFromBodyAt(const VEXAIdentifier& body, int index,
                                                   VEXAIdentifier& lump)
{
    return ask<IGES_BodyTag>(body, [&](auto& tag) { lump = identify(tag.getLumpAt(index), this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfShellsFromBody(const VEXAIdentifier& body, int& count)
{
    // Only a sheet body gives its shells directly. For bodies with lumps the host goes through
    // GetLumpFromBodyAt and then GetShellFromLumpAt.
    return askBodyIf(&IGES_BodyTag::IsSheetBody, body,
                     [&](auto& tag) { count = tag.GetNumberOfShellsFromBody(); });
}

VEXAResult VEXAIgesBrepExporter::GetShellFromBodyAt(const VEXAIdentifier& body, int index,
                                                    VEXAIdentifier& shell)
{
    return askBodyIf(&IGES_BodyTag::IsSheetBody, body,
                     [&](auto& tag) { shell = identify(tag.GetShellFromBodyAt(index), this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfWiresFromBody(const VEXAIdentifier& body, int& count)
{
    // A wire body is its own single wire, so the count is fixed. How many edges that wire has is a
    // separate question, answered by GetNumberOfEdgesFromWire.
    return askBodyIf(&IGES_BodyTag::IsWireBody, body, [&](auto&) { count = 1; });
}

VEXAResult VEXAIgesBrepExporter::GetWireFromBodyAt(const VEXAIdentifier& body, int /*index*/,
                                                   VEXAIdentifier& wire)
{
    // Gives back the same body tag under the wire type. With just one wire the index has no
    // meaning, so index 0 and index 5 get the same answer.
    return askBodyIf(&IGES_BodyTag::IsWireBody, body,
                     [&](auto& tag) { wire = identifyBodyAs(VEXABRepTypeWire, &tag, this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfAcornsFromBody(const VEXAIdentifier& body, int& count)
{
    // IsVertexBody accepts null, so an identifier that leads to no body counts as 0 acorns and the
    // call still succeeds. GetAcornFromBodyAt returns Failure for the same identifier.
    count = IsVertexBody(tagOf<IGES_BodyTag>(body)) ? 1 : 0;
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBrepExporter::GetAcornFromBodyAt(const VEXAIdentifier& body, int /*index*/,
                                                    VEXAIdentifier& acorn)
{
    // As with wires, the acorn is the body tag itself under another type, and the index is
    // ignored.
    return askBodyIf(&IGES_BodyTag::IsVertexBody, body,
                     [&](auto& tag) { acorn = identifyBodyAs(VEXABRepTypeAcorn, &tag, this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfShellsFromLump(const VEXAIdentifier& lump, int& count)
{
    return ask<IGES_LumpTag>(lump, [&](auto& tag) { count = tag.getNumberOfShells(); });
}

VEXAResult VEXAIgesBrepExporter::GetShellFromLumpAt(const VEXAIdentifier& lump, int index,
                                                    VEXAIdentifier& shell)
{
    // The shell is picked from the lump's list by vexa::pointerAt, which also decides how an index
    // outside the list is treated. The face, loop and coedge lookups by index from their parents
    // work the same way.
    return ask<IGES_LumpTag>(
        lump, [&](auto& tag) { shell = identify(vexa::pointerAt(tag.getShells(), index), this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfFacesFromShell(const VEXAIdentifier& shell, int& count)
{
    return ask<IGES_ShellTag>(shell, [&](auto& tag) { count = tag.getNumberOfFaces(); });
}

VEXAResult VEXAIgesBrepExporter::GetFaceFromShellAt(const VEXAIdentifier& shell, int index,
                                                    VEXAIdentifier& face)
{
    return ask<IGES_ShellTag>(
        shell, [&](auto& tag) { face = identify(vexa::pointerAt(tag.getFaces(), index), this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfEdgesFromWire(const VEXAIdentifier& wire, int& count)
{
    // The tag type is IGES_BodyTag because a wire identifier holds a body tag; see
    // GetWireFromBodyAt. There is no check of the body's kind here.
    return ask<IGES_BodyTag>(wire, [&](auto& tag) { count = tag.getNumberOfWireEdges(); });
}

VEXAResult VEXAIgesBrepExporter::GetEdgeFromWireAt(const VEXAIdentifier& wire, int index,
                                                   VEXAIdentifier& edge)
{
    return ask<IGES_BodyTag>(wire, [&](auto& tag) { edge = identify(tag.getWireEdgeAt(index), this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfVerticesFromAcorn(const VEXAIdentifier& acorn, int& count)
{
    // An acorn identifier also holds a body tag, and its vertices are the body's dot vertices.
    return ask<IGES_BodyTag>(acorn, [&](auto& tag) { count = tag.getNumberOfDotVertices(); });
}

VEXAResult VEXAIgesBrepExporter::GetVertexFromAcornAt(const VEXAIdentifier& acorn, int index,
                                                      VEXAIdentifier& vertex)
{
    return ask<IGES_BodyTag>(acorn, [&](auto& tag) { vertex = identify(tag.getDotVertexAt(index), this); });
}

VEXAResult VEXAIgesBrepExporter::GetFaceOrientation(const VEXAIdentifier& face, bool& forward)
{
    // Orientation and sense are two separate flags of the face. This one comes from
    // GetFaceShellOrientation(), while GetFaceSense reads isForward(), so one cannot stand in for
    // the other.
    return ask<IGES_FaceTag>(face, [&](auto& tag) { forward = tag.GetFaceShellOrientation(); });
}

VEXAResult VEXAIgesBrepExporter::GetFaceSense(const VEXAIdentifier& face, bool& forward)
{
    return ask<IGES_FaceTag>(face, [&](auto& tag) { forward = tag.isForward(); });
}

VEXAResult VEXAIgesBrepExporter::GetSurfaceFromFace(const VEXAIdentifier& face, VEXAIdentifier& surface)
{
    auto* tag = tagOf<IGES_FaceTag>(face);
    // Uses tagOf and not ask, because the outcome of identifyGeometry has to reach the caller: a
    // face without a surface must give Failure. In that case the surface argument keeps its
    // previous value.
    return tag ? identifyGeometry(tag->GetSurface(), geometryExporter(), surface) : VEXAResult::Failure;
}

Gk_BaseSurface3::Geometry VEXAIgesBrepExporter::GetSurfaceGeometryFromFace(const VEXAIdentifier& face)
{
    const auto* tag = tagOf<IGES_FaceTag>(face);
    // The handle returned by getSurface() lives until the end of this full expression, so the raw
    // pointer is valid throughout the call. Splitting the line and keeping just the pointer could
    // leave it dangling. No face and no surface both give an empty geometry.
    return geometryShownBy<Gk_BaseSurface3>(tag ? tag->getSurface().get() : nullptr);
}

VEXAResult VEXAIgesBrepExporter::GetFaceSpan(const VEXAIdentifier& face, Range u, Range v)
{
    // Consults no option, unlike the overload that takes a tag, which answers only while
    // _disableFaceSpanFix is switched off.
    return ask<IGES_FaceTag>(face, [&](auto& tag) { tag.getSpan().GetDoubles(u.data(), v.data()); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfLoopsFromFace(const VEXAIdentifier& face, int& count)
{
    return ask<IGES_FaceTag>(face, [&](auto& tag) { count = tag.getNumberOfLoops(); });
}

VEXAResult VEXAIgesBrepExporter::GetLoopFromFaceAt(const VEXAIdentifier& face, int index,
                                                   VEXAIdentifier& loop)
{
    return ask<IGES_FaceTag>(
        face, [&](auto& tag) { loop = identify(vexa::pointerAt(tag.getLoops(), index), this); });
}

VEXAResult VEXAIgesBrepExporter::GetTrimCurvePreference(const VEXAIdentifier& face,
                                                        VEXATrimCurvePreference& preference)
{
    // Set before the lookup, so the caller has a defined value even if the identifier leads to no
    // face.
    preference = VEXATrimCurvePreference::Undecided;
    return ask<IGES_FaceTag>(face, [&](auto& tag) { preference = hostPreference(tag.getTrimCrvPref()); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfCoedgesFromLoop(const VEXAIdentifier& loop, int& count)
{
    return ask<IGES_LoopTag>(loop, [&](auto& tag) { count = tag.getNumberOfCoedges(); });
}

VEXAResult VEXAIgesBrepExporter::GetCoedgeFromLoopAt(const VEXAIdentifier& loop, int index,
                                                     VEXAIdentifier& coedge)
{
    return ask<IGES_LoopTag>(
        loop, [&](auto& tag) { coedge = identify(vexa::pointerAt(tag.getCoedges(), index), this); });
}

VEXAResult VEXAIgesBrepExporter::IsLoopDegenerate(const VEXAIdentifier& loop, bool& degenerate)
{
    return ask<IGES_LoopTag>(loop, [&](auto& tag) { degenerate = tag.isDegenerate(); });
}

VEXAResult VEXAIgesBrepExporter::IsLoopOuter(const VEXAIdentifier& loop, bool& outer)
{
    return ask<IGES_LoopTag>(loop, [&](auto& tag) { outer = tag.isOuterLoop(); });
}

VEXAResult VEXAIgesBrepExporter::GetFaceFromLoop(const VEXAIdentifier& loop, VEXAIdentifier& face)
{
    return ask<IGES_LoopTag>(loop, [&](auto& tag) { face = identify(tag.getFace(), this); });
}

VEXAResult VEXAIgesBrepExporter::GetVertexFromLoop(const VEXAIdentifier& loop, VEXAIdentifier& vertex)
{
    return ask<IGES_LoopTag>(loop, [&](auto& tag) { vertex = identify(tag.getVertex(), this); });
}

VEXAResult VEXAIgesBrepExporter::GetCoedgeSense(const VEXAIdentifier& coedge, bool& forward)
{
    return ask<IGES_CoedgeTag>(coedge, [&](auto& tag) { forward = tag.isForward(); });
}

VEXAResult VEXAIgesBrepExporter::GetEdgeFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& edge)
{
    return ask<IGES_CoedgeTag>(coedge, [&](auto& tag) { edge = identify(tag.getEdge(), this); });
}

VEXAResult VEXAIgesBrepExporter::GetLoopFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& loop)
{
    return ask<IGES_CoedgeTag>(coedge, [&](auto& tag) { loop = identify(tag.getLoop(), this); });
}

VEXAResult VEXAIgesBrepExporter::GetPCurveFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& pcurve)
{
    auto* tag = tagOf<IGES_CoedgeTag>(coedge);
    // Passes on the result of identifyGeometry, as GetSurfaceFromFace does: a coedge without a
    // parameter curve is a Failure, and pcurve is then not written.
    return tag ? identifyGeometry(tag->GetPCurve(), geometryExporter(), pcurve) : VEXAResult::Failure;
}

VEXABaseCurve2D::Geometry VEXAIgesBrepExporter::GetPCurveGeometryFromCoedge(const VEXAIdentifier& coedge)
{
    const auto* tag = tagOf<IGES_CoedgeTag>(coedge);
    // Reads the definition straight from the curve's tag, so no identifier from
    // GetPCurveFromCoedge is needed first. A missing coedge ends up as a null tag and an empty
    // geometry.
    return geometryShownBy<VEXABaseCurve2D>(tag ? tag->pcurveTag() : nullptr);
}

VEXAResult VEXAIgesBrepExporter::GetCoedgeDomain(const VEXAIdentifier& coedge, Range domain)
{
    return ask<IGES_CoedgeTag>(coedge, [&](auto& tag) { copyEnds(tag.getDomain(), domain); });
}

VEXAResult VEXAIgesBrepExporter::GetPartnerCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& partner)
{
    return ask<IGES_CoedgeTag>(coedge, [&](auto& tag) { partner = identify(tag.getPartner(), this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfCoedgesFromEdge(const VEXAIdentifier& edge, int& count)
{
    return ask<IGES_EdgeTag>(edge, [&](auto& tag) { count = tag.getNumberOfCoedges(); });
}

VEXAResult VEXAIgesBrepExporter::GetCoedgeFromEdgeAt(const VEXAIdentifier& edge, int index,
                                                     VEXAIdentifier& coedge)
{
    return ask<IGES_EdgeTag>(edge, [&](auto& tag) { coedge = identify(tag.getCoedgeAt(index), this); });
}

VEXAResult VEXAIgesBrepExporter::GetStartVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex)
{
    return ask<IGES_EdgeTag>(edge, [&](auto& tag) { vertex = identify(tag.getStartVertex(), this); });
}

VEXAResult VEXAIgesBrepExporter::GetEndVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex)
{
    return ask<IGES_EdgeTag>(edge, [&](auto& tag) { vertex = identify(tag.getEndVertex(), this); });
}

VEXAResult VEXAIgesBrepExporter::GetEdgeDomain(const VEXAIdentifier& edge, Range domain)
{
    // The overload that takes a tag does the null check, so an identifier without an edge gives
    // Failure and leaves domain alone.
    return GetEdgeDomain(tagOf<IGES_EdgeTag>(edge), domain);
}

VEXAResult VEXAIgesBrepExporter::GetCurveFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& curve)
{
    auto* tag = tagOf<IGES_EdgeTag>(edge);
    if (!tag)
        return VEXAResult::Failure;
    // Cleared only once the edge is known. An edge without a curve thus gives Failure with an
    // empty identifier, while an unknown edge gives Failure with the argument unchanged.
    curve = {};
    return identifyGeometry(tag->GetCurve(), geometryExporter(), curve);
}

VEXABaseCurve3D::Geometry VEXAIgesBrepExporter::GetCurveGeometryFromEdge(const VEXAIdentifier& edge)
{
    const auto* tag = tagOf<IGES_EdgeTag>(edge);
    return geometryShownBy<VEXABaseCurve3D>(tag ? tag->curveTag() : nullptr);
}

VEXAResult VEXAIgesBrepExporter::GetEdgeSense(const VEXAIdentifier& edge, bool& forward)
{
    return ask<IGES_EdgeTag>(edge, [&](auto& tag) { forward = tag.isForward(); });
}

VEXAResult VEXAIgesBrepExporter::GetPointFromVertex(const VEXAIdentifier& vertex, VEXAIdentifier& point)
{
    // The identifier points at the vertex's own point, not at a copy. The overload that takes a
    // tag copies the coordinates instead.
    return ask<IGES_VertexTag>(vertex, [&](auto& tag) { point = identifyPoint(tag.getPoint(), this); });
}

VEXAResult VEXAIgesBrepExporter::GetNumberOfEdgesFromVertex(const VEXAIdentifier& vertex, int& count)
{
    return ask<IGES_VertexTag>(vertex, [&](auto& tag) { count = tag.getNumberOfEdges(); });
}

VEXAResult VEXAIgesBrepExporter::GetEdgeFromVertexAt(const VEXAIdentifier& vertex, int index,
                                                     VEXAIdentifier& edge)
{
    return ask<IGES_VertexTag>(vertex, [&](auto& tag) { edge = identify(tag.getEdgeAt(index), this); });
}
