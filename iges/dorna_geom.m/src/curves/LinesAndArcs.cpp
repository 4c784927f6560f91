// The curve tag's conversions that give a line or an ellipse, and the offsets of curves.

#include "PrivateInterfaces/ConicAxes.h"
#include "PrivateInterfaces/SweptGeometry.h"
#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_arc_100.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_conicarc_104.h"
#include "entities/iges_line_110.h"
#include "entities/iges_offsetcrv_130.h"
#include "file/Diagnostics.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"

#include <memory>

using iges::entityAs;
using iges::placed;

namespace {

/// Out of line, so that the common case below is inlined whole.
[[gnu::noinline]] VEXALineDef3D degenerateLine(const VEXAPoint3D& start, const iges_line_110& source)
{
    iges::reportAbout(source, "Degenerate 3D line. DE: ");
    return {start, {1, 0, 0}};
}

/// Inline, as a line returned through memory is read back at once, in pieces of other sizes than it was
/// written in: the processor then cannot forward the stores to the loads, and waits for them.
inline VEXALineDef3D lineBetween(const VEXAPoint3D& start, const VEXAPoint3D& end,
                                 const iges_line_110& source)
{
    if (start.DistanceTo(end) > Gk_Def::FuzzReal)
        return {start, end - start};
    return degenerateLine(start, source);
}

/// Over [0, 1], as the file places it.
inline VEXALineDef3D placedLine(const iges_line_110& line)
{
    return placed(lineBetween(line.start(), line.end(), line), line);
}

/// Counter-clockwise from start to end; a full turn when they coincide.
Gk_Domain arcDomain(const VEXAEllipseDef3D& ellipse, const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    const double from = ellipse.invert(start);
    const double to = ellipse.invert(end);
    return {from, Gk_Func::lesseq(to, from) ? to + Gk_Def::TwoPi : to};
}

/// Undefined when the conic has no real points, or only one.
VEXAEllipseDef3D ellipseOf(const iges_conicarc_104& conic)
{
    // Along the principal axes x and y the equation has no mixed term.
    const iges::ConicAxes axes(conic.getCoeff());
    const double xx = axes.xx, yy = axes.yy;
    const double centerX = -axes.dx / (2 * xx);
    const double centerY = -axes.dy / (2 * yy);
    const double constant = axes.f - xx * centerX * centerX - yy * centerY * centerY;
    if (!(-constant / xx > 0 && -constant / yy > 0))
        return {};

    const double a = std::sqrt(-constant / xx), b = std::sqrt(-constant / yy);
    const VEXAPoint3D center = centerX * axes.x + centerY * axes.y + VEXAPoint3D(0, 0, conic.getZT());
    return a >= b ? VEXAEllipseDef3D(center, a * axes.x, b * axes.y)
                  : VEXAEllipseDef3D(center, b * axes.y, -a * axes.x);
}

/// How an offset curve moves the points of its base curve.
class Offset {
public:
    explicit Offset(const iges_offsetcrv_130& entity) : normal_(entity.get_normal().coordinates())
    {
        // A distance that a function gives is not followed; files leave D2 of a uniform offset at 0.
        const int flag = entity.get_distance_flag();
        if (flag != iges_offsetcrv_130::ByFunction) {
            atStart_ = entity.get_start_distance();
            atEnd_ = flag == iges_offsetcrv_130::Uniform ? atStart_ : entity.get_end_distance();
        }
    }

    [[nodiscard]] VEXAPoint3D atStart(const VEXAPoint3D& tangent) const { return atStart_ * side(tangent); }
    [[nodiscard]] VEXAPoint3D atEnd(const VEXAPoint3D& tangent) const { return atEnd_ * side(tangent); }
    /// At a fraction of the base curve's range, over which D1 turns into D2.
    [[nodiscard]] VEXAPoint3D at(double fraction, const VEXAPoint3D& tangent) const
    {
        return ((1 - fraction) * atStart_ + fraction * atEnd_) * side(tangent);
    }

private:
    [[nodiscard]] VEXAPoint3D side(const VEXAPoint3D& tangent) const
    {
        return normal_.VectorProduct(tangent.Normalized());
    }

