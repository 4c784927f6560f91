/// \file
/// The side of a face that depends on its surface: natural boundaries, planes, and two repairs.

#include "Building.h"
#include "SurfaceParameters.h"
#include "document/IGES_OptionDoc.h"
#include "entities/CurveConversions.h"
#include "entities/iges_line_110.h"
#include "entities/iges_plane_108.h"
#include "file/IGES_Def.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Gk_IsoParametricRect.h"
#include "toolkit/geometry/Gk_SpunSurface3Sanity.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_VertexTag.h"

namespace {

/// A piece of a spun surface that is narrower than this in u is no face's.
constexpr double kLeastSpunWidth = 1e-8;
/// The part of its width by which a face may reach beyond the axis, and still lie on one side of it.
constexpr double kSpunOverhang = 1e-2;
/// How far from a cylinder's axis the centre of a circular edge may lie.
constexpr double kCentreTolerance = 0.1 * Gk_Def::FuzzSnap;
/// Where a curve is looked at to learn which part of a surface it lies on.
constexpr double kSampleFractions[] = {0.0, 0.25, 0.5, 0.75, 1.0};

/// The sides of a rectangle of the entity's parameters that are no poles.
std::vector<Gk_Arc3> sidesOf(const IGES_SurfaceTag& surface, const Gk_Span& bounds)
{
    // End by end, so that side k stays side k under a map that runs backwards.
    const Gk_Span span = iges::parameterMapOf(surface).apply(bounds);
    return Gk_IsoParametricRect(Gk_BoundedSurface3(surface.getGkSurface(), span)).getBoundary();
}

VEXASequenceBaseCurveHandle modelCurveOf(const Gk_Arc3& side)
{
    return IGES_CurveTag::create(side.getCurve(), side.domain());
}

iges_curveHandle parameterLineOf(const Gk_Arc3& side, const Gk_Span& bounds)
{
    const auto corner = [&](int k) {
        const VEXAPoint2D uv = bounds.at(k == 1 || k == 2, k == 2 || k == 3);
        return iges_genpoint3(uv.x(), uv.y(), 0);
    };
    return vexa::make<iges_line_110>(corner(side.side()), corner(side.side() + 1));
}

/// The tag of the same arc with its centre on the cylinder's axis; null when it needs no repair.
VEXASequenceBaseCurveHandle recentred(const IGES_CurveTag& arc, const Gk_Cone3Def& cylinder)
{
    const auto* circle = vexa::definitionOf<VEXAEllipseDef3D>(*arc.getGkCurve());
    if (!circle || arc.igesTypeId() != IGES_CurveTag::CircularArc)
        return {};
    const VEXAPoint3D offset = circle->center() - cylinder.base().center();
    if (offset.VectorProduct(cylinder.axis()).Length() <= kCentreTolerance)
        return {};
    const VEXAPoint3D centre = cylinder.base().center() + offset.Dot(cylinder.axis()) * cylinder.axis();
    auto moved = vexa::make<VEXAEllipse3D>(centre, circle->majorAxis(), circle->minorAxis());
    return IGES_CurveTag::create(VEXACurve3D::Create(std::move(moved), arc.getGkCurve()->getMap()),
                                 arc.getDomain());
}

/// The u range that the loop's trimming curves are seen to cover; unbounded when it has none.
Gk_Domain uExtentOf(const IGES_LoopTag& loop)
{
    Gk_Span extent;
    for (const IGES_CoedgeTagHandle& coedge : loop.getCoedges())
        if (const IGES_PCurveTag* curve = coedge->pcurveTag(); curve && curve->getGkCurve())
            for (const double fraction : {0.0, 0.5, 1.0})
                extent.extend(curve->eval(curve->getDomain().at(fraction)));
    return extent.u();
}

/// The edge's start or, if that is further from the axis, its middle: a point on the axis belongs to
/// the parts of the surface on both sides of it.
VEXAPoint3D pointOffAxis(const IGES_EdgeTag& edge, const Gk_SpunSurface3Def& surface)
{
    const VEXAPoint3D& start = *edge.getStartVertex()->getPoint();
    const IGES_CurveTag* curve = edge.curveTag();
    const VEXAPoint3D middle =
        curve && curve->getGkCurve() ? curve->eval(curve->getDomain().middle()) : start;
    return surface.radialVector(middle).Length() > surface.radialVector(start).Length() ? middle : start;
}

/// The period of a generatrix that repeats itself over the whole span, as a full circle does; else 0.
double periodOf(const Gk_SpunSurface3Def& surface, const Gk_Span& whole)
{
    const VEXABaseCurve3D& curve = *surface.spinCurve();
    const double period = curve.isPeriodic() ? curve.principalRange().length() : 0;
    return period > 0 && Gk_Func::equal(whole.u().length(), period, Gk_Def::FuzzKnot * period) ? period : 0;
}

Gk_Span shifted(const Gk_Span& span, double by)
{
    return {Gk_Domain(span.u().start() + by, span.u().end() + by), span.v()};
}

/// The pieces between the crossings. A face may follow a periodic generatrix past its start, so there
/// they recur a period on either side, and the last and the first piece are one.
std::vector<Gk_Span> piecesAround(const Gk_SpunSurface3Sanity& sanity, double period)
{
    std::vector<Gk_Span> pieces = sanity.getSpanList();
    if (period == 0 || pieces.empty())
        return pieces;
    if (pieces.size() > 1)
        pieces.back() = {Gk_Domain(pieces.back().u().low(), pieces.front().u().high() + period),
                         pieces.back().v()};
    const std::size_t count = pieces.size();
    for (std::size_t i = 0; i < count; ++i)
        for (const double by : {-period, period})
            pieces.push_back(shifted(pieces[i], by));
    return pieces;
}

/// The pieces that a face without trimming curves reaches, from the first to the last, where its edges are
/// seen on more than one; nothing otherwise. A point on the axis lies on the pieces of both sides of it,
/// and tells nothing.
std::optional<Gk_Span> piecesReachedInSpace(const IGES_FaceTag::Loops& loops,
                                            const Gk_SpunSurface3Def& surface,
                                            const std::vector<Gk_Span>& pieces)
{
    std::size_t first = pieces.size(), last = 0;
    for (const IGES_LoopTagHandle& loop : loops)
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) {
            const IGES_CurveTag* curve = coedge->getEdge() ? coedge->getEdge()->curveTag() : nullptr;
            if (!curve || !curve->getGkCurve())
                continue;
            for (const double fraction : kSampleFractions) {
                const VEXAPoint3D point = curve->eval(curve->getDomain().at(fraction));
                if (surface.radialVector(point).Length() <= IGES_Def::tolerance)
                    continue;
                const double u = surface.invert(point).x();
                for (std::size_t i = 0; i < pieces.size(); ++i)
                    if (pieces[i].u().isInside(u)) {
                        first = std::min(first, i);
                        last = std::max(last, i);
                        break;
                    }
            }
        }
    if (first >= last)
        return std::nullopt;
    return Gk_Span(Gk_Domain(pieces[first].u().low(), pieces[last].u().high()), pieces[first].v());
}

