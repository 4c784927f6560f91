/// \file
/// The correction of a loop whose trimming curves and edges were paired wrongly.

#include "Building.h"
#include "Trace.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "toolkit/geometry/PointTree.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_VertexTag.h"

bool IGES_LoopTag::reject2D_or_3D_curves = true;

namespace {

using iges::Fit;
using iges::Trace;

/// A trimming curve that does not follow its edge. It has no coedge once it is settled.
struct LooseCurve {
    IGES_CoedgeTagHandle coedge;
    Trace trace;
};

/// What the first pass could not pair, in loop order. An edge is null once it is settled.
struct Mismatches {
    std::vector<LooseCurve> curves;
    std::vector<IGES_EdgeTagHandle> edges;
};

bool hasModelCurve(const IGES_CoedgeTag& coedge)
{
    return coedge.getEdge() && coedge.getEdge()->curveTag();
}

void logCoedgeEdgeDEs(const char* text, const IGES_EntityTag* coedge, const IGES_EntityTag* edge)
{
    std::string line = text;
    for (const IGES_EntityTag* tag : {coedge, edge}) {
        const iges_entityHandle entity = tag ? tag->getIGESEntity() : nullptr;
        line += ' ' + std::to_string(entity ? entity->DE_line() : -1);
    }
    iges::reportDiagnostic(line);
}

void logNewCoedgeEdgeMatch(const IGES_CoedgeTagHandle& coedge, const IGES_EdgeTagHandle& edge)
{
    logCoedgeEdgeDEs("New Coedge/Edge match done. DE:", coedge.get(), edge.get());
}

void logBadCoedgeEdgeMatch(const IGES_CoedgeTagHandle& coedge, const IGES_EdgeTagHandle& edge)
{
    logCoedgeEdgeDEs("Bad Coedge/Edge match. DE:", coedge.get(), edge.get());
}

VEXAPoint3D pointOf(const IGES_VertexTagHandle& vertex)
{
    return vertex ? vertex->getPoint().value_or(VEXAPoint3D()) : VEXAPoint3D();
}

/// The two ends of a trace or an edge.
struct Ends {
    VEXAPoint3D start;
    VEXAPoint3D end;
};

Ends endsOf(const IGES_EdgeTagHandle& edge)
{
    return {pointOf(edge->getStartVertex()), pointOf(edge->getEndVertex())};
}

Ends endsOf(const LooseCurve& curve)
{
    // What has no known place is put where nothing finds it.
    const VEXAPoint3D nowhere(NAN, 0, 0);
    return curve.trace.kind == Trace::Unknown ? Ends{nowhere, VEXAPoint3D()}
                                              : Ends{curve.trace.start, curve.trace.end};
}

/// Spares a long loop from trying every curve on every edge: two fit only when they share an end, or
/// when both are closed. Where a crowd of curves does either, only a few are tried, so that the work stays
/// linear; a curve that is missed so costs its coedge no more than the curve that is not preferred.
class Candidates {
public:
    template <class Item>
    Candidates(const std::vector<Item>& items, double tolerance)
        : tolerance_(tolerance), points_(gatherEnds(items)), index_(points_)
    {}

    /// The indices of the items that may fit, in rising order.
    std::vector<std::size_t> of(const Ends& ends) const
    {
        std::vector<std::size_t> found = isClosed(ends) ? closed_ : std::vector<std::size_t>();
        const std::size_t most = found.size() + kMostOfAKind;
        // The tolerance holds for each coordinate.
        const double squaredReach = 3 * tolerance_ * tolerance_;
        index_.search(
            ends.start,
            [&](const VEXABox3D& box) {
                return found.size() < most && box.squaredDistanceTo(ends.start) <= squaredReach;
            },
            [&](std::size_t end) {
                if (points_[end].IsWithinTolerance(ends.start, tolerance_))
                    found.push_back(end / 2);
            });
        std::ranges::sort(found);
        return found;
    }

private:
    static constexpr std::size_t kMostOfAKind = 16;

    bool isClosed(const Ends& ends) const { return ends.start.IsWithinTolerance(ends.end, tolerance_); }

