/*
 * Evaluates, searches, cuts and reshapes a rational B-spline surface whose knots and points lie in
 * one block that copies share. A change of shape or knots builds a new block and swaps the
 * pointer, so other copies keep theirs; the periodic flags belong to each copy. Knot work is
 * written for u alone, on the net's rows: the v versions transpose, do the u work and transpose
 * back. The search tree is built inside the block at the first nearest-point or box query. An
 * undefined net has no block, and its accessors fall back on empty values.
 */
#include "toolkit/geometry/VEXABSplineNetDef3D.h"

#include "toolkit/geometry/detail/NetRows.h"
#include "toolkit/geometry/detail/NetSearchTree.h"

#include <mutex>

using namespace vexa;

namespace {

/// The derivatives of the homogeneous surface.
struct HomogeneousFlat {
    // Each row is first summed over v, and the row sums are then weighted over u. The mixed
    // derivative therefore needs no pass of its own over the points: it takes the u derivative of
    // sums already made for dv. Sums above `order` stay zero.
    HomogeneousFlat(const VEXAPolygonNetWeight3D& net, const Basis& u, const Basis& v, int order)
    {
        for (int i = 0; i <= u.degree; ++i) {
            const VEXAWeightPoint3D* row = &net[u.firstPoint + i][v.firstPoint];
            const VEXAWeightPoint3D rowValue = combine(v.value, v.degree, row);
            value += u.value[i] * rowValue;
            if (order < 1)
                continue;
            const VEXAWeightPoint3D rowFirst = combine(v.first, v.degree, row);
            du += u.first[i] * rowValue;
            dv += u.value[i] * rowFirst;
            if (order < 2)
                continue;
            duu += u.second[i] * rowValue;
            duv += u.first[i] * rowFirst;
            dvv += u.value[i] * combine(v.second, v.degree, row);
        }
    }

    /// By the quotient rule.
    [[nodiscard]] Gk_Flat3 projected(int order) const
    {
        // With S = A / w, the first derivative is (A' - w' S) / w. For A = 6, w = 2, A' = 10 and
        // w' = 2 that gives S = 3 and (10 - 2 * 3) / 2 = 2. The order of the steps matters:
        // `reduced` reads the location, and the second derivatives read the first ones.
        Gk_Flat3 flat(order);
        flat.location = value.GetCoords();
        const double scale = 1 / value.GetWeight();
        const auto reduced = [&](const VEXAWeightPoint3D& d) {
            return d.weighted() - d.GetWeight() * flat.location;
        };
        if (order >= 1) {
            flat.du = scale * reduced(du);
            flat.dv = scale * reduced(dv);
        }
        if (order >= 2) {
            flat.duu = scale * (reduced(duu) - 2 * du.GetWeight() * flat.du);
            flat.duv = scale * (reduced(duv) - du.GetWeight() * flat.dv - dv.GetWeight() * flat.du);
            flat.dvv = scale * (reduced(dvv) - 2 * dv.GetWeight() * flat.dv);
        }
        return flat;
    }

