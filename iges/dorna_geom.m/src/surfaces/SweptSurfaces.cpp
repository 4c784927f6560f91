// The conversions of the ruled surface 118, the surface of revolution 120 and the tabulated cylinder 122.

#include "PrivateInterfaces/ConvertedNet.h"
#include "PrivateInterfaces/SweptGeometry.h"
#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_line_110.h"
#include "entities/iges_point_116.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_ruledsurf_118.h"
#include "entities/iges_tabcyl_122.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_SurfaceTag.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/Surfaces.h"

using iges::entityAs;
using iges::placed;

namespace iges {

std::optional<CurvePoints> railPointsOf(const iges_curveHandle& rail, const iges_ruledsurf_118& ruled)
{
    // A composite rail makes the surface into pieces, each between a member and a B-spline.
    const bool composite = entityAs<iges_compcur_102>(ruled.get_first_entity()) ||
                           entityAs<iges_compcur_102>(ruled.get_second_entity());
    if (ruled.form() != iges_ruledsurf_118::EqualParameters || composite)
        return std::nullopt;
    return igesPointsOf(rail);
}

std::optional<VEXAPoint3D> railPoint(const iges_entityHandle& rail)
{
    const auto* point = entityAs<iges_point_116>(rail);
    return point ? std::optional(placed(point->getPoint().coordinates(), *point)) : std::nullopt;
}

Profile::Profile(const iges_curveHandle& entity)
{
    if (entityAs<iges_line_110>(entity) || entityAs<iges_compcur_102>(entity)) {
        if (const VEXABSplineDef3D spline = mergedBSpline(entity); spline.isDefined()) {
            curve = vexa::make<VEXABSCurve3D>(spline);
            domain = spline.domain();
        }
    } else if (const IGES_CurveTag tag(entity); tag.getGkCurve()) {
        curve = tag.getGkCurve()->getBase();
        domain = tag.getDomain();
    }
}

Gk_SweptSurface3Def sweep(const Profile& profile, const VEXAPoint3D& vector, const iges_tabcyl_122& entity,
                          IGES_SurfaceTag& tag)
{
    const Gk_Domain unit(0, 1);
    const Gk_Domain height(0, vector.Length());
    tag.getUMap() = unit.mapTo(profile.domain);
    tag.getVMap() = unit.mapTo(height);
    tag.getSpan().extend(Gk_Span(profile.domain, height));
    return placed(Gk_SweptSurface3Def(profile.curve, vector.Normalized()), entity);
}

} // namespace iges

namespace {

/// Over [0, 1], and without any span at its ends so short that the opposite rail could not take its knot.
VEXABSpline3D normalisedRail(VEXABSpline3D rail)
{
    rail.reparametrize({0, 1});
    double low = 0, high = 1;
    for (const double knot : rail.knots().knotList()) {
        if (Gk_Func::equal(knot, 0))
            low = std::max(low, knot);
        else if (Gk_Func::equal(knot, 1))
            high = std::min(high, knot);
    }
    if (low == 0 && high == 1)
        return rail;
    rail.setPeriodic(false);
    rail = rail.subset({low, high, 0});
    rail.reparametrize({0, 1});
    return rail;
}

} // namespace

VEXABSplineNetDef3D ruledNetFromBSplines(VEXABSpline3D first, VEXABSpline3D second)
{
    const int degree = std::max(first.degree(), second.degree());
    for (VEXABSpline3D* rail : {&first, &second}) {
        if (rail->degree() < degree)
            rail->degreeElevate(degree - rail->degree());
        *rail = normalisedRail(std::move(*rail));
    }
    first.refineKnotVector(second.knots());
    second.refineKnotVector(first.knots());
    if (!first.isDefined() || first.controlPoints().size() != second.controlPoints().size())
        return {};

    VEXAPolygonNetWeight3D net(static_cast<int>(first.controlPoints().size()), 2);
    for (int i = 0; i < net.rows(); ++i) {
        net[i][0] = first.controlPoints()[i];
        net[i][1] = second.controlPoints()[i];
    }
    return {Gk_Partition(first.knots()), Gk_Partition(1, std::vector<double>{0, 0, 1, 1}), std::move(net)};
}