/// Trimming curves say best which part a face lies on, since the parts can coincide in space. A face that
/// reaches across the axis keeps the whole span, which on a periodic generatrix starts where the face does.
Gk_Span spanHolding(const Gk_Domain& extent, const Gk_SpunSurface3Sanity& sanity, const Gk_Span& whole,
                    double period)
{
    const auto holds = [&](const Gk_Span& span) {
        Gk_Domain range = span.u();
        range.expand(kSpunOverhang * extent.length());
        return range.isContained(extent);
    };
    const std::vector<Gk_Span> pieces = piecesAround(sanity, period);
    if (const auto part = std::ranges::find_if(pieces, holds); part != pieces.end())
        return *part;
    if (holds(whole))
        return whole;
    if (period > 0 && extent.length() <= period)
        return shifted(whole, extent.low() - whole.u().low());
    return sanity.getSpan().u().length() < kLeastSpunWidth ? sanity.getNextSpan() : sanity.getSpan();
}

/// The tube's circle of a spindle torus spun about its axis, which holds both the apple and the lemon that
/// the toolkit's torus holds one of. Its u is the torus's v, along the circle from its point furthest out;
/// its v is the torus's u negated, so that the two have the same normal.
Gk_SpunSurface3Def spunCircleOf(const Gk_Torus3Def& torus)
{
    const VEXAEllipseDef3D& base = torus.base();
    const VEXAPoint3D outwards = base.majorAxis().Normalized();
    const double side = torus.type() == Gk_Torus3Def::Lemon ? -1 : 1;
    const VEXAPoint3D centre = base.center() + side * torus.majorRadius() * outwards;
    auto circle =
        vexa::make<VEXAEllipse3D>(centre, torus.minorRadius() * outwards, torus.minorRadius() * torus.axis());
    return {std::move(circle), base.center(), base.minorAxis().VectorProduct(base.majorAxis()), outwards,
            Gk_Domain::fullTurn()};
}