    VEXAPoint3D normal_;
    double atStart_ = 0;
    double atEnd_ = 0;
};

IGES_CurveTag tagOfAnyCurve(const iges_curveHandle& curve)
{
    if (!entityAs<iges_compcur_102>(curve))
        return IGES_CurveTag(curve);
    const VEXABSplineDef3D merged = iges::mergedBSpline(curve);
    return {merged.isDefined() ? VEXACurve3D::Create(vexa::make<VEXABSCurve3D>(merged)) : nullptr,
            merged.domain()};
}

/// The part T1 to T2 of a spline's whole range where the offset states one within it; else the whole.
Gk_Domain partAlong(const iges_offsetcrv_130& entity, const Gk_Domain& whole)
{
    const auto part = entity.part_of_base();
    const Gk_Domain stated = part ? Gk_Domain(part->start, part->end) : whole;
    return whole.isContained(stated) ? stated : whole;
}

/// Over [0, 1], with the points spaced by their chords. Undefined when all of them coincide.
VEXABSplineDef3D cubicThrough(const VEXAPolygonWeight3D& points)
{
    std::vector<double> parameters{0};
    VEXAPolygonWeight3D distinct{points.front()};
    for (const VEXAWeightPoint3D& point : points) {
        if (const double chord = point.GetCoords().DistanceTo(distinct.back().GetCoords());
            chord > Gk_Def::FuzzReal) {
            parameters.push_back(parameters.back() + chord);
            distinct.push_back(point);
        }
    }
    const double total = parameters.back();
    if (distinct.size() < 2 || !std::isfinite(total))
        return {};
    for (double& parameter : parameters)
        parameter /= total;

    constexpr int degree = 3;
    Gk_Partition knots(degree, std::move(parameters));
    knots.insert(0, degree - 1);
    knots.insert(1, degree - 1);
    VEXABInterpWeightPoint3D interpolator(knots, distinct);
    interpolator.fixTangents(interpolator.computeBeginTangent(), interpolator.computeEndTangent());
    return interpolator.bspline();
}

} // namespace

VEXALineDef3D IGES_CurveTag::lineOf(const iges_curveHandle& curve)
{
    const auto* line = entityAs<iges_line_110>(curve);
    return line ? placedLine(*line) : VEXALineDef3D();
}

VEXALineDef3D IGES_CurveTag::getLine()
{
    const auto* line = entityAs<iges_line_110>(entity_);
    if (!line)
        return {};
    domain_ = {0, 1};
    return placedLine(*line);
}

VEXAEllipseDef3D IGES_CurveTag::getEllipse()
{
    const auto* arc = entityAs<iges_arc_100>(entity_);
    if (!arc)
        return {};
    const VEXAPoint2D center = arc->getCenter().coordinates();
    const double radius = center.DistanceTo(arc->getStart().coordinates());
    const VEXAEllipseDef3D circle({center.x(), center.y(), arc->getZT()}, {radius, 0, 0}, {0, radius, 0});
    if (!circle.isDefined())
        return {};
    domain_ = arcDomain(circle, arc->getStartPoint().coordinates(), arc->getEndPoint().coordinates());
    return placed(circle, *arc);
}

VEXAEllipseDef3D IGES_CurveTag::getConicEllipse()
{
    if (igesTypeId() != EllipticArc)
        return {};
    const auto& conic = *entityAs<iges_conicarc_104>(entity_);
    const VEXAEllipseDef3D ellipse = ellipseOf(conic);
    if (!ellipse.isDefined()) {
        iges::reportDiagnostic("Warning: degenerate or bad ellipse data");
        valid_ = false;
        return {};
    }
    domain_ = arcDomain(ellipse, conic.getStartPoint().coordinates(), conic.getEndPoint().coordinates());
    return placed(ellipse, conic);
}

VEXALineDef3D IGES_CurveTag::getOffsetLine()
{
    const auto* entity = entityAs<iges_offsetcrv_130>(entity_);
    const auto* base = entity ? entityAs<iges_line_110>(entity->get_base_curve()) : nullptr;
    if (!base)
        return {};
    const VEXAPoint3D start = placed(base->getStartPoint().coordinates(), *base);
    const VEXAPoint3D end = placed(base->getEndPoint().coordinates(), *base);
    const Offset offset(*entity);
    const VEXAPoint3D along = end - start;
    const auto part = entity->part_of_base();
    if (!part) {
        domain_ = {0, 1};
        return placed(lineBetween(start + offset.atStart(along), end + offset.atEnd(along), *base), *entity);
    }
    // Over T1 to T2, at the base line's own parameter.
    const VEXALineDef3D chord = lineBetween(start + part->start * along + offset.at(part->start, along),
                                            start + part->end * along + offset.at(part->end, along), *base);
    const VEXAPoint3D direction = chord.direction() / (part->end - part->start);
    domain_ = {part->start, part->end};
    return placed(VEXALineDef3D(chord.rootPoint() - part->start * direction, direction), *entity);
}