    static constexpr VEXAWeightPoint3D zero = VEXAWeightPoint3D::zero();
    VEXAWeightPoint3D value = zero, du = zero, dv = zero, duu = zero, duv = zero, dvv = zero;
};

/// Goes on beyond the domain along the tangents, so that the surface stays continuous there.
Gk_Flat3 continued(const Gk_Flat3& edge, double uOvershoot, double vOvershoot)
{
    // The overshoots a and b give S + a Su + b Sv + a b Suv. The last term comes in through
    // flat.dv, which already holds a Suv when the location is moved. With a = 2 and b = 3 the
    // mixed derivative counts 6 times. Left out, the surface would not match its own derivatives
    // there.
    Gk_Flat3 flat = edge;
    flat.du += vOvershoot * edge.duv;
    flat.dv += uOvershoot * edge.duv;
    flat.location += uOvershoot * edge.du + vOvershoot * flat.dv;
    return flat;
}

Gk_Flat3 evaluate(const VEXABSplineNetDef3D& net, const VEXAPoint2D& uv, int order)
{
    const Basis u(net.uKnots(), net.isUPeriodic(), uv.x(), order);
    const Basis v(net.vKnots(), net.isVPeriodic(), uv.y(), order);
    const bool outside = u.overshoot != 0 || v.overshoot != 0;
    // Going on beyond the edge needs the mixed derivative even for a bare point, so the order is
    // raised to 2. The second call cannot come back here, and eval puts the caller's order back.
    if (outside && order < 2)
        return evaluate(net, uv, 2);
    const Gk_Flat3 flat = HomogeneousFlat(net.controlPoints(), u, v, order).projected(order);
    return outside ? continued(flat, u.overshoot, v.overshoot) : flat;
}

VEXABSplineNetDef3D mappedInU(const VEXABSplineNetDef3D& net, const Gk_LinMap& map)
{
    // An identity map returns the net with its block, which keeps a search tree that is already
    // built.
    return net.isDefined() && !map.isIdentity() ? withRows(net, rowsOf(net).mapped(map), net.isUPeriodic())
                                                : net;
}

} // namespace

struct VEXABSplineNetDef3D::Data {
    Data(Gk_Partition u, Gk_Partition v, VEXAPolygonNetWeight3D points, bool isRational)
        : uKnots(std::move(u)), vKnots(std::move(v)), net(std::move(points)), rational(isRational)
    {}

    const NetSearchTree& searchTree(const VEXABSplineNetDef3D& owner) const
    {
        // Several threads may ask through copies that share this block. The lock makes one of them
        // build the tree while the others wait. The reference may outlive the lock because the
        // tree is not replaced once it exists.
        const std::lock_guard lock(treeMutex);
        if (!tree)
            tree.emplace(owner);
        return *tree;
    }

    Gk_Partition uKnots;
    Gk_Partition vKnots;
    VEXAPolygonNetWeight3D net;
    bool rational;
    mutable std::mutex treeMutex;
    mutable std::optional<NetSearchTree> tree;
};

VEXABSplineNetDef3D::VEXABSplineNetDef3D(Gk_Partition uKnots, Gk_Partition vKnots, VEXAPolygonNetWeight3D net,
                                         bool uPeriodic, bool vPeriodic, Pole, Pole, bool)
{
    // The weights are normalised in place, so this must come before the net is moved into the
    // block. Any failed test leaves the block null and both periodic flags false. The remainder
    // test demands a full rectangle: 12 points in 4 columns pass, 13 do not.
    const Weights weights = normalizeWeights(net.editPoints());
    if (weights == Weights::Invalid || !completeKnots(uKnots, net.rows()) ||
        !completeKnots(vKnots, net.columns()) || net.points().size() % net.columns() != 0)
        return;
    data_ = std::make_shared<Data>(std::move(uKnots), std::move(vKnots), std::move(net),
                                   weights == Weights::Rational);
    // Comes after the block is set, because setPeriodic clears both flags on a net without data.
    setPeriodic(uPeriodic, vPeriodic);
}

// Negative sizes are raised to 0 before the product is taken as an unsigned count; -1 would
// otherwise ask for an enormous number of points. The constructor above then judges the lists.
VEXABSplineNetDef3D::VEXABSplineNetDef3D(int uDegree, int vDegree, int uSize, int vSize,
                                         const double* coordinates, const double* weights, int uBreakCount,
                                         const double* uBreaks, const int* uMultiplicities, int vBreakCount,
                                         const double* vBreaks, const int* vMultiplicities, bool uPeriodic,
                                         bool vPeriodic, bool)
    : VEXABSplineNetDef3D(
          Gk_Partition(uDegree, uBreaks, uBreakCount, uMultiplicities, uBreakCount, false, Gk_Def::FuzzKnot),
          Gk_Partition(vDegree, vBreaks, vBreakCount, vMultiplicities, vBreakCount, false, Gk_Def::FuzzKnot),
          VEXAPolygonNetWeight3D(
              polygonOf<3>(static_cast<std::size_t>(std::max(uSize, 0)) * std::max(vSize, 0), coordinates,
                           weights),
              vSize),
          uPeriodic, vPeriodic)
{}