    template <class Item>
    std::vector<VEXAPoint3D> gatherEnds(const std::vector<Item>& items)
    {
        std::vector<VEXAPoint3D> points;
        for (const Item& item : items) {
            const Ends ends = endsOf(item);
            if (isClosed(ends) && closed_.size() < kMostOfAKind)
                closed_.push_back(points.size() / 2);
            points.insert(points.end(), {ends.start, ends.end});
        }
        return points;
    }

    double tolerance_;
    std::vector<std::size_t> closed_;
    std::vector<VEXAPoint3D> points_; ///< Item i has the points 2i and 2i + 1.
    vexa::PointTree index_;
};

void exchangeEdges(const IGES_CoedgeTagHandle& coedge, const IGES_EdgeTagHandle& edge)
{
    const IGES_CoedgeTagHandle other = edge->getCoedge();
    const IGES_EdgeTagHandle old = coedge->getEdge();
    if (other && old) {
        other->setEdge(old);
        old->setCoedge(other);
    }
    coedge->setEdge(edge);
    edge->setCoedge(coedge);
}

void exchangeTrimmingCurves(IGES_CoedgeTag& a, IGES_CoedgeTag& b)
{
    VEXASequenceBaseCurveHandle curve = a.getPCurve();
    const bool sense = a.isForward();
    a.setPCurve(b.getPCurve());
    a.setSense(b.isForward());
    b.setPCurve(std::move(curve));
    b.setSense(sense);
}

/// The trimming curves keep their places, and each takes the first loose edge that it follows.
bool matchCoedgesToEdges(Mismatches& loose, const iges::Tracer& tracer)
{
    const Candidates candidates(loose.edges, tracer.tolerance());
    bool complete = true;
    for (LooseCurve& curve : loose.curves) {
        for (const std::size_t index : candidates.of(endsOf(curve))) {
            IGES_EdgeTagHandle& edge = loose.edges[index];
            const Fit fit = edge ? tracer.fit(curve.trace, edge.get()) : Fit::None;
            if (fit == Fit::None)
                continue;
            if (contradicts(fit, curve.coedge->isForward()))
                curve.coedge->setSense(!curve.coedge->isForward());
            if (edge != curve.coedge->getEdge()) {
                logNewCoedgeEdgeMatch(curve.coedge, edge);
                exchangeEdges(curve.coedge, edge);
            }
            edge.reset();
            curve.coedge.reset();
            break;
        }
        if (curve.coedge) {
            logBadCoedgeEdgeMatch(curve.coedge, curve.coedge->getEdge());
            complete = false;
        }
    }
    return complete;
}

/// The edges keep their places, and each takes the first loose trimming curve that follows it.
bool matchEdgesToCoedges(Mismatches& loose, const iges::Tracer& tracer)
{
    const Candidates candidates(loose.curves, tracer.tolerance());
    VEXAHashMap<IGES_CoedgeTagHandle, LooseCurve*> curveOf;
    for (LooseCurve& curve : loose.curves)
        curveOf[curve.coedge] = &curve;

    bool complete = true;
    for (IGES_EdgeTagHandle& edge : loose.edges) {
        const IGES_CoedgeTagHandle owner = edge->getCoedge();
        for (const std::size_t index : candidates.of(endsOf(edge))) {
            LooseCurve& curve = loose.curves[index];
            const Fit fit = curve.coedge && owner ? tracer.fit(curve.trace, edge.get()) : Fit::None;
            if (fit == Fit::None)
                continue;
            const IGES_CoedgeTagHandle holder = std::exchange(curve.coedge, {});
            if (contradicts(fit, holder->isForward()))
                holder->getPCurve()->reverse();
            if (holder != owner) {
                logNewCoedgeEdgeMatch(holder, edge);
                exchangeTrimmingCurves(*holder, *owner);
                LooseCurve* displaced = std::exchange(curveOf[owner], nullptr);
                curveOf[holder] = displaced;
                if (displaced)
                    displaced->coedge = holder;
            }
            edge.reset();
            break;
        }
        if (edge) {
            logBadCoedgeEdgeMatch(owner, edge);
            complete = false;
        }
    }
    return complete;
}

/// Mends the coedges whose curves differ only in direction, and lists the others.
Mismatches findMismatches(const IGES_LoopTag& loop, const iges::Tracer& tracer)
{
    Mismatches loose;
    for (const auto& coedge : loop.getCoedges()) {
        const Trace trace = tracer.trace(coedge->pcurveTag());
        const Fit fit = tracer.fit(trace, coedge->getEdge().get());
        if (fit == Fit::None) {
            if (hasModelCurve(*coedge))
                loose.edges.push_back(coedge->getEdge());
            if (coedge->getPCurve())
                loose.curves.push_back({coedge, trace});
        } else if (trace.kind == Trace::Collapsed) {
            coedge->getEdge()->setCurve({});
        } else if (contradicts(fit, coedge->isForward())) {
            if (loop.getTrimCrvPref() == VEXACurvePreference::ModelSpace)
                coedge->getPCurve()->reverse();
            else
                coedge->setSense(!coedge->isForward());
        }
    }
    return loose;
}

void dropOtherCurve(IGES_CoedgeTag& coedge, bool modelPreferred)
{
    if (modelPreferred && hasModelCurve(coedge))
        coedge.setPCurve({});
    else if (!modelPreferred && coedge.getEdge())
        coedge.getEdge()->setCurve({});
}

} // namespace

