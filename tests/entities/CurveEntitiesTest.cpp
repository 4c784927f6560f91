/*
 * Checks how curve entities are read, changed, copied, converted and written back, mostly by a
 * round trip from parameter text through an entity to text or placed points. Composites get the
 * most attention, because they hand their matrix and level to their members and are also what
 * paths and linear splines are converted into. Expected points are in model space, so a matrix
 * that was skipped or applied twice would show. Some tests set global reading options or count
 * releases of shared data, and in those the order of the statements matters.
 */
#include "GeometryTest.h"

#include "entities/CurveConversions.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_conicarc_104.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_direction_123.h"
#include "entities/iges_offsetcrv_130.h"
#include "entities/iges_parsplcrv_112.h"
#include "file/iges_options.h"
#include "file/iges_read_passes.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using CurveEntities = LibraryTest;

// Copies a view into a vector, so that matchers can compare and print it.
template <class T>
std::vector<T> listOf(std::span<const T> values)
{
    return {values.begin(), values.end()};
}

TEST_F(CurveEntities, ACompositeDropsAndReportsUnusableMembersAndHandsItsLevelDown)
{
    IgesFile file;
    const int plain = file.addChild(kLine);
    const int levelled = file.addChild(kArc, {.level = 3});
    const int broken = file.addChild("126,1;");
    const int de =
        file.add(record(102, 5, plain, 0, broken, file.nextDE(), levelled), {.color = 2, .level = 5});
    const auto composite = readLast<iges_compcur_102>(file);

    ASSERT_EQ(composite->count(), 2);
    EXPECT_THAT(reports.diagnostics(), HasSubstr("Composite Curve #7 contained 3 invalid curve(s)."));
    EXPECT_THAT(reports.lostDEs, testing::Contains(de));
    // The line has no level of its own and takes the composite's 5, while the arc keeps its 3. The
    // color 2 is not handed down in the same way.
    EXPECT_EQ(composite->get_curve(0)->level(), 5);
    EXPECT_EQ(composite->get_curve(0)->color(), 0);
    EXPECT_EQ(composite->get_curve(1)->level(), 3);
    EXPECT_THAT(composite->getStartPoint(), IsNear(1, 2, 3));
    EXPECT_THAT(composite->getEndPoint(), IsNear(1, 5, 3));

    // With two members, -1 and 2 are out of range and must change nothing; 0 then removes the
    // line, and the arc moves up to index 0.
    for (const int index : {-1, 2, 0})
        composite->removeCurve(index);
    EXPECT_EQ(composite->get_curve(0)->DE_line(), levelled);
    EXPECT_FALSE(composite->get_curve(1));
}

