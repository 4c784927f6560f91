// The conversions of the B-spline surface 128, the parametric spline surface 114 and the offset 140.

#include "PrivateInterfaces/ConvertedNet.h"
#include "PrivateInterfaces/TagConversion.h"
#include "PrivateInterfaces/iges_splineutil.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_offsetsurf_140.h"
#include "entities/iges_parsplsurf_114.h"
#include "file/IGES_Def.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_SurfaceTag.h"
#include "toolkit/geometry/GLIB_PP.h"
#include "toolkit/geometry/SplineUtil.h"

#include <array>
#include <mutex>

using iges::entityAs;
using iges::placed;

namespace {

VEXABSplineNetDef3D netAsGiven(const iges_bsplinesurf_128& entity)
{
    const std::span<const VEXAPoint3D> positions = entity.controlPoints();
    // The product is formed in 64 bits, so that large counts from the entity cannot overflow an
    // int and match by accident.
    if (std::ssize(positions) != std::int64_t{entity.getIndexU()} * entity.getIndexV())
        return {};
    VEXAPolygonWeight3D points = iges::weightedPoints(positions, entity.weights(), entity.isRational() != 0);
    if (points.empty())
        return {};
    // The points come with v running fastest: a row of the net holds getIndexV() points of one u
    // index.
    VEXAPolygonNetWeight3D net(std::move(points), entity.getIndexV());
    std::vector<double> uKnots = entity.getUknotVec();
    std::vector<double> vKnots = entity.getVknotVec();
    // Either count of the net may shrink here, so the partitions must be built from the knot
    // vectors afterwards.
    removeSurplusNetKnots(uKnots, vKnots, net, entity.getDegreeU(), entity.getDegreeV());
    return {Gk_Partition(entity.getDegreeU(), std::move(uKnots)),
            Gk_Partition(entity.getDegreeV(), std::move(vKnots)), std::move(net)};
}

/// What is being written is trusted; what is read is judged by its control points.
std::pair<bool, bool> closureOf(const VEXABSplineNetDef3D& net, const iges_bsplinesurf_128& entity)
{
    bool closedU = entity.isClosedU() != 0;
    bool closedV = entity.isClosedV() != 0;
    if (IGES_Def::status() == IGES_Def::Reading) {
        computeNetClosure(net.uKnots(), net.vKnots(), net.controlPoints(), closedU, closedV);
        if (closedU != (entity.isClosedU() == 1) || closedV != (entity.isClosedV() == 1))
            iges::reportWrongClosedFlag(entity.DE_line());
    }
    return {closedU, closedV};
}

// Treats u and v independently. A direction that is not clamped gets full knots at both ends of
// its domain if it is flagged open, and is cut to that domain in either case. The order matters:
// closure is tested before the cut, while the points of a direction flagged closed still wrap
// round as given, and the periodic flags are set last, on the final net.
VEXABSplineNetDef3D clampedWithClosure(VEXABSplineNetDef3D net, const iges_bsplinesurf_128& entity)
{
    const Gk_Span whole = net.span();
    const bool clampedU = net.uKnots().isClamped();
    const bool clampedV = net.vKnots().isClamped();
    // The values 0 and 1 are fractions of the domain, its lower and upper end, not parameters.
    for (const double end : {0.0, 1.0}) {
        if (!clampedU && entity.isClosedU() == 0)
            net.insertUKnot(whole.u().at(end), net.uDegree());
        if (!clampedV && entity.isClosedV() == 0)
            net.insertVKnot(whole.v().at(end), net.vDegree());
    }
    const auto [closedU, closedV] = closureOf(net, entity);
    if (!clampedU)
        net = net.subsetU(whole.u());
    if (!clampedV)
        net = net.subsetV(whole.v());
    net.setPeriodic(closedU, closedV);
    return net;
}

/// Gives each point of the last row that nearly is that of the first exactly its value.
void snapLastRowToFirst(VEXABSplineNetDef3D& net)
{
    // These refer to the points of the current net, so the changes are made in a copy and the net
    // is replaced only at the end. Rows that already agree exactly spare that copy.
    const auto first = net.controlPoints()[0];
    const auto last = net.controlPoints()[net.uSize() - 1];
    if (std::equal(first.begin(), first.end(), last.begin()))
        return;
    VEXAPolygonNetWeight3D points = net.controlPoints();
    // Points are snapped one by one; where the rows lie further apart than the tolerance, the last
    // row keeps its own value.
    for (int j = 0; j < net.vSize(); ++j)
        if ((first[j] - last[j]).Length() <= Gk_Def::FuzzSnap)
            points[net.uSize() - 1][j] = first[j];
    net = {net.uKnots(), net.vKnots(), std::move(points), net.isUPeriodic(), net.isVPeriodic()};
}

VEXABSplineNetDef3D convertNet(const iges_bsplinesurf_128& entity)
{
    VEXABSplineNetDef3D net = netAsGiven(entity);
    if (!net.isDefined())
        return {};
    // Snapping follows the placement, so that the equality is exact in the coordinates that are
    // returned. It depends on the entity's flag, not on the closure that was found.
    net = placed(clampedWithClosure(std::move(net), entity), entity);
    if (net.isDefined() && entity.isClosedU() != 0)
        snapLastRowToFirst(net);
    return net;
}

// A row has a fixed u index, so this means that the surface has no extent along v.
bool isEveryRowCollapsed(const VEXAPolygonNetWeight3D& net)
{
    for (int i = 0; i < net.rows(); ++i)
        if (!Gk_PolygonUtil::isCollapsed(net[i], Gk_Def::FuzzPos))
            return false;
    return true;
}

// The counterpart for u. The points of a column are not adjacent in storage, so each one is
// compared with the first of its column.
bool isEveryColumnCollapsed(const VEXAPolygonNetWeight3D& net)
{
    for (int j = 0; j < net.columns(); ++j)
        for (int i = 1; i < net.rows(); ++i)
            if (!Gk_PolygonUtil::isCollapsed(std::array{net[0][j], net[i][j]}, Gk_Def::FuzzPos))
                return false;
    return true;
}

/// True when the two sides that meet at the corner are perpendicular and enclose no area.
bool isEmptyCorner(const VEXAWeightPoint3D& before, const VEXAWeightPoint3D& corner,
                   const VEXAWeightPoint3D& after)
{
    // A side of zero length has a zero dot product with the other and so counts as perpendicular.
    // For perpendicular sides the product of the lengths is the area of the rectangle they span.
    const VEXAPoint3D in = corner.GetCoords() - before.GetCoords();
    const VEXAPoint3D out = after.GetCoords() - corner.GetCoords();
    return in.Dot(out) == 0 && in.Length() * out.Length() <= Gk_Def::FuzzReal;
}

GLIB_PP_Patch patchOf(const iges_parsplsurf_114& surface, int patch, int sOrder, int tOrder)
{
    // The entity numbers the term s^i t^j 4 j + i, whatever room its patches have.
    constexpr int kTermsInS = 4;
    std::array<std::vector<double>, 3> blocks;
    for (int axis = 0; axis < 3; ++axis) {
        // Filled with zeros, so that a patch of lower order is padded to the common size. With
        // sOrder 3 and a patch of order 2 in s, the term s t^2 is read at 4 * 2 + 1 = 9 and stored
        // at 2 * 3 + 1 = 7, while the places 2, 5 and 8 stay zero.
        blocks[axis].resize(static_cast<std::size_t>(sOrder) * tOrder);
        for (int j = 0; j < surface.order_t(patch); ++j)
            for (int i = 0; i < surface.order_s(patch); ++i)
                blocks[axis][j * sOrder + i] = surface.coefficient(patch, axis, kTermsInS * j + i);
    }
    return GLIB_PP_Patch(sOrder - 1, tOrder - 1, surface.start_par_s(patch), surface.end_par_s(patch),
                         surface.start_par_t(patch), surface.end_par_t(patch), false, blocks[0].data(),
                         blocks[1].data(), blocks[2].data());
}

} // namespace

