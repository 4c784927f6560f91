#include "topology/IGES_EdgeTag.h"

#include "Building.h"
#include "PrivateInterfaces/IGES_BaseCurve.h"
#include "entities/iges_edgelist_504.h"
#include "entities/iges_line_110.h"
#include "geometry/GeometryUtil.h"
#include "toolkit/geometry/Curves.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_VertexTag.h"

namespace {

/// So many edges share a vertex because they end in one place; further ones get a new vertex. No sound
/// loop or wire comes near it, and an edge that leaves a vertex has to search its list.
constexpr int kMostEdgesByPosition = 256;

/// A composite has no tag of its own: it becomes one B-spline, without an entity.
VEXASequenceBaseCurveHandle tagOf(const iges_curveHandle& curve, bool makeG1 = false)
{
    if (!curve)
        return {};
    if (curve->entity_id() != iges::EntityType::CompositeCurve)
        return IGES_CurveTag::create(curve, false, makeG1);
    VEXABSplineDef3D merged = iges::mergedBSpline(curve);
    if (!merged.isDefined())
        return {};
    const Gk_Domain domain = merged.domain();
    return IGES_CurveTag::create(VEXACurve3D::Create(vexa::make<VEXABSCurve3D>(std::move(merged))), domain);
}

VEXAPoint3D coordinatesOf(const VEXAPoint3D& point)
{
    return point;
}

VEXAPoint3D coordinatesOf(const iges_genpoint3Handle& point)
{
    return point ? point->coordinates() : iges_genpoint3().coordinates();
}

/// Beyond this no distance can be measured, and a mere turn may overflow a coordinate.
void checkReach(const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    if (!std::isfinite(start.SquaredLength() + end.SquaredLength()))
        Gk_ErrMgr::raise("an edge ends too far away");
}

} // namespace

/// The vertex in the map's entry, made at the point where there is none, and listing this edge.
template <class Point>
IGES_VertexTagHandle IGES_EdgeTag::takeVertexIn(IGES_VertexTagHandle& entry, const Point& point)
{
    if (!entry)
        entry = vexa::make<IGES_VertexTag>(this, point);
    else if (entry != start_)
        entry->edges_.emplace_back(this);
    return entry;
}

/// The same for an entry that holds no reference: the vertex is held by the edges that end at it.
IGES_VertexTagHandle IGES_EdgeTag::takeVertexIn(IGES_VertexTag*& entry, const VEXAPoint3D& point)
{
    if (entry) {
        if (entry != start_.get())
            entry->edges_.emplace_back(this);
        return entry;
    }
    auto vertex = vexa::make<IGES_VertexTag>(this, point);
    entry = vertex.get();
    return vertex;
}

/// A position, or a point object.
template <class Point>
IGES_VertexTagHandle IGES_EdgeTag::get_IGES_VertexTag(const Point& point)
{
    constexpr bool byPosition = std::is_same_v<Point, VEXAPoint3D>;
    IGES_BodyTag* body = coedge_ ? coedge_->body_ : nullptr;
    IGES_VertexTagHandle unmapped;
    // Nothing else touches the map before the entry is filled.
    IGES_VertexTagHandle& vertex = body ? body->VertexEntryInMap(point) : unmapped;
    if (byPosition && vertex && vertex->getNumberOfEdges() >= kMostEdgesByPosition)
        vertex = nullptr;
    return takeVertexIn(vertex, point);
}

template <class Point>
void IGES_EdgeTag::takeVertices(const Point& start, const Point& end)
{
    checkReach(coordinatesOf(start), coordinatesOf(end));
    start_ = get_IGES_VertexTag(start);
    iges::undoOnFailure([&] { end_ = get_IGES_VertexTag(end); }, [this] { leaveVertices(); });
}

void IGES_EdgeTag::takeVertices(const ListVertex& start, const ListVertex& end)
{
    IGES_BodyTag* body = coedge_ ? coedge_->body_ : nullptr;
    IGES_VertexTag** startEntry = body ? body->VertexEntryInMap(start.entry, *start.point) : nullptr;
    IGES_VertexTag** endEntry = body ? body->VertexEntryInMap(end.entry, *end.point) : nullptr;
    if (!startEntry && !endEntry)
        return takeVertices(start.point, end.point);
    // A vertex that is there already holds its point, and is visited anyway to list the edge.
    const auto pointAt = [](IGES_VertexTag* const* entry, const iges_genpoint3& point) {
        return entry && *entry && (*entry)->getPoint() ? *(*entry)->getPoint() : point.coordinates();
    };
    const VEXAPoint3D from = pointAt(startEntry, *start.point);
    const VEXAPoint3D to = pointAt(endEntry, *end.point);
    checkReach(from, to);
    // The entries of lists stay in place while the map grows.
    start_ = startEntry ? takeVertexIn(*startEntry, from) : get_IGES_VertexTag(start.point);
    iges::undoOnFailure(
        [&] { end_ = endEntry ? takeVertexIn(*endEntry, to) : get_IGES_VertexTag(end.point); },
        [this] { leaveVertices(); });
}

void IGES_EdgeTag::takeVerticesOfCurve()
{
    if (const IGES_CurveTag* curve = curveTag()) {
        const Gk_Domain domain = curve->getDomain();
        takeVertices(curve->eval(domain.low()), curve->eval(domain.high()));
    }
}

void IGES_EdgeTag::leaveVertices()
{
    const IGES_EdgeTagHandle self(this);
    IGES_BodyTag* body = coedge_ ? coedge_->body_ : nullptr;
    for (const auto& vertex : {std::exchange(start_, {}), std::exchange(end_, {})}) {
        if (vertex) {
            vertex->removeEdge(self);
            if (body)
                body->ParkVertex(vertex);
        }
    }
}

