/*
 * Evaluates, inverts and transforms planes, cones, cylinders, ellipsoids and tori, and cuts them
 * into parameter curves. Each surface rests on an ellipse frame of a centre and two axes, whose
 * coordinatesOf yields a plane's u and v, or the angle of the other surfaces. Ellipsoids and tori
 * build a short-lived Tube for each call, so one set of formulas serves both. Transforms of cones
 * and tori also rescale the stored numbers, so that a point keeps its parameters.
 */
#include "toolkit/geometry/AnalyticSurfaceDefinitions.h"

#include "toolkit/geometry/Curves.h"

namespace {

constexpr Gk_Domain kUnbounded(Gk_Domain::Unbounded, 0, 1, Gk_Def::FuzzKnot);

double angleOf(const VEXAPoint2D& coordinates)
{
    return Gk_Func::atan2(coordinates.y(), coordinates.x());
}

/// The vector from an ellipse's centre to its point at an angle, and that vector's derivative.
struct Spoke {
    Spoke(const VEXAEllipseDef3D& ellipse, double angle)
    {
        const auto [cosine, sine] = Gk_Func::cosineAndSine(angle);
        outwards = cosine * ellipse.majorAxis() + sine * ellipse.minorAxis();
        onwards = cosine * ellipse.minorAxis() - sine * ellipse.majorAxis();
    }

    VEXAPoint3D outwards;
    VEXAPoint3D onwards;
};

/// The ellipse about another centre and with its axes scaled.
VEXABaseCurve3DHandle parallelTo(const VEXAEllipseDef3D& ellipse, const VEXAPoint3D& shift, double scale)
{
    return vexa::make<VEXAEllipse3D>(ellipse.center() + shift, scale * ellipse.majorAxis(),
                                     scale * ellipse.minorAxis());
}

/// What spheres and tori both are: C + (offset + scale cos v) spoke(u) + sin v up.
struct Tube {
    // A reference, so a Tube must not outlive the definition it was made from.
    const VEXAEllipseDef3D& base;
    // A multiple of the base axes, as is scale: a torus of radii 4 and 1 has offset 1 and scale
    // 0.25, so at v = 0 the reach is 1.25 axes, or 5.
    double offset;
    double scale;
    VEXAPoint3D up;

    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
    {
        const Spoke spoke(base, uv.x());
        const auto [cosine, sine] = Gk_Func::cosineAndSine(uv.y());
        const double reach = offset + scale * cosine;
        const VEXAPoint3D point = base.center() + reach * spoke.outwards + sine * up;
        if (flat) {
            flat->location = point;
            flat->du = reach * spoke.onwards;
            flat->dv = cosine * up - scale * sine * spoke.outwards;
            flat->duu = -reach * spoke.outwards;
            flat->duv = -scale * sine * spoke.onwards;
            flat->dvv = -sine * up - scale * cosine * spoke.outwards;
        }
        return point;
    }

    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const
    {
        const VEXAPoint2D around = base.coordinatesOf(point);
        // Measured in lengths of up, so that it stands for sin v as the quotient below stands for
        // cos v.
        const double height = (point - base.center()).Dot(up) / up.SquaredLength();
        const double v = std::atan2(height, (around.Length() - offset) / scale);
        return {angleOf(around), std::isnan(v) ? 0 : v};
    }

    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed) const
    {
        if (alongU)
            return parallelTo(base, std::sin(fixed) * up, offset + scale * std::cos(fixed));
        // With u fixed the surface formula is an ellipse in v, so the curve's parameter is v
        // itself. The whole ellipse is returned, not cut to the principal span.
        const VEXAPoint3D outwards = Spoke(base, fixed).outwards;
        return vexa::make<VEXAEllipse3D>(base.center() + offset * outwards, scale * outwards, up);
    }
};

Tube sphereOf(const VEXAEllipseDef3D& equator, const VEXAPoint3D& zAxis)
{
    return {equator, 0, 1, zAxis};
}

Tube tubeOf(const Gk_Torus3Def& torus)
{
    // The lemon's offset is negative: radii 3 and 5 give a reach of -1 + 5/3 at v = 0, which is 2
    // from the axis.
    return {torus.base(), torus.type() == Gk_Torus3Def::Lemon ? -1.0 : 1.0,
            torus.minorRadius() / torus.majorRadius(), torus.minorRadius() * torus.axis()};
}

VEXAEllipseDef3D frameAbout(const VEXAPoint3D& origin, const VEXAPoint3D& normal)
{
    const VEXAPoint3D z = normal.Normalized();
    // The helper axis is never close to z: the cross product is longer than 0.6 in the first case
    // and at least 0.8 in the second.
    const VEXAPoint3D x =
        (std::abs(z.y()) < 0.8 ? VEXAPoint3D(0, 1, 0) : VEXAPoint3D(1, 0, 0)).VectorProduct(z).Normalized();
    return {origin, x, z.VectorProduct(x)};
}

} // namespace