namespace {

/// Where to start fitting each smooth piece of the rail: the fractions of its range at which the piece
/// is first made to pass through the rail's points.
std::vector<std::vector<double>> startingFractions(const iges::CurvePoints& points)
{
    std::vector<double> ends{0, 1};
    const Gk_Domain domain = points.domain;
    for (const double corner : points.corners)
        ends.push_back((corner - domain.start()) / (domain.end() - domain.start()));
    std::ranges::sort(ends);

    // A hyperbola's and an ellipse's parameters are angles: the spans start at most an eighth of pi long,
    // as the toolkit's arcs are.
    constexpr double kLongestSpan = Gk_Def::VEXAPI / 8;
    constexpr int kFewestSpans = 4;
    std::vector<std::vector<double>> pieces;
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const Gk_Domain piece(ends[i - 1], ends[i]);
        const double length = piece.length() * domain.length();
        const int spans = std::max(kFewestSpans, static_cast<int>(std::ceil(length / kLongestSpan)));
        std::vector<double> fractions;
        for (int span = 0; span <= spans; ++span)
            fractions.push_back(piece.at(static_cast<double>(span) / spans));
        pieces.push_back(std::move(fractions));
    }
    return pieces;
}

/// The rail's B-spline; where the surface builds it from its points at IGES's parameters, cubics that
/// follow them within a billionth of the rail's size, one to each smooth piece, and undefined when they
/// cannot.
VEXABSpline3D railOf(const iges_curveHandle& curve, const iges_ruledsurf_118& ruled)
{
    const auto points = iges::railPointsOf(curve, ruled);
    if (!points)
        return iges::mergedBSpline(curve);
    const auto at = [&](double fraction) { return points->at(points->domain.at(fraction)); };

    const std::vector<std::vector<double>> pieces = startingFractions(*points);
    VEXABox3D box;
    for (const std::vector<double>& fractions : pieces)
        for (const double fraction : fractions)
            box.extend(at(fraction));
    // Rounding at the rail's distance from the origin sets a floor.
    constexpr double kRelativeTolerance = 1e-9, kRounding = 1e-14;
    const double size = box.diagonal();
    const double tolerance =
        kRelativeTolerance * size + kRounding * std::max(box.minimum().Length(), box.maximum().Length());
    if (!std::isfinite(tolerance) || !(size > 0))
        return {};

    VEXABSpline3D rail;
    for (const std::vector<double>& fractions : pieces) {
        double error = 0;
        const VEXABSpline3D piece = vexa::approximateCurve<3>(at, fractions, tolerance, &error);
        if (!(error <= tolerance))
            return {};
        rail.append(piece);
    }
    return rail;
}

} // namespace

VEXABSplineNetDef3D makeRuledNet(const iges_ruledsurf_118& ruled)
{
    const auto first = vexa::handle_cast<iges_curve>(ruled.get_first_entity());
    const auto second = vexa::handle_cast<iges_curve>(ruled.get_second_entity());
    if (const auto apex = iges::railPoint(ruled.get_first_entity())) {
        const VEXABSpline3D rail = railOf(second, ruled);
        return ruledNetFromBSplines(iges::collapsedOnto(*apex, rail), rail);
    }
    if (const auto apex = iges::railPoint(ruled.get_second_entity())) {
        const VEXABSpline3D rail = railOf(first, ruled);
        return ruledNetFromBSplines(rail, iges::collapsedOnto(*apex, rail));
    }
    VEXABSpline3D opposite = railOf(second, ruled);
    if (ruled.get_direction() == 1)
        opposite.reverse();
    return ruledNetFromBSplines(railOf(first, ruled), std::move(opposite));
}