/// The least of cos v for v in the range: -1 where it holds an odd multiple of pi, else at an end.
double leastCosineOver(const Gk_Domain& range)
{
    const double nextHalfTurn =
        Gk_Def::VEXAPI + Gk_Def::TwoPi * std::ceil((range.low() - Gk_Def::VEXAPI) / Gk_Def::TwoPi);
    if (nextHalfTurn <= range.high())
        return -1;
    return std::min(std::cos(range.low()), std::cos(range.high()));
}

/// The v range of a trimming curve, of which a few points could miss a narrow part of the surface.
std::optional<Gk_Domain> vExtentOf(const IGES_PCurveTag& curve)
{
    VEXABox2D box;
    if (!curve.GetBoundingBox(curve.getDomain(), box).IsSuccess())
        return std::nullopt;
    return Gk_Domain(box.minimum().y(), box.maximum().y());
}

/// The loop's curves in space, taken into the torus's parameters, each from its start to its end. A point
/// on the axis has no u, and is passed over.
std::vector<VEXAPoint2D> parametersAlong(const IGES_LoopTag& loop, const Gk_Torus3Def& torus)
{
    constexpr int kSteps = 32;
    std::vector<VEXAPoint2D> points;
    for (const IGES_CoedgeTagHandle& coedge : loop.getCoedges()) {
        const IGES_CurveTag* curve = coedge->getEdge() ? coedge->getEdge()->curveTag() : nullptr;
        if (!curve || !curve->getGkCurve())
            continue;
        for (int step = 0; step <= kSteps; ++step) {
            const double fraction = static_cast<double>(step) / kSteps;
            const VEXAPoint3D point =
                curve->eval(curve->getDomain().at(coedge->isForward() ? fraction : 1 - fraction));
            if (torus.axis().VectorProduct(point - torus.base().center()).Length() > IGES_Def::tolerance)
                points.push_back(torus.invert(point));
        }
    }
    return points;
}

/// True when the face's loops in space alone, taken into the torus's parameters, leave it on the side of
/// both of its points on the axis, where its u lines close up: a face bounded so holds the apple's two
/// caps, which meet only past the axis. Round the u period its loops then turn no net turn, and the area
/// that they bound by -v du, which is the face's less the whole rectangle of the parameters, is negative.
bool holdsBothPoles(const IGES_FaceTag::Loops& loops, const Gk_Torus3Def& torus)
{
    double turned = 0, area = 0;
    for (const IGES_LoopTagHandle& loop : loops) {
        if (std::ranges::any_of(loop->getCoedges(), [](const auto& coedge) { return coedge->pcurveTag(); }))
            return false;
        const std::vector<VEXAPoint2D> points = parametersAlong(*loop, torus);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const VEXAPoint2D& from = points[i];
            const VEXAPoint2D& to = points[(i + 1) % points.size()];
            const double du = std::remainder(to.x() - from.x(), Gk_Def::TwoPi);
            turned += du;
            area -= du * (from.y() + to.y()) / 2;
        }
    }
    return std::abs(turned) < Gk_Def::VEXAPI && area < 0;
}

