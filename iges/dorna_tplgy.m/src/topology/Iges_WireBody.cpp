/*
 * Turns loose curves and points into wire edges and dot vertices. createWires hands each element
 * to createWire, which makes a dot of a point and sends a curve through addEdgesOf and
 * addEdgesOfMembers, down to single curves that addEdge wraps in a coedge to get an edge. An
 * element that fails is reported and the rest go on. The list of wire vertices is gathered from
 * the edges on demand, and addEdge empties it.
 */
#include "topology/Iges_WireBody.h"

#include "Building.h"
#include "TagMover.h"
#include "document/IGES_OptionDoc.h"
#include "entities/CurveConversions.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_crvparsurf_142.h"
#include "entities/iges_parsplcrv_112.h"
#include "entities/iges_point_116.h"
#include "file/Diagnostics.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_VertexTag.h"

// Other bodies, on other threads, may share an entity with this one: only copies are ever changed.
namespace {

using iges::entityAs;

/// The member with the composite's line font and weight where it has none of its own.
iges_curveHandle styledBy(const iges_curve& composite, const iges_curveHandle& member)
{
    // Values below 1 count as unset. A member with font 0 and weight 2, in a composite with font 3
    // and weight 5, gets font 3 and keeps weight 2. Where nothing changes, the member itself is
    // returned and no copy is made.
    const int font = member->line_font() < 1 ? composite.line_font() : member->line_font();
    const int weight = member->line_weight() < 1 ? composite.line_weight() : member->line_weight();
    if (font == member->line_font() && weight == member->line_weight())
        return member;
    iges_curveHandle styled = vexa::handle_cast<iges_curve>(member->clone());
    styled->set_line_font(font);
    styled->set_line_weight(weight);
    return styled;
}

/// A spline of four points that are two doubled ones has no tangent at either end: part the pairs.
iges_curveHandle withEndTangents(const iges_curveHandle& curve)
{
    const auto* spline = entityAs<iges_bsplinecrv_126>(curve);
    if (!spline || !spline->is_Valid() || spline->controlPoints().size() != 4)
        return curve;
    const auto points = spline->controlPoints();
    // Both pairs must coincide: one that lies further apart than the tolerance leaves the curve as
    // it is.
    if (std::max(points[0].DistanceTo(points[1]), points[2].DistanceTo(points[3])) > Gk_Def::FuzzReal)
        return curve;
    const auto parted = vexa::make<iges_bsplinecrv_126>(*spline);
    const VEXAPoint3D nudge(Gk_Def::FuzzPos, Gk_Def::FuzzPos, Gk_Def::FuzzPos);
    // From P, P, Q, Q this makes P, P+n, Q, Q+n, where n is the nudge, so the first point stays
    // exactly in place.
    for (const int index : {1, 3})
        parted->setControlPointAt(index, iges_genpoint3(points[index] + nudge));
    return parted;
}

} // namespace

bool Iges_WireBody::createWires()
{
    // A parametric spline lists itself once more on the way; that entry is not built.
    for (std::size_t i = 0, count = elements_.size(); i < count; ++i) {
        Gk_ErrMgr::checkAbort();
        // A copy of the handle, not a reference: addEdgesOf may append to elements_ while this
        // element is being built, and the list may then move in memory.
        const iges_entityHandle element = elements_[i];
        if (!vexa::attempt([&] { createWire(element); }))
            iges::reportFailedEntity(element);
    }
    bool heal = false;
    IGES_OptionDoc::getFixCurveDegeneracy(heal);
    if (!heal)
        return false;
    // A curve that cannot be healed stays as it is.
    for (const auto& edge : edges_)
        if (IGES_CurveTag* curve = edge->curveTag())
            static_cast<void>(vexa::attempt([&] { curve->fixCurvedegeneracy(); }));
    // True says that healing was asked for and there are edges, not that any curve was changed.
    return !edges_.empty();
}

void Iges_WireBody::createWire(const iges_entityHandle& entity)
{
    if (!entity)
        return;
    if (owner_)
        owner_->ClearVertexMap();
    if (const auto* point = entityAs<iges_point_116>(entity)) {
        const auto dot = vexa::make<IGES_VertexTag>(nullptr, point->getPoint());
        // No morph has two meanings here. Without a matrix the point simply stays where it is;
        // with one, the matrix could not be used and the point is given up.
        if (VEXAMorph3D morph; entityMorph(entity, morph))
            dot->apply(morph);
        else if (entity->get_xform())
            return iges::reportLostGeometry(entity->DE_line(), "A point's matrix flattens space.");
        // Tested after the move, because a matrix can carry a finite point out of range.
        if (dot->getPoint()->IsFinite())
            dots_.push_back(dot);
        else
            iges::reportLostGeometry(entity->DE_line(), "A point is too far away.");
        return;
    }
    // A curve on a surface is stood for by its 3D curve. If that is missing, or the entity is no
    // curve at all, the loss is reported.
    const auto* onSurface = entityAs<iges_crvparsurf_142>(entity);
    if (const iges_curveHandle curve =
            onSurface ? onSurface->get_3D_curve() : vexa::handle_cast<iges_curve>(entity))
        addEdgesOf(curve);
    else
        iges::reportLostGeometry(entity->DE_line());
}