IGES_EdgeTag::IGES_EdgeTag(const IGES_CoedgeTagHandle& coedge, const iges_curveHandle& curve,
                           const iges_genpoint3& start, const iges_genpoint3& end)
    : coedge_(coedge), curve_(tagOf(curve))
{
    takeVertices(start.coordinates(), end.coordinates());
}

IGES_EdgeTag::IGES_EdgeTag(const IGES_CoedgeTagHandle& coedge, const iges_curveHandle& curve,
                           const ListVertex& start, const ListVertex& end)
    : coedge_(coedge), curve_(tagOf(curve))
{
    if (start.point && end.point)
        takeVertices(start, end);
}

IGES_EdgeTag::IGES_EdgeTag(const iges_genpoint3& start, const iges_genpoint3& end,
                           const IGES_CoedgeTagHandle& coedge, bool)
    : IGES_EdgeTag(coedge, vexa::make<iges_line_110>(start, end), start, end)
{}

IGES_EdgeTag::IGES_EdgeTag(iges_curve* curve, const IGES_CoedgeTagHandle& coedge, bool makeG1)
    : IGES_EdgeTag(tagOf(iges::withoutCopiousData(curve), makeG1), coedge)
{}

IGES_EdgeTag::IGES_EdgeTag(VEXASequenceBaseCurveHandle curve, const IGES_CoedgeTagHandle& coedge, bool)
    : coedge_(coedge), curve_(std::move(curve))
{
    takeVerticesOfCurve();
}

IGES_EdgeTag::IGES_EdgeTag(VEXASequenceBaseCurveHandle curve, const IGES_CoedgeTagHandle& coedge,
                           const std::pair<VEXAPoint3D, VEXAPoint3D>& ends)
    : coedge_(coedge), curve_(std::move(curve))
{
    if (curveTag())
        takeVertices(ends.first, ends.second);
}

iges_entityHandle IGES_EdgeTag::getIGESEntity() const
{
    const IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(curve_);
    return tag ? tag->getCurve() : nullptr;
}

std::optional<int> IGES_EdgeTag::plainEntityDE() const
{
    const IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(curve_);
    return tag ? tag->plainEntityDE() : std::nullopt;
}

void IGES_EdgeTag::setCoedge(const IGES_CoedgeTagHandle& coedge)
{
    coedge_ = coedge;
    lastJoint_.reset();
}

VEXADynamicArray<IGES_CoedgeTagHandle> IGES_EdgeTag::getCoedges() const
{
    iges::DistinctList<IGES_CoedgeTag> ring(2);
    for (const IGES_CoedgeTagHandle* coedge = &coedge_; ring.add(*coedge);)
        coedge = &(*coedge)->getPartner();
    return ring.take();
}

int IGES_EdgeTag::getNumberOfCoedges() const
{
    return static_cast<int>(getCoedges().size());
}

IGES_CoedgeTagHandle IGES_EdgeTag::getCoedgeAt(int index) const
{
    return vexa::itemAt(getCoedges(), index);
}

IGES_CurveTag* IGES_EdgeTag::curveTag() const
{
    IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(curve_);
    return tag && tag->getGkCurve() ? tag : nullptr;
}

VEXASequenceBaseCurveHandle IGES_EdgeTag::getCurve() const
{
    return curveTag() ? curve_ : nullptr;
}

Gk_Domain IGES_EdgeTag::getDomain() const
{
    const IGES_CurveTag* curve = curveTag();
    return curve ? curve->getDomain() : Gk_Domain();
}

bool IGES_EdgeTag::isForward() const
{
    const IGES_CurveTag* curve = curveTag();
    return !curve || !curve->IsNegated();
}

VEXACurve3DHandle IGES_EdgeTag::GetCurve() const
{
    const auto guard = iges::lockGeometryOf(this);
    if (!keptCurve_)
        keptCurve_ = wrappedCurve();
    return keptCurve_;
}

VEXACurve3DHandle IGES_EdgeTag::wrappedCurve() const
{
    // A reversed tag evaluates negated already, so the wrapper adds no map.
    return curveTag() ? VEXACurve3D::Create(vexa::make<IGES_BaseCurve>(curve_)) : nullptr;
}

void IGES_EdgeTag::setCurve(const VEXASequenceBaseCurveHandle& curve)
{
    const IGES_EdgeTagHandle self(this);
    replaceCurve(curve);
    leaveVertices();
    if (curveTag())
        takeVerticesOfCurve();
    else if (const auto ends = coedge_ ? coedge_->endsOfTrimmingCurve() : std::nullopt)
        takeVertices(ends->first, ends->second);
}

void IGES_EdgeTag::replaceCurve(VEXASequenceBaseCurveHandle curve)
{
    curve_ = std::move(curve);
    keptCurve_.reset();
}

void IGES_EdgeTag::setIgesCurve(iges_curveHandle& curve)
{
    if (!curve)
        return;
    curve = iges::withoutCopiousData(curve);
    replaceCurve(tagOf(curve));
}

void IGES_EdgeTag::apply(const VEXAMorph3D& morph)
{
    if (IGES_CurveTag* curve = curveTag())
        curve->apply(morph);
}

void IGES_EdgeTag::releaseGeometry()
{
    const auto guard = iges::lockGeometryOf(this);
    replaceCurve({});
}

void IGES_EdgeTag::detach()
{
    const IGES_EdgeTagHandle self(this);
    // The coedge leads to the vertex map, which may have to keep the vertices.
    leaveVertices();
    setCoedge({});
}

void IGES_EdgeTag::unHook()
{
    const IGES_EdgeTagHandle self(this);
    setCoedge({});
    replaceCurve({});
    for (IGES_VertexTag* vertex : {start_.get(), end_.get()})
        if (vertex)
            vertex->unHook();
}