const Gk_Partition& VEXABSplineNetDef3D::uKnots() const
{
    // The accessors return references, so an undefined net needs an empty object that outlives the
    // call.
    static const Gk_Partition none;
    return data_ ? data_->uKnots : none;
}

const Gk_Partition& VEXABSplineNetDef3D::vKnots() const
{
    return data_ ? data_->vKnots : uKnots();
}

const VEXAPolygonNetWeight3D& VEXABSplineNetDef3D::controlPoints() const
{
    static const VEXAPolygonNetWeight3D none;
    return data_ ? data_->net : none;
}

bool VEXABSplineNetDef3D::isRational() const
{
    return data_ && data_->rational;
}

Gk_Span VEXABSplineNetDef3D::span() const
{
    return data_ ? Gk_Span(data_->uKnots.domain(), data_->vKnots.domain()) : Gk_Span();
}

VEXAPoint3D VEXABSplineNetDef3D::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    const int order = flat ? flat->order : 0;
    Gk_Flat3 result = data_ ? evaluate(*this, uv, order) : Gk_Flat3();
    // Outside the domain the evaluation works at order 2 whatever was asked. The caller's order is
    // both input and output here, so it is restored.
    result.order = order;
    if (flat)
        *flat = result;
    return result.location;
}

VEXAPoint2D VEXABSplineNetDef3D::invert(const VEXAPoint3D& point) const
{
    return data_ ? data_->searchTree(*this).nearest(*this, point) : VEXAPoint2D();
}

VEXABox3D VEXABSplineNetDef3D::boundingBox() const
{
    // The box comes from the same tree as invert, so whichever is called first pays for building
    // it.
    return data_ ? data_->searchTree(*this).box() : VEXABox3D();
}

VEXABSplineDef3D VEXABSplineNetDef3D::isoCurve(bool alongU, double fixed) const
{
    if (!data_)
        return {};
    const VEXAPolygonNetWeight3D& net = data_->net;
    // The basis belongs to the direction held fixed. Its degree + 1 lines of the net are blended
    // into one line of control points, which keeps the knots of the other direction.
    const Basis across(alongU ? vKnots() : uKnots(), alongU ? vPeriodic_ : uPeriodic_, fixed, 0);
    const auto curveAt = [&](double overshoot) {
        VEXAPolygonWeight3D points(alongU ? uSize() : vSize(), VEXAWeightPoint3D::zero());
        for (int k = 0; k <= across.degree; ++k) {
            const int line = across.firstPoint + k;
            // Beyond the domain the blend follows the tangent: a value of 0.5 with a slope of 2
            // and an overshoot of 0.25 gives a factor of 1. The slope is read only when there is
            // an overshoot.
            const double factor = across.value[k] + (overshoot == 0 ? 0 : overshoot * across.first[k]);
            for (int i = 0; i < static_cast<int>(points.size()); ++i)
                points[i] += factor * (alongU ? net[i][line] : net[line][i]);
        }
        return VEXABSplineDef3D(alongU ? uKnots() : vKnots(), std::move(points),
                                alongU ? uPeriodic_ : vPeriodic_);
    };
    // Far beyond the domain the weights may not stay positive.
    const VEXABSplineDef3D curve = curveAt(across.overshoot);
    // A blended weight of 1 that falls by 2 per unit is -1 at an overshoot of 1, which describes
    // no curve. The curve at the domain's edge is given instead.
    return curve.isDefined() ? curve : curveAt(0);
}