/// True when a face on a spindle torus runs past its axis, onto the part that the toolkit's torus leaves
/// out: where its trimming curves reach into the v range of the tube's circle on the other side of the
/// axis, where its edges lie on the spun circle but off the torus, or where its edges in space alone
/// lie on the torus but leave the face on the side of both of its points on the axis. The torus runs as
/// its entity 198 does.
bool runsPastTheAxis(const IGES_FaceTag::Loops& loops, const Gk_Torus3Def& torus,
                     const Gk_SpunSurface3Def& spun)
{
    const double tolerance = IGES_Def::tolerance;
    const double major = (torus.type() == Gk_Torus3Def::Lemon ? -1 : 1) * torus.majorRadius();
    const auto isOnlyOnSpun = [&](const VEXAPoint3D& point) {
        return spun.eval(spun.invert(point)).IsWithinTolerance(point, tolerance) &&
               !torus.eval(torus.invert(point)).IsWithinTolerance(point, tolerance);
    };
    for (const IGES_LoopTagHandle& loop : loops)
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) {
            if (const IGES_PCurveTag* pcurve = coedge->pcurveTag(); pcurve && pcurve->getGkCurve())
                if (const auto extent = vExtentOf(*pcurve);
                    extent && major + torus.minorRadius() * leastCosineOver(*extent) < -tolerance)
                    return true;
            const IGES_CurveTag* curve = coedge->getEdge() ? coedge->getEdge()->curveTag() : nullptr;
            if (curve && curve->getGkCurve())
                for (const double fraction : kSampleFractions)
                    if (isOnlyOnSpun(curve->eval(curve->getDomain().at(fraction))))
                        return true;
        }
    return holdsBothPoles(loops, torus);
}

} // namespace

VEXADynamicArray<iges_curveHandle>
IGES_FaceTag::get2DCurvesForFreeSurf(const iges_surfaceHandle& surface) const
{
    VEXADynamicArray<iges_curveHandle> lines;
    if (surface && surface_) {
        const Gk_Span bounds = iges::parameterBoundsOf(surface, *surface_);
        for (const Gk_Arc3& side : sidesOf(*surface_, bounds))
            lines.push_back(parameterLineOf(side, bounds));
    }
    return lines;
}

VEXADynamicArray<VEXASequenceBaseCurveHandle>
IGES_FaceTag::get3DCurvesForFreeSurf(const iges_surfaceHandle& surface) const
{
    VEXADynamicArray<VEXASequenceBaseCurveHandle> curves;
    if (surface && surface_)
        for (const Gk_Arc3& side : sidesOf(*surface_, iges::parameterBoundsOf(surface, *surface_)))
            curves.push_back(modelCurveOf(side));
    return curves;
}

void IGES_FaceTag::setFreeSurfTagVector()
{
    addNaturalBoundary(iges::naturalBoundsOf(*surface_));
}

/// The two sides of a seam are separate edges, without partners.
void IGES_FaceTag::addNaturalBoundary(const Gk_Span& bounds)
{
    Gk_ErrMgr::checkAbort();
    const std::vector<Gk_Arc3> sides = sidesOf(*surface_, bounds);
    if (sides.empty()) {
        valid_ = false;
        return;
    }
    const IGES_LoopTagHandle loop = loops_.emplace_back(vexa::make<IGES_LoopTag>(this));
    loop->setTrimCrvPref(VEXACurvePreference::ParameterSpace);
    IGES_LoopTag::Coedges coedges;
    coedges.reserve(sides.size());
    iges::undoOnFailure(
        [&] {
            for (const Gk_Arc3& side : sides)
                coedges.push_back(vexa::make<IGES_CoedgeTag>(
                    modelCurveOf(side), parameterLineOf(side, bounds), loop,
                    coedges.empty() ? nullptr : coedges.back(), iges::bodyOf(this), true, false));
        },
        // The loop is detached with the face, and takes these along.
        [&] { loop->setCoedgeVector(std::move(coedges)); });
    coedges.front()->setPrev(coedges.back());
    loop->setCoedgeVector(std::move(coedges));
}