VEXAEllipseDef3D IGES_CurveTag::getOffsetArc()
{
    const auto* entity = entityAs<iges_offsetcrv_130>(entity_);
    if (!entity || !entityAs<iges_arc_100>(entity->get_base_curve()))
        return {};
    IGES_CurveTag baseTag(entity->get_base_curve());
    const VEXAEllipseDef3D base = baseTag.getEllipse();
    if (!base.isDefined())
        return {};

    // The toolkit's angle is the arc's own, less a whole number of turns.
    const Gk_Domain whole = baseTag.domain_;
    const double turns = whole.low() - entity->get_base_curve()->getStartParam();
    const auto part = entity->part_of_base();
    const Gk_Domain along = part ? Gk_Domain(part->start + turns, part->end + turns) : whole;
    const Offset offset(*entity);
    VEXACurveDerivatives3D first, last;
    base.eval(along.low(), &first);
    base.eval(along.high(), &last);
    // Exactly 0 and 1 over the whole arc.
    const auto fraction = [&whole](double t) { return (t - whole.low()) / whole.length(); };
    const VEXAPoint3D start = first.location + offset.at(fraction(along.low()), first.first);
    const VEXAPoint3D end = last.location + offset.at(fraction(along.high()), last.first);

    const double growth = start.DistanceTo(base.center()) / base.majorRadius();
    const VEXAEllipseDef3D circle(base.center(), growth * base.majorAxis(), growth * base.minorAxis());
    if (!circle.isDefined())
        return {};
    domain_ = arcDomain(circle, start, end);
    return placed(circle, *entity);
}

VEXABSplineDef3D IGES_CurveTag::getOffsetSpline()
{
    const auto* entity = entityAs<iges_offsetcrv_130>(entity_);
    if (!entity)
        return {};
    const IGES_CurveTag base = tagOfAnyCurve(entity->get_base_curve());
    if (!base.curve_)
        return {};

    // A spline's own parameter is IGES's.
    const Gk_Domain along = partAlong(*entity, base.domain_);
    constexpr int steps = 20;
    const Offset offset(*entity);
    VEXAPolygonWeight3D points;
    for (int step = 0; step <= steps; ++step) {
        VEXACurveDerivatives3D at;
        base.eval(along.at(static_cast<double>(step) / steps), &at);
        points.emplace_back(at.location + offset.atStart(at.first));
    }
    domain_ = {0, 1};
    return placed(cubicThrough(points), *entity);
}

