// The translators and the importers, checked against the IGES standard's own definition of each
// entity: `standardPoint` evaluates the written parameters without the library's geometry.

#include "GeometryCases.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_conesurf_194.h"
#include "entities/iges_plane_108.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_CurveTranslator.h"
#include "geometry/IGES_SurfaceTag.h"
#include "geometry/IGES_SurfaceTranslator.h"
#include "representation/VEXAIgesCurveImporter.h"
#include "representation/VEXAIgesTrimSurfaceImporter.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Reading.h"
#include "support/StandardGeometry.h"
#include "toolkit/brep/VEXAGkGeometryExporter.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/Surfaces.h"
#include "toolkit/geometry/VEXACurve.h"

namespace {

using Point = VEXAPoint3D;
using iges::EntityType;

/// The entity as a reader of the file gets it. A surface is dependent there unless it is made a root.
template <class T>
VEXAHandle<T> throughAFile(const VEXAHandle<T>& entity)
{
    // Writing comes first and in its own statement, because DE_line() is then asked for the place
    // at which the entity is looked up in the text.
    const std::string text = writeEntities({entity});
    return ScannedFile(text).read<T>(entity->DE_line());
}

class GeometryWriting : public LibraryTest {
protected:
    VEXAGkGeometryExporter exporter{nullptr};
};

// Each case takes two ways to an entity, a translator that traverses the curve and an importer
// that gets it by identifier, and both results must meet the same expectations after a trip
// through a file.
TEST_F(GeometryWriting, ACurveIsWrittenAlongItsRangeInEitherSense)
{
    for (const bool splines : {false, true})
        for (const auto& [curve, own, type] : curveCases())
            for (const bool forward : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "type " << type << ", splines " << splines << ", forward " << forward);
                IGES_OptionDoc::setOptWriteCurvesAsSplines(splines);
                // Backwards, the edge at t is the curve at -t, so the range has to be negated with
                // it: {2, 5} becomes {-5, -2}, and the edge starts at the curve's 5 and ends at
                // its 2.
                const Gk_Domain range = forward ? own : own.negated();
                const VEXACurve3DHandle edge = VEXACurve3D::Create(curve, Gk_LinMap(forward ? 1 : -1, 0));
                IGES_CurveTranslator translator(range);
                edge->traverse(&translator);
                VEXAIgesCurveImporter importer(&exporter, curve->GetIdentifier(&exporter), range, forward);
                EXPECT_EQ(importer.importCurve(), VEXAResult::Success);

                for (const iges_curveHandle& made : {translator.getCurve(), importer.getIgesCurve()}) {
                    const iges_curveHandle entity = throughAFile(made);
                    // With the option on, lines and arcs must come out as splines too, whatever
                    // type the case names.
                    EXPECT_EQ(entity->entity_id(), splines ? EntityType::BSplineCurve : type);
                    const IGES_CurveTag tag(entity);
                    for (const double fraction : {0.0, 0.3, 1.0}) {
                        // The ends must match to 1e-9. Inside, 1e-3 leaves room for a written
                        // spline whose parameter does not run exactly in step with the source's.
                        const auto isSource =
                            IsNear(edge->eval(range.at(fraction)), fraction == 0.3 ? 1e-3 : 1e-9);
                        // The written range and the tag's domain need not have the same numbers as
                        // the source range, so points are matched by their fraction of each. The
                        // first check avoids the library's geometry and the second goes through
                        // it.
                        EXPECT_THAT(standardPoint(entity, standardRange(entity).at(fraction)), isSource);
                        EXPECT_THAT(tag.eval(tag.getDomain().at(fraction)), isSource);
                    }
                }
                EXPECT_TRUE(translator.getData());
            }
}