// Returns the net kept in the slot if it was made under the same circumstances, and converts
// otherwise. The first call leaves only its circumstances in the slot, the second also its net,
// and from the third on the net is reused. A change of circumstances makes the next call convert
// again and replace the entry.
VEXABSplineNetDef3D iges::ConvertedNet::shared(std::shared_ptr<const ConvertedNet>& slot,
                                               const iges_entity& entity,
                                               vexa::FunctionRef<VEXABSplineNetDef3D()> convert)
{
    // One mutex serves the slots of all entities. It is held only while a slot is read or
    // replaced, so a long conversion does not block others. Two threads may therefore convert the
    // same surface at once; the later entry then stays.
    static std::mutex mutex;
    std::unique_lock lock(mutex);
    // This copy of the pointer keeps the entry alive if another thread replaces the slot
    // meanwhile.
    const std::shared_ptr<const ConvertedNet> earlier = slot;
    lock.unlock();
    const VEXAMorph3D morph = morphOf(entity).value_or(VEXAMorph3D());
    const auto column = [&](int index) { return morph.scaleFactor() * morph.affine().GetColumn(index); };
    // The result depends on both: closureOf tests the points only while reading, and the placement
    // moves them. The scale is multiplied into the columns, so that the transformations are
    // compared by their total effect.
    const Circumstances now{IGES_Def::status() == IGES_Def::Reading,
                            {column(0), column(1), column(2), morph.translation()}};
    if (earlier && earlier->net && earlier->circumstances == now)
        return *earlier->net;

    VEXABSplineNetDef3D net = convert();
    // Most surfaces have one face, with which their net should go; so only a second one is kept.
    auto made =
        std::make_shared<ConvertedNet>(ConvertedNet{now, earlier ? std::optional(net) : std::nullopt});
    lock.lock();
    slot = std::move(made);
    return net;
}

