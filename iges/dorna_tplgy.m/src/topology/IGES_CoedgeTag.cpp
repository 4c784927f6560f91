/*
 * Builds coedges, each the use of an edge by a loop, and keeps the links between them.
 * Constructors leave the work to construct, which runs a build step, falls back to an edge between
 * the trimming curve's ends, and then hooks the coedge to the previous one. Coedges from an edge
 * list find their edge through the shell's map, so a further use of an entry joins the partner
 * ring instead of making a new edge. Edge and coedge refer to each other until detach, which mends
 * the ring, or unHook, which does not, parts them.
 */
#include "topology/IGES_CoedgeTag.h"

#include "Building.h"
#include "PrivateInterfaces/IGES_BasePCurve.h"
#include "SurfaceParameters.h"
#include "Trace.h"
#include "entities/iges_edgelist_504.h"
#include "entities/iges_line_110.h"
#include "file/Diagnostics.h"
#include "file/dorna_Exception.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_LumpTag.h"
#include "topology/IGES_ShellTag.h"

namespace {

VEXASequenceBaseCurveHandle trimmingTagOf(const iges_curveHandle& curve)
{
    return curve ? IGES_PCurveTag::create(iges::withoutCopiousData(curve)) : nullptr;
}

const IGES_FaceTag* faceOf(const IGES_LoopTagHandle& loop)
{
    return loop ? loop->getFace().get() : nullptr;
}

// Null as soon as the loop, its face or the shell is missing; callers then go without a shared
// edge map.
IGES_ShellTag* shellOf(const IGES_LoopTagHandle& loop)
{
    const IGES_FaceTag* face = faceOf(loop);
    return face ? face->getShell().get() : nullptr;
}

/// The vertex list's own handle where it holds the point, which spares a write to every point's count;
/// else what the edge gives, kept in `made`.
template <class Make>
const iges_genpoint3Handle& pointOf(const iges_genpoint3Handle* held, iges_genpoint3Handle& made, Make make)
{
    // The result is a reference, so `made` has to live in the caller for as long as the point is
    // used. `make` runs only when the list does not hold the point.
    if (held)
        return *held;
    made = make();
    return made;
}

} // namespace

template <class Build>
void IGES_CoedgeTag::construct(const IGES_CoedgeTagHandle& previous, Build build)
{
    // Set before the build step, which may take it back, as the edge list constructor does when it
    // finds no edge.
    valid_ = true;
    iges::undoOnFailure(
        [&] {
            // Only a dorna_Exception is absorbed here, and what was built before it stays: an edge
            // already made is kept when the trimming curve fails. Other exceptions reach the undo
            // step, which detaches the coedge.
            try {
                build();
            } catch (const dorna_Exception&) {
                // The coedge does without the curve that could not be converted.
            }
            makeEdgeIfNone();
        },
        [this] { detach(); });
    // Comes last, so that a coedge found invalid is not hooked into the chain of its loop.
    if (valid_)
        setPrev(previous);
}

IGES_CoedgeTag::IGES_CoedgeTag(iges_curve* modelCurve, iges_curve* trimmingCurve,
                               const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous,
                               IGES_BodyTag* body, bool sense, bool makeG1)
    : sense_(sense), loop_(loop), body_(body)
{
    construct(previous, [&] {
        if (modelCurve)
            edge_ = vexa::make<IGES_EdgeTag>(modelCurve, this, makeG1);
        pcurve_ = trimmingTagOf(trimmingCurve);
    });
}

IGES_CoedgeTag::IGES_CoedgeTag(VEXASequenceBaseCurveHandle modelCurve,
                               VEXASequenceBaseCurveHandle trimmingCurve, const IGES_LoopTagHandle& loop,
                               const IGES_CoedgeTagHandle& previous, IGES_BodyTag* body, bool sense, bool,
                               const std::optional<std::pair<VEXAPoint3D, VEXAPoint3D>>& modelEnds)
    : sense_(sense), loop_(loop), pcurve_(std::move(trimmingCurve)), body_(body)
{
    // The trimming curve is in place before this step runs, so if making the edge throws a
    // dorna_Exception, makeEdgeIfNone can still take the ends from it.
    construct(previous, [&] {
        // With given ends the edge puts its vertices there; without them it evaluates the curve at
        // both ends of its domain.
        if (modelCurve && modelEnds)
            edge_ = vexa::make<IGES_EdgeTag>(std::move(modelCurve), this, *modelEnds);
        else if (modelCurve)
            edge_ = vexa::make<IGES_EdgeTag>(std::move(modelCurve), this);
    });
}