namespace {

/// How IGES runs along an offset's base curve, where that is known: a parabola's or a hyperbola's own
/// parameter, and the toolkit's along a spline or an ellipse, which runs as IGES has it.
std::optional<iges::CurveParameters> baseParametersOf(const iges_curveHandle& base)
{
    using iges::EntityType;
    const auto* conic = entityAs<iges_conicarc_104>(base);
    if (auto parameters = conic ? iges::conicParametersOf(*conic) : std::nullopt)
        return parameters;
    if (conic && iges::isGeneralConic(*conic))
        return std::nullopt;
    const int type = base->entity_id();
    if (type != EntityType::ConicArc && type != EntityType::ParametricSplineCurve &&
        type != EntityType::BSplineCurve)
        return std::nullopt;
    return iges::CurveParameters{[](double t) { return t; }, IGES_CurveTag(base).getDomain()};
}

/// A curve's tag, and how IGES runs along its toolkit curve.
struct KnownParameters {
    iges::CurveParameters along;
    /// Holds the entity for as long as the functions that use it live.
    std::shared_ptr<const IGES_CurveTag> tag;
};

/// The curve's tag, shared by the functions that evaluate it; null where the curve has no geometry.
std::shared_ptr<const IGES_CurveTag> tagWithGeometry(const iges_curveHandle& curve)
{
    auto tag = std::make_shared<const IGES_CurveTag>(curve);
    return tag->getGkCurve() ? tag : nullptr;
}

/// Nothing where `baseParametersOf` gives nothing, or the curve has no geometry.
std::optional<KnownParameters> knownParametersOf(const iges_curveHandle& curve)
{
    auto along = baseParametersOf(curve);
    if (!along)
        return std::nullopt;
    auto tag = tagWithGeometry(curve);
    if (!tag)
        return std::nullopt;
    return KnownParameters{std::move(*along), std::move(tag)};
}

/// The conic's toolkit curve at the toolkit's parameter of each of IGES's.
std::optional<iges::CurvePoints> conicPointsOf(const iges_curveHandle& curve)
{
    auto conic = knownParametersOf(curve);
    if (!conic)
        return std::nullopt;
    return iges::CurvePoints{[tag = conic->tag, toolkitAt = std::move(conic->along.toolkitAt)](double t) {
                                 return tag->eval(toolkitAt(t));
                             },
                             conic->along.domain};
}

/// The offset of the base curve's point at each of its parameters.
std::optional<iges::CurvePoints> offsetPointsOf(const iges_curveHandle& curve)
{
    using iges::EntityType;
    const auto* entity = entityAs<iges_offsetcrv_130>(curve);
    const iges_curveHandle base = entity ? entity->get_base_curve() : nullptr;
    if (!base || base->entity_id() == EntityType::Line || base->entity_id() == EntityType::CircularArc)
        return std::nullopt;
    auto known = knownParametersOf(base);
    if (!known)
        return std::nullopt;
    // The copy of the handle holds the offset curve.
    const Offset offset(*entity);
    const Gk_Domain domain = partAlong(*entity, known->along.domain);
    auto at = [curve, entity, offset, baseTag = known->tag,
               baseAt = std::move(known->along.toolkitAt)](double t) {
        VEXACurveDerivatives3D point;
        baseTag->eval(baseAt(t), &point);
        return placed(point.location + offset.atStart(point.first), *entity);
    };
    // A spline's own parameter is IGES's, and where it bends less smoothly its offset turns less smoothly.
    std::vector<double> corners;
    if (!entityAs<iges_conicarc_104>(base)) {
        for (const Gk_Partition::Break& knot : known->tag->bspline(domain).knots().breaks())
            if (domain.isInside(knot.value) && !domain.isLow(knot.value) && !domain.isHigh(knot.value))
                corners.push_back(knot.value);
    }
    return iges::CurvePoints{std::move(at), domain, std::move(corners)};
}

} // namespace

std::optional<iges::CurveParameters> iges::ellipseParametersOf(const iges_conicarc_104& conic)
{
    // The toolkit's longer axis is the principal frame's x, unless the ellipse is taller than wide.
    const VEXAEllipseDef3D ellipse = ellipseOf(conic);
    if (!ellipse.isDefined() ||
        ellipse.majorAxis().Dot(ConicAxes(conic.getCoeff()).x) > ellipse.majorRadius() / 2)
        return std::nullopt;
    const Gk_Domain toolkit =
        arcDomain(ellipse, conic.getStartPoint().coordinates(), conic.getEndPoint().coordinates());
    const double quarter = Gk_Def::VEXAPI / 2, half = Gk_Def::VEXAPI;
    const double start = std::remainder(toolkit.low() + quarter - half, Gk_Def::TwoPi) + half;
    const double shift = toolkit.low() - start;
    return CurveParameters{[shift](double t) { return t + shift; }, {start, start + toolkit.length()}};
}

std::optional<iges::CurvePoints> iges::igesPointsOf(const iges_curveHandle& curve)
{
    return entityAs<iges_conicarc_104>(curve) ? conicPointsOf(curve) : offsetPointsOf(curve);
}

std::optional<iges::CurveParameters> iges::offsetParametersOf(const iges_curveHandle& curve)
{
    auto points = offsetPointsOf(curve);
    auto tag = points ? tagWithGeometry(curve) : nullptr;
    if (!tag)
        return std::nullopt;
    auto toolkitAt = [tag, at = std::move(points->at)](double t) { return tag->invert(at(t)); };
    return CurveParameters{std::move(toolkitAt), points->domain};
}
