#include "topology/IGES_LoopTag.h"

#include "Building.h"
#include "entities/iges_boundary_141.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_crvparsurf_142.h"
#include "entities/iges_edgelist_504.h"
#include "entities/iges_loop_508.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "geometry/IGES_SurfaceTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LumpTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/IGES_VertexTag.h"

#include <span>
#include <string>
#include <vector>

namespace {

using Entities = VEXADynamicArray<iges_curveHandle>;
using iges::EntityType;

constexpr int kForward = 1;
constexpr int kBackward = 0;

/// Lists a new tag that has geometry; reports the entity of one that has none.
template <class Tag>
Tag* addTag(const iges_curveHandle& entity, IGES_LoopTag::Curves& curves)
{
    VEXASequenceBaseCurveHandle curve = Tag::create(entity);
    Tag* tag = Tag::getTagPointer(curve);
    if (!tag->getGkCurve()) {
        iges::reportLostGeometry(entity->DE_line());
        return nullptr;
    }
    curves.push_back(std::move(curve));
    return tag;
}

/// Whether the coedges all have an edge, and each starts where the one before ends.
bool chainsVertices(std::span<const IGES_CoedgeTagHandle> ring)
{
    if (ring.empty())
        return true;
    if (!ring.back()->getEdge())
        return false;
    const IGES_VertexTag* end = iges::vertexOf(*ring.back(), false);
    for (const IGES_CoedgeTagHandle& coedge : ring) {
        if (!coedge->getEdge() || iges::vertexOf(*coedge, true) != end)
            return false;
        end = iges::vertexOf(*coedge, false);
    }
    return true;
}

/// Whether the edge's start vertex lies at its curve's end and its end vertex at the curve's start, within
/// the file's tolerance, and they do not also lie the other way round, as at the ends of a closed curve.
bool runsAgainstItsVertices(const IGES_EdgeTag& edge)
{
    const IGES_CurveTag* curve = edge.curveTag();
    const IGES_VertexTag* start = edge.getStartVertex().get();
    const IGES_VertexTag* end = edge.getEndVertex().get();
    if (!curve || !start || !end || !start->getPoint() || !end->getPoint())
        return false;
    const Gk_Domain domain = curve->getDomain();
    const VEXAPoint3D first = curve->eval(domain.low()), last = curve->eval(domain.high());
    const auto at = [](const VEXAPoint3D& point, const IGES_VertexTag& vertex) {
        return point.DistanceTo(*vertex.getPoint()) <= IGES_Def::tolerance;
    };
    return at(last, *start) && at(first, *end) && !(at(first, *start) && at(last, *end));
}

void exchangeVertices(IGES_EdgeTag& edge)
{
    const IGES_VertexTagHandle start = edge.getStartVertex();
    edge.setStartVertex(edge.getEndVertex());
    edge.setEndVertex(start);
}

/// Some writers list an edge's vertices from its curve's end to its start, while their loops follow the
/// curve; others reverse the curve, and their loops follow the vertices. Only in the first case does such
/// a loop fail to run from vertex to vertex as listed. The edges that this loop made, and that are listed
/// against their curves, then take their vertices in the curves' order, and keep it if the loop then runs
/// from vertex to vertex. An edge that an earlier loop made keeps the vertices that that loop ran with.
/// `entryOf(i)` is the entry that coedge i was made from. True when the loop runs from vertex to vertex.
template <class EntryOf>
bool chainsWithEdgesInCurveOrder(std::span<const IGES_CoedgeTagHandle> ring, EntryOf entryOf)
{
    std::vector<std::size_t> exchanged;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        IGES_EdgeTag* edge = ring[i]->getEdge().get();
        if (edge && edge->getCoedge() == ring[i] && runsAgainstItsVertices(*edge)) {
            exchangeVertices(*edge);
            exchanged.push_back(i);
        }
    }
    if (exchanged.empty())
        return false;
    if (!chainsVertices(ring)) {
        for (const std::size_t i : exchanged)
            exchangeVertices(*ring[i]->getEdge());
        return false;
    }
    for (const std::size_t i : exchanged) {
        const iges_508_edge& entry = entryOf(i);
        iges::reportDiagnostic("Edge " + std::to_string(entry.index) +
                               " of an edge list is listed from its curve's end to its start, and takes its "
                               "vertices in the curve's order. DE: " +
                               std::to_string(entry.list->DE_line()));
    }
    return true;
}