VEXABSplineNetDef3D IGES_SurfaceTag::getRuledSurface(VEXACurveCallback3D*)
{
    const auto* ruled = entityAs<iges_ruledsurf_118>(entity_);
    VEXA_ASSERT(ruled);
    if (!ruled)
        return {};
    // The rails may be long and of high degree, and many faces may lie on the one surface.
    VEXABSplineNetDef3D net =
        iges::ConvertedNet::of(*ruled, [&] { return placed(makeRuledNet(*ruled), *ruled); });
    span_.extend(net.span());
    return net;
}

namespace {

/// The ends of an axis, at the fractions curveStartPoint and curveEndPoint take; the origin for both
/// where the axis has no geometry.
std::pair<VEXAPoint3D, VEXAPoint3D> axisEndsOf(const iges_curveHandle& entity)
{
    // The axis is most often a line. Its profile would be the clamped spline whose two control points are
    // the line's points at 0 and 1, which it gives back unchanged at the ends of its domain [0, 1], and
    // none where a coordinate is not finite: so the line alone gives the same points.
    if (entityAs<iges_line_110>(entity)) {
        const VEXALineDef3D line = IGES_CurveTag::lineOf(entity);
        const VEXAPoint3D start = line.eval(0);
        const VEXAPoint3D end = line.eval(1);
        if (!line.isDefined() || !start.IsFinite() || !end.IsFinite())
            return {};
        return {start, end};
    }
    // One conversion of any other axis gives both its ends.
    const iges::Profile axis(entity);
    const auto axisAt = [&](double fraction) {
        return axis.curve ? axis.curve->eval(axis.domain.at(fraction)) : VEXAPoint3D();
    };
    return {axisAt(0), axisAt(1)};
}

} // namespace

Gk_SpunSurface3Def IGES_SurfaceTag::getSpunSurface(VEXACurveCallback3D*)
{
    const auto* revolution = entityAs<iges_revsurf_120>(entity_);
    if (!revolution)
        return {};
    const iges::Profile generatrix(revolution->get_directrix());
    if (!generatrix.curve)
        return {};
    const auto [axisStart, axisEnd] = axisEndsOf(revolution->get_axis());
    span_.extend(Gk_Span(generatrix.domain, Gk_Domain::fullTurn()));
    return placed(Gk_SpunSurface3Def(generatrix.curve, axisStart, axisEnd - axisStart, {}, generatrix.domain),
                  *revolution);
}

Gk_SweptSurface3Def IGES_SurfaceTag::getSweptSurface(VEXACurveCallback3D*)
{
    const auto* cylinder = entityAs<iges_tabcyl_122>(entity_);
    if (!cylinder)
        return {};
    const iges::Profile directrix(cylinder->get_directrix());
    if (!directrix.curve)
        return {};
    return iges::sweep(directrix, cylinder->get_term_Pt().coordinates() - directrix.start(), *cylinder,
                       *this);
}

bool IGES_SurfaceTag::isLineOrDeg1Spline(const iges_curveHandle& curve)
{
    const auto* spline = entityAs<iges_bsplinecrv_126>(curve);
    return entityAs<iges_line_110>(curve) || (spline && spline->getDegree() == 1 && spline->getIndex() == 2);
}

bool IGES_SurfaceTag::simplifySweep()
{
    const auto* cylinder = entityAs<iges_tabcyl_122>(entity_);
    if (!cylinder || !isLineOrDeg1Spline(cylinder->get_directrix()))
        return false;
    const IGES_CurveTag directrix(cylinder->get_directrix());
    const VEXAPoint3D start = directrix.eval(directrix.getDomain().low());
    const VEXAPoint3D along = directrix.eval(directrix.getDomain().high()) - start;
    const VEXAPoint3D across = cylinder->get_term_Pt().coordinates() - start;
    const Gk_Plane3Def plane = placed(Gk_Plane3Def(start, along, across), *cylinder);
    if (along.VectorProduct(across).Length() <= Gk_Def::FuzzPos || !plane.isDefined())
        return false;

    surface_ = vexa::make<Gk_Plane3>(plane);
    type_ = Gk_SurfaceType3::Plane;
    span_.extend(Gk_Span(Gk_Domain(0, 1), Gk_Domain(0, 1)));
    return true;
}
