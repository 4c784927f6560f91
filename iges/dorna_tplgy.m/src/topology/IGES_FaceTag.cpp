/*
 * Builds the topology of one IGES face from a trimmed surface 144, a bounded surface 143, a face
 * 510 or a bare surface: one surface tag, loops of coedges on it and the list of their edges.
 * InitTrimFace does this for a face made from an entity; the constructor that takes a surface
 * piece does it itself. Both end in finishLoops, which maps the trimming curves before it lists
 * the edges. Loops hold handles back to their face, so detach or unHook has to break those links
 * before either can be freed.
 */
#include "topology/IGES_FaceTag.h"

#include "Building.h"
#include "SurfaceParameters.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_bddsurf_143.h"
#include "entities/iges_face_510.h"
#include "entities/iges_trimsurf_144.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "file/iges_entity_factory.h"
#include "geometry/IGES_BaseSurface.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/IGES_VertexTag.h"

namespace {

using iges::entityAs;
using iges::EntityType;

/// The first version of Tessorak whose solids orient their surfaces of revolution as IGES does.
constexpr double kTessorakWithSoundRevolutions = 2003.0;

iges_surfaceHandle surfaceEntityOf(const iges_entityHandle& face)
{
    if (const auto* trimmed = entityAs<iges_trimsurf_144>(face))
        return trimmed->get_surface();
    if (const auto* bounded = entityAs<iges_bddsurf_143>(face))
        return bounded->get_surface();
    if (const auto* solidFace = entityAs<iges_face_510>(face))
        return solidFace->get_surface();
    return face && isSurfaceType(face->entity_id()) ? vexa::handle_cast<iges_surface>(face) : nullptr;
}

// Only faces 143 and 144 qualify, and only with the option on and no file being written; a face
// 510 or a bare surface keeps its loops as built.
bool correctsLoopsOf(const iges_entityHandle& face)
{
    const int type = face ? face->entity_id() : EntityType::Null;
    if (type != EntityType::BoundedSurface && type != EntityType::TrimmedSurface)
        return false;
    bool on = false;
    IGES_OptionDoc::getLoopCorrection(on);
    return on && IGES_Def::status() != IGES_Def::Writing;
}

// Makes a new wrapper at each call, so a caller that needs the same object twice has to keep it,
// as GetSurface does.
Gk_Surface3Handle wrap(const IGES_SurfaceTagHandle& surface, bool sense)
{
    if (!surface || !surface->getGkSurface())
        return {};
    return Gk_Surface3::Create(vexa::make<IGES_BaseSurface>(surface), sense);
}

} // namespace

// Only records its arguments: there is no surface and no loop until InitTrimFace runs, which also
// replaces this first valid_.
IGES_FaceTag::IGES_FaceTag(const iges_entityHandle& entity, const IGES_ShellTagHandle& shell, bool sense)
    : sense_(sense), valid_(true), shell_(shell), entity_(entity)
{}

IGES_FaceTag::IGES_FaceTag(const IGES_SurfaceTagHandle& piece, const iges_entityHandle& entity,
                           const IGES_ShellTagHandle& shell, const std::optional<Gk_Span>& bounds)
    : shell_(shell), entity_(entity), surface_(piece)
{
    const iges_surfaceHandle whole = vexa::handle_cast<iges_surface>(entity);
    valid_ = piece && whole && whole->is_Valid();
    if (!valid_)
        return;
    // False only for a surface of revolution from Tessorak. The version does not matter here,
    // since applySenseRulesOfSender spares newer versions for a face 510 alone, and this entity is
    // then the bare surface.
    sense_ = IGES_Def::sending_system_id != IGES_Def::Tessorak ||
             entity->entity_id() != EntityType::SurfaceOfRevolution;
    iges::undoOnFailure(
        [&] {
            addNaturalBoundary(bounds ? *bounds : iges::parameterBoundsOf(whole, *piece));
            finishLoops();
        },
        [this] { detach(); });
}

void IGES_FaceTag::InitTrimFace()
{
    iges::undoOnFailure(
        [this] {
            // The surface comes first because addBoundary reads it while the loops are built.
            surface_ = createSurface();
            valid_ = surface_.IsValid();
            if (valid_)
                buildLoops();
            // Tested again because buildLoops clears valid_ when the boundaries leave no usable
            // loop.
            if (!valid_)
                return;
            spinSpindleTorus();
            subsetSurface();
            applySenseRulesOfSender();
            // Has to follow the steps above: it takes the parameter map from the surface as they
            // leave it.
            finishLoops();
        },
        [this] { detach(); });
}