Gk_Plane3Def::Gk_Plane3Def(const VEXAPoint3D& origin, const VEXAPoint3D& uDirection,
                           const VEXAPoint3D& vDirection)
    : frame_(origin, uDirection, vDirection)
{}

Gk_Plane3Def::Gk_Plane3Def(const VEXAPoint3D& origin, const VEXAPoint3D& normal)
    : frame_(frameAbout(origin, normal))
{}

bool Gk_Plane3Def::isDefined() const
{
    return frame_.isDefined();
}

Gk_Span Gk_Plane3Def::principalSpan() const
{
    return {kUnbounded, kUnbounded};
}

VEXAPoint3D Gk_Plane3Def::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    const VEXAPoint3D point = origin() + uv.x() * uDirection() + uv.y() * vDirection();
    if (flat) {
        flat->location = point;
        flat->du = uDirection();
        flat->dv = vDirection();
        flat->duu = flat->duv = flat->dvv = {};
    }
    return point;
}

VEXAPoint2D Gk_Plane3Def::invert(const VEXAPoint3D& point) const
{
    // Works for slanted axes of unequal length, and drops what the point has off the plane.
    return frame_.coordinatesOf(point);
}

VEXABaseCurve3DHandle Gk_Plane3Def::isoCurve(bool alongU, double fixed) const
{
    return alongU ? vexa::make<VEXALine3D>(eval({0, fixed}), uDirection())
                  : vexa::make<VEXALine3D>(eval({fixed, 0}), vDirection());
}

void Gk_Plane3Def::apply(const VEXAMorph3D& morph)
{
    frame_.apply(morph);
}

Gk_Cone3Def::Gk_Cone3Def(const VEXAEllipseDef3D& base, double cosine, double sine, double scale,
                         bool isCylinder)
{
    const double squaredNorm = cosine * cosine + (isCylinder ? 0 : sine * sine);
    if (!base.isDefined() || !std::isnormal(squaredNorm) || !std::isnormal(scale))
        return;
    base_ = base;
    axis_ = base.normal();
    radius_ = base.majorRadius();
    cosine_ = cosine;
    // Less than this would put the apex further away than doubles can tell from infinity.
    sine_ = isCylinder || std::abs(sine) < 1e-16 ? 0 : sine;
    scale_ = scale;
}

bool Gk_Cone3Def::isDefined() const
{
    return base_.isDefined();
}

// The apex must not fall inside the stored ends. With radius 2, sine -0.5 and scale 1 it is at u =
// 4, on the positive side, so the domain is negated; a cylinder gives 0 and keeps the plain
// domain.
Gk_Span Gk_Cone3Def::principalSpan() const
{
    // The stored ends lie on the base circle's side of the apex.
    return {apexParameter() > 0 ? kUnbounded.negated() : kUnbounded, Gk_Domain::fullTurn()};
}

VEXAPoint3D Gk_Cone3Def::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    const Spoke spoke(base_, uv.y());
    const double widening = sine_ / (radius_ * scale_);
    const VEXAPoint3D rise = -cosine_ / scale_ * axis_;
    // Zero at the apex and negative beyond it: with radius 2, sine 0.5 and scale 1 the apex is at
    // u = -4, where 1 + 0.25 * -4 vanishes.
    const double reach = 1 + widening * uv.x();
    const VEXAPoint3D point = base_.center() + reach * spoke.outwards + uv.x() * rise;
    if (flat) {
        flat->location = point;
        flat->du = widening * spoke.outwards + rise;
        flat->dv = reach * spoke.onwards;
        flat->duu = {};
        flat->duv = widening * spoke.onwards;
        flat->dvv = -reach * spoke.outwards;
    }
    return point;
}

VEXAPoint2D Gk_Cone3Def::invert(const VEXAPoint3D& point) const
{
    VEXAPoint2D around = base_.coordinatesOf(point);
    const double height = (base_.center() - point).Dot(axis_);
    double radial = radius_ * around.Length();

    // Beyond the apex the nearest ruling is the one that started on the other side of the axis.
    const auto distanceFromRuling = [&](double r) {
        // The cross product of the offset from the base circle with the ruling's direction (sine,
        // cosine), in the half-plane through the axis.
        return std::abs((r - radius_) * cosine_ - height * sine_);
    };
    // The margin keeps the point's own side when both are about as near, so that rounding does not
    // turn the angle by half a turn.
    if (distanceFromRuling(-radial) < distanceFromRuling(radial) - Gk_Def::FuzzPos) {
        radial = -radial;
        around = -around;
    }
    // Projects onto the ruling: radius 3, cosine 0.8, sine 0.6 and scale 1 give u = 3.6 + 6.4 = 10
    // for a point 9 from the axis at height 8. The divisor allows for a cosine and sine that are
    // not normalised.
    const double u =
        scale_ * ((radial - radius_) * sine_ + height * cosine_) / (cosine_ * cosine_ + sine_ * sine_);
    return {std::isfinite(u) ? u : 0, angleOf(around)};
}