bool IGES_LoopTag::correctCoedgeEdgeMatch()
{
    // Without trimming curves nothing can be paired wrongly, and no trace is needed.
    if (std::ranges::none_of(coedges_, [](const auto& coedge) { return coedge->getPCurve().IsValid(); }))
        return true;
    double tolerance = IGES_Def::tolerance;
    if (IGES_Def::sending_system_id == IGES_Def::Kelda)
        HasEdgeLessThanTolerance(tolerance);
    const iges::Tracer tracer(surfaceTag(), tolerance);
    Mismatches loose = findMismatches(*this, tracer);
    if (loose.curves.empty() || (loose.curves.size() == coedges_.size() && loose.edges.empty()))
        return true;

    const bool modelPreferred = preference_ == VEXACurvePreference::ModelSpace;
    const bool complete = modelPreferred
                              ? matchEdgesToCoedges(loose, tracer)
                              : matchCoedgesToEdges(loose, iges::Tracer(surfaceTag(), IGES_Def::tolerance));
    if (!complete && reject2D_or_3D_curves)
        for (const LooseCurve& curve : loose.curves)
            if (curve.coedge)
                dropOtherCurve(*curve.coedge, modelPreferred);
    keepCoedgesWithPreferredCurve();
    return complete && !coedges_.empty();
}

void IGES_LoopTag::keepCoedgesWithPreferredCurve()
{
    const auto dropped = std::stable_partition(coedges_.begin(), coedges_.end(), [this](const auto& coedge) {
        return preference_ == VEXACurvePreference::ModelSpace ? hasModelCurve(*coedge)
                                                              : coedge->getPCurve().IsValid();
    });
    if (dropped == coedges_.end())
        return;
    std::for_each(dropped, coedges_.end(), [](const auto& coedge) { coedge->detach(); });
    coedges_.erase(dropped, coedges_.end());
    linkRing();
    // A face that is still being built lists its edges once, after all its loops.
    if (face_ && face_->getNumberOfEdges() > 0)
        face_->setEdgeTagVactor();
}

bool IGES_LoopTag::HasEdgeLessThanTolerance(double& tolerance) const
{
    if (coedges_.size() < 2)
        return false;
    double shortest = tolerance;
    for (const auto& coedge : coedges_) {
        const IGES_EdgeTagHandle& edge = coedge->getEdge();
        if (!edge || !edge->getStartVertex() || !edge->getEndVertex())
            continue;
        const Ends ends = endsOf(edge);
        if (const double length = ends.start.DistanceTo(ends.end); length > Gk_Def::FuzzReal)
            shortest = std::min(shortest, length);
    }
    if (shortest == tolerance)
        return false;
    tolerance = shortest / 2;
    return true;
}

void IGES_LoopTag::correctLoop(double tolerance)
{
    double gap = -1.0;
    if (coedges_.size() == 1 && hasModelCurve(*coedges_.front()))
        coedges_.front()->getEdge()->curveTag()->ensureClosed(tolerance, gap);
}
