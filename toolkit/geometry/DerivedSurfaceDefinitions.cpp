/*
 * Evaluates, inverts and moves surfaces made by turning a curve about an axis or sliding it along
 * a vector, and cuts curves of constant parameter from them and from B-spline nets. The
 * constructors prepare what inversion needs: the spun surface looks for a plane holding curve and
 * axis, the swept one flattens its curve along the direction. Inversion then becomes a search on a
 * curve for u, followed by a direct formula for v. Moving a spun or swept surface rebuilds it
 * through its constructor, so the prepared values always match the moved curve.
 */
#include "toolkit/geometry/DerivedSurfaceDefinitions.h"

#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/detail/NearestPoint.h"

namespace {

// Clones first because the surface shares its curve with others. Null passes through, so a surface
// without a curve can still be moved.
VEXABaseCurve3DHandle movedCopy(const VEXABaseCurve3DHandle& curve, const VEXAMorph3D& morph)
{
    if (!curve)
        return nullptr;
    VEXABaseCurve3DHandle copy = curve->clone();
    copy->apply(morph);
    return copy;
}

/// The matrix of a linear function of vectors.
template <class Function>
VEXAAffine3D matrixOf(const Function& function)
{
    return VEXAAffine3D::FromColumns(function({1, 0, 0}), function({0, 1, 0}), function({0, 0, 1}));
}

VEXACurveDerivatives3D derivativesOf(const VEXABaseCurve3DHandle& curve, double t, const Gk_Flat3* flat)
{
    // Without `flat` only the point is wanted, so the order is 0. A null curve leaves the default
    // location.
    VEXACurveDerivatives3D derivatives(flat ? flat->order : 0);
    if (curve)
        derivatives.location = curve->eval(t, &derivatives);
    return derivatives;
}

/// The spin curve as (distance from the axis, height along it). The surface is as far from a point as
/// this curve is from the point's own two values.
struct Profile {
    // A reference, so a profile must not outlive its surface; nearestU() keeps it local.
    const Gk_SpunSurface3Def& surface;
    VEXAPoint3D unitAxis;

    [[nodiscard]] VEXAPoint2D placeOf(const VEXAPoint3D& point) const
    {
        // With the z axis through the origin, the point (3, 4, 7) becomes (5, 7).
        return {surface.radialVector(point).Length(), (point - surface.axis().rootPoint()).Dot(unitAxis)};
    }

    void eval(double u, VEXACurveDerivatives2D* result) const
    {
        VEXACurveDerivatives3D curve(2);
        surface.spinCurve()->eval(u, &curve);
        const VEXAPoint3D outwards = surface.radialVector(curve.location).Normalized();
        const double sideways = unitAxis.VectorProduct(outwards).Dot(curve.first);
        result->location = placeOf(curve.location);
        // Moving sideways past the axis also bends the distance outwards, by speed squared over
        // distance. For the line (2, t, 0) about z, the distance is sqrt(4 + t * t) and this term
        // at t = 0 is 1 / 2. The test avoids 0 / 0 on the axis.
        const double turning = sideways == 0 ? 0 : sideways * sideways / result->location.x();
        result->first = {outwards.Dot(curve.first), unitAxis.Dot(curve.first)};
        result->second = {outwards.Dot(curve.second) + turning, unitAxis.Dot(curve.second)};
    }
};

} // namespace

// The initialiser of unitAxis_ reads axis_, so axis_ must stay declared before it.
Gk_SpunSurface3Def::Gk_SpunSurface3Def(VEXABaseCurve3DHandle curve, const VEXAPoint3D& axisPoint,
                                       const VEXAPoint3D& direction, const VEXAPoint3D& xAxis,
                                       const Gk_Domain& uRange)
    : curve_(std::move(curve)), axis_(axisPoint, direction), unitAxis_(axis_.direction().Normalized()),
      xAxis_(xAxis)
{
    if (uRange.isFinite())
        uRange_ = {uRange.low(), uRange.high(), uRange.fuzz()};
    // If this is skipped, outwards_ stays zero and the surface is undefined.
    if (curve_ && axis_.isDefined())
        findMeridianPlane();
}