IGES_SurfaceTagHandle IGES_FaceTag::createSurface() const
{
    iges_surfaceHandle entity = surfaceEntityOf(entity_);
    if (!entity || !entity->is_Valid())
        return {};
    // Asking shouldWeSimplify would visit every boundary entity only for a flag that has no effect.
    auto surface = vexa::make<IGES_SurfaceTag>(std::move(entity));
    return surface->isDefined() ? std::move(surface) : nullptr;
}

// Needs a valid surface_: entity_ is read here without a null test, which holds because
// createSurface finds no surface in a null entity.
void IGES_FaceTag::buildLoops()
{
    if (const auto* trimmed = entityAs<iges_trimsurf_144>(entity_))
        setTrimLoopTagVector(*trimmed);
    else if (const auto* bounded = entityAs<iges_bddsurf_143>(entity_))
        setBddLoopTagVector(*bounded);
    else if (const auto* solidFace = entityAs<iges_face_510>(entity_))
        setMSBOLoopTagVector(*solidFace);
    else if (entity_->entity_id() == EntityType::Plane)
        setFreePlaneSurf();
    else
        setFreeSurfTagVector();
}

/// False, with the face reported, when the boundary gives no coedge.
bool IGES_FaceTag::addBoundary(const iges_entityHandle& boundary, bool outer)
{
    IGES_LoopTagHandle loop;
    const bool made = vexa::attempt([&] { loop = vexa::make<IGES_LoopTag>(boundary, this, outer); });
    if (made && loop->getTrimCrvPref() == VEXACurvePreference::ParameterSpace &&
        iges::hasUnknownParameters(*surface_)) {
        // The loop already holds a handle to this face, and detach lets go of it; trimming curves
        // are of no use where the surface's parameters are unknown.
        loop->detach();
        iges::reportLostGeometry(entity_->DE_line(), "Face boundary in unknown parameters of its surface.");
        return false;
    }
    if (made && loop->getNumberOfCoedges() > 0) {
        iges::undoOnFailure([&] { loops_.push_back(loop); }, [&] { loop->detach(); });
        return true;
    }
    iges::reportLostGeometry(entity_->DE_line(), "Face boundary failed to get converted.");
    return false;
}

void IGES_FaceTag::setBddLoopTagVector(const iges_bddsurf_143& face)
{
    bool bounded = false;
    // What counts for `bounded` is that the file gives curves, not that they convert. With one
    // boundary of no curves and one whose curves all fail, `bounded` is true and loops_ stays
    // empty, so the face is invalid rather than spread over its whole surface.
    for (int i = 0; i < face.get_no_of_boundaries(); ++i) {
        const iges_boundary_141Handle boundary = face.get_boundary(i);
        if (boundary && boundary->get_no_of_curves() > 0) {
            bounded = true;
            addBoundary(boundary, false);
        }
    }
    if (!bounded)
        setFreeSurfTagVector();
    valid_ = !loops_.empty();
}

void IGES_FaceTag::setTrimLoopTagVector(const iges_trimsurf_144& face)
{
    // Without an outer curve the surface's own boundary takes its place. An outer curve that fails
    // makes the face invalid and the inner ones are not tried, whereas an inner one that fails is
    // reported and left out.
    if (const iges_crvparsurf_142Handle outer = face.get_outer_crv())
        valid_ = addBoundary(outer, true);
    else
        setFreeSurfTagVector();
    for (int i = 0; valid_ && i < face.get_n_inner_crvs(); ++i)
        addBoundary(face.get_inner_crv(i), false);
}

/// A loop that fails is left out, and the face keeps the others; but with none left it would stand for
/// the whole of its surface, so it fails too.
void IGES_FaceTag::setMSBOLoopTagVector(const iges_face_510& face)
{
    loops_.reserve(face.loops().size());
    for (std::size_t i = 0; i < face.loops().size(); ++i)
        addBoundary(face.loops()[i], i == 0 && face.getOuterLoopFlag());
    valid_ = !loops_.empty();
}