VEXASequenceBaseCurveHandle takeAt(IGES_LoopTag::Curves& curves, std::size_t index)
{
    return index < curves.size() ? std::move(curves[index]) : nullptr;
}

bool isComposite(const iges_curveHandle& curve)
{
    return curve && curve->entity_id() == EntityType::CompositeCurve;
}

/// The curves that flattenLoopCurves gives for one boundary curve. Most boundaries are a simple curve or
/// a composite of simple curves, and those are read where the entity keeps them; only the others need a
/// list of their own. The curve must outlive this.
class FlatCurves {
public:
    explicit FlatCurves(const iges_curveHandle& curve)
    {
        const auto* composite = iges::entityAs<iges_compcur_102>(curve);
        // The composite knows when its members are all lines and arcs, which spares visiting each of
        // them here, long before their tags need them.
        if (composite &&
            (composite->onlyLinesAndArcs() || std::ranges::none_of(composite->members(), isComposite))) {
            view_ = composite->members();
        } else if (!composite && curve && curve->entity_id() != EntityType::CopiousData) {
            view_ = {&curve, 1};
        } else {
            own_ = flattenLoopCurves(curve);
            view_ = own_;
        }
    }
    FlatCurves(const FlatCurves&) = delete;
    FlatCurves& operator=(const FlatCurves&) = delete;

    operator std::span<const iges_curveHandle>() const { return view_; }

private:
    Entities own_;
    std::span<const iges_curveHandle> view_;
};

} // namespace

VEXADynamicArray<iges_curveHandle> flattenLoopCurves(const iges_curveHandle& curve)
{
    Entities curves;
    flattenCompositeCurve(curve, curves);
    return curves;
}

IGES_LoopTag::IGES_LoopTag(const iges_entityHandle& entity, const IGES_FaceTagHandle& face, bool outer)
    : outer_(outer), valid_(true), face_(face), entity_(entity)
{
    if (entity)
        iges::undoOnFailure([this] { buildCoedges(); }, [this] { detach(); });
}

void IGES_LoopTag::buildCoedges()
{
    switch (entity_->entity_id()) {
    case EntityType::CompositeCurve:
    case EntityType::CircularArc:
    case EntityType::ConicArc:
    case EntityType::CopiousData:
    case EntityType::ParametricSplineCurve:
    case EntityType::BSplineCurve:
    case EntityType::OffsetCurve: return setCompCurCoedgeTagvector();
    case EntityType::Boundary: return setBddCoedgeTagVector();
    case EntityType::CurveOnSurface: return setTrimCoedgeTagVector();
    case EntityType::Loop: valid_ = setMSBOCoedgeTagVector(); return;
    }
}

/// A single closed curve is a composite of one.
void IGES_LoopTag::setCompCurCoedgeTagvector()
{
    const iges_curveHandle curve = vexa::handle_cast<iges_curve>(entity_);
    makeTrimLoop(FlatCurves(curve), {}, {});
}

void IGES_LoopTag::setTrimCoedgeTagVector()
{
    if (const auto* boundary = iges::entityAs<iges_crvparsurf_142>(entity_))
        makeTrimLoop(FlatCurves(boundary->get_3D_curve()), FlatCurves(boundary->get_2D_curve()), {});
}

void IGES_LoopTag::setBddCoedgeTagVector()
{
    const auto* boundary = iges::entityAs<iges_boundary_141>(entity_);
    if (!boundary)
        return;
    Entities modelCurves, parameterCurves;
    VEXADynamicArray<int> senses;
    for (int i = 0; i < boundary->get_no_of_curves(); ++i) {
        const bool forward = boundary->get_3D_curve_orientation(i);
        flattenCompositeCurve(boundary->get_3D_curve(i), modelCurves);
        if (!forward)
            std::reverse(modelCurves.begin() + std::ssize(senses), modelCurves.end());
        senses.resize(modelCurves.size(), forward ? kForward : kBackward);
        for (int k = 0; k < boundary->get_no_2D_curves(i); ++k)
            flattenCompositeCurve(boundary->get_2D_curve(i, k), parameterCurves);
    }
    makeTrimLoop(modelCurves, parameterCurves, senses);
}