IGES_CoedgeTag::IGES_CoedgeTag(VEXASequenceBaseCurveHandle modelCurve, const iges_curveHandle& trimmingCurve,
                               const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous,
                               IGES_BodyTag* body, bool sense, bool makeG1)
    : IGES_CoedgeTag(std::move(modelCurve), trimmingTagOf(trimmingCurve), loop, previous, body, sense, makeG1)
{}

IGES_CoedgeTag::IGES_CoedgeTag(const iges_curveHandle& trimmingCurve, const IGES_LoopTagHandle& loop,
                               const iges_edgelist_504Handle& list, int index, int orientation,
                               const IGES_CoedgeTagHandle& previous, IGES_BodyTag* body)
    : loop_(loop), body_(body)
{
    construct(previous, [&] {
        get_IGES_EdgeTag(list, index, orientation != 0);
        // No edge means a missing list, record or end point, and makes the coedge invalid.
        valid_ = edge_.IsValid();
        // Without an edge there is nothing to run against, so the coedge counts as forward.
        // Orientation 0 with an edge gives false, orientation 0 without one gives true.
        sense_ = orientation != 0 || !edge_;
        // Equal senses are reported, but the coedge is kept.
        if (partner_ && partner_->isForward() == sense_)
            iges::reportDiagnostic("Warning: Coedge and its partner have the same sense, EdgeList index " +
                                   std::to_string(index) + "....");
        // An invalid coedge must stay without a trimming curve, or makeEdgeIfNone would make an
        // edge for it after all.
        if (valid_)
            pcurve_ = trimmingTagOf(trimmingCurve);
    });
}

IGES_CoedgeTag::IGES_CoedgeTag(const iges_genpoint3& start, const iges_genpoint3& end,
                               const iges_genpoint2Handle& uvStart, const iges_genpoint2Handle& uvEnd,
                               const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous,
                               IGES_BodyTag* body, bool)
    : loop_(loop), body_(body)
{
    // Ends closer than FuzzPos skip construct altogether: the coedge gets no edge, no trimming
    // curve and no link to the previous one.
    if ((end - start).length() < Gk_Def::FuzzPos)
        return;
    construct(previous, [&] {
        edge_ = vexa::make<IGES_EdgeTag>(start, end, this);
        // The trimming curve is a straight line between the two parameter points, and needs both
        // of them.
        if (uvStart && uvEnd)
            pcurve_ =
                trimmingTagOf(vexa::make<iges_line_110>(iges_genpoint3(uvStart), iges_genpoint3(uvEnd)));
    });
}

