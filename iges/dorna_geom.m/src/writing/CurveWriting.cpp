#include "PrivateInterfaces/CurveWriting.h"

#include "document/IGES_OptionDoc.h"
#include "entities/iges_arc_100.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_conicarc_104.h"
#include "entities/iges_line_110.h"
#include "geometry/GeometryUtil.h"

namespace iges {
namespace {

constexpr int kEllipseForm = 1;

bool writesSplines()
{
    bool curves = false;
    bool splineBody = false;
    IGES_OptionDoc::getOptWriteCurvesAsSplines(curves);
    IGES_OptionDoc::getOptWriteCurvesAsSplineinSplineBody(splineBody);
    return curves || splineBody;
}

/// Turns the ellipse to run along the range, and gives the angles that the range then covers.
Gk_Domain alignWithRange(VEXAEllipseDef3D& ellipse, Gk_LinMap map, const Gk_Domain& range)
{
    if (map.isNegated()) {
        ellipse.reverse();
        map.negate();
    }
    const Gk_Domain angles = range.mapped(map.inverse());
    // An arc a hair longer than a full turn would read back as only the hair.
    const bool full =
        angles.length() <= Gk_Def::FuzzReal || angles.length() >= Gk_Def::TwoPi - Gk_Def::FuzzReal;
    return full ? Gk_Domain(angles.start(), angles.start() + Gk_Def::TwoPi) : angles;
}

/// Places the xy plane on the ellipse's, with x along the major axis.
iges_xform_124Handle frameOf(const VEXAEllipseDef3D& ellipse)
{
    const VEXAPoint3D x = ellipse.majorAxis().Normalized();
    const VEXAPoint3D z = ellipse.normal();
    return morphToXform(
        VEXAMorph3D(VEXAAffine3D::FromColumns(x, z.VectorProduct(x).Normalized(), z), ellipse.center()));
}

template <int N>
iges_curveHandle make126(const VEXABSplineDef<N>& spline, const Gk_Domain& limits)
{
    iges_bsplinecrv_126_data data;
    data.degree = spline.degree();
    data.planar = N == 2;
    data.closed = data.periodic = spline.isPeriodic();
    data.polynomial = !spline.isRational();
    data.knots.assign(spline.knots().knotList().begin(), spline.knots().knotList().end());
    data.normal = {0, 0, N == 2 ? 1.0 : 0.0};
    data.points.reserve(spline.controlPoints().size());
    data.weights.reserve(spline.controlPoints().size());
    for (const VEXAWeightPoint<N>& point : spline.controlPoints()) {
        const VEXAPoint<N> position = point.GetCoords();
        data.points.emplace_back(position.x(), position.y(), N == 2 ? 0 : position[N - 1]);
        data.weights.push_back(point.GetWeight());
    }
    const auto curve = vexa::make<iges_bsplinecrv_126>(std::move(data));
    curve->setStartParam(limits.start());
    curve->setEndParam(limits.end());
    return curve;
}

/// Many edges may run along short pieces of one long spline, such as the rail of a ruled surface that many
/// faces share. Each is written as its own piece where that saves most of the points, so that the file grows
/// with the edges and not with the product of edges and points.
VEXABSplineDef3D pieceWorthWriting(VEXABSplineDef3D spline, const Gk_Domain& range)
{
    constexpr std::size_t kShareThatIsWorthIt = 4;
    if (range.length() <= Gk_Def::FuzzReal || range.isSame(spline.domain()))
        return spline;
    VEXABSplineDef3D piece = spline.subset(range);
    const bool saves = piece.isDefined() &&
                       kShareThatIsWorthIt * piece.controlPoints().size() < spline.controlPoints().size();
    return saves ? piece : spline;
}

} // namespace

iges_curveHandle writeLine(const VEXALineDef3D& line, const Gk_LinMap& map, const Gk_Domain& range)
{
    if (!line.isDefined())
        return {};
    const Gk_LinMap toOwn = map.inverse();
    const VEXAPoint3D start = line.eval(toOwn.apply(range.start()));
    const VEXAPoint3D end = line.eval(toOwn.apply(range.end()));
    if (!writesSplines())
        return vexa::make<iges_line_110>(iges_genpoint3(start), iges_genpoint3(end));
    return writeSpline(VEXALineDef3D(start, end - start).bspline({0, 1}), {}, {0, 1});
}

iges_curveHandle writeEllipse(const VEXAEllipseDef3D& ellipse, const Gk_LinMap& map, const Gk_Domain& range)
{
    if (std::abs(ellipse.radiusRatio() - 1) < Gk_Def::FuzzPos && !writesSplines())
        return writeArc(ellipse, map, range);
    VEXAEllipseDef3D aligned = ellipse;
    const Gk_Domain angles = alignWithRange(aligned, map, range);
    return writeSpline(aligned.bspline(angles), {}, angles);
}

iges_curveHandle writeArc(VEXAEllipseDef3D circle, const Gk_LinMap& map, const Gk_Domain& range)
{
    if (!circle.isDefined())
        return {};
    const Gk_Domain angles = alignWithRange(circle, map, range);
    const auto arc =
        vexa::make<iges_arc_100>(iges_genpoint2(0, 0), 0.0, circle.majorRadius(), frameOf(circle));
    arc->setStartPoint(angles.start());
    // Readers know a full circle by ends that are exactly the same.
    arc->setEndPoint(Gk_Func::equal(angles.length(), Gk_Def::TwoPi) ? angles.start() : angles.end());
    arc->setEndParam(angles.end());
    return arc;
}

iges_curveHandle writeConic(VEXAEllipseDef3D ellipse, const Gk_LinMap& map, const Gk_Domain& range)
{
    if (!ellipse.isDefined())
        return {};
    const Gk_Domain angles = alignWithRange(ellipse, map, range);
    const double a = ellipse.majorRadius();
    const double b = ellipse.minorRadius();
    const double coefficients[] = {b * b, 0, a * a, 0, 0, -a * a * b * b};
    const auto pointAt = [&](double angle) {
        return iges_genpoint3(a * std::cos(angle), b * std::sin(angle), 0);
    };
    const auto conic = vexa::make<iges_conicarc_104>(coefficients, 0.0, frameOf(ellipse));
    conic->set_form(kEllipseForm);
    conic->setStartPoint(pointAt(angles.start()));
    conic->setEndPoint(pointAt(angles.end()));
    return conic;
}

iges_curveHandle writeSpline(VEXABSplineDef3D spline, const Gk_LinMap& map, const Gk_Domain& range)
{
    if (!map.isIdentity())
        spline.apply(map);
    if (!spline.isDefined())
        return {};
    if (spline.isPeriodic())
        return make126(spline, range);
    const Gk_Domain knots = spline.domain();
    const bool meet = range.isFinite() && knots.start() <= range.end() && range.start() <= knots.end();
    const Gk_Domain limits = meet ? Gk_Domain(knots.clamp(range.start()), knots.clamp(range.end())) : knots;
    return make126(pieceWorthWriting(std::move(spline), limits), limits);
}

iges_curveHandle writeTrimmingCurve(VEXABSplineDef2D spline, const Gk_LinMap& map, const Gk_Domain& range,
                                    const Gk_BiLinMap& planeMap)
{
    if (!map.isIdentity())
        spline.apply(map);
    spline.Transform(planeMap);
    return spline.isDefined() ? make126(spline, range) : nullptr;
}

Gk_Domain writtenRange(const iges_curve& curve)
{
    const Gk_Domain range(curve.getStartParam(), curve.getEndParam());
    if (curve.entity_id() != EntityType::CircularArc)
        return range;
    // A file holds only an arc's end points, from which a reader takes a start angle in [0, 2 pi).
    const double start = Gk_Func::atan2(std::sin(range.start()), std::cos(range.start()));
    return {start, start + range.length()};
}

} // namespace iges