VEXABaseCurve3DHandle Gk_Cone3Def::isoCurve(bool alongU, double fixed) const
{
    if (!alongU)
        return parallelTo(base_, -cosine_ * fixed / scale_ * axis_, 1 + sine_ * fixed / (radius_ * scale_));
    Gk_Flat3 flat;
    eval({0, fixed}, &flat);
    return vexa::make<VEXALine3D>(flat.location, flat.du);
}

void Gk_Cone3Def::apply(const VEXAMorph3D& morph)
{
    base_.apply(morph);
    if (!base_.isDefined()) {
        *this = {};
        return;
    }
    axis_ = morph.mapVector(axis_).Normalized();
    // A point keeps its u while lengths change: doubling a radius of 2 halves the scale, so a step
    // in u covers twice the length. This needs the old radius, which is replaced afterwards.
    scale_ *= radius_ / base_.majorRadius();
    radius_ = base_.majorRadius();
}

Gk_Ellipsoid3Def::Gk_Ellipsoid3Def(const VEXAPoint3D& center, const VEXAPoint3D& xAxis,
                                   const VEXAPoint3D& yAxis, const VEXAPoint3D& zAxis)
{
    if (std::isfinite(zAxis.SquaredLength())) {
        equator_ = {center, xAxis, yAxis};
        zAxis_ = zAxis;
    }
}

bool Gk_Ellipsoid3Def::isDefined() const
{
    // Zero when an axis vanishes or zAxis_ lies in the equator's plane. Either sign counts, as a
    // mirror makes it negative.
    return equator_.normal().Dot(zAxis_) != 0;
}

Gk_Span Gk_Ellipsoid3Def::principalSpan() const
{
    return {Gk_Domain::fullTurn(), Gk_Domain(-Gk_Def::VEXAPI / 2, Gk_Def::VEXAPI / 2)};
}

VEXAPoint3D Gk_Ellipsoid3Def::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    return sphereOf(equator_, zAxis_).eval(uv, flat);
}

VEXAPoint2D Gk_Ellipsoid3Def::invert(const VEXAPoint3D& point) const
{
    return sphereOf(equator_, zAxis_).invert(point);
}

VEXABaseCurve3DHandle Gk_Ellipsoid3Def::isoCurve(bool alongU, double fixed) const
{
    return sphereOf(equator_, zAxis_).isoCurve(alongU, fixed);
}

void Gk_Ellipsoid3Def::apply(const VEXAMorph3D& morph)
{
    *this = {morph.mapPoint(center()), morph.mapVector(xAxis()), morph.mapVector(yAxis()),
             morph.mapVector(zAxis_)};
}

Gk_Torus3Def::Gk_Torus3Def(const VEXAPoint3D& center, const VEXAPoint3D& axis, const VEXAPoint3D& majorAxis,
                           double minorRadius, bool outer)
{
    const VEXAPoint3D normal = axis.Normalized();
    const VEXAEllipseDef3D circle(center, majorAxis, normal.VectorProduct(majorAxis));
    if (!circle.isDefined() || !std::isnormal(minorRadius * minorRadius))
        return;
    base_ = circle;
    axis_ = normal;
    majorRadius_ = circle.majorRadius();
    minorRadius_ = std::abs(minorRadius);
    // Normalising the major axis may have rounded it to just below an equal minor radius.
    type_ = majorRadius_ >= minorRadius_ * (1 - 1e-14) ? Ring : outer ? Apple : Lemon;
}

bool Gk_Torus3Def::isDefined() const
{
    return base_.isDefined();
}

Gk_Span Gk_Torus3Def::principalSpan() const
{
    // With radii 3 and 5, acos(0.6) is about 0.927. The lemon meets the axis at that tube angle,
    // the apple at pi less that, about 2.214.
    const double toAxis = type_ == Ring ? 0 : std::acos(majorRadius_ / minorRadius_);
    const double limit = type_ == Lemon ? toAxis : Gk_Def::VEXAPI - toAxis;
    return {Gk_Domain::fullTurn(), Gk_Domain(-limit, limit)};
}

VEXAPoint3D Gk_Torus3Def::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    return tubeOf(*this).eval(uv, flat);
}

VEXAPoint2D Gk_Torus3Def::invert(const VEXAPoint3D& point) const
{
    const VEXAPoint2D uv = tubeOf(*this).invert(point);
    // A point off an apple or lemon can give an angle past the end of the surface; it is moved to
    // that end, which lies on the axis.
    return {uv.x(), principalSpan().v().clamp(uv.y())};
}

VEXABaseCurve3DHandle Gk_Torus3Def::isoCurve(bool alongU, double fixed) const
{
    return tubeOf(*this).isoCurve(alongU, fixed);
}

void Gk_Torus3Def::apply(const VEXAMorph3D& morph)
{
    base_.apply(morph);
    if (!base_.isDefined()) {
        *this = {};
        return;
    }
    axis_ = morph.mapVector(axis_).Normalized();
    // Both radii change alike, so their ratio and type_ stay valid. majorRadius_ must still be the
    // old one here.
    minorRadius_ *= base_.majorRadius() / majorRadius_;
    majorRadius_ = base_.majorRadius();
}
