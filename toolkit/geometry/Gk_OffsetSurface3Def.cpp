#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/Surfaces.h"
#include "toolkit/geometry/detail/NearestPoint.h"
#include "toolkit/geometry/detail/Refinement.h"
#include "toolkit/geometry/detail/SurfaceTools.h"

namespace {

/// The breaks of a base curve with their midpoints: where an approximation starts from.
std::vector<double> startingParameters(const Gk_BaseSurface3& base, bool alongU, double fixed,
                                       const Gk_Domain& range)
{
    const VEXABaseCurve3DHandle curve = base.isoCurve(alongU, fixed, range);
    std::vector<double> parameters;
    for (const double t : curve ? curve->breaks(range) : std::vector{range.low(), range.high()}) {
        if (!parameters.empty())
            parameters.push_back(0.5 * (parameters.back() + t));
        parameters.push_back(t);
    }
    return parameters;
}

/// A point of a net costs the product of its orders, so beyond any usual degree fewer are spent: no more
/// than a net of that degree would cost. Along one line the points cost that product each; a grid spends
/// the root of the share in each direction, since its points are the products of its lines.
double affordableShare(const Gk_BaseSurface3& base)
{
    constexpr double highestUsualDegree = 15;
    const auto* spline = vexa::definitionOf<Gk_BSSurface3Def>(base);
    const double product = spline ? spline->getData().uDegree() * spline->getData().vDegree() : 1;
    return std::min(1.0, highestUsualDegree * highestUsualDegree / product);
}

/// Five times what the finest offset among real files spends on its net, a grid of 201 lines by 12.
constexpr std::size_t kMostOffsetEvaluations = 500'000;

std::size_t affordable(std::size_t samples, double share)
{
    return static_cast<std::size_t>(static_cast<double>(samples) * share);
}

/// Interpolates along every u = const, and then through the control points of those curves.
VEXABSplineNetDef3D interpolateGrid(const Gk_OffsetSurface3Def& surface, const std::vector<double>& us,
                                    const std::vector<double>& vs)
{
    std::vector<VEXABSplineDef3D> rows;
    std::vector<VEXAPoint3D> points;
    for (const double u : us) {
        points.clear();
        for (const double v : vs)
            points.push_back(surface.eval({u, v}));
        rows.push_back(vexa::interpolateCubic(points, vs));
        if (!rows.back().isDefined())
            return {};
    }
    VEXAPolygonWeight3D columns;
    VEXABSplineDef3D column;
    for (std::size_t j = 0; j < rows.front().controlPoints().size(); ++j) {
        points.clear();
        for (const VEXABSplineDef3D& row : rows)
            points.push_back(row.controlPoints()[j].GetCoords());
        column = vexa::interpolateCubic(points, us);
        columns.insert(columns.end(), column.controlPoints().begin(), column.controlPoints().end());
    }
    const int uSize = static_cast<int>(column.controlPoints().size());
    return VEXABSplineNetDef3D(Gk_Partition(rows.front().knots()), Gk_Partition(column.knots()),
                               VEXAPolygonNetWeight3D(std::move(columns), uSize))
        .transposed();
}

/// The largest distance between the two surfaces on a line of one parameter, at values of the other.
double deviationAlong(const Gk_OffsetSurface3Def& surface, const VEXABSplineNetDef3D& net, bool alongU,
                      double fixed, const std::vector<double>& values)
{
    double largest = 0;
    for (const double t : values) {
        const VEXAPoint2D uv = vexa::onIsoLine(alongU, fixed, t);
        largest = std::max(largest, surface.eval(uv).DistanceTo(net.eval(uv)));
    }
    return largest;
}

} // namespace

Gk_OffsetSurface3Def::Gk_OffsetSurface3Def(Gk_BaseSurface3Handle base, double distance)
{
    if (const auto inner = vexa::handle_cast<Gk_OffsetSurface3>(base)) {
        base = inner->definition().baseSurface();
        distance += inner->definition().distance();
    }
    if (std::isfinite(distance)) {
        base_ = std::move(base);
        distance_ = distance;
    }
}

bool Gk_OffsetSurface3Def::isDefined() const
{
    return base_ && base_->isDefined();
}

Gk_Span Gk_OffsetSurface3Def::principalSpan() const
{
    return base_ ? base_->principalSpan() : Gk_Span();
}

Gk_Flat3 Gk_OffsetSurface3Def::tangentsAt(const VEXAPoint2D& uv) const
{
    Gk_Flat3 base(2);
    base_->eval(uv, &base);
    const VEXAPoint3D normal = base.normal();
    Gk_Flat3 flat(base.location + distance_ * normal, base.du, base.dv);
    if (base.isSingular())
        return flat;
    // The unit normal changes by the sideways part of the change of du x dv, over that vector's length.
    const double scale = distance_ / base.du.VectorProduct(base.dv).Dot(normal);
    const auto sideways = [&](const VEXAPoint3D& change) {
        return scale * (change - change.Dot(normal) * normal);
    };
    flat.du += sideways(base.duu.VectorProduct(base.dv) + base.du.VectorProduct(base.duv));
    flat.dv += sideways(base.duv.VectorProduct(base.dv) + base.du.VectorProduct(base.dvv));
    return flat;
}

