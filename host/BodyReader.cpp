#include "host/BodyReader.h"

#include "file/Diagnostics.h"
#include "file/iges_abort.h"
#include "host/Directions.h"
#include "toolkit/brep/VEXABRepExporterUtils.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Gk_Surface3.h"

namespace host {
namespace {

namespace step = vexa::step;
using Source = VEXABRepExporter;

/// Toolkit geometry never changes once it is built, so the model holds on to the very object.
template <class Geometry>
VEXAHandle<Geometry> share(const Geometry* geometry)
{
    return const_cast<Geometry*>(geometry);
}

/// The toolkit surface behind the adapter that an identifier names.
Gk_BaseSurface3::Geometry geometryOf(const VEXAIdentifier& surface)
{
    const Gk_BaseSurface3* adapter = Gk_BaseSurface3::Get(surface);
    return adapter ? adapter->geometry() : Gk_BaseSurface3::Geometry();
}

/// Gives the face the toolkit surface itself, found behind any adapters; false when there is none.
bool takeSurface(const Gk_BaseSurface3::Geometry& geometry, Face& face)
{
    if (!geometry.surface || !geometry.surface->isDefined())
        return false;
    VEXA_ASSERT(geometry.map.isIdentity());
    face.surface = share(geometry.surface);
    face.forward = face.forward == geometry.sense;
    face.span = face.surface->principalSpan();
    return true;
}

/// The same for an edge, whose domain and sense then refer to that curve's own parameter.
void takeCurve(const VEXABaseCurve3D::Geometry& geometry, Edge& edge)
{
    if (!geometry.curve || !geometry.curve->isDefined())
        return;
    edge.curve = share(geometry.curve);
    edge.forward = !geometry.map.isNegated();
    edge.domain.apply(geometry.map);
    if (!edge.forward)
        edge.domain = edge.domain.negated();
}

/// The spline behind a 2D curve; null when there is none.
const VEXABSCurveDef2D* splineOf(const VEXABaseCurve2D::Geometry& geometry)
{
    return geometry.curve ? vexa::definitionOf<VEXABSCurveDef2D>(*geometry.curve) : nullptr;
}

/// The part of a 2D curve's spline over a coedge's domain.
VEXABSplineDef2D splineOver(const VEXABSCurveDef2D& definition, const Gk_LinMap& map, const Gk_Domain& domain)
{
    VEXABSplineDef2D spline = definition.getData();
    if (!map.isIdentity())
        spline.apply(map.inverse());
    return spline.domain().isSame(domain) ? spline : spline.subset(domain);
}

TrimPreference modelPreference(VEXATrimCurvePreference preference)
{
    switch (preference) {
    case VEXATrimCurvePreference::ParameterSpace: return TrimPreference::ParameterSpace;
    case VEXATrimCurvePreference::ModelSpace: return TrimPreference::ModelSpace;
    default: return TrimPreference::Undecided;
    }
}

/// Copies one body, giving each of its edges and vertices one index.
class BodyWalk {
public:
    /// What the scratch held is forgotten.
    BodyWalk(Source& source, AttributeReader& attributes, BodyReader::Scratch& scratch)
        : source_(source), attributes_(attributes), edges_(scratch.edges), vertices_(scratch.vertices)
    {
        // The memory of a small body serves the next one; that of a large one is given back.
        edges_.clearKeepingSmallRoom();
        vertices_.clearKeepingSmallRoom();
    }

    Body read(const VEXAIdentifier& body)
    {
        each(body, step::lumpsOfBody,
             [&](auto& lump) { each(lump, step::subLumpsOfLump, [&](auto& solid) { appendLump(solid); }); });
        each(body, step::shellsOfBody, [&](auto& shell) { appendShell(shell, body_.sheets); });
        // The edges of faces are fitted to their vertices as they are met, while their curves are in
        // the cache; those that only wires use are taken as they are.
        fitting_ = false;
        each(body, step::wiresOfBody,
             [&](auto& wire) { each(wire, step::edgesOfWire, [&](auto& edge) { appendWireEdge(edge); }); });
        each(body, step::acornsOfBody, [&](auto& acorn) {
            each(acorn, step::verticesOfAcorn, [&](auto& vertex) { appendPoint(vertex); });
        });
        attributes_.readInto(body_, body);
        return std::move(body_);
    }

private:
    template <class Visit>
    void each(const VEXAIdentifier& parent, const vexa::BRepStep& step, Visit visit)
    {
        vexa::forEachChild(source_, parent, step, visit);
    }