void Iges_WireBody::addEdgesOf(const iges_curveHandle& curve)
{
    constexpr int kLinearOrder = 2;
    const auto* spline = entityAs<iges_parsplcrv_112>(curve);
    // A spline of order 2 is made of straight pieces, so it becomes a composite of lines with an
    // edge for each. Other parametric splines stay whole as one edge.
    if (spline && spline->data().order == kLinearOrder) {
        if (const iges_curveHandle lines = iges_parspline_to_line_composite(curve))
            addEdgesOfMembers(lines);
    } else if (spline) {
        if (addEdge(curve))
            elements_.push_back(curve);
    } else {
        addEdgesOfMembers(withEndTangents(curve));
    }
}

/// Any other curve is its own only member.
void Iges_WireBody::addEdgesOfMembers(const iges_curveHandle& curve)
{
    const auto* composite = entityAs<iges_compcur_102>(curve);
    if (!composite) {
        addEdge(curve);
        return;
    }
    // Composites may nest, and the style passes down level by level: with an outer font of 2, an
    // inner composite and its line that both have none end up with 2. Copious data that fails its
    // check is left out.
    for (const auto& member : composite->members())
        if (member->entity_id() != iges::EntityType::CopiousData || checkCopiousData(member))
            addEdgesOfMembers(styledBy(*composite, member));
}

bool Iges_WireBody::addEdge(const iges_curveHandle& curve)
{
    const auto coedge = vexa::make<IGES_CoedgeTag>(curve.get(), static_cast<iges_curve*>(nullptr), nullptr,
                                                   nullptr, owner_, true, true);
    // An edge without a curve is of no use to a wire, so the coedge is taken apart and the caller
    // learns of it by false.
    if (!coedge->getEdge() || !coedge->getEdge()->curveTag()) {
        coedge->detach();
        iges::reportLostGeometry(curve->DE_line());
        return false;
    }
    iges::undoOnFailure([&] { edges_.push_back(coedge->getEdge()); }, [&] { coedge->detach(); });
    // The vertex list was gathered from fewer edges; emptied, it is made anew by
    // FillWireVertexList.
    vertices_.clear();
    return true;
}

IGES_EdgeTagHandle Iges_WireBody::getWireEdgeAt(int index) const
{
    return vexa::itemAt(edges_, index);
}

IGES_VertexTagHandle Iges_WireBody::getDotVertexAt(int index) const
{
    return vexa::itemAt(dots_, index);
}

int Iges_WireBody::FillWireVertexList() const
{
    if (vertices_.empty()) {
        iges::DistinctList<IGES_VertexTag> vertices;
        for (const auto& edge : edges_) {
            vertices.add(edge->getStartVertex());
            vertices.add(edge->getEndVertex());
        }
        vertices_ = vertices.take();
    }
    return static_cast<int>(vertices_.size());
}

IGES_VertexTag* Iges_WireBody::GetWireVertexAt(int index) const
{
    // Makes the index usable without an earlier call to FillWireVertexList. The plain pointer
    // holds nothing; vertices_ and the edges keep the vertex.
    FillWireVertexList();
    return vexa::itemAt(vertices_, index).get();
}

void Iges_WireBody::move(iges::TagMover& mover)
{
    // Elements are moved directly only while nothing has been built from them; afterwards the dots
    // and edges take the move.
    if (dots_.empty() && edges_.empty())
        for (const auto& element : elements_)
            mover.moveEntity(element);
    for (const auto& dot : dots_)
        mover.moveVertex(dot.get());
    for (const auto& edge : edges_)
        mover.moveEdge(*edge);
}

void Iges_WireBody::unHook()
{
    for (const auto& edge : edges_) {
        // The coedge knows the body, and somebody may still hold it.
        if (edge->getCoedge())
            edge->getCoedge()->unHook();
        else
            edge->unHook();
    }
    for (const auto& dot : dots_)
        dot->unHook();
    dropLinks();
}
