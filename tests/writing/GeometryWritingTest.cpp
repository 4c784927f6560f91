// The translators and the importers, checked against the IGES standard's own definition of each
// entity: `standardPoint` evaluates the written parameters without the library's geometry.

#include "document/IGES_OptionDoc.h"
#include "entities/iges_arc_100.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_conesurf_194.h"
#include "entities/iges_offsetsurf_140.h"
#include "entities/iges_plane_108.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_tabcyl_122.h"
#include "entities/iges_xform_124.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_CurveTranslator.h"
#include "geometry/IGES_SurfaceTag.h"
#include "geometry/IGES_SurfaceTranslator.h"
#include "representation/VEXAIgesCurveImporter.h"
#include "representation/VEXAIgesTrimSurfaceImporter.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Reading.h"
#include "toolkit/brep/VEXAGkGeometryExporter.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/Surfaces.h"
#include "toolkit/geometry/VEXACurve.h"

namespace {

using Point = VEXAPoint3D;
using iges::EntityType;
constexpr double kPi = Gk_Def::VEXAPI;
const Point kC{1, -2, 3};
const Point kX = Point(2, 1, 2) / 3;
const Point kY = Point(-2, 2, 1) / 3;
const Point kZ = kX.VectorProduct(kY);

/// The B-spline basis function, by the recursion in the standard's appendix.
double basis(std::span<const double> knots, std::size_t i, int degree, double t)
{
    if (degree == 0)
        return (knots[i] <= t && t < knots[i + 1]) ||
               (t >= knots.back() && knots[i] < knots[i + 1] && knots[i + 1] == knots.back());
    const auto share = [&](std::size_t k) {
        return knots[k + degree] > knots[k] ? (t - knots[k]) / (knots[k + degree] - knots[k]) : 0;
    };
    return share(i) * basis(knots, i, degree - 1, t) +
           (1 - share(i + 1)) * basis(knots, i + 1, degree - 1, t);
}

Gk_Domain standardRange(const iges_curveHandle& curve)
{
    const auto arc = vexa::handle_cast<iges_arc_100>(curve);
    if (!arc)
        return {curve->getStartParam(), curve->getEndParam()};
    const auto angleOf = [&](const iges_genpoint2& p) {
        return Gk_Func::atan2(p.y() - arc->getCenter().y(), p.x() - arc->getCenter().x());
    };
    const double start = angleOf(arc->getStart());
    const double end = angleOf(arc->getEnd());
    return {start, end > start ? end : end + 2 * kPi};
}

Point standardPoint(const iges_curveHandle& curve, double t)
{
    Point point = curve->getStartPoint().coordinates() * (1 - t) + curve->getEndPoint().coordinates() * t;
    if (const auto arc = vexa::handle_cast<iges_arc_100>(curve)) {
        const double radius = (arc->getStart() - arc->getCenter()).length();
        point = {arc->getCenter().x() + radius * std::cos(t), arc->getCenter().y() + radius * std::sin(t),
                 arc->getZT()};
    } else if (const auto spline = vexa::handle_cast<iges_bsplinecrv_126>(curve)) {
        auto sum = VEXAWeightPoint3D::zero();
        for (std::size_t i = 0; i < spline->weights().size(); ++i)
            sum += basis(spline->knots(), i, spline->getDegree(), t) *
                   VEXAWeightPoint3D(spline->controlPoints()[i], spline->weights()[i]);
        point = sum.GetCoords();
    }
    return curve->get_xform() ? curve->get_xform()->morph().mapPoint(point) : point;
}

Point standardNormal(const iges_surfaceHandle& surface, const VEXAPoint2D& uv);

Point standardPoint(const iges_surfaceHandle& surface, const VEXAPoint2D& uv)
{
    if (const auto spun = vexa::handle_cast<iges_revsurf_120>(surface)) {
        const Point origin = standardPoint(spun->get_axis(), 0);
        const Point axis = (standardPoint(spun->get_axis(), 1) - origin).Normalized();
        const Point p = standardPoint(spun->get_directrix(), uv.x()) - origin;
        return origin + axis * axis.Dot(p) * (1 - std::cos(uv.y())) + p * std::cos(uv.y()) +
               axis.VectorProduct(p) * std::sin(uv.y());
    }
    if (const auto swept = vexa::handle_cast<iges_tabcyl_122>(surface)) {
        const auto along = [&](double u) {
            return standardPoint(swept->get_directrix(), standardRange(swept->get_directrix()).at(u));
        };
        return along(uv.x()) + uv.y() * (swept->get_term_Pt().coordinates() - along(0));
    }
    if (const auto offset = vexa::handle_cast<iges_offsetsurf_140>(surface)) {
        const iges_surfaceHandle& base = offset->get_orig_surface();
        double u[2];
        double v[2];
        base->getBounds(u, u + 1, v, v + 1);
        const double side =
            standardNormal(base, Gk_Span(u, v).middle()).Dot(offset->getOffsetIndicator().coordinates());
        return standardPoint(base, uv) +
               standardNormal(base, uv) * (side < 0 ? -offset->get_distance() : offset->get_distance());
    }
    const auto net = as<iges_bsplinesurf_128>(surface);
    auto sum = VEXAWeightPoint3D::zero();
    for (std::size_t k = 0, columns = net->getIndexV(); k < net->weights().size(); ++k)
        sum += basis(net->knotsU(), k / columns, net->getDegreeU(), uv.x()) *
               basis(net->knotsV(), k % columns, net->getDegreeV(), uv.y()) *
               VEXAWeightPoint3D(net->controlPoints()[k], net->weights()[k]);
    return sum.GetCoords();
}

Point standardNormal(const iges_surfaceHandle& surface, const VEXAPoint2D& uv)
{
    const auto slope = [&](const VEXAPoint2D& step) {
        return standardPoint(surface, uv + step) - standardPoint(surface, uv - step);
    };
    return slope({1e-4, 0}).VectorProduct(slope({0, 1e-4})).Normalized();
}

/// The entity as a reader of the file gets it. A surface is dependent there unless it is made a root.
template <class T>
VEXAHandle<T> throughAFile(const VEXAHandle<T>& entity)
{
    const std::string text = writeEntities({entity});
    return ScannedFile(text).read<T>(entity->DE_line());
}

VEXABaseCurve3DHandle wave()
{
    const std::vector<Point> points{kC + 2 * kX, kC + 3 * kX + kZ, kC + 2.5 * kX + 2 * kZ,
                                    kC + 4 * kX + 3 * kZ, kC + 3 * kX + 5 * kZ};
    return vexa::make<VEXABSCurve3D>(vexa::interpolateCubic<3>(points, {-2, -1, 0, 1, 2}));
}

class GeometryWriting : public LibraryTest {
protected:
    VEXAGkGeometryExporter exporter{nullptr};
};

TEST_F(GeometryWriting, ACurveIsWrittenAlongItsRangeInEitherSense)
{
    const struct {
        VEXABaseCurve3DHandle curve;
        Gk_Domain range;
        int type;
    } cases[] = {
        {vexa::make<VEXALine3D>(kC, 2 * kX), {2, 5}, EntityType::Line},
        {vexa::make<VEXAEllipse3D>(kC, 2 * kX, 2 * kY), {-1, 4}, EntityType::CircularArc},
        {vexa::make<VEXAEllipse3D>(kC, 2 * kX, 2 * kY), {1, 1 + 2 * kPi}, EntityType::CircularArc},
        {vexa::make<VEXAEllipse3D>(kC, 2 * kX, kY), {5, 8}, EntityType::BSplineCurve},
        {wave(), {-1.5, 0.5}, EntityType::BSplineCurve},
    };
    for (const bool splines : {false, true})
        for (const auto& [curve, own, type] : cases)
            for (const bool forward : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "type " << type << ", splines " << splines << ", forward " << forward);
                IGES_OptionDoc::setOptWriteCurvesAsSplines(splines);
                const Gk_Domain range = forward ? own : own.negated();
                const VEXACurve3DHandle edge = VEXACurve3D::Create(curve, Gk_LinMap(forward ? 1 : -1, 0));
                IGES_CurveTranslator translator(range);
                edge->traverse(&translator);
                VEXAIgesCurveImporter importer(&exporter, curve->GetIdentifier(&exporter), range, forward);
                EXPECT_EQ(importer.importCurve(), VEXAResult::Success);

                for (const iges_curveHandle& made : {translator.getCurve(), importer.getIgesCurve()}) {
                    const iges_curveHandle entity = throughAFile(made);
                    EXPECT_EQ(entity->entity_id(), splines ? EntityType::BSplineCurve : type);
                    const IGES_CurveTag tag(entity);
                    for (const double fraction : {0.0, 0.3, 1.0}) {
                        const auto isSource =
                            IsNear(edge->eval(range.at(fraction)), fraction == 0.3 ? 1e-3 : 1e-9);
                        EXPECT_THAT(standardPoint(entity, standardRange(entity).at(fraction)), isSource);
                        EXPECT_THAT(tag.eval(tag.getDomain().at(fraction)), isSource);
                    }
                }
                EXPECT_TRUE(translator.getData());
            }
}

