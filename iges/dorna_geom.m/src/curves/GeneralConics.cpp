// The curve tag's conversion of parabolas and hyperbolas.

#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_conicarc_104.h"
#include "file/IGES_Def.h"
#include "geometry/IGES_CurveTag.h"
#include "toolkit/geometry/Curves.h"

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
    return {meant.knots(), {VEXAWeightPoint3D(start), meant.controlPoints()[1], VEXAWeightPoint3D(end)}};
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
