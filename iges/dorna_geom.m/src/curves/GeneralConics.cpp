// The curve tag's conversion of parabolas and hyperbolas.

#include "PrivateInterfaces/ConicAxes.h"
#include "PrivateInterfaces/SweptGeometry.h"
#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_conicarc_104.h"
#include "file/IGES_Def.h"
#include "geometry/IGES_CurveTag.h"
#include "toolkit/geometry/Curves.h"

#include <array>

namespace {

/// The function f whose zeros are a conic.
class Conic {
public:
    explicit Conic(const double* k) : a_(k[0]), b_(k[1]), c_(k[2]), d_(k[3]), e_(k[4]), f_(k[5]) {}

    [[nodiscard]] double value(const VEXAPoint3D& p) const
    {
        return quadraticPart(p) + d_ * p.x() + e_ * p.y() + f_;
    }
    [[nodiscard]] VEXAPoint3D gradient(const VEXAPoint3D& p) const
    {
        return {2 * a_ * p.x() + b_ * p.y() + d_, b_ * p.x() + 2 * c_ * p.y() + e_, 0};
    }
    [[nodiscard]] VEXAPoint3D tangent(const VEXAPoint3D& p) const
    {
        return gradient(p).Normalized().VectorProduct({0, 0, 1});
    }

    /// |f| alone depends on how the coefficients are scaled; over the gradient it is a distance.
    [[nodiscard]] bool passesThrough(const VEXAPoint3D& p) const
    {
        return std::abs(value(p)) <= std::max(0.1, IGES_Def::tolerance * gradient(p).Length());
    }

    /// The point of the conic next to one that nearly lies on it, by Newton's iteration.
    [[nodiscard]] VEXAPoint3D footOf(VEXAPoint3D p) const
    {
        constexpr int steps = 3;
        for (int step = 0; step < steps; ++step)
            p -= value(p) / gradient(p).SquaredLength() * gradient(p);
        return p;
    }

    /// Undefined when no arc of the conic joins the points.
    [[nodiscard]] VEXABSplineDef3D arc(const VEXAPoint3D& start, const VEXAPoint3D& end) const
    {
        const auto via = shoulder(start, end);
        return via ? Bola_2_Spline(start, tangent(start), end, tangent(end), *via)->bspline({})
                   : VEXABSplineDef3D();
    }

private:
    /// Where the arc crosses the line through the middle of its chord, along the axis that is more
    /// nearly perpendicular to the chord.
    [[nodiscard]] std::optional<VEXAPoint3D> shoulder(const VEXAPoint3D& start, const VEXAPoint3D& end) const
    {
        const VEXAPoint3D middle = (start + end) / 2;
        const VEXAPoint3D chord = end - start;
        const VEXAPoint3D across =
            std::abs(chord.x()) <= std::abs(chord.y()) ? VEXAPoint3D(1, 0, 0) : VEXAPoint3D(0, 1, 0);

        // f(middle + t across) = q t^2 + p t + r, solved in the form that stays exact as q goes to 0.
        const double q = quadraticPart(across), p = gradient(middle).Dot(across), r = value(middle);
        const double discriminant = p * p - 4 * q * r;
        if (!(discriminant >= 0))
            return std::nullopt;
        const double half = -(p + std::copysign(std::sqrt(discriminant), p)) / 2;

        std::optional<VEXAPoint3D> nearest;
        const auto detour = [&](const VEXAPoint3D& via) {
            return via.DistanceTo(start) + via.DistanceTo(end);
        };
        for (const double t : {r / half, half / q}) {
            const VEXAPoint3D candidate = middle + t * across;
            if (candidate.IsFinite() && (!nearest || detour(candidate) < detour(*nearest)))
                nearest = candidate;
        }
        return nearest;
    }

    [[nodiscard]] double quadraticPart(const VEXAPoint3D& p) const
    {
        return a_ * p.x() * p.x() + b_ * p.x() * p.y() + c_ * p.y() * p.y();
    }