    /// The same for a list that the walk has counted already, so as not to ask for its length twice.
    template <class Visit>
    void each(const VEXAIdentifier& parent, const vexa::BRepStep& step, int count, Visit visit)
    {
        for (int index = 0; index < count; ++index)
            if (const VEXAIdentifier child = vexa::childAt(source_, parent, step, index); child.IsValid())
                visit(child);
    }

    /// What a query gives; the fallback when it fails.
    template <class Answer>
    Answer ask(VEXAResult (Source::*query)(const VEXAIdentifier&, Answer&), const VEXAIdentifier& item,
               Answer fallback = {})
    {
        // The query writes the named result in place, as vexa::childAt does.
        Answer answer = fallback;
        if ((source_.*query)(item, answer).IsFailure())
            answer = fallback;
        return answer;
    }

    Gk_Domain askDomain(VEXAResult (Source::*query)(const VEXAIdentifier&, Source::Range),
                        const VEXAIdentifier& item)
    {
        std::array<double, 2> ends{};
        (void)(source_.*query)(item, ends);
        return {ends[0], ends[1]};
    }

    void appendLump(const VEXAIdentifier& identifier)
    {
        Lump lump;
        each(identifier, step::shellsOfSubLump, [&](auto& shell) { appendShell(shell, lump.shells); });
        if (!lump.shells.empty())
            body_.lumps.push_back(std::move(lump));
    }

    void appendShell(const VEXAIdentifier& identifier, SmallList<Shell>& shells)
    {
        Shell shell;
        const int faces = vexa::countChildren(source_, identifier, step::facesOfShell);
        shell.faces.reserve(faces);
        // Edges are large to move, and a shell of four-sided faces has about so many.
        if (const std::size_t likely = 2 * shell.faces.capacity() + 2; body_.edges.empty()) {
            body_.edges.reserve(likely);
            body_.vertices.reserve(likely);
            edges_.reserve(likely);
            vertices_.reserve(likely);
        }
        each(identifier, step::facesOfShell, faces, [&](auto& face) {
            if (shell.faces.empty())
                shell.forward = ask(&Source::GetFaceOrientation, face, true);
            appendFace(face, shell.faces);
        });
        directLoopsByFaces(shell);
        if (!shell.faces.empty())
            shells.push_back(std::move(shell));
    }

    void appendFace(const VEXAIdentifier& identifier, SmallList<Face>& faces)
    {
        stopIfAborted();
        // Faces and loops are large to move, so they are filled in place: a face whose surface is lost
        // is taken back, and nothing else adds to the list meanwhile.
        Face& face = faces.emplace_back();
        attributes_.readInto(face, identifier);
        face.forward = ask(&Source::GetFaceSense, identifier, true);
        if (!takeSurface(source_.GetSurfaceGeometryFromFace(identifier), face)) {
            const int sourceId = face.sourceId;
            faces.pop_back();
            return iges::reportLostGeometry(sourceId);
        }

        face.unbounded = attributes_.isUnbounded(identifier);
        const int loops = vexa::countChildren(source_, identifier, step::loopsOfFace);
        face.loops.reserve(loops);
        each(identifier, step::loopsOfFace, loops,
             [&](auto& loop) { readLoop(loop, face.loops.emplace_back()); });
        // The preference may be its first loop's, which is in the cache once the loops are read.
        face.preference = modelPreference(ask(&Source::GetTrimCurvePreference, identifier));
        // Two numbers cannot say that a range has no ends.
        std::array<double, 2> u{}, v{};
        if ((face.span.isFinite() || face.loops.empty()) && source_.GetFaceSpan(identifier, u, v).IsSuccess())
            face.span = Gk_Span(u.data(), v.data());
    }

    void readLoop(const VEXAIdentifier& identifier, Loop& loop)
    {
        loop.outer = ask(&Source::IsLoopOuter, identifier);
        attributes_.readInto(loop, identifier);
        const int coedges = vexa::countChildren(source_, identifier, step::coedgesOfLoop);
        loop.coedges.reserve(coedges);
        if (edges_.isLarge())
            return readCoedgesAhead(identifier, coedges, loop);
        each(identifier, step::coedgesOfLoop, coedges, [&](auto& coedge) {
            loop.coedges.push_back({edgeIndex(ask(&Source::GetEdgeFromCoedge, coedge)),
                                    ask(&Source::GetCoedgeSense, coedge, true), pcurveOf(coedge)});
        });
    }