void IGES_CoedgeTag::get_IGES_EdgeTag(const iges_edgelist_504Handle& list, int index, bool forward)
{
    if (!list)
        return;
    IGES_ShellTag* shell = shellOf(loop_);
    IGES_EdgeTag* unshared = nullptr;
    // This names the map's own slot, so the assignment below records the edge for later coedges.
    // Without a shell it names a local, and the edge is not shared.
    IGES_EdgeTag*& shared = shell ? shell->edgeMap()[{list, index}] : unshared;
    // An edge without a coedge was made for a face that has failed since, and is parked in the map.
    if (shared && shared->getCoedge()) {
        // Has to precede the tally, which reads the partner_ set here.
        joinPartners(*shared);
        edge_ = shared;
        // A second use closes a ring of two, in which the other coedge has this one as its partner.
        if (IGES_LumpTag* lump = shell->getLump().get()) {
            // Compares `forward` because sense_ is set by the constructor only after this call. On
            // a third use partner_ is no longer linked straight back to this coedge, so the lump
            // is marked irregular; the pair counted at the second use stays counted.
            if (partner_->partner_.get() == this && partner_->isForward() != forward)
                ++lump->useTally().pairs;
            else
                lump->useTally().irregular = true;
        }
        return;
    }

    const iges_504_edge* record = list->edgeNumbered(index);
    if (!record)
        return;
    iges_genpoint3Handle madeStart, madeEnd;
    const iges_genpoint3Handle& start =
        pointOf(record->heldStart(), madeStart, [&] { return record->get_start_vert(); });
    const iges_genpoint3Handle& end =
        pointOf(record->heldEnd(), madeEnd, [&] { return record->get_end_vert(); });
    if (!start || !end)
        return;
    const iges_curveHandle& curve = record->get3dCurve();
    edge_ = vexa::make<IGES_EdgeTag>(this, curve, IGES_EdgeTag::ListVertex{record->start(), start},
                                     IGES_EdgeTag::ListVertex{record->end(), end});
    // Filled only once the edge exists, so a throw above leaves the slot as it was. The map holds
    // a bare pointer without a reference, which is why leavePartners parks an edge that loses its
    // last coedge. An edge left without a coedge is replaced here.
    shared = edge_.get();
    if (IGES_LumpTag* lump = shell ? shell->getLump().get() : nullptr)
        ++lump->useTally().edges;
    // The edge is still used, with its vertices but no curve; only the loss is reported.
    if (curve && !edge_->curveTag())
        iges::reportLostGeometry(curve->DE_line());
}

/// Goes last in the ring, or earlier between two coedges that both run against the edge.
void IGES_CoedgeTag::joinPartners(IGES_EdgeTag& edge)
{
    const IGES_CoedgeTagHandle& first = edge.getCoedge();
    // Starts where the last insertion was made, since the walk has already passed the joints
    // before it. setCoedge clears lastJoint_, because the ring then starts elsewhere.
    IGES_CoedgeTag* before = edge.lastJoint_ ? edge.lastJoint_.get() : first.get();
    while (before->partner_ && before->partner_ != first &&
           (before->isForward() || before->partner_->isForward()))
        before = before->partner_.get();
    // With A alone, B gives A-B-A. If A is forward, C goes last: A-B-C-A, and lastJoint_ is B. If
    // B and C both run against the edge, D goes between them: A-B-D-C-A.
    partner_ = before->partner_ ? before->partner_ : first;
    before->partner_ = this;
    if (before != first.get())
        edge.lastJoint_ = before;
}

void IGES_CoedgeTag::leavePartners()
{
    if (!edge_)
        return;
    // The ring is copied while its links are whole, since they are rewritten below.
    VEXADynamicArray<IGES_CoedgeTagHandle> others = edge_->getCoedges();
    std::erase(others, IGES_CoedgeTagHandle(this));
    if (others.empty()) {
        edge_->detach();
        // The shell's map may name the edge, so it must outlive the map.
        if (IGES_ShellTag* shell = shellOf(loop_))
            shell->edgeMap().park(edge_);
        return;
    }
    // The edge may enter the ring through this coedge, or keep it as lastJoint_; setCoedge
    // replaces the one and clears the other.
    edge_->setCoedge(others.front());
    // When B leaves A-B-C, A and C become each other's partner. A single coedge left over gets
    // null, not itself. The leaver's own partner_ is cut later, by dropLinks.
    for (std::size_t i = 0; i < others.size(); ++i)
        others[i]->partner_ = others.size() > 1 ? others[iges::nextInRing(i, others.size())] : nullptr;
}

// The ends come in the direction of the trimming curve, whatever sense_ says. Nothing is returned
// without a usable curve, a face or its surface.
std::optional<std::pair<VEXAPoint3D, VEXAPoint3D>> IGES_CoedgeTag::endsOfTrimmingCurve() const
{
    const IGES_PCurveTag* curve = pcurveTag();
    const IGES_FaceTag* face = faceOf(loop_);
    if (!curve || !curve->getGkCurve() || !face || !face->getSurface())
        return std::nullopt;
    const IGES_SurfaceTag& surface = *face->getSurface();
    // Curves that the face has mapped already are in the surface's own parameters; applying the
    // map to them again would move the points.
    const bool mapped = face->hasMappedTrimmingCurves();
    const iges::ParameterMap map = iges::parameterMapOf(surface);
    const auto pointAt = [&](double t) {
        const VEXAPoint2D uv = curve->eval(t);
        return surface.eval(mapped ? uv : map.apply(uv));
    };
    return std::pair(pointAt(curve->getDomain().low()), pointAt(curve->getDomain().high()));
}