    double a_, b_, c_, d_, e_, f_;
};

/// A flat arc may bulge by less than its ends were rounded, so that its tangents and its shoulder
/// disagree. It then takes its shape from the ends as they were meant.
VEXABSplineDef3D arcBetweenRoundedEnds(const Conic& conic, const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    if (VEXABSplineDef3D arc = conic.arc(start, end); arc.isDefined())
        return arc;
    const VEXABSplineDef3D meant = conic.arc(conic.footOf(start), conic.footOf(end));
    if (!meant.isDefined())
        return {};
    const std::array<VEXAWeightPoint3D, 3> points{VEXAWeightPoint3D(start), meant.controlPoints()[1],
                                                  VEXAWeightPoint3D(end)};
    return {meant.knots(), points};
}

/// A parabola or a hyperbola as IGES runs along it, in the plane of its definition: from `origin`, at t
/// the point a t^2 x + t y on a parabola, and a sec t x + b tan t y on a hyperbola.
class StandardConic {
public:
    static std::optional<StandardConic> of(const iges_conicarc_104& entity)
    {
        constexpr int hyperbolaForm = 2, parabolaForm = 3;
        // A square so much smaller than the other is what is left of none; the form may say so sooner.
        constexpr double kNoSquare = 1e-12;
        const iges::ConicAxes axes(entity.getCoeff());
        const double flatness =
            std::min(std::abs(axes.xx), std::abs(axes.yy)) / std::max(std::abs(axes.xx), std::abs(axes.yy));
        StandardConic conic;
        if (entity.form() == parabolaForm || (entity.form() != hyperbolaForm && flatness <= kNoSquare))
            conic.parabola(axes);
        else if (axes.xx * axes.yy < 0)
            conic.hyperbola(axes);
        else
            return std::nullopt;
        const bool finite = conic.origin_.IsFinite() && std::isfinite(conic.a_) && std::isfinite(conic.b_);
        return finite && conic.a_ != 0 ? std::optional(conic) : std::nullopt;
    }

    [[nodiscard]] VEXAPoint3D at(double t) const
    {
        if (parabola_)
            return origin_ + a_ * t * t * x_ + t * y_;
        return origin_ + a_ / std::cos(t) * x_ + b_ * std::tan(t) * y_;
    }

    /// On the hyperbola's branch across x from the centre, t lies between pi / 2 and 3 pi / 2.
    [[nodiscard]] double parameterOf(const VEXAPoint3D& point) const
    {
        const VEXAPoint3D along = point - origin_;
        if (parabola_)
            return along.Dot(y_);
        const double turn = std::atan(along.Dot(y_) / b_);
        return along.Dot(x_) >= 0 ? turn : turn + Gk_Def::VEXAPI;
    }

private:
    /// The axis of the parabola is the principal axis along which it has no square.
    void parabola(const iges::ConicAxes& axes)
    {
        parabola_ = true;
        const bool alongX = std::abs(axes.xx) <= std::abs(axes.yy);
        const double square = alongX ? axes.yy : axes.xx;
        const double linear = alongX ? axes.dx : axes.dy, across = alongX ? axes.dy : axes.dx;
        x_ = alongX ? axes.x : axes.y;
        y_ = alongX ? axes.y : axes.x;
        // square q^2 + linear p + across q + f = 0, in p along the axis and q across it.
        const double q = -across / (2 * square);
        const double p = -(axes.f - square * q * q) / linear;
        origin_ = p * x_ + q * y_;
        a_ = -square / linear;
    }

    void hyperbola(const iges::ConicAxes& axes)
    {
        const VEXAPoint3D centre = -axes.dx / (2 * axes.xx) * axes.x - axes.dy / (2 * axes.yy) * axes.y;
        const double constant =
            axes.f - axes.dx * axes.dx / (4 * axes.xx) - axes.dy * axes.dy / (4 * axes.yy);
        const bool acrossX = -constant / axes.xx > 0;
        origin_ = centre;
        x_ = acrossX ? axes.x : axes.y;
        y_ = acrossX ? axes.y : -axes.x;
        a_ = std::sqrt(-constant / (acrossX ? axes.xx : axes.yy));
        b_ = std::sqrt(constant / (acrossX ? axes.yy : axes.xx));
    }