VEXAPoint3D Gk_OffsetSurface3Def::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    if (!base_)
        return Gk_Plane3Def().eval(uv, flat);
    if (!flat) {
        Gk_Flat3 base(1);
        const VEXAPoint3D point = base_->eval(uv, &base);
        return point + distance_ * base.normal();
    }

    const int order = flat->order;
    *flat = tangentsAt(uv);
    flat->order = order;
    if (order >= 2) {
        // Exact ones would take the base's third derivatives, and only Newton's iteration needs them. The
        // two further tangents count as points that a search visits.
        vexa::countSurfacePoints(2);
        const Gk_Span span = principalSpan();
        const VEXAPoint2D inwards = span.middle() - uv;
        const double uStep = std::copysign(1e-7 * span.u().length(), inwards.x());
        const double vStep = std::copysign(1e-7 * span.v().length(), inwards.y());
        if (uStep != 0 && vStep != 0) {
            const Gk_Flat3 nextInU = tangentsAt(uv + VEXAPoint2D(uStep, 0));
            flat->duu = (nextInU.du - flat->du) / uStep;
            flat->duv = (nextInU.dv - flat->dv) / uStep;
            flat->dvv = (tangentsAt(uv + VEXAPoint2D(0, vStep)).dv - flat->dv) / vStep;
        }
    }
    return flat->location;
}

VEXAPoint2D Gk_OffsetSurface3Def::invert(const VEXAPoint3D& point) const
{
    if (!base_)
        return {};
    const Gk_Span span = principalSpan();
    const auto descendFrom = [&](const VEXAPoint2D& guess) {
        return vexa::descend([&](const VEXAPoint2D& uv, Gk_Flat3& flat) { eval(uv, &flat); }, point, guess,
                             {vexa::Freedom(span.u(), false), vexa::Freedom(span.v(), false)});
    };
    const VEXAPoint2D baseFoot = base_->invert(point);
    const vexa::SurfaceFoot first = descendFrom(baseFoot);
    if (first.squaredDistance <= Gk_Def::FuzzPos * Gk_Def::FuzzPos)
        return first.uv;

    // Another part of the base may lie nearer to the point than the part whose offset is nearest.
    constexpr int samples = 12;
    vexa::SurfaceFoot coarse{baseFoot};
    vexa::countSurfacePoints(std::uint64_t{samples} * samples);
    for (int i = 0; i < samples; ++i) {
        for (int j = 0; j < samples; ++j) {
            const VEXAPoint2D uv(span.u().isFinite() ? span.u().at((i + 0.5) / samples) : baseFoot.x(),
                                 span.v().isFinite() ? span.v().at((j + 0.5) / samples) : baseFoot.y());
            if (const double squaredDistance = (eval(uv) - point).SquaredLength();
                squaredDistance < coarse.squaredDistance)
                coarse = {uv, squaredDistance};
        }
    }
    const vexa::SurfaceFoot second = descendFrom(coarse.uv);
    return second.squaredDistance < first.squaredDistance ? second.uv : first.uv;
}

void Gk_OffsetSurface3Def::apply(const VEXAMorph3D& morph)
{
    if (!base_)
        return;
    const Gk_BaseSurface3Handle moved = base_->clone();
    moved->apply(morph);
    *this = {moved, distance_ * std::abs(morph.scaleFactor()) * (morph.isMirror() ? -1 : 1)};
}

VEXABaseCurve3DHandle Gk_OffsetSurface3Def::isoCurve(bool alongU, double fixed, const Gk_Domain& range) const
{
    if (!base_)
        return nullptr;
    const auto curve = [&](double t) { return eval(vexa::onIsoLine(alongU, fixed, t)); };
    return vexa::make<VEXABSCurve3D>(vexa::approximateCurve<3>(
        curve, startingParameters(*base_, alongU, fixed, range), Gk_Def::FuzzPos, nullptr,
        affordable(vexa::kMostApproximationPoints, affordableShare(*base_))));
}

VEXABSplineNetDef3D Gk_OffsetSurface3Def::bspline(const Gk_Span& span, double tolerance, double& error) const
{
    if (!base_)
        return {};
    // Between the lines of the grid the deviations of the two directions add up.
    const std::size_t mostLines = affordable(300, std::sqrt(affordableShare(*base_)));
    vexa::Refinement us(startingParameters(*base_, true, span.v().middle(), span.u()), tolerance / 2,
                        mostLines);
    vexa::Refinement vs(startingParameters(*base_, false, span.u().middle(), span.v()), tolerance / 2,
                        mostLines);
    // A round evaluates the grid once to interpolate it, and three times more in each direction to measure
    // it. The whole grid is rebuilt each round, so a surface that keeps asking for lines in both directions
    // would cost the square of their number many times over; the rounds stop before they would spend more
    // than a surface of sound shape ever needs, and a net that then misses the tolerance is no net.
    constexpr std::size_t evaluationsPerPoint = 7;
    const std::size_t mostEvaluations = affordable(kMostOffsetEvaluations, affordableShare(*base_));
    std::size_t spent = 0;
    VEXABSplineNetDef3D net;
    for (bool refined = true; refined;) {
        const std::vector<double> uLines = us.parameters();
        spent += evaluationsPerPoint * uLines.size() * vs.parameters().size();
        net = interpolateGrid(*this, uLines, vs.parameters());
        if (!net.isDefined())
            return {};
        refined = us.refine([&](double u) { return deviationAlong(*this, net, false, u, vs.parameters()); });
        refined |= vs.refine([&](double v) { return deviationAlong(*this, net, true, v, uLines); });
        refined &=
            spent + evaluationsPerPoint * us.parameters().size() * vs.parameters().size() <= mostEvaluations;
    }
    error = us.error() + vs.error();
    if (error > tolerance)
        return {};
    const Gk_Span whole = principalSpan();
    net.setPeriodic(isUPeriodic() && Gk_Func::equal(span.u().length(), whole.u().length()),
                    isVPeriodic() && Gk_Func::equal(span.v().length(), whole.v().length()));
    return net;
}