    /// The same in a large body, whose numbers of edges are too many for the cache: each coedge's edge
    /// is asked for while the coedge before is read, so that its slot can be fetched meanwhile. Kept
    /// apart, so that the walk of a small body stays as compact as it was.
    [[gnu::noinline]] void readCoedgesAhead(const VEXAIdentifier& identifier, int coedges, Loop& loop)
    {
        VEXAIdentifier coedge = coedgeAt(identifier, 0, coedges);
        VEXAIdentifier edge = edgeOf(coedge);
        for (int index = 0; index < coedges; ++index) {
            const VEXAIdentifier nextCoedge = coedgeAt(identifier, index + 1, coedges);
            const VEXAIdentifier nextEdge = edgeOf(nextCoedge);
            edges_.prefetch(nextEdge.GetNativePointer());
            if (coedge.IsValid())
                loop.coedges.push_back(
                    {edgeIndex(edge), ask(&Source::GetCoedgeSense, coedge, true), pcurveOf(coedge)});
            coedge = nextCoedge;
            edge = nextEdge;
        }
    }

    /// Invalid past the end, and where the source fails to give it.
    VEXAIdentifier coedgeAt(const VEXAIdentifier& loop, int index, int count)
    {
        return index < count ? vexa::childAt(source_, loop, step::coedgesOfLoop, index) : VEXAIdentifier();
    }

    VEXAIdentifier edgeOf(const VEXAIdentifier& coedge)
    {
        return coedge.IsValid() ? ask(&Source::GetEdgeFromCoedge, coedge) : VEXAIdentifier();
    }

    [[gnu::always_inline]] VEXABSplineDef2D pcurveOf(const VEXAIdentifier& coedge)
    {
        const VEXABaseCurve2D::Geometry geometry = source_.GetPCurveGeometryFromCoedge(coedge);
        // A coedge's domain is its edge's, which a coedge without a trimming curve need not visit.
        const VEXABSCurveDef2D* definition = splineOf(geometry);
        return definition ? splineOver(*definition, geometry.map, askDomain(&Source::GetCoedgeDomain, coedge))
                          : VEXABSplineDef2D();
    }

    /// A coedge without an edge gets one of its own, which has no curve.
    int edgeIndex(const VEXAIdentifier& identifier)
    {
        const int next = static_cast<int>(body_.edges.size());
        if (identifier.IsValid()) {
            // One look-up, which numbers the edge when it is new.
            ItemNumbers::Place place = edges_.find(identifier.GetNativePointer());
            if (place.known())
                return place.number();
            place.take(next);
        }

        // Edges are large to move; nothing below adds to the list, so the new one is filled in place.
        Edge& edge = body_.edges.emplace_back();
        if (vertices_.isLarge())
            return readEdgeAhead(identifier, edge, next);
        edge.domain = askDomain(&Source::GetEdgeDomain, identifier);
        takeCurve(source_.GetCurveGeometryFromEdge(identifier), edge);
        edge.start = vertexIndex(ask(&Source::GetStartVertexFromEdge, identifier));
        edge.end = vertexIndex(ask(&Source::GetEndVertexFromEdge, identifier));
        finishEdge(identifier, edge);
        return next;
    }

    /// The same in a large body, whose numbers of vertices are too many for the cache: the vertices'
    /// slots are fetched while the curve is read.
    [[gnu::noinline]] int readEdgeAhead(const VEXAIdentifier& identifier, Edge& edge, int next)
    {
        const VEXAIdentifier start = ask(&Source::GetStartVertexFromEdge, identifier);
        const VEXAIdentifier end = ask(&Source::GetEndVertexFromEdge, identifier);
        vertices_.prefetch(start.GetNativePointer());
        vertices_.prefetch(end.GetNativePointer());
        edge.domain = askDomain(&Source::GetEdgeDomain, identifier);
        takeCurve(source_.GetCurveGeometryFromEdge(identifier), edge);
        edge.start = vertexIndex(start);
        edge.end = vertexIndex(end);
        finishEdge(identifier, edge);
        return next;
    }