TEST_F(CurveEntities, AMemberThatIsASinglePointIsNoLoss)
{
    IgesFile file;
    const int line = file.addChild(kLine);
    const int point = file.addChild(kPoint);
    // Both the point entity and the line from (1, 1, 1) to itself are left out and counted as
    // invalid, but neither leaves a gap in the path, so no DE is reported as lost.
    file.add(record(102, 3, line, point, file.addChild("110,1,1,1,1,1,1;")));
    EXPECT_EQ(readLast<iges_compcur_102>(file)->count(), 1);
    EXPECT_THAT(reports.diagnostics(), HasSubstr("contained 2 invalid curve(s)."));
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(CurveEntities, AMemberMovedByItsCompositeKeepsItsDirectoryEntry)
{
    IgesFile file;
    const int member = file.addChild(kSpline, {.form = 2, .color = 4});
    file.add(record(102, 1, member), {.matrix = file.addShift(1, 0, 0)});
    const auto composite = readLast<iges_compcur_102>(file);
    // The composite's matrix has gone into its members, so it keeps none itself. The moved member
    // must still carry its own DE, form and color.
    EXPECT_FALSE(composite->get_xform());
    const iges_curveHandle moved = composite->get_curve(0);
    EXPECT_THAT((std::array{moved->DE_line(), moved->form(), moved->color()}), ElementsAre(member, 2, 4));
}

TEST_F(CurveEntities, ACompositeKnowsWhetherAllItsMembersAreLinesAndArcs)
{
    // Releasing a face's bulky data skips the members of a composite that answers true.
    const struct {
        const char* name;
        const char* second;
        // A flag, not a DE: 1 asks for a shift on the composite, so that the answer is also
        // checked after the members have been moved.
        int matrix;
        bool onlyLinesAndArcs;
    } cases[] = {
        {"line and arc", kArc, 0, true},
        {"placed line and arc", kArc, 1, true},
        {"line and spline", kSpline, 0, false},
        {"placed line and spline", kSpline, 1, false},
    };
    for (const auto& [name, second, matrix, onlyLinesAndArcs] : cases) {
        SCOPED_TRACE(name);
        IgesFile file;
        const int line = file.addChild(kLine);
        const int other = file.addChild(second);
        file.add(record(102, 2, line, other), {.matrix = matrix ? file.addShift(1, 0, 0) : 0});
        const auto composite = readLast<iges_compcur_102>(file);
        ASSERT_EQ(composite->count(), 2);
        EXPECT_EQ(composite->onlyLinesAndArcs(), onlyLinesAndArcs);
        // The answer has to survive copying as well.
        EXPECT_EQ(vexa::handle_cast<iges_compcur_102>(composite->make_copy())->onlyLinesAndArcs(),
                  onlyLinesAndArcs);
    }

    // Built by hand, the composite must update its answer with each addCurve: the arc keeps it
    // true and the spline turns it false.
    const auto built = vexa::make<iges_compcur_102>();
    built->addCurve(readRecord<iges_curve>(kArc));
    EXPECT_TRUE(built->onlyLinesAndArcs());
    built->addCurve(readRecord<iges_curve>(kSpline));
    EXPECT_FALSE(built->onlyLinesAndArcs());
}

TEST_F(CurveEntities, AReversedConicStaysInPlace)
{
    // x^2 + 0.5 xy + 2 y^2 - 4 x + y = 0, which passes through the origin too.
    const auto conic = readRecord<iges_conicarc_104>("104,1,0.5,2,-4,1,0,3,4,0,0,-0.5;");
    // Reversal exchanges local x and y. That turns the equation into 2x^2 + 0.5xy + y^2 + x - 4y =
    // 0, the coefficients expected below, and the matrix makes up for it, with its z axis now
    // pointing down. End points are local, hence the calls to placed().
    conic->reverse();
    EXPECT_THAT(conic->placed(conic->getStartPoint().coordinates()), IsNear(0, -0.5, 3));
    EXPECT_THAT(conic->placed(conic->getEndPoint().coordinates()), IsNear(4, 0, 3));
    EXPECT_THAT(conic->get_xform()->morph().mapVector({0, 0, 1}), IsNear(0, 0, -1));
    EXPECT_THAT(listOf(std::span(conic->getCoeff(), 6)), ElementsAre(2, 0.5, 1, 1, -4, 0));
}

TEST_F(CurveEntities, AParametricSplineHoldsItsSegmentsOverAUnitParameter)
{
    const auto cubic = readRecord<iges_parsplcrv_112>(kCubic);
    EXPECT_THAT(listOf(cubic->data().polynomial(0, 0)), ElementsAre(1, 2, 4, 8));
    EXPECT_EQ(cubic->getEndParam(), 2);
    EXPECT_FALSE(cubic->isParametric());
    // With no segments at all the answer is true.
    EXPECT_TRUE(readRecord<iges_curve>("112,3,0,3,0,0;")->isParametric());

    // Linear, so the higher powers are skipped; the second segment has no length.
    const std::vector<double> segment{1, 2, 9, 9, 3, 4, 9, 9, 5, 6, 9, 9};
    // The first segment runs from 0 to 2 and gets its slope of 2 back unchanged, with the 9s gone.
    // The second runs from 2 to 2, so its slope is written as 0. The closing twelve numbers, which
    // the input leaves out, are the end point (1, 3, 5) with derivatives of 0.
    EXPECT_EQ(written(readRecord(record(112, 1, 0, 3, 2, 0, 2, 2, segment, segment))).text,
              "112,1,0,3,2,0.,2.,2.,1.,2.,0.,0.,3.,4.,0.,0.,5.,6.,0.,0.,1.,0.,0.,0.,3.,0.,0.,0.,5.,0.,0.,0.,"
              "1.,0.,0.,0.,3.,0.,0.,0.,5.,0.,0.,0.;");
}

TEST_F(CurveEntities, ABSplineReversesItsWholeDefinition)
{
    const auto original = readRecord<iges_bsplinecrv_126>(kSpline);
    const auto spline = as<iges_bsplinecrv_126>(original->copy());
    spline->reverse();
    // Knots are negated and put in reverse order, so 0,0,0,1,3,3,3 becomes this list. The range
    // from 0.25 to 3 likewise becomes -3 to -0.25, which keeps it ascending.
    EXPECT_THAT(listOf(spline->knots()), ElementsAre(-3, -3, -3, -1, 0, 0, 0));
    EXPECT_THAT(listOf(spline->weights()), ElementsAre(1, 0.5, 2, 1));
    EXPECT_THAT(*spline->GetControlPointAt(1), IsNear(5, 4, 3));
    EXPECT_EQ(spline->getStartParam(), -3);
    EXPECT_EQ(spline->getEndParam(), -0.25);
    // Reversing the copy must leave the curve it was taken from as it was.
    EXPECT_EQ(written(original).text, kSpline);
}

TEST_F(CurveEntities, ABSplinesNormalIsOptionalAndIsOnlyTurned)
{
    const std::string body = "126,1,1,1,0,1,0,0,0,1,1,1,1,0,0,0,1,0,0,0,1";
    // Only x is given; y and z fall back to 0 and 1, the parts of the default normal (0, 0, 1).
    EXPECT_THAT(readRecord<iges_bsplinecrv_126>(body + ",2;")->getNormal(), IsNear(2, 0, 1));
    const auto spline = readRecord<iges_bsplinecrv_126>(body + ";");
    // The columns send z to (0, -1, 0). Neither the shift by 5 nor the scale of 3 may show in the
    // normal.
    spline->apply(iges_xform_124(
        VEXAMorph3D(VEXAAffine3D::FromColumns({1, 0, 0}, {0, 0, 1}, {0, -1, 0}), {5, 5, 5}, 3)));
    EXPECT_THAT(spline->getNormal(), IsNear(0, -1, 0));
}

TEST_F(CurveEntities, ABSplineBuiltFromValuesIsWrittenWithItsLastIndex)
{
    const std::vector points{vexa::make<iges_genpoint3>(0, 0, 0), vexa::make<iges_genpoint3>(1, 2, 3)};
    // The constructor takes the number of points, 2, whereas the record holds the last index, 1.
    const auto spline =
        vexa::make<iges_bsplinecrv_126>(2, 1, 0, 0, 1, 0, std::vector{0., 0., 1., 1.}, std::vector{1., 1.},
                                        points, iges_genpoint3(0, 0, 1), nullptr, false);
    spline->setEndParam(1);
    spline->setControlPointAt(0, {7, 0, 0});
    EXPECT_EQ(written(spline).text, "126,1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,7.,0.,0.,1.,2.,3.,0.,1.;");
    EXPECT_EQ(spline->getKnots()[2], 1);
    EXPECT_THAT(spline->getCtrlPoint()[1], IsNear(1, 2, 3));
    // An index past the last point gives null.
    EXPECT_FALSE(spline->GetControlPointAt(2));
}

TEST_F(CurveEntities, DataGoWithTheLastInstanceAndStayWithACopy)
{
    IgesFile file;
    const std::vector des{file.add(kSpline), file.add(kCubic),
                          file.add("106,2,2,0,0,0,1,2,3;", {.form = 12})};
    ScannedFile scanned(file);
    for (const int de : des) {
        SCOPED_TRACE(de);
        // The instance is handed out three times, here and in the two assertions that follow, so
        // it takes three calls of ReleaseData before the points go.
        const iges_curveHandle curve = iges_read_curve_by_DE(de, scanned.scan);
        ASSERT_EQ(iges_read_curve_by_DE(de, scanned.scan), curve);
        ASSERT_EQ(scanned.read(de), curve);
        curve->ReleaseData();
        // Taken after the first release, while the data are still there; the copy must keep them
        // after the original has lost its own.
        const iges_curveHandle copy = iges_copy_curve(curve);
        const Points points = placedPoints(curve);

        curve->ReleaseData();
        EXPECT_TRUE(areTheSame(placedPoints(curve), points));
        curve->ReleaseData();
        EXPECT_THAT(placedPoints(curve), IsEmpty());
        // With its data gone, the spline reports 0 on writing, the other two curves -1.
        EXPECT_EQ(curve->write_to_iges_file(nullptr, nullptr), de == des[0] ? 0 : -1);
        EXPECT_TRUE(areTheSame(placedPoints(copy), points));
    }
}

TEST_F(CurveEntities, AnOffsetCurveAnswersForItsBase)
{
    IgesFile file;
    file.add(record(130, file.addChild(kSpline), "1,0,0,0,0.5"));
    const auto offset = readLast<iges_offsetcrv_130>(file);
    // A copy gets a base curve of its own, so that reversing one does not turn the other.
    EXPECT_NE(as<iges_offsetcrv_130>(offset->make_copy())->get_base_curve(), offset->get_base_curve());
    offset->reverse();
    // The same -3 that the reversed spline itself gives: the reversal is passed on to the base.
    EXPECT_EQ(offset->getStartParam(), -3);
    EXPECT_THAT(offset->getEndPoint(), IsNear(1, 2, 3));
}

TEST_F(CurveEntities, ADirectionIsNeitherShiftedNorNormalised)
{
    const auto direction = vexa::make<iges_direction_123>(iges_genpoint3(0, 0, 2));
    direction->apply(iges_xform_124(VEXAMorph3D({}, {1, 1, 1}, 3)));
    // Of the matrix only the scale of 3 acts, and 2 becomes 6 rather than being brought back to
    // length 1. The shift is ignored.
    EXPECT_EQ(written(direction).text, "123,0.,0.,6.;");
    EXPECT_EQ(written(direction).status, "00010201");
    EXPECT_FALSE(direction->copy());
}

TEST_F(CurveEntities, CopiousDataFollowTheirForm)
{
    const char* planar = "106,1,3,5.,0,0,4,3,8,8;";
    // Form 31 counts as a root even when dependent, form 40 does not.
    EXPECT_TRUE(readRecord(planar, {.form = 31, .status = kDependent})->isa_root());
    EXPECT_FALSE(readRecord(planar, {.form = 40})->isa_root());

    const auto path = readRecord<iges_copsdata_106_form11_63>(planar, {.form = 63});
    // A planar path has one z for all its points, here 5, so the 99 is dropped.
    path->setEndPoint({7, 7, 99});
    path->addPoint(path->getPoint(1));
    EXPECT_EQ(written(path).text, "106,1,4,5.000000,0.,0.,4.,3.,7.,7.,4.,3.;");
    EXPECT_THAT(path->getEndPoint(), IsNear(4, 3, 5));

    const auto withVectors = readRecord<iges::CopiousData3D>("106,3,1,1,2,3,9,9,9;", {.form = 13});
    // With a single point there is no separate start to replace, so (0, 0, 0) goes in front of it
    // and the count becomes 2. On writing, the vectors are left out and the form becomes 12, while
    // the entity itself still answers 13.
    withVectors->setStartPoint({0, 0, 0});
    EXPECT_EQ(written(withVectors).text, "106,2,2,0.,0.,0.,1.,2.,3.;");
    EXPECT_EQ(written(withVectors).form, 12);
    EXPECT_EQ(withVectors->form(), 13);

    const auto built = vexa::make<iges_copsdata_106_form12>(
        2, 2, std::vector{(*withVectors)[1], (*withVectors)[0]}, nullptr);
    // One release does not empty a curve that was built directly.
    built->ReleaseData();
    EXPECT_EQ(written(built).text, "106,2,2,1.,2.,3.,0.,0.,0.;");
    EXPECT_EQ(written(built).form, 12);
}

TEST_F(CurveEntities, APathBecomesSegmentsThatTakeItsMatrixOnce)
{
    IgesFile file;
    const int de =
        file.add("106,1,4,2.,0,0,0,0,1,0,1,1;", {.form = 11, .matrix = file.addShift(10, 0, 0), .color = 3});
    const auto copious = readLast<iges_curve>(file);
    // The path's first point is repeated, and a segment of no length is left out. Two segments
    // remain with two points each, moved by 10 in x and lying at z = 2.
    const Points expected{{10, 0, 2}, {11, 0, 2}, {11, 0, 2}, {11, 1, 2}};

    for (const auto convert : {iges_copious_to_line_composite, iges_copious_to_spline_composite}) {
        const auto composite = as<iges_compcur_102>(convert(copious));
        const iges_curveHandle segment = composite->get_curve(1);
        EXPECT_EQ(segment->entity_id(), convert == iges_copious_to_line_composite ? 110 : 126);
        EXPECT_THAT((std::array{segment->DE_line(), segment->color(), segment->getIgesStatus()}),
                    ElementsAre(de, 3, 1));
        EXPECT_EQ(segment->getEndParam(), 1);
        EXPECT_TRUE(areTheSame(placedPoints(composite), expected));

        const VEXAMorph3D move({}, {0, 0, 1}, 2);
        // Applied after the conversion and followed by a round trip through a file: if the path's
        // matrix were still attached anywhere, the shift by 10 would act again.
        composite->apply(iges_xform_124(move));
        const Entities readBack = readEntities(writeEntities({composite}));
        ASSERT_THAT(typesOf(readBack), ElementsAre(102));
        EXPECT_TRUE(areTheSame(placedPoints(readBack[0]), mapped(move, expected)));

        // Null comes back for a single point, for form 20 and for a null curve.
        EXPECT_FALSE(convert(readRecord<iges_curve>("106,1,1,0,1,1;", {.form = 1})));
        EXPECT_FALSE(convert(readRecord<iges_curve>("106,1,2,0,0,0,1,1;", {.form = 20})));
        EXPECT_FALSE(convert(nullptr));
    }
}

TEST_F(CurveEntities, TheFactoriesConvertAPathAsTheSettingsSay)
{
    IgesFile file;
    const int de = file.add("106,2,3,0,0,0,1,0,0,1,1,0;", {.form = 12});
    const auto firstTypeOf = [](const iges_entityHandle& entity) {
        return as<iges_compcur_102>(entity)->get_curve(0)->entity_id();
    };
    // Sets global options and leaves them set. Each call scans the file anew, so the entity is not
    // one already converted under earlier settings.
    const auto readCurve = [&](int toMany, int toStraight) {
        iges_options::ir_copious_to_many = toMany;
        iges_options::ir_copious_to_str = toStraight;
        ScannedFile scanned(file);
        return iges_read_curve_by_DE(de, scanned.scan);
    };
    // Has to come before the calls of readCurve, as it checks what happens with the options
    // untouched.
    EXPECT_EQ(firstTypeOf(ScannedFile(file).read(de)), 110);
    EXPECT_EQ(firstTypeOf(readCurve(1, 1)), 110);
    EXPECT_EQ(firstTypeOf(readCurve(1, 0)), 126);
    EXPECT_EQ(readCurve(0, 1)->entity_id(), 106);
}

TEST_F(CurveEntities, TheDrawingFormsPairTheirPointsIntoLines)
{
    const auto linesOf = [](int form) {
        IgesFile file;
        file.add("106,1,5,1.,0,0,1,0,2,0,3,0,3,0;", {.form = form, .matrix = file.addShift(0, 5, 0)});
        Points ends;
        for (const iges_entityHandle& line : iges_copious_to_lines(readLast<iges_curve>(file)))
            for (const VEXAPoint3D& end : placedPoints(line))
                ends.push_back(end);
        return ends;
    };
    // Form 31 pairs the points from the first, 0-1 and 2-3, and the fifth is left over.
    EXPECT_TRUE(areTheSame(linesOf(31), {{0, 5, 1}, {1, 5, 1}, {2, 5, 1}, {3, 5, 1}}));
    // Form 40 starts at the second point. That gives 1-2 and then 3-3, which has no length and is
    // dropped.
    EXPECT_TRUE(areTheSame(linesOf(40), {{1, 5, 1}, {2, 5, 1}}));
    EXPECT_THAT(linesOf(11), IsEmpty());
}

TEST_F(CurveEntities, HatchingIsReadAsLinesOnlyWithTheDimensions)
{
    IgesFile file;
    file.add("106,1,4,0.,0,0,1,0,2,0,3,0;", {.form = 31, .status = kDependent});
    file.add("106,1,3,0.,0,0,1,0,2,0;", {.form = 40});
    file.add("106,3,1,0,0,0,0,0,1;", {.form = 3});
    iges_options::ir_read_Dimension = 0;
    EXPECT_THAT(readEntities(file), IsEmpty());
    EXPECT_THAT(reports.problemIds(), ElementsAre(836));
    iges_options::ir_read_Dimension = 1;
    // Both lines come from the four points of form 31.
    EXPECT_THAT(typesOf(readEntities(file)), ElementsAre(110, 110));
}

TEST_F(CurveEntities, ACurveIsDegenerateOnlyWhenAllOfItStaysInPlace)
{
    const auto spline = [](const char* points) {
        // Degree 1 over the knots 0,0,1,2,2 with equal weights; `points` supplies the nine
        // coordinates of three control points.
        return record(126, "2,1,0,0,1,0,0,0,1,2,2,1,1,1", points, 0, 2);
    };
    const auto parametric = [](const char* first, const char* second) {
        // Two segments over 0 to 2; the last twelve numbers are the end point (5, 5, 5) and its
        // derivatives.
        return record(112, 3, 1, 3, 2, 0, 1, 2, first, second, "5,0,0,0,5,0,0,0,5,0,0,0");
    };
    // For forms 11 and 12 the distance counts from the first point, not from point to point. Steps
    // of 0.8 reach 1.6 and exceed the tolerance of 1, while z = 0.9 and z = -0.9 both stay within
    // it though they lie 1.8 apart. In the last row only the second segment moves, by 1.5, so
    // looking at the first alone would not do.
    const std::tuple<std::string, int, bool> cases[] = {
        {spline("0,0,0,5,0,0,9,0,0"), 0, true},
        {spline("0,0,0,2,2,0,2,2,0"), 0, false},
        {spline("0,0,0,8,0,0,16,0,0"), 0, false},
        {"106,1,3,0,0,0,0.5,0,0.9,0;", 11, true},
        {"106,1,3,0,0,0,0.8,0,1.6,0;", 11, false},
        {"106,2,3,0,0,0,0,0,0.9,0,0,-0.9;", 12, true},
        {"106,2,2,0,0,0,0,0,1.1;", 12, false},
        {"106,1,2,0,0,0,0,0;", 20, false},
        {"106,1,2,0,0,0,9,9;", 40, true},
        {parametric("5,0.5,0,0, 5,0,0,0, 5,0,0,0", "5,0,0,0, 5,0,0,0, 5,0,0,0"), 0, true},
        {parametric("5,0,0,0, 5,0,0,0, 5,0,0,0", "5,0,0,0, 5,0,0,1.5, 5,0,0,0"), 0, false},
    };
    for (const auto& [parameters, form, degenerate] : cases)
        EXPECT_EQ(iges_is_degenerate_curve(readRecord<iges_curve>(parameters, {.form = form}), 1), degenerate)
            << parameters;

    const auto composite = vexa::make<iges_compcur_102>();
    composite->addCurve(readRecord<iges_curve>("110,0,0,0,1E-7,0,0;"));
    // Asked of a copy, because the check can take members out of a composite: the call below
    // leaves one of two.
    EXPECT_TRUE(iges_is_degenerate_curve(composite->make_copy(), 1));
    composite->addCurve(readRecord<iges_curve>(kLine));
    EXPECT_FALSE(iges_is_degenerate_curve(composite, 100));
    EXPECT_EQ(composite->count(), 1);
}

TEST_F(CurveEntities, ALinearSplineBecomesItsPlacedChords)
{
    const auto segment = [](double x, double dx, double y, double dy) {
        // The slopes are per unit of the parameter; the six values not given, among them all of z,
        // are zero.
        return std::array<double, 12>{x, dx, 0, 0, y, dy};
    };
    IgesFile file;
    file.add(
        record(112, 1, 0, 3, 3, 0, 2, 3, 4, segment(0, 0.5, 0, 0), segment(1, 0, 0, 0), segment(1, 0, 0, 1)),
        {.matrix = file.addShift(0, 0, 7)});
    const iges_curveHandle composite = iges_parspline_to_line_composite(readLast(file));
    EXPECT_FALSE(composite->get_xform());
    // The first segment runs for 2 at 0.5 and reaches x = 1, the second stands still and gives no
    // chord, and the third climbs to y = 1. The shift to z = 7 is already in the points, which is
    // why the composite has no matrix.
    EXPECT_TRUE(areTheSame(placedPoints(composite), {{0, 0, 7}, {1, 0, 7}, {1, 0, 7}, {1, 1, 7}}));
    // One segment is announced but no coefficients follow, so there is nothing to convert and null
    // comes back.
    EXPECT_FALSE(iges_parspline_to_line_composite(readRecord("112,1,0,3,1,0,1;")));
}

} // namespace