TEST_F(GeometryWriting, ATranslatorHonoursAShiftedAndScaledParameter)
{
    for (const VEXABaseCurve3DHandle& base :
         {VEXABaseCurve3DHandle(vexa::make<VEXALine3D>(kC, kX)), wave()}) {
        const VEXACurve3DHandle curve = VEXACurve3D::Create(base, Gk_LinMap(0.5, -1));
        IGES_CurveTranslator translator({1, 3});
        curve->traverse(&translator);
        const iges_curveHandle entity = translator.getCurve();
        EXPECT_THAT(standardPoint(entity, entity->getStartParam()), IsNear(base->eval(-0.5)));
        EXPECT_THAT(standardPoint(entity, entity->getEndParam()), IsNear(base->eval(0.5)));
    }
}

TEST_F(GeometryWriting, AnEllipseCanBeWrittenAsAConic)
{
    struct Translator : IGES_CurveTranslator {
        using IGES_CurveTranslator::IGES_CurveTranslator, IGES_CurveTranslator::iwx_circle,
            IGES_CurveTranslator::iwx_conic;
    };
    const VEXAEllipseDef3D ellipse(kC, 3 * kX, kY);
    const IGES_CurveTag conic(throughAFile(Translator({1, 4}).iwx_conic(ellipse)));
    EXPECT_THAT(conic.eval(conic.getDomain().middle()), IsNear(ellipse.eval(2.5)));
    EXPECT_THAT(standardPoint(Translator({1, 4}).iwx_circle(ellipse), kPi / 2), IsNear(kC + 3 * kY));
}