// The translator's range is in the parameter of the mapped curve, not of its base. The map 0.5 * t
// - 1 takes 1 to -0.5 and 3 to 0.5, which are the base parameters expected at the two ends.
TEST_F(GeometryWriting, ATranslatorHonoursAShiftedAndScaledParameter)
{
    // The line is converted to the base handle by hand, since the elements of a braced list in a
    // range-for must agree on one type.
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

// Both translators start with the map 2 * t and are given t + 3 to go before it. In the plane the
// result is 2 * (t + 3), so 1 gives 8; in space the stored map is the inverse, t / 2 - 3, so 8
// gives 1.
TEST_F(GeometryWriting, PreProcessingComposesTheMapAndInSpaceInvertsIt)
{
    IGES_CurveTranslator inSpace({0, 1});
    IGES_PCurveTranslator inPlane({0, 1}, {});
    inSpace.setMap({2, 0});
    inPlane.setMap({2, 0});
    inSpace.preProcessMap({1, 3});
    inPlane.preProcessMap({1, 3});
    EXPECT_EQ(inPlane.getMap().apply(1.0), 8);
    EXPECT_EQ(inSpace.getMap().apply(8.0), 1);
}

TEST_F(GeometryWriting, AnEllipseCanBeWrittenAsAConic)
{
    // The using-declarations make the constructor and the two writing methods callable from the
    // test, which then skips the choice of entity that traverse() would make.
    struct Translator : IGES_CurveTranslator {
        using IGES_CurveTranslator::IGES_CurveTranslator, IGES_CurveTranslator::iwx_circle,
            IGES_CurveTranslator::iwx_conic;
    };
    const VEXAEllipseDef3D ellipse(kC, 3 * kX, kY);
    const IGES_CurveTag conic(throughAFile(Translator({1, 4}).iwx_conic(ellipse)));
    // The middle of the conic's domain must answer to 2.5, the middle of the range from 1 to 4.
    EXPECT_THAT(conic.eval(conic.getDomain().middle()), IsNear(ellipse.eval(2.5)));
    // The circle takes its radius from the first axis alone: at a quarter turn it is 3 along kY,
    // where the ellipse itself is only 1 away from the centre.
    EXPECT_THAT(standardPoint(Translator({1, 4}).iwx_circle(ellipse), kPi / 2), IsNear(kC + 3 * kY));
}

TEST_F(GeometryWriting, ATrimmingCurveIsCarriedIntoTheEntitysParameters)
{
    const auto curve =
        vexa::make<VEXABSCurve2D>(vexa::interpolateCubic<2>({{0, 0}, {1, 2}, {3, 1}, {4, 4}}, {0, 1, 2, 3}));
    // The first map doubles and adds 1 but reads the second coordinate, and the second map passes
    // the first coordinate on, so (u, v) becomes (2v + 1, u). The curve is at (1, 2) for parameter
    // 1 and at (3, 1) for parameter 2, which gives the ends (5, 1) and (3, 3) expected below.
    const Gk_BiLinMap crossed(Gk_LinMapExt(Gk_LinMap(2, 1), false), Gk_LinMapExt(true));
    IGES_PCurveTranslator translator({1, 2}, crossed);
    curve->traverse(&translator);
    VEXAIgesPCurveImporter importer(&exporter, curve->GetIdentifier(&exporter), crossed, {1, 2}, true);
    EXPECT_EQ(importer.convert(), VEXAResult::Success);
    for (const iges_curveHandle& entity : {translator.getPCurve(), importer.getCurve()}) {
        // A parameter curve is still written as a spatial entity, so it has to be flagged as
        // planar and keep its third coordinate at 0.
        EXPECT_EQ(as<iges_bsplinecrv_126>(entity)->isPlanar(), 1);
        EXPECT_THAT(standardPoint(entity, entity->getStartParam()), IsNear(5, 1, 0));
        EXPECT_THAT(standardPoint(entity, entity->getEndParam()), IsNear(3, 3, 0));
    }
}

// The two fractions of a pair differ, so that a mix-up of the two parameters moves the point.
const VEXAPoint2D kFractions[] = {{0.1, 0.2}, {0.7, 0.9}};

/// The distance to the entity as the library reads it back, and how well its normal agrees there.
void expectOnSurface(const iges_surfaceHandle& entity, const Gk_Flat3& source, double side)
{
    // The inversion starts from the location alone, so no relation between the parameters of the
    // source and of the entity is needed. A side of -1 asks for the opposite normal.
    Gk_Flat3 flat;
    IGES_SurfaceTag(entity).getGkSurface()->invert(source.location, &flat);
    EXPECT_THAT(flat.location, IsNear(source.location, 1e-7));
    EXPECT_THAT(flat.normal(), IsNear(source.normal() * side, 1e-6));
}

// The normal expected is the surface's own for either sense, hence the fixed side of 1. The
// trimmed faces further down differ in this: there the normal turns with the sense.
TEST_F(GeometryWriting, ASolidsSurfaceKeepsItsKindItsShapeAndItsOwnNormal)
{
    for (const auto& [name, surface, span, type, trimmedType] : surfaceCases())
        for (const bool sense : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << ", sense " << sense);
            // The option changes together with the sense, so two of the four combinations are run.
            // It is set before the translator and the importer are made.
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
    // The cosine and sine are those of 30 degrees, so the written angle must be 30 or, for the
    // other flavour, pi / 6.
    const Gk_Cone3 cone(VEXAEllipseDef3D(kC, 2 * kX, 2 * kY), std::cos(kPi / 6), 0.5, 1.0, false);
    for (const auto& [flavor, angle] :
         {std::pair(IGES_OptionDoc::Flavor::None, 30.0), {IGES_OptionDoc::Flavor::AutoCAD, kPi / 6}}) {
        IGES_OptionDoc::setWriteFlavor(flavor);
        IGES_SurfaceTranslator translator({});
        cone.traverse(&translator);
        const auto entity = as<iges_conesurf_194>(translator.getSurface());
        EXPECT_NEAR(entity->get_angle(), angle, 1e-12);
        // The circle's axes span a plane with normal kZ; the written axis is expected to point the
        // other way.
        EXPECT_THAT(entity->get_axis()->getDirection(), IsNear(-kZ));
    }
}

// Each surface is tried in four variants: an even number means a true sense, and 2 and 3 are
// mirrored in x, which reverses handedness. Variant 3 is thus mirrored with a false sense.
TEST_F(GeometryWriting, ATrimmedFacesSurfaceHasTheFacesNormalAndAMapToItsParameters)
{
    const VEXAMorph3D mirror(VEXAAffine3D::FromColumns({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    for (const auto& [name, original, span, solidType, type] : surfaceCases())
        for (const int variant : {0, 1, 2, 3}) {
            const bool sense = variant % 2 == 0;
            SCOPED_TRACE(testing::Message() << name << ", sense " << sense << ", mirrored " << variant / 2);
            // The mirror changes a surface in place. Without a copy, variant 3 would mirror the
            // surface of variant 2 back to the original.
            const Gk_BaseSurface3Handle surface = original->clone();
            if (variant >= 2)
                surface->apply(mirror);
            IGES_TrimSurfaceTranslator translator(span, {});
            translator.setSense(sense);
            surface->traverse(&translator);
            VEXAIgesTrimSurfaceImporter importer(&exporter, surface->GetIdentifier(&exporter), sense, span,
                                                 {});
            EXPECT_EQ(importer.importTrimSurface(), VEXAResult::Success);

            // Each way gives a surface and its own map, and the two must be used as a pair.
            for (const auto& [made, map] : {std::pair(translator.getSurface(), translator.getMap()),
                                            {importer.getIgesSurface(), importer.getParamMap()}}) {
                const iges_surfaceHandle entity = throughAFile(made);
                EXPECT_EQ(entity->entity_id(), type);
                for (const VEXAPoint2D& fraction : kFractions) {
                    const VEXAPoint2D uv = span.at(fraction.x(), fraction.y());
                    Gk_Flat3 source;
                    surface->eval(uv, &source);
                    // The map leads from the entity's parameters to the face's, so its inverse
                    // finds where uv lies on the entity. Here, unlike for solids, the parameters
                    // themselves are checked and not just the shape.
                    EXPECT_THAT(standardPoint(entity, map.inverse().apply(uv)),
                                IsNear(source.location, 1e-6));
                    EXPECT_THAT(standardNormal(entity, map.inverse().apply(uv)),
                                IsNear(source.normal() * (sense ? 1 : -1), 1e-4));
                    expectOnSurface(entity, source, sense ? 1 : -1);
                }
            }
        }
}

// The plane is z = 5. Turning its normal changes the sign of both C and D, since -z = -5 describes
// the same points; the importer runs with a false sense and so must give -1 and -5.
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

    // A trimmed face's own translator writes the plane by its equation too, on the face's side.
    for (const bool sense : {true, false}) {
        IGES_TrimSurfaceTranslator translator({{0, 1}, {0, 1}}, {});
        translator.setSense(sense);
        plane->traverse(&translator);
        const auto written = as<iges_plane_108>(translator.getSurface());
        EXPECT_EQ(written->get_C(), sense ? 1 : -1);
        EXPECT_EQ(written->get_D(), sense ? 5 : -5);
    }
}

TEST_F(GeometryWriting, ASpanWithoutWidthIsFoundFromTheFacesBoxOrRefused)
{
    // The translator gets an empty span and must work out an extent from the box of the real one.
    // The point at fractions 0.9 and 0.5 of that span, carried back by the map, has to fall inside
    // the bounds of the entity.
    for (const auto& [name, surface, span, solidType, type] : surfaceCases()) {
        SCOPED_TRACE(name);
        VEXABox3D box;
        ASSERT_EQ(surface->GetBoundingBox(span, box), VEXAResult::Success);
        IGES_TrimSurfaceTranslator translator({}, box);
        surface->traverse(&translator);
        const iges_surfaceHandle entity = translator.getSurface();
        // An ASSERT, because the entity is dereferenced right after.
        ASSERT_TRUE(entity);
        double u[2];
        double v[2];
        // Each array receives a low and a high bound, and Gk_Span then takes the arrays as its two
        // intervals.
        entity->getBounds(u, u + 1, v, v + 1);
        EXPECT_TRUE(Gk_Span(u, v).isInside(translator.getMap().inverse().apply(span.at(0.9, 0.5))));
    }
    const auto line = vexa::make<VEXALine3D>(kC + kX, kY);
    // A plane, a spun line and a swept line have no natural end, and a box shrunk to the point kC
    // gives them no width either.
    const std::pair<Gk_BaseSurface3Handle, const char*> pointLike[] = {
        {vexa::make<Gk_Plane3>(kC, kZ), "Plane face with zero width rejected\n"},
        {vexa::make<Gk_SpunSurface3>(line, kC, kZ), "Spun face with zero width rejected\n"},
        {vexa::make<Gk_SweptSurface3>(line, kZ), "Sweep face with zero width rejected\n"}};
    for (const auto& [surface, refusal] : pointLike) {
        IGES_TrimSurfaceTranslator translator({}, {kC, kC});
        surface->traverse(&translator);
        EXPECT_FALSE(translator.getSurface()) << refusal;
        // The whole text is compared, so a further message would fail the test too. Clearing
        // afterwards keeps one refusal out of the next comparison.
        EXPECT_EQ(reports.diagnostics(), refusal);
        reports.clear();
    }
}

} // namespace
