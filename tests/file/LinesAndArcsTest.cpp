/*
 * Checks lines and arcs all the way from file text to entities and back, and how they react to
 * being moved, copied and reversed. Most tests compose a file in memory with IgesFile, turn it
 * into entities with readEntities, and compare either the text from writeEntities or points in
 * space. Points go through the placed helpers first, since a curve's own coordinates are those
 * before its matrix is applied. What the library reports on the way collects in the fixture's
 * reports, which several tests check as well.
 */
#include "entities/iges_arc_100.h"
#include "entities/iges_line_110.h"
#include "entities/iges_xform_124.h"
#include "file/iges_read_passes.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Reading.h"
#include "support/WellFormed.h"

using namespace testing;

namespace {

using LinesAndArcs = LibraryTest;

constexpr double kPi = Gk_Def::VEXAPI;

// Without a matrix, get_xform gives null and the coordinates are already the final ones.
VEXAPoint3D placed(const iges_entity& entity, const VEXAPoint3D& point)
{
    return entity.get_xform() ? entity.get_xform()->morph().mapPoint(point) : point;
}

VEXAPoint3D placedStart(const iges_curve& curve)
{
    return placed(curve, curve.getStartPoint().coordinates());
}

VEXAPoint3D placedEnd(const iges_curve& curve)
{
    return placed(curve, curve.getEndPoint().coordinates());
}

// Halving the sum of the two angles gives a point on the arc only while the end angle is the
// larger one. For 100,4,5,0,7,0,5,2 the radius is 2 and the angle pi/4, so the point before the
// matrix is about (6.414, 1.414, 4).
VEXAPoint3D placedMiddle(const iges_arc_100& arc)
{
    const double radius = (arc.getStart() - arc.getCenter()).length();
    const double angle = (arc.getStartParam() + arc.getEndParam()) / 2;
    const iges_genpoint2 center = arc.getCenter();
    return placed(
        arc, {center.x() + radius * std::cos(angle), center.y() + radius * std::sin(angle), arc.getZT()});
}

TEST_F(LinesAndArcs, SurviveARoundTripWithTheirMatricesColoursAndAttributes)
{
    IgesFile file;
    const int matrix = file.addQuarterTurnAboutZ(5, 6, 7.5);
    const int color = file.add("314,10.,20.5,30.,4HS,;d;");
    // The colour is negated because a negative value points to the directory entry of a colour
    // definition, where a positive one would be a colour number.
    file.add("110,1.5,2.,3.,4.,5.,6.25;",
             {.matrix = matrix, .color = -color, .label = "EDGE", .level = 7, .font = 2, .weight = 3});
    file.add("100,0.5,1.,1.,3.,1.,1.,3.;", {.matrix = matrix, .color = -color});

    const std::string first = writeEntities(readEntities(file));
    const WrittenFile written(first);
    // The line and the arc share one matrix and one colour when read, but each is written with a
    // pair of its own in front. As an entity takes two directory lines, the line lands on 5 with
    // matrix 1 and colour -3, and the arc on 11 with 7 and -9.
    ASSERT_THAT(written.types(), ElementsAre(124, 314, 110, 124, 314, 100));
    EXPECT_EQ(written.at(1).text, "124,0.,-1.,0.,5.,1.,0.,0.,6.,0.,0.,1.,7.5;");
    EXPECT_EQ(written.at(3).text, "314,10.,20.5,30.,4HS,;d;");
    EXPECT_THAT(written.at(5),
                FieldsAre(5, 110, 0, 1, -3, 7, 2, 3, "00000001", "    EDGE", "110,1.5,2.,3.,4.,5.,6.25;", _));
    EXPECT_THAT(written.at(11), FieldsAre(11, 100, 0, 7, -9, 0, 0, 0, "00000001", "        ",
                                          "100,0.5,1.,1.,3.,1.,1.,3.;", _));

    const std::string second = writeEntities(readEntities(first));
    // The text searched for starts in column 73, so 72 characters back is the start of the first
    // directory line. The sections before it stay out of the comparison.
    const auto afterGlobalSection = [](const std::string& text) {
        return text.substr(text.find("D      1") - 72);
    };
    EXPECT_EQ(afterGlobalSection(second), afterGlobalSection(first));
    EXPECT_THAT(reports.problemIds(), IsEmpty());
}

TEST_F(LinesAndArcs, AnArcAlwaysRunsCounterClockwise)
{
    // Coinciding ends mean a full circle. An end at angle 0 after a start at pi/2 becomes 2 pi, to
    // stay above the start. In the last case the start lies 1e-13 below the axis and must still
    // count as 0, not as nearly 2 pi.
    const std::tuple<const char*, double, double> cases[] = {
        {"100,0,0,0,1,0,1,0;", 0, 2 * kPi},
        {"100,0,0,0,1,0,0,1;", 0, kPi / 2},
        {"100,0,0,0,0,1,1,0;", kPi / 2, 2 * kPi},
        {"100,0,5,5,6,4.9999999999999,4,5;", 0, kPi},
    };
    for (const auto& [text, start, end] : cases) {
        SCOPED_TRACE(text);
        IgesFile file;
        file.add(text);
        const auto arc = as<iges_arc_100>(readEntities(file).at(0));
        EXPECT_NEAR(arc->getStartParam(), start, 1e-12);
        EXPECT_NEAR(arc->getEndParam(), end, 1e-12);
    }
}

TEST_F(LinesAndArcs, ALineWithoutLengthOrOutOfRangeIsRefused)
{
    IgesFile file;
    file.add("110,1,2,3,1,2,3;");
    file.add("110,0,0,0,3.E9,0,0;");
    file.add("110,1,2,3;");
    const Entities entities = readEntities(file);
    // A line without length is dropped with a diagnostic but is not counted as lost, while one
    // with a coordinate out of range is. Entry 5 survives although its end is missing, because
    // missing coordinates read as 0.
    ASSERT_THAT(desOf(entities), ElementsAre(5));
    EXPECT_THAT(as<iges_line_110>(entities[0])->getEndPoint(), IsNear(0, 0, 0));
    EXPECT_THAT(reports.lostDEs, ElementsAre(3));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("without length is left out. DE: 1"));
}

