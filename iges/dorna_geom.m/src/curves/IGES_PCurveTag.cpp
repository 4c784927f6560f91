/*
 * Holds a trimming curve as a spline in the parameter plane, made by dropping Z from the entity's
 * spline, with a short cut for lines. setSpline is where the curve and its range, start_ to end_,
 * are replaced together. The edits take the spline over the present range, change it and hand it
 * back there, except that setParams works in place where nobody else shares the spline. Queries go
 * straight to curve_ and give default values without one.
 */
#include "geometry/IGES_PCurveTag.h"

#include "file/IGES_Def.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "toolkit/base/DownCast.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"

namespace {

VEXABSplineDef2D withoutZ(const VEXABSplineDef3D& spline)
{
    // Knots, weights and periodicity carry over unchanged, so the flat spline has the same
    // parameters as the one in space.
    const std::span<const VEXAWeightPoint3D> inSpace = spline.controlPoints();
    const auto dropZ = [&](std::span<VEXAWeightPoint2D> points) {
        for (std::size_t i = 0; i < inSpace.size(); ++i)
            points[i] =
                VEXAWeightPoint2D(VEXAPoint2D(inSpace[i][0], inSpace[i][1]), inSpace[i].GetWeight(), false);
    };
    return VEXABSplineDef2D::filledIn(spline.knots(), inSpace.size(), dropZ, spline.isPeriodic());
}

/// What withoutZ(iges::mergedBSpline(curve)) gives for a line entity, without the spline in space on
/// the way; undefined where that spline would not be a plain line of finite points.
VEXABSplineDef2D lineInPlane(const iges_curveHandle& curve)
{
    const VEXALineDef3D line = IGES_CurveTag::lineOf(curve);
    if (!line.isDefined())
        return {};
    const VEXAPoint3D start = line.eval(0);
    const VEXAPoint3D end = line.eval(1);
    // An undefined result is no failure of the tag: the constructor then goes on to the general
    // conversion.
    if (!start.IsFinite() || !end.IsFinite())
        return {};
    return VEXABSplineDef2D::segment({start.x(), start.y()}, {end.x(), end.y()});
}

/// The spans between the corners of a spline: its ends, and the knots that it may turn at.
std::vector<Gk_Domain> smoothPieces(const VEXABSplineDef2D& spline)
{
    // The first knot in the domain and the one at its high end count whatever their multiplicity;
    // between them it must reach the degree, where the tangent may break. A cubic over [0, 4] with
    // a single knot at 1 and a triple one at 2 gives [0, 2] and [2, 4].
    std::vector<double> corners;
    for (const Gk_Partition::Break& knot : spline.knots().breaks())
        if (spline.domain().isInside(knot.value) &&
            (corners.empty() || knot.multiplicity >= spline.degree() || spline.domain().isHigh(knot.value)))
            corners.push_back(knot.value);
    std::vector<Gk_Domain> pieces;
    for (std::size_t i = 1; i < corners.size(); ++i)
        pieces.emplace_back(corners[i - 1], corners[i]);
    return pieces;
}

} // namespace

IGES_PCurveTag::IGES_PCurveTag(iges_curveHandle curve) : entity_(std::move(curve))
{
    // Most trimming curves are lines.
    if (entity_ && entity_->entity_id() == iges::EntityType::Line) {
        if (VEXABSplineDef2D line = lineInPlane(entity_); line.isDefined()) {
            // Read before the spline is moved from in the next call.
            const Gk_Domain domain = line.domain();
            setSpline(std::move(line), domain);
            return;
        }
    }
    const VEXABSplineDef3D spline = iges::mergedBSpline(entity_);
    setSpline(withoutZ(spline), spline.domain());
}

VEXASequenceBaseCurveHandle IGES_PCurveTag::create(iges_curveHandle curve)
{
    return vexa::makeAs<VEXASequenceBaseCurve, IGES_PCurveTag>(std::move(curve));
}

IGES_PCurveTag* IGES_PCurveTag::getTagPointer(const VEXASequenceBaseCurveHandle& handle)
{
    return vexa::downCast<IGES_PCurveTag>(handle.get());
}

void IGES_PCurveTag::setSpline(VEXABSplineDef2D spline, const Gk_Domain& domain)
{
    // An edit that ends in an undefined spline therefore leaves the old curve and range standing.
    // The domain is taken on trust and must be the one that the spline runs over.
    if (!spline.isDefined())
        return;
    // Its holders read the spline and let go of both curves with the tag, so one allocation serves.
    // (A host keeps the spline behind a curve in space beyond its tag: that pair stays two.)
    curve_ = VEXABSCurve2D::adapted(std::move(spline));
    start_ = domain.start();
    end_ = domain.end();
}

VEXABSplineDef2D* IGES_PCurveTag::ownSpline()
{
    // Editing in place needs the adapter and its base both unshared, or other holders would see
    // the change. It also needs an identity map and a spline that covers just the tag's range, so
    // that the stored spline is the curve itself.
    if (!curve_ || curve_->IsShared() || !curve_->getMap().isIdentity())
        return nullptr;
    auto* defined = vexa::downCast<VEXABSCurve2D>(curve_->getBase().get());
    if (!defined || defined->IsShared())
        return nullptr;
    VEXABSplineDef2D& spline = defined->editDefinition().editData();
    return spline.isWholeOver(getDomain()) ? &spline : nullptr;
}

VEXAPoint2D IGES_PCurveTag::eval(double t, VEXACurveDerivatives2D* derivatives) const
{
    return curve_ ? curve_->eval(t, derivatives) : VEXAPoint2D();
}