void IGES_FaceTag::setFreePlaneSurf()
{
    const auto* plane = iges::entityAs<iges_plane_108>(entity_);
    if (plane && plane->bounding_curve()) {
        const iges_curveHandle& curve = plane->bounding_curve();
        const bool copious = curve->entity_id() == iges::EntityType::CopiousData;
        valid_ = addBoundary(copious ? iges_copious_to_line_composite(curve) : curve, true);
        return;
    }
    double bound = 0;
    IGES_OptionDoc::getIGESPlaneBound(bound);
    valid_ = bound > 0;
    if (valid_)
        setFreeSurfTagVector();
}

/// A face that runs past the axis of a spindle torus is given the spun circle in its place.
void IGES_FaceTag::spinSpindleTorus()
{
    if (surface_->GetGkSurfaceType3() != Gk_SurfaceType3::Torus)
        return;
    const auto* torus = vexa::definitionOf<Gk_Torus3Def>(*surface_->getGkSurface());
    if (!torus || torus->type() == Gk_Torus3Def::Ring)
        return;
    Gk_SpunSurface3Def spun = spunCircleOf(*torus);
    if (!spun.isDefined() || !runsPastTheAxis(loops_, *torus, spun))
        return;
    auto whole = vexa::make<IGES_SurfaceTag>();
    whole->setSpan({Gk_Domain::fullTurn(), Gk_Domain(-Gk_Def::TwoPi, 0)});
    whole->setSrfId(Gk_SurfaceType3::Spun);
    whole->setGkSurface(vexa::make<Gk_SpunSurface3>(std::move(spun)));
    surface_ = std::move(whole);
    const Gk_BiLinMap exchange(Gk_LinMapExt(0, 1, 0), Gk_LinMapExt(-1, 0, 0));
    for (const IGES_LoopTagHandle& loop : loops_)
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges())
            if (IGES_PCurveTag* curve = coedge->pcurveTag())
                curve->apply(exchange);
}

/// Where the generatrix crosses the axis, keeps the part of the surface that the face lies on.
void IGES_FaceTag::subsetSurface()
{
    if (surface_->GetGkSurfaceType3() != Gk_SurfaceType3::Spun || loops_.empty())
        return;
    const IGES_EdgeTagHandle& edge = loops_.front()->getCoedges().front()->getEdge();
    const Gk_BaseSurface3Handle whole = surface_->getGkSurface();
    const auto* spun = vexa::definitionOf<Gk_SpunSurface3Def>(*whole);
    if (!spun || !edge || !edge->getStartVertex())
        return;

    Gk_SpunSurface3Sanity sanity(*spun, surface_->getSpan(), pointOffAxis(*edge, *spun));
    spun->spinCurve()->traverse(&sanity);
    if (sanity.getSpanList().empty())
        return;
    // Without trimming curves, a face on a periodic generatrix keeps a whole turn; on any other, its edges
    // say which pieces it reaches.
    const Gk_Domain extent = uExtentOf(*loops_.front());
    const double period = periodOf(*spun, surface_->getSpan());
    const std::optional<Gk_Span> reached = extent.isFinite() || period > 0
                                               ? std::nullopt
                                               : piecesReachedInSpace(loops_, *spun, sanity.getSpanList());
    const Gk_Span span = reached ? *reached : spanHolding(extent, sanity, surface_->getSpan(), period);
    surface_->setSpan(span);
    surface_->setGkSurface(vexa::make<Gk_SpunSurface3>(spun->spinCurve(), spun->axis().rootPoint(),
                                                       spun->axis().direction(), spun->GetXAxisDirection(),
                                                       span.u()));
}

void IGES_FaceTag::fixCylindricalFace()
{
    if (!surface_ || !surface_->isDefined() || surface_->igesTypeId() != IGES_SurfaceTag::Cylinder)
        return;
    const auto* cylinder = vexa::definitionOf<Gk_Cone3Def>(*surface_->getGkSurface());
    if (!cylinder)
        return;
    for (const auto& edge : edges_)
        if (auto curve = edge->curveTag() ? recentred(*edge->curveTag(), *cylinder) : nullptr)
            edge->replaceCurve(std::move(curve));
}