TEST_F(GeometryWriting, ATrimmingCurveIsCarriedIntoTheEntitysParameters)
{
    const auto curve =
        vexa::make<VEXABSCurve2D>(vexa::interpolateCubic<2>({{0, 0}, {1, 2}, {3, 1}, {4, 4}}, {0, 1, 2, 3}));
    const Gk_BiLinMap crossed(Gk_LinMapExt(Gk_LinMap(2, 1), false), Gk_LinMapExt(true));
    IGES_PCurveTranslator translator({1, 2}, crossed);
    curve->traverse(&translator);
    VEXAIgesPCurveImporter importer(&exporter, curve->GetIdentifier(&exporter), crossed, {1, 2}, true);
    EXPECT_EQ(importer.convert(), VEXAResult::Success);
    for (const iges_curveHandle& entity : {translator.getPCurve(), importer.getCurve()}) {
        EXPECT_EQ(as<iges_bsplinecrv_126>(entity)->isPlanar(), 1);
        EXPECT_THAT(standardPoint(entity, entity->getStartParam()), IsNear(5, 1, 0));
        EXPECT_THAT(standardPoint(entity, entity->getEndParam()), IsNear(3, 3, 0));
    }
}

struct SurfaceCase {
    const char* name;
    Gk_BaseSurface3Handle surface;
    Gk_Span span;
    int solidType;
    int trimmedType;
};

