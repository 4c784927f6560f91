/*
 * Cuts ruled surfaces, tabulated cylinders and surfaces of revolution into several surface tags
 * where one surface would not serve. The ruled and tabulated splits make one piece for each
 * segment of a composite curve, collect them in a local list and append that to the caller's only
 * when every piece succeeded, so a false result leaves the caller's list untouched. Surfaces of
 * revolution are cut along the generatrix instead, and their pieces carry the angles to turn
 * through; an empty result there means that no cut was made.
 */
#include "geometry/IGES_SurfaceTagUtil.h"

#include "PrivateInterfaces/SweptGeometry.h"
#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_ruledsurf_118.h"
#include "entities/iges_tabcyl_122.h"
#include "geometry/GeometryUtil.h"
#include "toolkit/geometry/Gk_SpunSurface3Sanity.h"
#include "toolkit/geometry/Surfaces.h"

using iges::entityAs;

namespace {

using Pieces = IGES_SurfaceTagUtil::Pieces;
using Segments = VEXADynamicArray<VEXABSpline3D>;

/// False, with the tag left without a surface, for an undefined definition.
template <class Definition>
bool fill(IGES_SurfaceTag& piece, Definition definition, iges_surfaceHandle entity)
{
    if (!definition.isDefined())
        return false;
    // The kind is read here because the next line moves the definition away.
    piece.setSrfId(definition.kind());
    piece.setGkSurface(vexa::make<vexa::DefinedSurface<Definition>>(std::move(definition)));
    piece.setigSurface(std::move(entity));
    return true;
}

bool hasCompositeRail(const iges_ruledsurf_118* ruled)
{
    // True implies that ruled is not null, which the callers rely on when they dereference it
    // afterwards.
    return ruled && (entityAs<iges_compcur_102>(ruled->get_first_entity()) ||
                     entityAs<iges_compcur_102>(ruled->get_second_entity()));
}

Segments segmentsOf(const iges_entityHandle& rail, int direction)
{
    VEXADynamicArray<iges_curveHandle> curves;
    flattenCompositeCurve(vexa::handle_cast<iges_curve>(rail), curves);
    Segments segments;
    curvesToBSplines(curves, direction, segments);
    return segments;
}

/// Gives the rail a segment that stays at the point for each segment that the opposite rail has more.
void fanOut(Segments& rail, const VEXAPoint3D& point, const Segments& opposite)
{
    // The size before the push is the index of the opposite segment to match: a rail of 2 against
    // 5 gains segments for indices 2, 3 and 4. A rail that is already as long stays unchanged.
    while (rail.size() < opposite.size())
        rail.push_back(iges::collapsedOnto(point, opposite[rail.size()]));
}

VEXAPoint3D endOf(const Segments& rail)
{
    // The rail must not be empty.
    return rail.back().eval(rail.back().domain().high());
}

/// The rails have equally many segments.
bool appendRuledPieces(const Segments& first, const Segments& second, const iges_surfaceHandle& ruled,
                       Pieces& pieces)
{
    Pieces made;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const VEXABSplineNetDef3D net = iges::placed(ruledNetFromBSplines(first[i], second[i]), *ruled);
        made.push_back(vexa::make<IGES_SurfaceTag>());
        made.back()->setSpan(net.span());
        if (!fill(*made.back(), Gk_BSSurface3Def(net), ruled))
            return false;
    }
    pieces.insert(pieces.end(), made.begin(), made.end());
    return true;
}

/// A whole surface of revolution, and where its generatrix crosses the axis.
class Revolution {
public:
    /// Nothing for an entity that gives no surface of revolution.
    static std::optional<Revolution> of(const iges_entityHandle& surface)
    {
        // Another entity type casts to null, for which the tag finds no conversion, so the
        // function returns before *entity is read.
        const auto entity = vexa::handle_cast<iges_revsurf_120>(surface);
        const IGES_SurfaceTag whole(entity);
        if (!whole.isDefined())
            return std::nullopt;
        // The definition and the span are copied into the new object, since the tag they come from
        // ends with this call.
        return Revolution(*entity, *vexa::definitionOf<Gk_SpunSurface3Def>(*whole.getGkSurface()),
                          whole.getSpan());
    }