/// These override even the flag of a shell 514, and reverse no loop.
void IGES_FaceTag::applySenseRulesOfSender()
{
    const int type = entity_->entity_id();
    // The sense is set, not flipped, whatever it was before. From version 2003 a face 510 on a
    // surface of revolution gets true and from 2002 false; a trimmed surface 144 on one gets false
    // from either.
    if (IGES_Def::sending_system_id == IGES_Def::Tessorak &&
        surface_->igesTypeId() == IGES_SurfaceTag::Revolution)
        sense_ =
            type == EntityType::Face && IGES_Def::sending_system_version >= kTessorakWithSoundRevolutions;
    if (IGES_Def::sending_system_id == IGES_Def::Visi16 && type == EntityType::TrimmedSurface)
        sense_ = false;
}

// Run this once for a face: each run maps the trimming curves again, and a second one would move
// them out of the surface's parameters unless the map is the identity.
void IGES_FaceTag::finishLoops()
{
    if (const iges::ParameterMap map = iges::parameterMapOf(*surface_); map.isLinear()) {
        apply(map.linear());
    } else {
        // In the toolkit's parameters, far finer than any point of the face needs.
        constexpr double kTolerance = 1e-9;
        for (const auto& loop : loops_)
            for (const auto& coedge : loop->getCoedges())
                if (IGES_PCurveTag* curve = coedge->pcurveTag())
                    curve->apply([&](const VEXAPoint2D& uv) { return map.apply(uv); }, kTolerance);
    }
    mapped_ = true;
    if (correctsLoopsOf(entity_))
        for (const auto& loop : loops_)
            loop->correctCoedgeEdgeMatch();
    reparamPCurves();
    // Listed last, so that edges_ names the edges that the loops have once the correction is done.
    setEdgeTagVactor();
}

void IGES_FaceTag::setEdgeTagVactor()
{
    // An edge used by several coedges is listed once: four coedges of which two share an edge give
    // three edges. The first loop's size is only a starting capacity.
    iges::DistinctList<IGES_EdgeTag, Edges> edges(loops_.empty() ? 0 : loops_.front()->getCoedges().size());
    for (const auto& loop : loops_) {
        for (const auto& coedge : loop->getCoedges()) {
            VEXA_ASSERT(coedge->getEdge());
            edges.add(coedge->getEdge());
        }
    }
    edges_ = edges.take();
}

// True when no boundary brings a curve in the surface's parameters; one such curve, outer or
// inner, is enough for false. A bare surface has no boundary entity and so gives true.
bool IGES_FaceTag::shouldWeSimplify() const
{
    if (const auto* trimmed = entityAs<iges_trimsurf_144>(entity_)) {
        const auto isParametric = [](const auto& boundary) { return boundary && boundary->get_2D_curve(); };
        bool parametric = isParametric(trimmed->get_outer_crv());
        for (int i = 0; !parametric && i < trimmed->get_n_inner_crvs(); ++i)
            parametric = isParametric(trimmed->get_inner_crv(i));
        return !parametric;
    }
    if (const auto* bounded = entityAs<iges_bddsurf_143>(entity_)) {
        for (int i = 0; i < bounded->get_no_of_boundaries(); ++i)
            if (bounded->get_boundary(i)->get_boundary_type() == iges_boundary_141::ModelAndParametric)
                return false;
        return true;
    }
    if (const auto* solidFace = entityAs<iges_face_510>(entity_))
        return std::ranges::none_of(solidFace->loops(),
                                    [](const auto& loop) { return loop && loop->no_of_2dCurves() != 0; });
    return entity_ && isSurfaceType(entity_->entity_id());
}

// A surface that is already there stays, even if the new entity has another one.
void IGES_FaceTag::setIGESEnttity(const iges_entityHandle& entity)
{
    entity_ = entity;
    if (!surface_)
        surface_ = createSurface();
}

bool IGES_FaceTag::GetFaceShellOrientation() const
{
    return !shell_ || shell_->GetFaceShellOrientation();
}

IGES_LoopTagHandle IGES_FaceTag::getLoopAt(int index) const
{
    return vexa::itemAt(loops_, index);
}

IGES_EdgeTagHandle IGES_FaceTag::getEdgeAt(int index) const
{
    return vexa::itemAt(edges_, index);
}