void IGES_CoedgeTag::makeEdgeIfNone()
{
    if (edge_)
        return;
    // Such an edge has two vertices but no curve.
    if (const auto ends = endsOfTrimmingCurve())
        edge_ = vexa::make<IGES_EdgeTag>(this, iges_curveHandle(), iges_genpoint3(ends->first),
                                         iges_genpoint3(ends->second));
}

// The entity of the trimming curve, not that of the edge.
iges_entityHandle IGES_CoedgeTag::getIGESEntity() const
{
    const IGES_PCurveTag* curve = pcurveTag();
    return curve ? curve->getCurve() : nullptr;
}

IGES_FaceTagHandle IGES_CoedgeTag::getFace() const
{
    return loop_ ? loop_->getFace() : nullptr;
}

IGES_BodyTagHandle IGES_CoedgeTag::getBodyT() const
{
    return body_;
}

// May make the edge on first use, and so is not const. A coedge that runs against its edge starts
// at the edge's end vertex; without an edge the result is null.
IGES_VertexTagHandle IGES_CoedgeTag::startVertex()
{
    makeEdgeIfNone();
    return !edge_ ? nullptr : sense_ ? edge_->getStartVertex() : edge_->getEndVertex();
}

IGES_VertexTagHandle IGES_CoedgeTag::endVertex()
{
    makeEdgeIfNone();
    return !edge_ ? nullptr : sense_ ? edge_->getEndVertex() : edge_->getStartVertex();
}

void IGES_CoedgeTag::setNext(const IGES_CoedgeTagHandle& next)
{
    next_ = next;
    // Fills the link back only where it is empty, so a neighbour that is already linked keeps its
    // old one. setPrev and setPartner do the same.
    if (next_ && !next_->previous_)
        next_->previous_ = this;
}

void IGES_CoedgeTag::setPrev(const IGES_CoedgeTagHandle& previous)
{
    previous_ = previous;
    if (previous_ && !previous_->next_)
        previous_->next_ = this;
}

void IGES_CoedgeTag::setPartner(const IGES_CoedgeTagHandle& partner)
{
    partner_ = partner;
    if (partner_ && !partner_->partner_)
        partner_->partner_ = this;
}

// A null edge is ignored. Neither the edge's coedge nor the partner ring is touched, so that is
// left to the caller.
void IGES_CoedgeTag::setEdge(IGES_EdgeTagHandle edge)
{
    if (edge)
        edge_ = std::move(edge);
}

void IGES_CoedgeTag::reverse()
{
    // The sense and the trimming curve turn together, so that both keep to one direction; the edge
    // is left alone, as partners may share it.
    sense_ = !sense_;
    if (pcurve_)
        pcurve_->reverse();
}

IGES_PCurveTag* IGES_CoedgeTag::pcurveTag() const
{
    return IGES_PCurveTag::getTagPointer(pcurve_);
}

void IGES_CoedgeTag::setPCurve(VEXASequenceBaseCurveHandle curve)
{
    pcurve_ = std::move(curve);
    // The kept wrapper was made around the old curve.
    keptPCurve_.reset();
}

VEXACurve2DHandle IGES_CoedgeTag::GetPCurve() const
{
    // A const call writes keptPCurve_ here, hence the lock, which releaseGeometry takes too.
    const auto guard = iges::lockGeometryOf(this);
    if (!keptPCurve_)
        keptPCurve_ = wrappedPCurve();
    return keptPCurve_;
}

VEXACurve2DHandle IGES_CoedgeTag::wrappedPCurve() const
{
    return pcurve_ ? VEXACurve2D::Create(vexa::make<IGES_BasePCurve>(pcurve_)) : nullptr;
}

VEXACurvePreference IGES_CoedgeTag::getPreferedForm() const
{
    return loop_ ? loop_->getTrimCrvPref() : VEXACurvePreference::Undecided;
}