std::vector<SurfaceCase> surfaceCases()
{
    using E = EntityType;
    const VEXAEllipseDef3D circle(kC, 2 * kX, 2 * kY);
    const VEXABaseCurve3DHandle tube = vexa::make<VEXAEllipse3D>(kC + 3 * kX, kX, kZ);
    const Gk_BaseSurface3Handle cone = vexa::make<Gk_Cone3>(circle, 0.8, 0.6, 1.0, false);
    const Gk_BaseSurface3Handle net = vexa::make<Gk_BSSurface3>(cone->bspline({{1, 3}, {0, 2}}));
    const Gk_Span angles({0.5, 2}, {-0.4, 0.6});
    return {
        {"plane",
         vexa::make<Gk_Plane3>(kC, kX, kY),
         {{-1, 2}, {3, 5}},
         E::PlaneSurface,
         E::TabulatedCylinder},
        {"cylinder",
         vexa::make<Gk_Cone3>(circle, 1.0, 0.0, 2.0, true),
         {{-1, 2}, {1, 3}},
         E::CylindricalSurface,
         E::SurfaceOfRevolution},
        {"cone", cone, {{-1, 2}, {1, 3}}, E::ConicalSurface, E::SurfaceOfRevolution},
        {"sphere", vexa::make<Gk_Ellipsoid3>(kC, 2 * kX, 2 * kY, 2 * kZ), angles, E::SphericalSurface,
         E::SurfaceOfRevolution},
        {"ring", vexa::make<Gk_Torus3>(kC, kZ, 3 * kX, 1.0, true), angles, E::ToroidalSurface,
         E::SurfaceOfRevolution},
        {"apple", vexa::make<Gk_Torus3>(kC, kZ, kX, 2.0, true), angles, E::ToroidalSurface,
         E::SurfaceOfRevolution},
        {"lemon", vexa::make<Gk_Torus3>(kC, kZ, kX, 2.0, false), angles, E::ToroidalSurface,
         E::SurfaceOfRevolution},
        {"spun line",
         vexa::make<Gk_SpunSurface3>(vexa::make<VEXALine3D>(kC + kX, kY + kZ), kC, kZ),
         {{2, 5}, {1, 3}},
         E::SurfaceOfRevolution,
         E::SurfaceOfRevolution},
        {"spun arc",
         vexa::make<Gk_SpunSurface3>(tube, kC, 2 * kZ),
         {{-2, 1}, {1, 3}},
         E::SurfaceOfRevolution,
         E::SurfaceOfRevolution},
        {"spun spline",
         vexa::make<Gk_SpunSurface3>(wave(), kC, kZ),
         {{-1, 1}, {1, 3}},
         E::SurfaceOfRevolution,
         E::SurfaceOfRevolution},
        {"swept arc",
         vexa::make<Gk_SweptSurface3>(tube, 2 * kY + kX),
         {{-2, 1}, {1, 3}},
         E::TabulatedCylinder,
         E::TabulatedCylinder},
        {"swept spline",
         vexa::make<Gk_SweptSurface3>(wave(), kY),
         {{-1, 1}, {-3, -1}},
         E::TabulatedCylinder,
         E::TabulatedCylinder},
        {"net", net, {{1, 3}, {0, 2}}, E::BSplineSurface, E::BSplineSurface},
        {"offset net",
         vexa::make<Gk_OffsetSurface3>(net, 0.5),
         {{1, 3}, {0, 2}},
         E::OffsetSurface,
         E::OffsetSurface},
        {"offset cone",
         vexa::make<Gk_OffsetSurface3>(cone, -0.5),
         {{1, 3}, {0, 2}},
         E::OffsetSurface,
         E::OffsetSurface},
    };
}

const VEXAPoint2D kFractions[] = {{0.1, 0.2}, {0.7, 0.9}};

/// The distance to the entity as the library reads it back, and how well its normal agrees there.
void expectOnSurface(const iges_surfaceHandle& entity, const Gk_Flat3& source, double side)
{
    Gk_Flat3 flat;
    IGES_SurfaceTag(entity).getGkSurface()->invert(source.location, &flat);
    EXPECT_THAT(flat.location, IsNear(source.location, 1e-7));
    EXPECT_THAT(flat.normal(), IsNear(source.normal() * side, 1e-6));
}

TEST_F(GeometryWriting, ASolidsSurfaceKeepsItsKindItsShapeAndItsOwnNormal)
{
    for (const auto& [name, surface, span, type, trimmedType] : surfaceCases())
        for (const bool sense : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << ", sense " << sense);
            IGES_OptionDoc::setWriteMSBOSurfAsParam(sense);
            IGES_SurfaceTranslator translator(span);
            translator.setSense(sense);
            surface->traverse(&translator);
            VEXAIgesSurfaceImporter importer(&exporter, surface->GetIdentifier(&exporter), sense, span, true);
            EXPECT_EQ(importer.importSurface(), VEXAResult::Success);
            for (const iges_surfaceHandle& made : {translator.getSurface(), importer.getIgesSurface()}) {
                const iges_surfaceHandle entity = throughAFile(made);
                EXPECT_EQ(entity->entity_id(), type);
                for (const VEXAPoint2D& fraction : kFractions) {
                    Gk_Flat3 source;
                    surface->eval(span.at(fraction.x(), fraction.y()), &source);
                    expectOnSurface(entity, source, 1);
                }
            }
            EXPECT_TRUE(translator.getData());
        }
}