    [[nodiscard]] bool crossesAxis() const { return !sanity_.getSpanList().empty(); }
    [[nodiscard]] std::vector<iges::SpunPiece> cutAtCrossings() const
    {
        // Every piece holds the whole generatrix, so the cost of a zigzag would be quadratic.
        const std::vector<Gk_Span>& spans = sanity_.getSpanList();
        // Too many spans give an empty list, the same answer as no crossing at all.
        return spans.size() <= iges::kMostSpunPieces ? piecesOver(spans) : std::vector<iges::SpunPiece>();
    }

    [[nodiscard]] bool endsAtItsStart() const
    {
        const VEXABaseCurve3D& curve = *surface_.spinCurve();
        return curve.eval(span_.u().low()).IsWithinTolerance(curve.eval(span_.u().high()), Gk_Def::FuzzReal);
    }
    [[nodiscard]] std::vector<iges::SpunPiece> cutInTwo() const
    {
        // A range of [0, 4] becomes [0, 2] and [2, 4], each with the whole v range.
        const Gk_Domain& u = span_.u();
        return piecesOver(
            {{Gk_Domain(u.low(), u.middle()), span_.v()}, {Gk_Domain(u.middle(), u.high()), span_.v()}});
    }

    /// A closed generatrix across the axis covers the surface twice in a full turn.
    void coverOnlyOnce()
    {
        // A circle centred on the axis already sweeps its whole sphere in half a turn. This must
        // run before the pieces are made, because they copy angles_.
        if (sanity_.isCurveClosed() && isFullTurn_)
            angles_ = {0, Gk_Def::VEXAPI};
    }

private:
    Revolution(const iges_revsurf_120& entity, const Gk_SpunSurface3Def& surface, const Gk_Span& span)
        : surface_(surface), span_(span), sanity_(surface, span, surface.eval({span.u().low(), 0})),
          isFullTurn_(entity.getStartAngle() == 0 && Gk_Func::equal(entity.getEndAngle(), Gk_Def::TwoPi))
    {
        // The traversal feeds the curve to sanity_, so it has to come before anything asks for the
        // span list or whether the curve is closed.
        surface.spinCurve()->traverse(&sanity_);
        // Only the v bounds, the angles of revolution, are used; the range along the generatrix
        // comes from span_.
        double u[2] = {}, v[2] = {};
        entity.getBounds(&u[0], &u[1], &v[0], &v[1]);
        angles_ = {v[0], v[1]};
    }

    [[nodiscard]] std::vector<iges::SpunPiece> piecesOver(const std::vector<Gk_Span>& spans) const
    {
        std::vector<iges::SpunPiece> pieces;
        for (const Gk_Span& span : spans) {
            const auto tag = vexa::make<IGES_SurfaceTag>();
            tag->setSpan(span);
            const VEXALineDef3D& axis = surface_.axis();
            // The definition in surface_ was already placed by the entity's transformation when
            // the tag converted it, so it is not placed again. One undefined piece discards all of
            // them, as a partial set would leave a gap.
            if (!fill(*tag,
                      Gk_SpunSurface3Def(surface_.spinCurve(), axis.rootPoint(), axis.direction(),
                                         surface_.GetXAxisDirection(), span.u()),
                      nullptr))
                return {};
            pieces.push_back({tag, {span.u(), angles_}});
        }
        return pieces;
    }

    Gk_SpunSurface3Def surface_;
    Gk_Span span_;
    Gk_SpunSurface3Sanity sanity_;
    bool isFullTurn_;
    // Start and end angle given to each piece: the entity's own, or half a turn after
    // coverOnlyOnce.
    Gk_Domain angles_;
};

} // namespace

bool IGES_SurfaceTagUtil::splitRuledWithCompstCurves(const iges_entityHandle& surface,
                                                     VEXABSplineNetDef3D& net)
{
    const auto* ruled = entityAs<iges_ruledsurf_118>(surface);
    if (!hasCompositeRail(ruled))
        return false;
    // The net is overwritten even when the result is undefined and the function returns false.
    net = makeRuledNet(*ruled);
    return net.isDefined();
}