// The first loop speaks for the whole face; later loops are not asked, even if they prefer
// otherwise.
VEXACurvePreference IGES_FaceTag::getTrimCrvPref() const
{
    return loops_.empty() ? VEXACurvePreference::Undecided : loops_.front()->getTrimCrvPref();
}

Gk_Span IGES_FaceTag::getSpan() const
{
    return surface_ ? surface_->getSpan() : Gk_Span();
}

// Always wrapped with sense true, so the face's own sense does not show; wrappedSurface is the one
// that applies it. The wrapper is kept until ReleaseGeometry or unHook, but an empty result is
// not, and the next call tries again.
Gk_Surface3Handle IGES_FaceTag::GetSurface() const
{
    const auto guard = iges::lockGeometryOf(this);
    if (!keptSurface_)
        keptSurface_ = wrap(surface_, true);
    return keptSurface_;
}

Gk_Surface3Handle IGES_FaceTag::wrappedSurface() const
{
    const auto guard = iges::lockGeometryOf(this);
    return wrap(surface_, sense_);
}

void IGES_FaceTag::ReleaseGeometry()
{
    const auto guard = iges::lockGeometryOf(this);
    if (surface_)
        surface_->ReleaseGkSurface();
    // The kept wrapper goes too, or GetSurface would go on handing out the old one instead of
    // wrapping the surface anew.
    keptSurface_.reset();
}

// Moves the surface alone; the edges and vertices of the loops are left to the caller.
void IGES_FaceTag::apply(const VEXAMorph3D& morph)
{
    if (surface_)
        surface_->apply(morph);
}

void IGES_FaceTag::apply(const Gk_BiLinMap& map)
{
    if (map.isIdentity())
        return;
    for (const auto& loop : loops_)
        for (const auto& coedge : loop->getCoedges())
            if (IGES_PCurveTag* curve = coedge->pcurveTag())
                curve->apply(map);
}

void IGES_FaceTag::reparamPCurves()
{
    for (const auto& loop : loops_)
        loop->reparamPCurves();
}

// Undoes a face that failed partway. The loops drop their handles to it here, so `self` keeps it
// alive until the last line. entity_ stays set.
void IGES_FaceTag::detach()
{
    const IGES_FaceTagHandle self(this);
    for (const auto& loop : loops_)
        loop->detach();
    loops_.clear();
    edges_.clear();
    valid_ = false;
    unHook();
}

void IGES_FaceTag::fetchForUnhooking() const
{
    // Each pass reads only what the pass before has asked for, so that the lines of one pass are on the
    // way together rather than waited for one at a time.
    const auto fetch = [](const void* object) { __builtin_prefetch(object, 1); };
    fetch(entity_.get());
    fetch(surface_.get());
    for (const auto& loop : loops_) {
        fetch(loop->getEnt().get());
        for (const auto& coedge : loop->getCoedges())
            fetch(coedge.get());
    }
    for (const auto& loop : loops_) {
        for (const auto& coedge : loop->getCoedges()) {
            fetch(coedge->getPartner().get());
            fetch(coedge->getEdge().get());
        }
    }
    if (surface_)
        fetch(surface_->getSurface().get());
    // Only the first coedge of an edge unhooks it.
    for (const auto& loop : loops_) {
        for (const auto& coedge : loop->getCoedges()) {
            const IGES_EdgeTag* edge = coedge->getEdge().get();
            if (!edge || edge->getCoedge() != coedge)
                continue;
            if (const IGES_CurveTag* curve = edge->curveTag())
                fetch(curve->getCurve().get());
            fetch(edge->getStartVertex().get());
            fetch(edge->getEndVertex().get());
        }
    }
}

// Unlike detach, it leaves loops_, edges_ and valid_ as they are and cuts only the links. The
// loops go first, so that the pass over edges_ finds just the edges that still have a coedge.
void IGES_FaceTag::unHook()
{
    const IGES_FaceTagHandle self(this);
    for (const auto& loop : loops_)
        loop->unHook();
    // An edge that a repair has taken out of the loops is still listed here.
    for (const auto& edge : edges_)
        if (edge->getCoedge())
            edge->unHook();
    surface_.reset();
    keptSurface_.reset();
    shell_.reset();
}