// An undefined net counts as degenerate. A collapsed direction matters only if it is periodic or
// of degree 1.
bool isDegenerateNet(const VEXABSplineNetDef3D& net)
{
    if (!net.isDefined())
        return true;
    const VEXAPolygonNetWeight3D& points = net.controlPoints();
    if ((net.isUPeriodic() || net.uDegree() == 1) && isEveryColumnCollapsed(points))
        return true;
    if ((net.isVPeriodic() || net.vDegree() == 1) && isEveryRowCollapsed(points))
        return true;
    // Tests two opposite corners of a four-point patch, and both must be empty. A triangle with
    // one side shrunk to a point is therefore kept: the corner at that side is empty, the opposite
    // one is not.
    return net.uSize() == 2 && net.vSize() == 2 && isEmptyCorner(points[0][0], points[1][0], points[1][1]) &&
           isEmptyCorner(points[1][1], points[0][1], points[0][0]);
}

std::unique_ptr<GLIB_PP_Surf> parSplineToPPSurface(const iges_surfaceHandle& surface)
{
    const auto* entity = entityAs<iges_parsplsurf_114>(surface);
    if (!entity || entity->count_s() < 1 || entity->count_t() < 1)
        return nullptr;
    // All patches are built with the largest orders found in the entity; patchOf pads the smaller
    // ones.
    const int sOrder = entity->max_order_s();
    const int tOrder = entity->max_order_t();
    if (sOrder < 1 || tOrder < 1)
        return nullptr;

    std::vector<GLIB_PP_Patch> patches;
    // The patches are listed with t running fastest, so patch (i, j) stands at i * count_t() + j.
    for (int i = 0; i < entity->count_s(); ++i)
        for (int j = 0; j < entity->count_t(); ++j)
            patches.push_back(patchOf(*entity, entity->patch_id(i, j), sOrder, tOrder));
    return std::make_unique<GLIB_PP_Surf>(entity->count_s(), entity->count_t(), std::move(patches));
}

VEXABSplineNetDef3D IGES_SurfaceTag::getSplineSurface()
{
    const auto* entity = entityAs<iges_bsplinesurf_128>(entity_);
    if (!entity)
        return {};
    // A small net costs less to convert again than to keep.
    constexpr std::size_t fewestSharedPoints = 100;
    const auto convert = [&] { return convertNet(*entity); };
    // A net of 9 by 11 points, 99 in all, is converted at each call; one of 10 by 10 goes through
    // the shared slot.
    VEXABSplineNetDef3D net = entity->controlPoints().size() < fewestSharedPoints
                                  ? convert()
                                  : iges::ConvertedNet::of(*entity, convert);
    if (net.isDefined())
        span_.extend(net.span());
    return net;
}

VEXABSplineNetDef3D IGES_SurfaceTag::getParSplineSurface()
{
    const auto polynomials = parSplineToPPSurface(entity_);
    if (!polynomials)
        return {};
    VEXABSplineNetDef3D net = polynomials->GetGkBsSurf();
    // The span has to be read before the net is moved into the placement.
    span_.extend(net.span());
    return placed(std::move(net), *entity_);
}

Gk_OffsetSurface3Def IGES_SurfaceTag::getOffsetSurface(Gk_SurfaceCallback3*)
{
    const auto* offset = entityAs<iges_offsetsurf_140>(entity_);
    if (!offset)
        return {};
    const IGES_SurfaceTag base(offset->get_orig_surface());
    // The offset takes over the parameter maps and the span of its base surface, so both are
    // addressed by the same parameters.
    uMap_ = base.uMap_;
    vMap_ = base.vMap_;
    span_.extend(base.span_);
    return placed(Gk_OffsetSurface3Def(base.surface_, offset->get_distance()), *offset);
}

bool IGES_SurfaceTag::addKnot(VEXAPolygonNetWeight3D& net, Gk_Partition& uKnots, int breakIndex,
                              int multiplicity)
{
    // ClampV inserts along the columns, so the net is transposed to bring u there and transposed
    // back afterwards.
    VEXAPolygonNetWeight3D columns = net.transposed();
    const int knotCount = uKnots.knotCount();
    ClampV(columns, uKnots, breakIndex, multiplicity);
    net = columns.transposed();
    return uKnots.knotCount() > knotCount;
}

bool IGES_SurfaceTag::ClampV(VEXAPolygonNetWeight3D& net, Gk_Partition& vKnots, int breakIndex,
                             int multiplicity)
{
    VEXAPolygonWeight3D points;
    VEXABSplineDef3D row;
    // Each row is refined as a curve of its own, from the same old vKnots, so all rows end up with
    // the same number of points. Net and knots are replaced only after the last row; if a row does
    // not take the knot, both are left as they were.
    for (int i = 0; i < net.rows(); ++i) {
        row = {vKnots, VEXAPolygonWeight3D(net[i].begin(), net[i].end())};
        if (!insertKnotAtBreak(row, breakIndex, multiplicity))
            return true;
        points.insert(points.end(), row.controlPoints().begin(), row.controlPoints().end());
    }
    net = {std::move(points), static_cast<int>(row.controlPoints().size())};
    vKnots = Gk_Partition(row.knots());
    return true;
}