    void finishEdge(const VEXAIdentifier& identifier, Edge& edge)
    {
        if (fitting_)
            fitEdgeToVertices(edge, body_.vertices);
        attributes_.readInto(edge, identifier);
    }

    const VEXAPoint3D* pointOf(const VEXAIdentifier& vertex)
    {
        return static_cast<const VEXAPoint3D*>(ask(&Source::GetPointFromVertex, vertex).GetNativePointer());
    }

    /// A vertex without a point gets no number, and the next edge asks again.
    int vertexIndex(const VEXAIdentifier& vertex)
    {
        ItemNumbers::Place place = vertices_.find(vertex.GetNativePointer());
        if (place.known())
            return place.number();
        const VEXAPoint3D* point = pointOf(vertex);
        if (!point)
            return kNone;
        const int next = static_cast<int>(body_.vertices.size());
        place.take(next);
        body_.vertices.push_back(*point);
        return next;
    }

    void appendWireEdge(const VEXAIdentifier& identifier)
    {
        const int index = edgeIndex(identifier);
        if (const Edge& edge = body_.edges[index]; edge.curve)
            body_.wire.push_back(index);
        else
            iges::reportLostGeometry(edge.sourceId);
    }

    void appendPoint(const VEXAIdentifier& vertex)
    {
        if (const VEXAPoint3D* point = pointOf(vertex))
            attributes_.readInto(body_.points.emplace_back(FreePoint{.point = *point}), vertex);
    }

    Source& source_;
    AttributeReader& attributes_;
    Body body_;
    ItemNumbers& edges_;
    ItemNumbers& vertices_;
    bool fitting_ = true;
};

} // namespace

VEXAItemAttributes AttributeReader::find(const VEXAIdentifier& item) const
{
    return source_ ? source_->GetAttributes(item) : VEXAItemAttributes{};
}

bool AttributeReader::showsAs(const Attributes& shown, const VEXAItemAttributes& found)
{
    // As Attributes::operator==, the cheap members first.
    return shown.visible == found.visible && shown.level == found.layer && shown.lineFont == found.lineFont &&
           shown.lineWeight == found.lineWeight && shown.color == found.color && shown.label == found.label;
}

Attributes AttributeReader::attributesOf(const VEXAItemAttributes& found)
{
    return {.label = found.label,
            .color = found.color,
            .level = found.layer,
            .lineWeight = found.lineWeight,
            .lineFont = found.lineFont,
            .visible = found.visible};
}

bool AttributeReader::isUnbounded(const VEXAIdentifier& face) const
{
    bool unbounded = false;
    return source_ && source_->GetSurfaceUnboundedness(face, unbounded).IsSuccess() && unbounded;
}

Body BodyReader::read(const VEXAIdentifier& body)
{
    stopIfAborted();
    if (source_.PreProcessBody(body).IsFailure())
        return {};
    BodyWalk walk(source_, attributes_, scratch_);
    Body copy = walk.read(body);
    // Ending the body lets the source free all of it at once, so releasing its faces and edges one
    // by one first would only bring each of them into the cache again.
    (void)source_.PostProcessBody(body);
    (void)source_.ProcessQueuedRequests();
    return copy;
}

Body readBody(VEXABRepExporter& source, const VEXAIdentifier& body)
{
    return BodyReader(source).read(body);
}

std::vector<Face> readFreeSurfaces(VEXABRepExporter& source)
{
    AttributeReader attributes(source);
    std::vector<Face> faces;
    int count = 0;
    (void)source.GetNumberOfFreeSurfaces(count);
    for (int index = 0; index < count; ++index) {
        VEXAIdentifier surface;
        if (source.GetFreeSurfaceAt(index, surface).IsFailure())
            continue;
        Face face;
        face.unbounded = true;
        attributes.readInto(face, surface);
        if (takeSurface(geometryOf(surface), face))
            faces.push_back(std::move(face));
        else
            iges::reportLostGeometry(face.sourceId);
    }
    return faces;
}

bool isEmpty(const Body& body)
{
    return body.lumps.empty() && body.sheets.empty() && body.wire.empty() && body.points.empty();
}

void stopIfAborted()
{
    if (iges_check_abort())
        throw vexa::Aborted();
    Gk_ErrMgr::checkAbort();
}

} // namespace host