bool IGES_LoopTag::setMSBOCoedgeTagVector()
{
    const auto* loop = iges::entityAs<iges_loop_508>(entity_);
    if (!loop || loop->edges().empty())
        return false;
    const bool turned =
        face_ && !face_->isForward() && face_->getShell() && face_->getShell()->turnsLoopsOfReversedFaces();
    IGES_BodyTag* body = iges::bodyOf(face_.get());
    const IGES_LoopTagHandle self(this);
    const std::size_t count = loop->edges().size();
    coedges_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const iges_508_edge& use = loop->edges()[turned ? count - 1 - i : i];
        const int orientation = (use.orientation != 0) != turned ? kForward : kBackward;
        auto coedge = vexa::make<IGES_CoedgeTag>(iges_curveHandle(), self, use.list, use.index, orientation,
                                                 nullptr, body);
        if (coedge->isCoedgeValid())
            coedges_.push_back(std::move(coedge));
    }
    if (coedges_.size() < count)
        iges::reportLostGeometry(loop->DE_line(), "Loop names an edge that does not exist.");
    linkRing();
    const auto entryOf = [&](std::size_t i) -> const iges_508_edge& {
        return loop->edges()[turned ? count - 1 - i : i];
    };
    // Checked now, while the coedges are in the cache: nothing that builds a solid changes them later.
    const bool chains = chainsVertices(coedges_) ||
                        (coedges_.size() == count && chainsWithEdgesInCurveOrder(coedges_, entryOf));
    const IGES_ShellTag* shell = face_ ? face_->getShell().get() : nullptr;
    if (IGES_LumpTag* lump = shell ? shell->getLump().get() : nullptr; lump && !chains)
        lump->useTally().irregular = true;
    preference_ = VEXACurvePreference::ModelSpace;
    built_ = true;
    return true;
}

void IGES_LoopTag::makeTrimLoop(EntityList modelCurves, EntityList parameterCurves,
                                const VEXADynamicArray<int>& senses)
{
    Gk_ErrMgr::checkAbort();
    Curves model, parameter;
    model.reserve(modelCurves.size());
    parameter.reserve(parameterCurves.size());
    for (std::size_t i = 0; i < modelCurves.size(); ++i) {
        IGES_CurveTag* tag = addTag<IGES_CurveTag>(modelCurves[i], model);
        if (tag && i < senses.size() && senses[i] != kForward)
            tag->reverse();
    }
    for (const auto& curve : parameterCurves)
        addTag<IGES_PCurveTag>(curve, parameter);

    // The chain's test finds the ends of its curves, which are the ends of their edges too.
    CurveEnds ends;
    const bool modelGood = checkModelChain(model, ends);
    const bool parameterGood = checkParameterChain(parameter);

    IGES_BodyTag* body = iges::bodyOf(face_.get());
    const IGES_LoopTagHandle self(this);
    const std::size_t count = std::max(model.size(), parameter.size());
    coedges_.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        coedges_.push_back(
            vexa::make<IGES_CoedgeTag>(takeAt(model, i), takeAt(parameter, i), self, nullptr, body, true,
                                       false, i < ends.size() ? std::optional(ends[i]) : std::nullopt));
    linkRing();
    // Curves that all failed are the file's fault, and no impossible state: the face reports the loop.
    built_ = !coedges_.empty();

    findTrCrvPreference(parameterGood, modelGood);
    if (parameterGood)
        distrustLinesOnTwistedPatch(modelCurves);
}

void IGES_LoopTag::linkRing()
{
    // Linking back happens only into an empty link, so an old ring is opened first.
    for (const auto& coedge : coedges_)
        coedge->setPrev({});
    for (std::size_t i = 0; i < coedges_.size(); ++i)
        coedges_[i]->setNext(coedges_[iges::nextInRing(i, coedges_.size())]);
}

IGES_SurfaceTag* IGES_LoopTag::surfaceTag() const
{
    return face_ ? face_->getSurface().get() : nullptr;
}

IGES_CoedgeTagHandle IGES_LoopTag::getCoedgeAt(int index) const
{
    return vexa::itemAt(coedges_, index);
}

void IGES_LoopTag::reverse()
{
    for (const auto& coedge : coedges_)
        coedge->reverse();
    std::ranges::reverse(coedges_);
    linkRing();
}

void IGES_LoopTag::reparamPCurves()
{
    for (const auto& coedge : coedges_)
        coedge->reparamPCurve();
}

void IGES_LoopTag::detach()
{
    const IGES_LoopTagHandle self(this);
    for (const auto& coedge : coedges_)
        coedge->detach();
    coedges_.clear();
    face_.reset();
}

void IGES_LoopTag::unHook()
{
    const IGES_LoopTagHandle self(this);
    face_.reset();
    entity_.reset();
    for (const auto& coedge : coedges_)
        coedge->unHook();
}