VEXABSplineNetDef3D VEXABSplineNetDef3D::subsetU(const Gk_Domain& range) const
{
    if (!data_)
        return {};
    const Gk_Domain domain = span().u();
    const Gk_Domain wanted = range.isFinite() ? range : domain;
    // The same domain is not enough: an unclamped net still has to be clamped, so that its
    // boundary control points lie on its boundary curves.
    if (domain.isSame(wanted) && rowsOf(*this).isClamped())
        return *this;
    auto part = rowsOf(*this).subset(wanted, uPeriodic_);
    return part ? withRows(*this, std::move(*part), uPeriodic_ && isOnePeriod(domain, wanted))
                : VEXABSplineNetDef3D();
}

VEXABSplineNetDef3D VEXABSplineNetDef3D::subsetV(const Gk_Domain& range) const
{
    const bool whole = !range.isFinite() || span().v().isSame(range);
    // Tested before transposing, so that an unchanged net costs no copies and keeps its block. The
    // view has no points because clamping shows in the knots alone.
    if (!data_ || (whole && SplineView<3>{vDegree(), vKnots().knotList(), {}}.isClamped()))
        return *this;
    return transposed().subsetU(range).transposed();
}

VEXABSplineNetDef3D VEXABSplineNetDef3D::transposed() const
{
    VEXABSplineNetDef3D result;
    // Exchanging the directions leaves the weights alone, so `rational` carries over. The new
    // block starts without a search tree.
    if (data_)
        result.data_ = std::make_shared<Data>(vKnots(), uKnots(), data_->net.transposed(), data_->rational);
    result.setPeriodic(vPeriodic_, uPeriodic_);
    return result;
}

void VEXABSplineNetDef3D::setPeriodic(bool inU, bool inV)
{
    uPeriodic_ = inU && data_;
    vPeriodic_ = inV && data_;
}

void VEXABSplineNetDef3D::Transform(const VEXAMorph3D& morph, bool)
{
    // Works on a copy, since other nets may share the points. The constructor then tests the moved
    // points afresh and starts a block without the old search tree, which would describe the old
    // place.
    VEXAPolygonNetWeight3D moved = controlPoints();
    for (VEXAWeightPoint3D& point : moved.editPoints())
        point.SetCoords(morph.mapPoint(point.GetCoords()));
    *this = {uKnots(), vKnots(), std::move(moved), uPeriodic_, vPeriodic_};
}

void VEXABSplineNetDef3D::apply(const Gk_BiLinMap& map)
{
    const bool crossed = map.isCross();
    // A crossed map takes the new u from the old v. For (u, v) -> (v + 1, 2u), the point at (3, 4)
    // goes to (4, 3) by transposing, to (5, 3) by the first map and to (5, 6) by this one, which
    // is applied between two further transpositions.
    const Gk_LinMap vMap = crossed ? map.v().getUMap() : map.v().getVMap();
    *this = crossed ? mappedInU(transposed(), map.u().getVMap()) : mappedInU(*this, map.u().getUMap());
    if (!vMap.isIdentity())
        *this = mappedInU(transposed(), vMap).transposed();
}

bool VEXABSplineNetDef3D::insertUKnot(double u, int multiplicity)
{
    // No value means that nothing was inserted, and the net then keeps its block.
    auto finer = data_ ? rowsOf(*this).withKnot(u, multiplicity) : std::nullopt;
    if (finer)
        *this = withRows(*this, std::move(*finer), uPeriodic_);
    return finer.has_value();
}

bool VEXABSplineNetDef3D::insertVKnot(double v, int multiplicity)
{
    VEXABSplineNetDef3D turned = transposed();
    // The insertion is made on a turned copy, so a refusal leaves this net untouched.
    if (!turned.insertUKnot(v, multiplicity))
        return false;
    *this = turned.transposed();
    return true;
}