std::optional<VEXAPoint3D> IGES_PCurveTag::evaluate(double t) const
{
    if (!curve_)
        return std::nullopt;
    const VEXAPoint2D point = curve_->eval(t);
    return VEXAPoint3D(point.x(), point.y(), 0);
}

double IGES_PCurveTag::invert(const VEXAPoint2D& point, VEXACurveDerivatives2D* derivatives) const
{
    return curve_ ? curve_->invert(point, derivatives) : 0;
}

Gk_Domain IGES_PCurveTag::principalRange() const
{
    return curve_ ? curve_->principalRange() : Gk_Domain();
}

VEXABSplineDef2D IGES_PCurveTag::bspline(const Gk_Domain& range) const
{
    return curve_ ? curve_->bspline(range) : VEXABSplineDef2D();
}

const VEXABSplineDef2D* IGES_PCurveTag::wholeSpline() const
{
    // As this spline is only read, sharing does not matter here as it does in ownSpline. On null,
    // bspline(getDomain()) still gives the curve.
    if (!curve_ || !curve_->getMap().isIdentity())
        return nullptr;
    const auto* defined = vexa::downCast<const VEXABSCurve2D>(curve_->getBase().get());
    const VEXABSplineDef2D* spline = defined ? &defined->definition().getData() : nullptr;
    return spline && spline->isWholeOver(getDomain()) ? spline : nullptr;
}

VEXAResult IGES_PCurveTag::GetBoundingBox(const Gk_Domain& range, VEXABox2D& box) const
{
    return curve_ ? curve_->GetBoundingBox(range, box) : VEXAResult::Failure;
}

double IGES_PCurveTag::getUArea() const
{
    // Sums signed trapezoids between the curve and the x axis over eight chords: exact for a line,
    // approximate for a bend. From (0, 1) to (2, 3) it gives 2 * 4 / 2 = 4, and the reverse way
    // -4. Added up round a closed loop, clockwise comes out positive.
    constexpr int steps = 8;
    double area = 0;
    VEXAPoint2D from = eval(start_);
    for (int step = 1; step <= steps; ++step) {
        const VEXAPoint2D to = eval(getDomain().at(static_cast<double>(step) / steps));
        area += (to.x() - from.x()) * (from.y() + to.y()) / 2;
        from = to;
    }
    return area;
}

bool IGES_PCurveTag::IsPCurveSmall(const VEXAPoint2D& a, const VEXAPoint2D& b, const VEXAPoint2D& c)
{
    // With a third point off the ends, a curve whose ends a and b coincide is not taken for small.
    const double reach = std::max(a.DistanceTo(b), a.DistanceTo(c));
    return reach <= 1e-8 ||
           (IGES_Def::sending_system_id == IGES_Def::Tessorak && reach < IGES_Def::tolerance);
}

void IGES_PCurveTag::setParams(double start, double end)
{
    // An end that differs only by rounding keeps its stored value, so the exact comparison below
    // can recognise an unchanged range.
    const Gk_Domain target(Gk_Func::equal(start, start_) ? start_ : start,
                           Gk_Func::equal(end, end_) ? end_ : end);
    if (target.isSame(getDomain(), 0))
        return;
    if (VEXABSplineDef2D* own = ownSpline()) {
        // What the general way below gives, without a new spline and curve: the spline is the one that
        // bspline(getDomain()) returns, and a failure leaves it as it was.
        if (own->tryReparametrize(target)) {
            // The range follows only after the spline has changed, so the two stay in step on
            // failure.
            start_ = target.start();
            end_ = target.end();
        }
        return;
    }
    VEXABSplineDef2D spline = bspline(getDomain());
    spline.reparametrize(target);
    setSpline(std::move(spline), target);
}

void IGES_PCurveTag::reverse()
{
    VEXABSplineDef2D spline = bspline(getDomain());
    spline.reverse();
    // The range is negated to match the reversed spline: [0, 1] becomes [-1, 0].
    setSpline(std::move(spline), getDomain().negated());
}

void IGES_PCurveTag::apply(const Gk_BiLinMap& map)
{
    if (map.isIdentity())
        return;
    VEXABSplineDef2D spline = bspline(getDomain());
    spline.Transform(map);
    setSpline(std::move(spline), getDomain());
}

void IGES_PCurveTag::apply(const std::function<VEXAPoint2D(const VEXAPoint2D&)>& map, double tolerance)
{
    const VEXABSplineDef2D original = bspline(getDomain());
    if (!original.isDefined())
        return;
    VEXABSplineDef2D mapped;
    // The map need not be linear, so moving control points would not do; the image is approximated
    // instead. Going piece by piece keeps corners sharp, and as the pieces join up over the whole
    // range, the domain stays.
    for (const Gk_Domain& piece : smoothPieces(original)) {
        constexpr int kStartingPoints = 5;
        std::vector<double> parameters;
        // Both ends of the piece are included: [2, 4] starts with 2, 2.5, 3, 3.5 and 4.
        for (int i = 0; i < kStartingPoints; ++i)
            parameters.push_back(piece.at(static_cast<double>(i) / (kStartingPoints - 1)));
        mapped.append(vexa::approximateCurve<2>([&](double t) { return map(original.eval(t)); },
                                                std::move(parameters), tolerance));
    }
    setSpline(std::move(mapped), getDomain());
}

void IGES_PCurveTag::traverse(VEXACurveCallback2D* callback) const
{
    if (curve_)
        curve_->traverse(callback);
}

void IGES_PCurveTag::dump(VEXAStreamFormatter& out) const
{
    if (curve_)
        curve_->dump(out);
}