void Gk_SpunSurface3Def::findMeridianPlane()
{
    // Rebuilt from its two ends because a line's principal range is unbounded, and its spline over
    // that would be undefined. The ends 0 and 1 give a piece that is enough to find the plane.
    const VEXABSplineDef3D spline = curve_->bspline({uRange().low(), uRange().high()});
    VEXAPoint3D furthest;
    for (const VEXAWeightPoint3D& point : spline.controlPoints())
        if (const VEXAPoint3D radial = radialVector(point.GetCoords());
            radial.SquaredLength() > furthest.SquaredLength())
            furthest = radial;
    // Points too far out to be measured could not be turned either.
    const bool measurable = std::all_of(
        spline.controlPoints().begin(), spline.controlPoints().end(), [&](const VEXAWeightPoint3D& point) {
            // The square overflows long before the coordinate does: 1e200 squared is already
            // infinite.
            return std::isfinite((point.GetCoords() - axis_.rootPoint()).SquaredLength());
        });
    // A curve lying on the axis fails this test. outwards_ then stays zero, which is what
    // isDefined() looks at.
    if (measurable && furthest.Length() > vexa::resolutionAt(axis_.rootPoint()))
        outwards_ = furthest.Normalized();

    // Near enough is enough, because the plane only gives inversion its first guess.
    const VEXAPoint3D across = unitAxis_.VectorProduct(outwards_);
    const double allowed = 1e-5 * furthest.Length();
    // Testing control points is enough, since a curve with all of them in a plane lies in it too.
    // With the furthest at 200, each may stray by 0.002.
    isMeridian_ = std::all_of(spline.controlPoints().begin(), spline.controlPoints().end(),
                              [&](const VEXAWeightPoint3D& point) {
                                  return std::abs(radialVector(point.GetCoords()).Dot(across)) <= allowed;
                              });
}

Gk_Domain Gk_SpunSurface3Def::uRange() const
{
    return uRange_.isFinite() || !curve_ ? uRange_ : curve_->principalRange();
}

VEXAPoint3D Gk_SpunSurface3Def::GetXAxisDirection() const
{
    const VEXAPoint3D given = xAxis_ - xAxis_.Dot(unitAxis_) * unitAxis_;
    // The strict comparison sends a zero x axis, or one parallel to the axis, to outwards_.
    return given.Length() > Gk_Def::FuzzReal * xAxis_.Length() ? given.Normalized() : outwards_;
}

VEXAPoint3D Gk_SpunSurface3Def::radialVector(const VEXAPoint3D& point) const
{
    const VEXAPoint3D offset = point - axis_.rootPoint();
    return offset - offset.Dot(unitAxis_) * unitAxis_;
}

bool Gk_SpunSurface3Def::isUPeriodic() const
{
    // A closed curve narrowed to part of its period no longer joins up: half a circle has length
    // pi against 2 pi.
    return curve_ && curve_->isPeriodic() &&
           Gk_Func::equal(uRange().length(), curve_->principalRange().length());
}

bool Gk_SpunSurface3Def::isDefined() const
{
    return outwards_ != VEXAPoint3D();
}

Gk_Span Gk_SpunSurface3Def::principalSpan() const
{
    return {uRange(), Gk_Domain::fullTurn()};
}

VEXAPoint3D Gk_SpunSurface3Def::turned(const VEXAPoint3D& vector, double cosine, double sine) const
{
    // Rodrigues' rotation formula; the last term preserves the part along the axis. It turns
    // vectors, so callers subtract the axis point from a position first.
    return cosine * vector + sine * unitAxis_.VectorProduct(vector) +
           (1 - cosine) * vector.Dot(unitAxis_) * unitAxis_;
}