TEST_F(LinesAndArcs, ApplyMovesTheCurveOnceAndNothingThatSharedWithIt)
{
    IgesFile file;
    const int shift = file.addShift(10, 0, 0);
    for (const int matrix : {0, shift}) {
        file.add("110,1,2,3,4,5,6;", {.matrix = matrix});
        file.add("100,3,1,1,2,1,1,2;", {.matrix = matrix});
    }
    iges_xform_124 turn({{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 100}});
    turn.setScale(2);

    const Entities entities = readEntities(file);
    ASSERT_EQ(entities.size(), 4U);
    for (const iges_entityHandle& entity : entities) {
        SCOPED_TRACE(entity->DE_line());
        const auto curve = as<iges_curve>(entity);
        const auto twin = as<iges_curve>(curve->clone());
        const VEXAPoint3D start = placedStart(*curve), end = placedEnd(*curve);
        // The scale acts on the point but not on the matrix's own shift of 100. The line whose
        // file matrix shifts it by 10 starts at (11, 2, 3) and so ends up at (-4, 22, 106). The
        // twin was cloned beforehand and must stay where it was.
        curve->apply(turn);
        EXPECT_THAT(placedStart(*curve), IsNear(-2 * start.y(), 2 * start.x(), 2 * start.z() + 100));
        EXPECT_THAT(placedEnd(*curve), IsNear(-2 * end.y(), 2 * end.x(), 2 * end.z() + 100));
        EXPECT_THAT(placedStart(*twin), IsNear(start));
    }
}

TEST_F(LinesAndArcs, ALineMadeOfSharedPointsMovesItsOwnEndsAndNeedsBoth)
{
    const auto start = vexa::make<iges_genpoint3>(1, 2, 3);
    const auto end = vexa::make<iges_genpoint3>(4, 5, 6);
    const auto line = vexa::make<iges_line_110>(start, end);
    EXPECT_TRUE(line->is_Valid());
    iges_xform_124 shiftAndGrow(VEXAMorph3D::shift({10, 0, 0}));
    shiftAndGrow.setScale(2);
    line->apply(shiftAndGrow);
    EXPECT_THAT(placedStart(*line), IsNear(12, 4, 6));
    EXPECT_THAT(placedEnd(*line), IsNear(18, 10, 12));
    // The caller still holds both points, so moving the line must not write through the shared
    // handles.
    EXPECT_THAT(*start, IsNear(1, 2, 3));
    EXPECT_THAT(*end, IsNear(4, 5, 6));

    EXPECT_FALSE(iges_line_110(start, iges_genpoint3Handle()).is_Valid());
    EXPECT_FALSE(iges_line_110(iges_genpoint3Handle(), end).is_Valid());
}

