/*
 * Answers a writer's questions about the bodies of a ModelDocument by handing out identifiers for
 * the model's own objects and turning them back into those objects when they come in again. Lumps,
 * shells, faces, loops and coedges are nested in their parents, so countOf and childOf reach them
 * directly. Edges and vertices are named by index into the lists of a body, so they need the one
 * that PreProcessBody opened. The open body also fixes which faces are turned over and how long
 * the pcurves made here live.
 */
#include "host/source/ModelBRepExporter.h"

#include "host/source/Identifiers.h"
#include "host/source/ModelDocument.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/geometry/Curves.h"

namespace host {
namespace {

// A body has at most one of each.
using Wire = decltype(Body::wire);
using Acorn = decltype(Body::points);

void store(const Gk_Domain& domain, VEXABRepExporter::Range range)
{
    range[0] = domain.low();
    range[1] = domain.high();
}

// Names the geometry exporter, not the B-rep exporter, as owner of the identifier. An edge or face
// without geometry gets an empty identifier.
template <class Handle>
VEXAIdentifier identifyGeometry(const Handle& geometry, VEXAGeometryExporter& owner)
{
    return geometry ? geometry->GetIdentifier(&owner) : VEXAIdentifier();
}

} // namespace

ModelBRepExporter::ModelBRepExporter(ModelDocument& document)
    : VEXADefaultBRepExporter(&document), source_(document), geometry_(&document)
{}

// Changes all per-body state together: the body, the one attributes_ knows, the pcurves and the
// turned-over faces. A null body just empties them.
void ModelBRepExporter::open(const Body* body)
{
    body_ = body;
    attributes_.setBody(body);
    // This lets go of the curves made for the previous body, so its pcurve identifiers must not be
    // used any more.
    pcurves_.clear();
    // clear() may keep the bucket array of a large body, which later clears could have to go
    // through again; a new set starts small.
    if (!turnedOver_.empty())
        turnedOver_ = decltype(turnedOver_)();
    if (!body)
        return;
    // The direction is kept on the shell, but GetFaceOrientation is asked about a face alone, so
    // the faces of reversed shells are noted by address here.
    forEachShell(*body, [this](const Shell& shell) {
        if (!shell.forward)
            for (const Face& face : shell.faces)
                turnedOver_.insert(&face);
    });
}

VEXAIdentifier ModelBRepExporter::edgeAt(int index)
{
    return body_ ? identifyAt(body_->edges, index, VEXABRepTypeEdge, this) : VEXAIdentifier();
}

VEXAIdentifier ModelBRepExporter::vertexAt(int index)
{
    return body_ ? identifyAt(body_->vertices, index, VEXABRepTypeVertex, this) : VEXAIdentifier();
}

// The edge's range as the coedge runs through it: the edge's own when forward, the negated one
// when reversed. Nothing comes back for a null coedge, without an open body or for an edge index
// outside its list, so callers need not test these first.
std::optional<Gk_Domain> ModelBRepExporter::domainOf(const Coedge* coedge) const
{
    if (!coedge || !body_ || !isIndexOf(body_->edges, coedge->edge))
        return std::nullopt;
    const Gk_Domain& domain = body_->edges[coedge->edge].domain;
    return coedge->forward ? domain : domain.negated();
}

VEXAResult ModelBRepExporter::PreProcessBody(const VEXAIdentifier& body)
{
    // An abort throws here, before open() has changed anything.
    Gk_ErrMgr::checkAbort();
    const Body* next = itemOf<Body>(body);
    // When the identifier is not that of a body, opening null still closes the previous one, so
    // that its edges cannot be taken for those of the refused body.
    open(next);
    return next ? VEXAResult::Success : VEXAResult::InvalidIdentifier;
}

VEXAResult ModelBRepExporter::PostProcessBody(const VEXAIdentifier& /*body*/)
{
    open(nullptr);
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetAttributeExporter(VEXAAttributeExporter*& attributes)
{
    attributes = &attributes_;
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetGeometryExporter(VEXAGeometryExporter*& exporter)
{
    exporter = &geometry_;
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetNumberOfBodies(int& count)
{
    count = static_cast<int>(source_.bodies().size());
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetBodyAt(int index, VEXAIdentifier& body)
{
    body = identifyAt(source_.bodies(), index, VEXABRepTypeBody, this);
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetNumberOfLumpsFromBody(const VEXAIdentifier& body, int& count)
{
    return countOf(body, &Body::lumps, count);
}

VEXAResult ModelBRepExporter::GetLumpFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& lump)
{
    return childOf(body, &Body::lumps, index, VEXABRepTypeLump, lump);
}

VEXAResult ModelBRepExporter::GetNumberOfShellsFromBody(const VEXAIdentifier& body, int& count)
{
    return countOf(body, &Body::sheets, count);
}

VEXAResult ModelBRepExporter::GetShellFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& shell)
{
    return childOf(body, &Body::sheets, index, VEXABRepTypeShell, shell);
}

VEXAResult ModelBRepExporter::GetNumberOfWiresFromBody(const VEXAIdentifier& body, int& count)
{
    return answer<Body>(body, count, [](const Body& item) { return item.wire.empty() ? 0 : 1; });
}

VEXAResult ModelBRepExporter::GetWireFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& wire)
{
    return answer<Body>(body, wire, [&](const Body& item) {
        // The wire is one member, not a list of wires; a span of length one lets identifyAt treat
        // it as such, with 0 as the sole index. The item is thus Body::wire itself, which
        // answer<Wire> looks up later. Only the count tells whether it is empty.
        return identifyAt(std::span(&item.wire, 1), index, VEXABRepTypeWire, this);
    });
}

VEXAResult ModelBRepExporter::GetNumberOfAcornsFromBody(const VEXAIdentifier& body, int& count)
{
    return answer<Body>(body, count, [](const Body& item) { return item.points.empty() ? 0 : 1; });
}

VEXAResult ModelBRepExporter::GetAcornFromBodyAt(const VEXAIdentifier& body, int index, VEXAIdentifier& acorn)
{
    return answer<Body>(body, acorn, [&](const Body& item) {
        return identifyAt(std::span(&item.points, 1), index, VEXABRepTypeAcorn, this);
    });
}

VEXAResult ModelBRepExporter::GetNumberOfShellsFromLump(const VEXAIdentifier& lump, int& count)
{
    return countOf(lump, &Lump::shells, count);
}

VEXAResult ModelBRepExporter::GetShellFromLumpAt(const VEXAIdentifier& lump, int index, VEXAIdentifier& shell)
{
    return childOf(lump, &Lump::shells, index, VEXABRepTypeShell, shell);
}

VEXAResult ModelBRepExporter::GetNumberOfFacesFromShell(const VEXAIdentifier& shell, int& count)
{
    return countOf(shell, &Shell::faces, count);
}

VEXAResult ModelBRepExporter::GetFaceFromShellAt(const VEXAIdentifier& shell, int index, VEXAIdentifier& face)
{
    // Asked for each face, so that an abort can also stop the writing of a single large body.
    Gk_ErrMgr::checkAbort();
    return childOf(shell, &Shell::faces, index, VEXABRepTypeFace, face);
}

VEXAResult ModelBRepExporter::GetNumberOfEdgesFromWire(const VEXAIdentifier& wire, int& count)
{
    return answer<Wire>(wire, count, [](const Wire& edges) { return static_cast<int>(edges.size()); });
}

VEXAResult ModelBRepExporter::GetEdgeFromWireAt(const VEXAIdentifier& wire, int index, VEXAIdentifier& edge)
{
    return answer<Wire>(wire, edge, [&](const Wire& edges) {
        // Two steps: index picks a place in the wire, and the number there picks an edge of the
        // open body. In a wire of edges 4 and 7, index 1 gives edge 7, while index 2 is outside
        // and becomes kNone.
        return edgeAt(isIndexOf(edges, index) ? edges[index] : kNone);
    });
}

VEXAResult ModelBRepExporter::GetNumberOfVerticesFromAcorn(const VEXAIdentifier& acorn, int& count)
{
    return answer<Acorn>(acorn, count, [](const Acorn& points) { return static_cast<int>(points.size()); });
}

VEXAResult ModelBRepExporter::GetVertexFromAcornAt(const VEXAIdentifier& acorn, int index,
                                                   VEXAIdentifier& vertex)
{
    return answer<Acorn>(acorn, vertex, [&](const Acorn& points) {
        return identifyAt(points, index, VEXABRepTypeVertex, this);
    });
}

VEXAResult ModelBRepExporter::GetFaceOrientation(const VEXAIdentifier& face, bool& forward)
{
    // The set holds faces of the open body only, so ask this between PreProcessBody and
    // PostProcessBody of the body that has the face.
    return answer<Face>(face, forward, [this](const Face& item) { return !turnedOver_.contains(&item); });
}

VEXAResult ModelBRepExporter::GetFaceSense(const VEXAIdentifier& face, bool& forward)
{
    // This is the flag of the face itself and leaves out the direction of its shell, which
    // GetFaceOrientation reports apart.
    return answer<Face>(face, forward, &Face::forward);
}

VEXAResult ModelBRepExporter::GetSurfaceFromFace(const VEXAIdentifier& face, VEXAIdentifier& surface)
{
    return answer<Face>(face, surface,
                        [this](const Face& item) { return identifyGeometry(item.surface, geometry_); });
}

VEXAResult ModelBRepExporter::GetFaceSpan(const VEXAIdentifier& face, Range u, Range v)
{
    const Face* item = itemOf<Face>(face);
    if (!item)
        return VEXAResult::InvalidIdentifier;
    store(item->span.u(), u);
    store(item->span.v(), v);
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetNumberOfLoopsFromFace(const VEXAIdentifier& face, int& count)
{
    return countOf(face, &Face::loops, count);
}

VEXAResult ModelBRepExporter::GetLoopFromFaceAt(const VEXAIdentifier& face, int index, VEXAIdentifier& loop)
{
    return childOf(face, &Face::loops, index, VEXABRepTypeLoop, loop);
}

VEXAResult ModelBRepExporter::GetNumberOfCoedgesFromLoop(const VEXAIdentifier& loop, int& count)
{
    return countOf(loop, &Loop::coedges, count);
}

VEXAResult ModelBRepExporter::GetCoedgeFromLoopAt(const VEXAIdentifier& loop, int index,
                                                  VEXAIdentifier& coedge)
{
    return childOf(loop, &Loop::coedges, index, VEXABRepTypeCoedge, coedge);
}

VEXAResult ModelBRepExporter::IsLoopOuter(const VEXAIdentifier& loop, bool& outer)
{
    return answer<Loop>(loop, outer, &Loop::outer);
}

VEXAResult ModelBRepExporter::GetCoedgeSense(const VEXAIdentifier& coedge, bool& forward)
{
    return answer<Coedge>(coedge, forward, &Coedge::forward);
}

VEXAResult ModelBRepExporter::GetEdgeFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& edge)
{
    return answer<Coedge>(coedge, edge, [this](const Coedge& item) { return edgeAt(item.edge); });
}

VEXAResult ModelBRepExporter::GetPCurveFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& pcurve)
{
    const Coedge* item = itemOf<Coedge>(coedge);
    const std::optional<Gk_Domain> domain = domainOf(item);
    // domainOf gives nothing for a null item, so testing the domain first is what allows
    // item->pcurve to be read.
    if (!domain || !item->pcurve.isDefined())
        return VEXAResult::NotAvailable;
    // A copy, since the model is only read and must keep its own parameters.
    VEXABSplineDef2D spline = item->pcurve;
    // The pcurve has to run over the range that GetCoedgeDomain reports for the same coedge. One
    // that already fits keeps its parameters unchanged.
    if (!spline.domain().isSame(*domain))
        spline.reparametrize(*domain);
    // Each call makes another curve, even for the same coedge, and keeps it until the next open().
    pcurve = pcurves_.emplace_back(vexa::make<VEXABSCurve2D>(std::move(spline)))->GetIdentifier(&geometry_);
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetCoedgeDomain(const VEXAIdentifier& coedge, Range domain)
{
    const std::optional<Gk_Domain> own = domainOf(itemOf<Coedge>(coedge));
    if (!own)
        return VEXAResult::InvalidIdentifier;
    store(*own, domain);
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetStartVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex)
{
    return answer<Edge>(edge, vertex, [this](const Edge& item) { return vertexAt(item.start); });
}

VEXAResult ModelBRepExporter::GetEndVertexFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& vertex)
{
    return answer<Edge>(edge, vertex, [this](const Edge& item) { return vertexAt(item.end); });
}

VEXAResult ModelBRepExporter::GetEdgeDomain(const VEXAIdentifier& edge, Range domain)
{
    const Edge* item = itemOf<Edge>(edge);
    if (!item)
        return VEXAResult::InvalidIdentifier;
    store(item->domain, domain);
    return VEXAResult::Success;
}

VEXAResult ModelBRepExporter::GetCurveFromEdge(const VEXAIdentifier& edge, VEXAIdentifier& curve)
{
    return answer<Edge>(edge, curve,
                        [this](const Edge& item) { return identifyGeometry(item.curve, geometry_); });
}

VEXAResult ModelBRepExporter::GetEdgeSense(const VEXAIdentifier& edge, bool& forward)
{
    return answer<Edge>(edge, forward, &Edge::forward);
}

VEXAResult ModelBRepExporter::GetPointFromVertex(const VEXAIdentifier& vertex, VEXAIdentifier& point)
{
    // Two kinds of item go by VEXABRepTypeVertex: the free points of an acorn and the plain points
    // that vertexAt takes from the body's list. Both have to be tried, as the caller does not say
    // which it has.
    const FreePoint* free = itemOf<FreePoint>(vertex);
    const VEXAPoint3D* location = free ? &free->point : itemOf<VEXAPoint3D>(vertex);
    if (!location)
        return VEXAResult::InvalidIdentifier;
    point = identify(*location, VEXAGeometryExporter::VEXAGeometryTypePoint, this);
    return VEXAResult::Success;
}

} // namespace host