VEXAPoint3D Gk_SpunSurface3Def::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    const VEXACurveDerivatives3D curve = derivativesOf(curve_, uv.x(), flat);
    const auto [cosine, sine] = Gk_Func::cosineAndSine(uv.y());
    const VEXAPoint3D offset = turned(curve.location - axis_.rootPoint(), cosine, sine);
    const VEXAPoint3D point = axis_.rootPoint() + offset;
    if (flat) {
        flat->location = point;
        flat->du = turned(curve.first, cosine, sine);
        // Turning moves a point at right angles to its radius, at a speed equal to its distance
        // from the axis. On the axis this is zero and the surface has a pole.
        flat->dv = unitAxis_.VectorProduct(offset);
        flat->duu = turned(curve.second, cosine, sine);
        flat->duv = unitAxis_.VectorProduct(flat->du);
        flat->dvv = unitAxis_.VectorProduct(flat->dv);
    }
    return point;
}

double Gk_SpunSurface3Def::nearestU(const VEXAPoint3D& point) const
{
    const Profile profile{*this, unitAxis_};
    const VEXAPoint2D place = profile.placeOf(point);
    const auto probe = vexa::probeOf(profile, place);
    const double resolution = vexa::resolutionAt(point);
    const Gk_Domain range = uRange();

    if (isMeridian_) {
        // Turn the point into the curve's plane, on either side of the axis.
        const VEXAPoint3D foot = axis_.rootPoint() + place.y() * unitAxis_;
        // The curve may lie on either side of the axis, so the opposite side is tried too unless
        // the first guess settles the search. Both are only starting points, which descend()
        // refines against the true profile.
        vexa::CurveSearch search(probe, resolution,
                                 curve_->invertWithin(foot + place.x() * outwards_, range));
        if (!search.isDone())
            search.lookAt(curve_->invertWithin(foot - place.x() * outwards_, range));
        return vexa::descend(probe, search.nearest().t, {range, false}, resolution);
    }

    vexa::CurveSearch search(probe, resolution, range.low());
    double speed = 1;
    if (range.isFinite() || !curve_->GetParamScale(speed)) {
        search.search(curve_->breaks(range), 6);
    } else {
        // Further out, the line is further from the point than it is at 0.
        const double reach = 2 * (place.Length() + profile.placeOf(curve_->eval(0)).Length()) / speed;
        // With lengths 5 and 3 and speed 2, reach is 2 * (5 + 3) / 2 = 8. At t = 8 the line has
        // travelled 16 and is at least 16 - 3 - 5 = 8 away, while at 0 it is at most 8 away.
        search.search(-reach, reach, 32);
    }
    return search.nearest().t;
}

VEXAPoint2D Gk_SpunSurface3Def::invert(const VEXAPoint3D& point) const
{
    if (!isDefined())
        return {};
    const double u = nearestU(point);
    const VEXAPoint3D from = radialVector(curve_->eval(u));
    const VEXAPoint3D to = radialVector(point);
    // The lengths of both vectors cancel out. From (2, 0, 0) to (0, 3, 0) about z the arguments
    // are 6 and 0, a quarter turn.
    const double v = Gk_Func::atan2(from.VectorProduct(to).Dot(unitAxis_), from.Dot(to));
    // A point on the axis has no angle of its own, so a NaN becomes 0.
    return {u, std::isnan(v) ? 0 : v};
}

VEXABaseCurve3DHandle Gk_SpunSurface3Def::isoCurve(bool alongU, double fixed) const
{
    if (alongU) {
        const VEXAAffine3D turn = matrixOf(
            [&](const VEXAPoint3D& vector) { return turned(vector, std::cos(fixed), std::sin(fixed)); });
        // The shift keeps the axis point in place. For a half turn about z through (1, 0, 0), the
        // turn alone gives (-1, 0, 0) and the shift of (2, 0, 0) brings it back.
        return movedCopy(curve_, VEXAMorph3D(turn, axis_.rootPoint() - turn * axis_.rootPoint()));
    }
    const VEXAPoint3D start = eval({fixed, 0});
    const VEXAPoint3D radial = radialVector(start);
    // The second axis is a quarter turn ahead of the first, so the ellipse's angle equals v. At a
    // pole the radius is zero and the result is an undefined curve, not null.
    return vexa::make<VEXAEllipse3D>(start - radial, radial, unitAxis_.VectorProduct(radial));
}