TEST_F(GeometryWriting, AConeWidensAlongItsWrittenAxisByDegreesOrUnderOneFlavourRadians)
{
    const Gk_Cone3 cone(VEXAEllipseDef3D(kC, 2 * kX, 2 * kY), std::cos(kPi / 6), 0.5, 1.0, false);
    for (const auto& [flavor, angle] :
         {std::pair(IGES_OptionDoc::Flavor::None, 30.0), {IGES_OptionDoc::Flavor::AutoCAD, kPi / 6}}) {
        IGES_OptionDoc::setWriteFlavor(flavor);
        IGES_SurfaceTranslator translator({});
        cone.traverse(&translator);
        const auto entity = as<iges_conesurf_194>(translator.getSurface());
        EXPECT_NEAR(entity->get_angle(), angle, 1e-12);
        EXPECT_THAT(entity->get_axis()->getDirection(), IsNear(-kZ));
    }
}

TEST_F(GeometryWriting, ATrimmedFacesSurfaceHasTheFacesNormalAndAMapToItsParameters)
{
    const VEXAMorph3D mirror(VEXAAffine3D::FromColumns({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    for (const auto& [name, original, span, solidType, type] : surfaceCases())
        for (const int variant : {0, 1, 2, 3}) {
            const bool sense = variant % 2 == 0;
            SCOPED_TRACE(testing::Message() << name << ", sense " << sense << ", mirrored " << variant / 2);
            const Gk_BaseSurface3Handle surface = original->clone();
            if (variant >= 2)
                surface->apply(mirror);
            IGES_TrimSurfaceTranslator translator(span, {});
            translator.setSense(sense);
            surface->traverse(&translator);
            VEXAIgesTrimSurfaceImporter importer(&exporter, surface->GetIdentifier(&exporter), sense, span,
                                                 {});
            EXPECT_EQ(importer.importTrimSurface(), VEXAResult::Success);

            for (const auto& [made, map] : {std::pair(translator.getSurface(), translator.getMap()),
                                            {importer.getIgesSurface(), importer.getParamMap()}}) {
                const iges_surfaceHandle entity = throughAFile(made);
                EXPECT_EQ(entity->entity_id(), type);
                for (const VEXAPoint2D& fraction : kFractions) {
                    const VEXAPoint2D uv = span.at(fraction.x(), fraction.y());
                    Gk_Flat3 source;
                    surface->eval(uv, &source);
                    EXPECT_THAT(standardPoint(entity, map.inverse().apply(uv)),
                                IsNear(source.location, 1e-6));
                    EXPECT_THAT(standardNormal(entity, map.inverse().apply(uv)),
                                IsNear(source.normal() * (sense ? 1 : -1), 1e-4));
                    expectOnSurface(entity, source, sense ? 1 : -1);
                }
            }
        }
}

TEST_F(GeometryWriting, APlaneCanBeWrittenByItsEquation)
{
    IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(true);
    const auto plane = vexa::make<Gk_Plane3>(Point(0, 0, 5), Point(1, 0, 0), Point(0, 1, 0));
    VEXAIgesTrimSurfaceImporter importer(&exporter, plane->GetIdentifier(&exporter), false, {{0, 1}, {0, 1}},
                                         {});
    EXPECT_EQ(importer.importTrimSurface(), VEXAResult::Success);
    const auto entity = as<iges_plane_108>(importer.getIgesSurface());
    EXPECT_EQ(entity->get_C(), -1);
    EXPECT_EQ(entity->get_D(), -5);
    EXPECT_EQ(entity->get_location(3), 5);
}

TEST_F(GeometryWriting, ASpanWithoutWidthIsFoundFromTheFacesBoxOrRefused)
{
    for (const auto& [name, surface, span, solidType, type] : surfaceCases()) {
        SCOPED_TRACE(name);
        VEXABox3D box;
        ASSERT_EQ(surface->GetBoundingBox(span, box), VEXAResult::Success);
        IGES_TrimSurfaceTranslator translator({}, box);
        surface->traverse(&translator);
        const iges_surfaceHandle entity = translator.getSurface();
        ASSERT_TRUE(entity);
        double u[2];
        double v[2];
        entity->getBounds(u, u + 1, v, v + 1);
        EXPECT_TRUE(Gk_Span(u, v).isInside(translator.getMap().inverse().apply(span.at(0.9, 0.5))));
    }
    IGES_TrimSurfaceTranslator translator({}, {kC, kC});
    Gk_Plane3(kC, kZ).traverse(&translator);
    EXPECT_FALSE(translator.getSurface());
    EXPECT_EQ(reports.diagnostics(), "Plane face with zero width rejected\n");
}

} // namespace