    bool parabola_ = false;
    VEXAPoint3D origin_, x_, y_;
    double a_ = 0, b_ = 0;
};

/// The parameter of a rational quadratic arc at a point of its conic, from the point's barycentric
/// coordinates (alpha, beta, gamma) over the control points, which are those of (w0 (1 - s)^2,
/// 2 w1 s (1 - s), w2 s^2). Exact on the conic, also beyond the arc's ends.
std::optional<std::function<double(const VEXAPoint3D&)>> parameterOnArc(const VEXABSplineDef3D& arc)
{
    const auto& points = arc.controlPoints();
    if (points.size() != 3)
        return std::nullopt;
    const auto flat = [](const VEXAWeightPoint3D& point) {
        const VEXAPoint3D p = point.GetCoords();
        return VEXAPoint3D(p.x(), p.y(), 0);
    };
    const VEXAPoint3D first = flat(points[0]) - flat(points[2]), second = flat(points[1]) - flat(points[2]);
    const double area = first.VectorProduct(second).z();
    if (std::abs(area) <= Gk_Def::FuzzReal * first.SquaredLength())
        return std::nullopt;
    const double w0 = points[0].GetWeight(), w1 = points[1].GetWeight(), w2 = points[2].GetWeight();
    const VEXAPoint3D last = flat(points[2]);
    const Gk_Domain domain = arc.domain();
    return [=](const VEXAPoint3D& point) {
        const VEXAPoint3D offset = VEXAPoint3D(point.x(), point.y(), 0) - last;
        const double alpha = offset.VectorProduct(second).z() / area;
        const double beta = first.VectorProduct(offset).z() / area;
        const double gamma = 1 - alpha - beta;
        // s / (1 - s) from alpha, or (1 - s) / s from gamma, whichever is not near 0.
        const double s = std::abs(alpha) >= std::abs(gamma) ? 1 / (1 + 2 * w1 * alpha / (beta * w0))
                                                            : 1 / (1 + beta * w2 / (2 * w1 * gamma));
        return domain.at(std::isfinite(s) ? s : std::abs(alpha) >= std::abs(gamma) ? 0 : 1);
    };
}

} // namespace

VEXABSplineDef3D IGES_CurveTag::getConicGeneral()
{
    if (igesTypeId() != GeneralConic)
        return {};
    const auto& entity = *iges::entityAs<iges_conicarc_104>(entity_);
    const Conic conic(entity.getCoeff());
    const VEXAPoint3D start = entity.getStartPoint().coordinates();
    const VEXAPoint3D end = entity.getEndPoint().coordinates();
    if (!conic.passesThrough(start) || !conic.passesThrough(end))
        return {};
    VEXABSplineDef3D spline = arcBetweenRoundedEnds(conic, start, end);
    if (spline.isDefined())
        domain_ = spline.domain();
    return iges::placed(std::move(spline), entity);
}

namespace iges {

std::optional<CurveParameters> conicParametersOf(const iges_conicarc_104& entity)
{
    if (!isGeneralConic(entity))
        return ellipseParametersOf(entity);
    const auto standard = StandardConic::of(entity);
    const VEXAPoint3D start = entity.getStartPoint().coordinates();
    const VEXAPoint3D end = entity.getEndPoint().coordinates();
    const auto onArc =
        standard ? parameterOnArc(arcBetweenRoundedEnds(Conic(entity.getCoeff()), start, end)) : std::nullopt;
    if (!onArc)
        return std::nullopt;
    return CurveParameters{[standard = *standard, onArc = *onArc](double t) { return onArc(standard.at(t)); },
                           {standard->parameterOf(start), standard->parameterOf(end)}};
}

} // namespace iges