void Gk_SpunSurface3Def::apply(const VEXAMorph3D& morph)
{
    // A mirror reverses the sense of turning. For one in the plane z = 0, the z axis maps to -z
    // although turns in that plane are unchanged, so the direction is negated back to +z.
    const VEXAPoint3D direction = morph.mapVector(axis_.direction());
    *this = {movedCopy(curve_, morph), morph.mapPoint(axis_.rootPoint()),
             morph.isMirror() ? -direction : direction, morph.mapVector(xAxis_), uRange_};
}

Gk_SweptSurface3Def::Gk_SweptSurface3Def(VEXABaseCurve3DHandle curve, const VEXAPoint3D& direction)
    : curve_(std::move(curve))
{
    const VEXAPoint3D along = direction.Normalized();
    if (along == VEXAPoint3D())
        return;
    // Kept at its given length, since v counts multiples of it. A zero direction returns before
    // this and leaves shadow_ null.
    direction_ = direction;
    // Removing the part along the direction collapses each straight line of the surface to one
    // point, so u can be found without knowing v.
    shadow_ = movedCopy(curve_, VEXAMorph3D(matrixOf([&](const VEXAPoint3D& vector) {
                            return vector - vector.Dot(along) * along;
                        })));
}

bool Gk_SweptSurface3Def::isDefined() const
{
    // A shadow exists only if the curve does, so curve_ can be followed here.
    return shadow_ && curve_->isDefined();
}

Gk_Span Gk_SweptSurface3Def::principalSpan() const
{
    return {curve_ ? curve_->principalRange() : Gk_Domain(), VEXALineDef3D().principalRange()};
}

VEXAPoint3D Gk_SweptSurface3Def::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    const VEXACurveDerivatives3D curve = derivativesOf(curve_, uv.x(), flat);
    const VEXAPoint3D point = curve.location + uv.y() * direction_;
    if (flat) {
        flat->location = point;
        flat->du = curve.first;
        flat->dv = direction_;
        flat->duu = curve.second;
        flat->duv = flat->dvv = {};
    }
    return point;
}

VEXAPoint2D Gk_SweptSurface3Def::invert(const VEXAPoint3D& point) const
{
    if (!shadow_)
        return {};
    const VEXAPoint3D along = direction_.Normalized();
    // Flattens the point exactly as the shadow was, through the origin, so that both lie in the
    // same plane.
    const double u = shadow_->invert(point - point.Dot(along) * along);
    return {u, VEXALineDef3D(curve_->eval(u), direction_).invert(point)};
}

VEXABaseCurve3DHandle Gk_SweptSurface3Def::isoCurve(bool alongU, double fixed) const
{
    if (alongU)
        return movedCopy(curve_, VEXAMorph3D::shift(fixed * direction_));
    // Starts at v = 0 and keeps the direction's length, so the line's parameter is v itself.
    return vexa::make<VEXALine3D>(eval({fixed, 0}), direction_);
}

// The mapped direction is not normalised, so each point keeps its v when the morph scales.
void Gk_SweptSurface3Def::apply(const VEXAMorph3D& morph)
{
    *this = {movedCopy(curve_, morph), morph.mapVector(direction_)};
}

VEXABaseCurve3DHandle Gk_BSSurface3Def::isoCurve(bool alongU, double fixed) const
{
    return vexa::make<VEXABSCurve3D>(net_.isoCurve(alongU, fixed));
}