// The edge's curve sets the domain, negated when the coedge runs against it; the trimming curve's
// own domain serves only when the edge has no curve.
Gk_Domain IGES_CoedgeTag::getDomain() const
{
    const IGES_CurveTag* curve = edge_ ? edge_->curveTag() : nullptr;
    if (!curve)
        return getPcrvDomain();
    return sense_ ? curve->getDomain() : curve->getDomain().negated();
}

Gk_Domain IGES_CoedgeTag::getPcrvDomain() const
{
    return pcurve_ ? pcurve_->getDomain() : Gk_Domain();
}

// Evaluates the trimming curve at a parameter of getDomain, which may come from the edge, so both
// have to share one parameter range; reparamPCurve gives the trimming curve that range.
VEXAPoint2D IGES_CoedgeTag::getStartPoint() const
{
    const IGES_PCurveTag* curve = pcurveTag();
    return curve ? curve->eval(getDomain().low()) : VEXAPoint2D();
}

VEXAPoint2D IGES_CoedgeTag::getEndPoint() const
{
    const IGES_PCurveTag* curve = pcurveTag();
    return curve ? curve->eval(getDomain().high()) : VEXAPoint2D();
}

void IGES_CoedgeTag::reparamPCurve()
{
    IGES_PCurveTag* curve = pcurveTag();
    if (!curve)
        return;
    const Gk_Domain domain = getDomain();
    // A domain this short would press the whole curve into a single parameter.
    if (domain.length() > Gk_Def::FuzzReal)
        curve->setParams(domain.low(), domain.high());
}

// Changes nothing in the coedge. `collapsed` is written on each call, but `reversed` only when the
// fit has a direction, so the caller must set it beforehand. A null edge means the coedge's own,
// and false means that no fit was found.
bool IGES_CoedgeTag::correctCoedgeEdgeSense(const IGES_EdgeTagHandle& edge, bool& collapsed, bool& reversed,
                                            double tolerance) const
{
    const IGES_FaceTag* face = faceOf(loop_);
    const IGES_EdgeTag* tried = edge ? edge.get() : edge_.get();
    const iges::Tracer tracer(face ? face->getSurface().get() : nullptr, tolerance);
    const iges::Trace trace = tracer.trace(pcurveTag());
    const iges::Fit fit = tracer.fit(trace, tried);
    collapsed = trace.kind == iges::Trace::Collapsed && tried && tried->curveTag();
    if (fit == iges::Fit::Along || fit == iges::Fit::Against)
        reversed = iges::contradicts(fit, sense_);
    return fit != iges::Fit::None;
}

void IGES_CoedgeTag::releaseGeometry()
{
    const auto guard = iges::lockGeometryOf(this);
    setPCurve({});
}

// Leaves edge_ and the trimming curve in place.
void IGES_CoedgeTag::dropLinks(bool keepPartner)
{
    loop_.reset();
    next_.reset();
    previous_.reset();
    if (!keepPartner)
        partner_.reset();
    keptPCurve_.reset();
    body_ = nullptr;
}

void IGES_CoedgeTag::detach()
{
    // Cutting the links may drop the last other reference to this coedge, so one is held until the
    // end.
    const IGES_CoedgeTagHandle self(this);
    // Must come before the links are dropped: the edge map is reached through loop_, and the edge
    // finds the vertex map through its coedge's body_.
    leavePartners();
    edge_.reset();
    dropLinks();
}

void IGES_CoedgeTag::unHook()
{
    const IGES_CoedgeTagHandle self(this);
    // A walk that unhooks a whole shell meets the first coedge of an edge, which made it, before the
    // partners, which lie in faces further on and often far ahead in memory. So the first one keeps
    // its link on: the partners cut their own links as the walk reaches them, the last one its link
    // back to this coedge, which lets this one go then and the link with it. Cutting it now would
    // bring the partner into the cache long before the walk gets there, only to count a reference.
    const bool first = edge_ && edge_->getCoedge().get() == this;
    // A coedge that is its own partner would hold itself for good, so that link is cut even for
    // the first one.
    dropLinks(first && partner_.get() != this);
    // An edge without its first coedge has been unhooked, or detached, already: the second coedge of
    // an edge would otherwise visit both its vertices again.
    if (edge_ && edge_->getCoedge())
        edge_->unHook();
}