TEST_F(LinesAndArcs, AReversedArcStaysInPlaceAndRunsBackwards)
{
    IgesFile file;
    for (const int matrix : {0, file.addQuarterTurnAboutZ(1, 2, 3)})
        file.add("100,4,5,0,7,0,5,2;", {.matrix = matrix});

    for (const iges_entityHandle& entity : readEntities(file)) {
        const auto arc = as<iges_arc_100>(entity);
        const auto original = as<iges_arc_100>(arc->clone());
        arc->reverse();
        for (const auto& reversed : {arc, as<iges_arc_100>(readEntities(writeEntities({arc})).at(0))}) {
            EXPECT_THAT(placedStart(*reversed), IsNear(placedEnd(*original)));
            EXPECT_THAT(placedEnd(*reversed), IsNear(placedStart(*original)));
            // Exchanging the two points alone would pass the checks on the ends but give the other
            // three quarters of the circle, since an arc runs counter-clockwise. The middle tells
            // the two apart, both in memory and after a round trip.
            EXPECT_THAT(placedMiddle(*reversed), IsNear(placedMiddle(*original)));
        }
    }
}

TEST_F(LinesAndArcs, AnArcWritesItsPointsAndNeverItsAngles)
{
    const auto arc = vexa::make<iges_arc_100>(iges_genpoint2(1, 1), 0.5, 2.0);
    arc->setStartPoint(0.0);
    arc->setEndPoint(kPi / 2);
    // This changes the angle alone. The text below still ends in the point (1, 3), which was set
    // through the angle pi/2.
    arc->setEndParam(kPi);
    EXPECT_EQ(WrittenFile(writeEntities({arc})).at(1).text, "100,0.5,1.,1.,3.,1.,1.,3.;");

    arc->setStartPoint(iges_genpoint3(0, 2, 0));
    EXPECT_THAT(reports.takeAssertions(), SizeIs(1));
    EXPECT_EQ(arc->getStartParam(), kPi / 2);
}

TEST_F(LinesAndArcs, ACopyIsANewEntityWithAMatrixOfItsOwn)
{
    IgesFile file;
    file.add("110,1,2,3,4,5,6;", {.matrix = file.addShift(1, 0, 0), .color = 3, .label = "A", .level = 4});
    const auto line = as<iges_line_110>(readEntities(file).at(0));
    const iges_curveHandle copy = line->make_copy();
    EXPECT_THAT(std::tuple(copy->DE_line(), copy->color(), copy->level(), copy->name()),
                FieldsAre(0, 0, 0, StrEq("")));
    EXPECT_NE(copy->get_xform(), line->get_xform());
    copy->reverse();
    EXPECT_THAT(placedStart(*copy), IsNear(5, 5, 6));
    EXPECT_THAT(placedStart(*line), IsNear(2, 2, 3));
}

// A line is judged by each coordinate and not by its length: the first one is about .00156 long,
// above the tolerance, and still degenerate. An arc degenerates when either end is too near the
// centre or its sweep is tiny, but a sweep of 1e-6 is enough.
TEST_F(LinesAndArcs, CurvesWithoutExtentAreDegenerate)
{
    const std::pair<const char*, bool> cases[] = {
        {"110,0,0,0,.0009,.0009,.0009;", true}, {"110,0,0,0,0,0,.0011;", false},
        {"100,0,0,0,.0009,0,0,1;", true},       {"100,0,0,0,1,0,0,.0009;", true},
        {"100,0,0,0,1,0,1,1.E-8;", true},       {"100,0,0,0,1,0,1,1.E-6;", false},
    };
    for (const auto& [text, isDegenerate] : cases) {
        IgesFile file;
        file.add(text);
        EXPECT_EQ(iges_is_degenerate_curve(ScannedFile(file).read<iges_curve>(1), 0.001), isDegenerate)
            << text;
        EXPECT_EQ(readEntities(file).empty(), isDegenerate) << text;
    }
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

} // namespace