bool IGES_SurfaceTagUtil::splitRuledWithCompstCurves(const iges_entityHandle& surface, Pieces& pieces)
{
    const auto entity = vexa::handle_cast<iges_surface>(surface);
    const auto* ruled = entityAs<iges_ruledsurf_118>(entity);
    // A null surface counts as done, with nothing added; an entity that is not a ruled surface
    // with a composite rail does not.
    if (!hasCompositeRail(ruled))
        return !entity;
    // A point has no segments to pair, so this case must leave before the rails are treated as
    // curves.
    if (iges::railPoint(ruled->get_first_entity()) || iges::railPoint(ruled->get_second_entity()))
        return splitRuledWithCompstCurvesAndPoint(surface, pieces);

    // Only one rail gets the direction flag, since the flag says how the two rails run relative to
    // each other.
    Segments first = segmentsOf(ruled->get_first_entity(), ruled->get_direction());
    Segments second = segmentsOf(ruled->get_second_entity(), 0);
    // endOf reads the last segment, so neither rail may be empty from here on.
    if (first.empty() || second.empty())
        return false;
    // At most one of these two calls adds anything. With 2 segments against 5, the first rail
    // stays at its end point for the last three pieces, which fan out from there.
    fanOut(first, endOf(first), second);
    fanOut(second, endOf(second), first);
    return appendRuledPieces(first, second, entity, pieces);
}

bool IGES_SurfaceTagUtil::splitRuledWithCompstCurvesAndPoint(const iges_entityHandle& surface, Pieces& pieces)
{
    const auto entity = vexa::handle_cast<iges_surface>(surface);
    const auto* ruled = entityAs<iges_ruledsurf_118>(entity);
    if (!ruled)
        return !entity;

    Segments first, second;
    if (const auto apex = iges::railPoint(ruled->get_second_entity())) {
        first = segmentsOf(ruled->get_first_entity(), ruled->get_direction());
        // second is still empty, so it gets one collapsed segment for each of the first rail: 3
        // segments make 3 pieces that meet at the apex.
        fanOut(second, *apex, first);
    } else if (const auto tip = iges::railPoint(ruled->get_first_entity())) {
        second = segmentsOf(ruled->get_second_entity(), 0);
        fanOut(first, *tip, second);
    } else {
        return false;
    }
    return appendRuledPieces(first, second, entity, pieces);
}

bool IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(const iges_entityHandle& surface, Pieces& pieces)
{
    const auto entity = vexa::handle_cast<iges_surface>(surface);
    const auto* cylinder = entityAs<iges_tabcyl_122>(entity);
    if (!cylinder || !entityAs<iges_compcur_102>(cylinder->get_directrix()))
        return !entity;

    VEXADynamicArray<iges_curveHandle> members;
    flattenCompositeCurve(cylinder->get_directrix(), members);
    Pieces made;
    VEXAPoint3D vector;
    for (const iges_curveHandle& member : members) {
        const iges::Profile profile(member);
        if (!profile.curve)
            return false;
        // The terminate point belongs to the start of the whole directrix, so the vector is taken
        // once, from the first member. With terminate point (0,0,5) and a first start at the
        // origin it is (0,0,5); taken anew for a member starting at (3,0,0) it would be (-3,0,5),
        // and the pieces would no longer be parallel.
        if (made.empty())
            vector = cylinder->get_term_Pt().coordinates() - profile.start();
        IGES_SurfaceTag& piece = *made.emplace_back(vexa::make<IGES_SurfaceTag>());
        // sweep also writes the parameter maps and the span into the piece, and returns the
        // definition already placed.
        if (!fill(piece, iges::sweep(profile, vector, *cylinder, piece), entity))
            return false;
    }
    pieces.insert(pieces.end(), made.begin(), made.end());
    return true;
}

std::vector<iges::SpunPiece> iges::splitSpun(const iges_entityHandle& surface)
{
    auto revolution = Revolution::of(surface);
    if (!revolution)
        return {};
    // The cast cannot give null here, because Revolution::of has accepted the surface. A
    // generatrix that is not a B-spline is cut only where it crosses the axis and keeps its full
    // angles.
    if (!entityAs<iges_bsplinecrv_126>(entityAs<iges_revsurf_120>(surface)->get_directrix()))
        return revolution->cutAtCrossings();
    if (revolution->crossesAxis()) {
        revolution->coverOnlyOnce();
        return revolution->cutAtCrossings();
    }
    // A closed generatrix clear of the axis is halved so that neither piece closes on itself; an
    // open one needs no cut.
    return revolution->endsAtItsStart() ? revolution->cutInTwo() : std::vector<SpunPiece>();
}
