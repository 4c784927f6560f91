/*
 * Checks how trimmed surfaces (144), bounded surfaces (143) and their boundaries (142, 141) are
 * read, built, moved and written. Most tests write a small file whose records refer to each other
 * by DE number, read the last entity and look at what became of its children. Children that are
 * dropped as unusable are expected in reports.lostDEs, which the looping tests empty after each
 * case so that the next one starts clean.
 */
#include "GeometryTest.h"

#include "entities/iges_bddsurf_143.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_trimsurf_144.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using FaceEntities = LibraryTest;

TEST_F(FaceEntities, ATrimmedSurfaceMakesTheBestOfItsBoundaries)
{
    // DE numbers follow from the order of adding below: net 1, arc 3, the three 142 records 5, 7
    // and 9, face 11. The one at 9 is bad because both of its curve pointers are 0.
    constexpr int good = 5, other = 7, bad = 9, notABoundary = 3, face = 11;
    struct Case {
        int outer;
        std::vector<int> inner;
        int expectedOuter;
        int expectedInnerCount;
        std::size_t losses;
    };
    // A sole usable inner boundary becomes the outer one if the record names no outer: {bad,
    // other} loses 9 and promotes 7. With two usable ones none is promoted, nor is one when the
    // named outer turns out unusable. In the last case the arc is of the wrong type and 999 lies
    // beyond the file, which makes two losses.
    const Case cases[] = {
        {good, {other}, good, 1, 0}, {0, {good}, good, 0, 0}, {0, {bad, other}, other, 0, 1},
        {0, {good, other}, 0, 2, 0}, {bad, {good}, 0, 1, 1},  {notABoundary, {good, 999}, 0, 1, 2},
    };
    for (const Case& test : cases) {
        const std::string parameters = record(144, 1, 1, test.inner.size(), test.outer, test.inner);
        SCOPED_TRACE(parameters);
        IgesFile file;
        file.add(kNet);
        for (const char* child : {kArc, "142,1,1,0,3,2;", "142,1,1,3,0,1;", "142,1,1,0,0,2;"})
            file.addChild(child);
        file.add(parameters);

        const auto trimmed = readLast<iges_trimsurf_144>(file);
        ASSERT_TRUE(trimmed->is_Valid());
        EXPECT_TRUE(trimmed->get_surface()->physically_dependent());
        EXPECT_EQ(trimmed->get_outer_crv() ? trimmed->get_outer_crv()->DE_line() : 0, test.expectedOuter);
        EXPECT_EQ(trimmed->get_n_inner_crvs(), test.expectedInnerCount);
        // A loss is reported under the DE of the face, not of the lost child, and once per child.
        EXPECT_EQ(std::exchange(reports.lostDEs, {}), std::vector<int>(test.losses, face));
        EXPECT_EQ(written(trimmed).integer(3), test.expectedInnerCount);
    }
}

TEST_F(FaceEntities, FacesBuiltFromValuesWriteEachChildOnce)
{
    const auto surface = readRecord<iges_surface>(kNet);
    const auto curve = readRecord<iges_curve>(kArc);

    const auto trimmed = vexa::make<iges_trimsurf_144>();
    for (const bool outer : {false, true, true}) {
        // Runs before each loop is added: the face has to be valid exactly when it has an outer
        // loop, even though its surface is not set yet.
        EXPECT_EQ(trimmed->is_Valid(), trimmed->get_outer_crv().IsValid());
        const auto loop = vexa::make<iges_crvparsurf_142>();
        loop->set3DCurve(curve);
        loop->setPreference(iges_crvparsurf_142::ModelCurve);
        trimmed->addLoop(loop, outer);
    }
    // The loops are never given a surface themselves, yet their records below must point to this
    // one.
    trimmed->setGeometry(surface);

    const auto boundary = vexa::make<iges_boundary_141>();
    boundary->addCurve(curve, iges_boundary_curve::Reversed);
    boundary->setCurvePreference(iges_boundary_141::ModelCurves);
    boundary->setGeometry(surface);
    const auto bounded = vexa::make<iges_bddsurf_143>();
    bounded->addBoundary(boundary);
    bounded->setGeometry(surface);

    std::vector<std::string> records;
    for (const WrittenEntity& entity : WrittenFile(writeEntities({trimmed, bounded})).entities)
        records.push_back(entity.text);
    // The expected DE numbers are net 1, arc 3, loops 5, 7 and 9, trimmed face 11, boundary 13.
    // The net and the arc appear once though both faces use them. Two loops were offered as outer,
    // but the 144 has one outer, 5, and two inner, 7 and 9.
    const char* loop = "142,1,1,0,3,2;";
    EXPECT_THAT(records, ElementsAre(kNet, kArc, loop, loop, loop, "144,1,1,2,5,7,9;", "141,0,1,1,1,3,2,0;",
                                     "143,0,1,1,13;"));
}

TEST_F(FaceEntities, ALoopOfOneOrTwoLinesIsNotFitToWrite)
{
    // One or two straight lines cannot enclose an area. The three lines that pass are identical,
    // so the number of lines counts here, not whether they close.
    const std::pair<std::vector<const char*>, bool> cases[] = {{{kLine}, false},
                                                               {{kLine, kLine}, false},
                                                               {{kLine, kArc}, true},
                                                               {{kArc}, true},
                                                               {{kLine, kLine, kLine}, true}};
    for (const auto& [members, fit] : cases) {
        const auto composite = vexa::make<iges_compcur_102>();
        for (const char* member : members)
            composite->addCurve(readRecord<iges_curve>(member));
        iges_crvparsurf_142 loop;
        loop.set3DCurve(composite);
        EXPECT_EQ(loop.isValid(), fit) << testing::PrintToString(members);
    }
}

TEST_F(FaceEntities, BakingAFacesMatrixLeavesItsParameterCurvesAlone)
{
    IgesFile file;
    const int surface = file.addChild(kNet);
    // One entity serves as both curves.
    const int curve = file.addChild(kSpline);
    const int loop = file.addChild(record(142, 1, surface, curve, curve, 1));
    file.add(record(144, surface, 1, 0, loop), {.matrix = file.addShift(10, 0, 0)});
    const auto face = readLast<iges_trimsurf_144>(file);
    face->apply();
    EXPECT_FALSE(face->get_xform());
    // The spline starts at its first control point (1, 2, 3), and the shift by 10 makes that 11.
    // The parameter curve holds surface parameters, not model coordinates, so it must keep 1
    // although both pointers named one entity.
    EXPECT_THAT(face->get_outer_crv()->get_3D_curve()->getStartPoint(), IsNear(11, 2, 3));
    EXPECT_THAT(face->get_outer_crv()->get_2D_curve()->getStartPoint(), IsNear(1, 2, 3));
    EXPECT_EQ(face->get_outer_crv()->get_surface(), face->get_surface());
}

TEST_F(FaceEntities, ABoundaryDropsDegenerateCurvesAndKeepsItsPlaceInTheRecord)
{
    IgesFile file;
    const int surface = file.addChild(kNet);
    const int line = file.addChild(kLine);
    const int arc = file.addChild(kArc);
    const int speck = file.addChild("110,0,0,0,1E-7,0,0;");
    // Three groups of curve, sense, count and parameter curves: (line, 1, 2: speck, arc), (speck,
    // 1, 1: line), (arc, 2, 0). Dropping the second must also consume its parameter curve, or the
    // third would be read from the wrong position. The speck is 1E-7 long.
    file.add(record(141, 1, 2, surface, 3, line, 1, 2, speck, arc, speck, 1, 1, line, arc, 2, 0));
    const auto boundary = readLast<iges_boundary_141>(file);

    ASSERT_EQ(boundary->get_no_of_curves(), 2);
    EXPECT_EQ(boundary->get_no_2D_curves(0), 1);
    EXPECT_EQ(boundary->get_2D_curve(0, 0)->DE_line(), arc);
    EXPECT_EQ(boundary->get_3D_curve(1)->DE_line(), arc);
    EXPECT_TRUE(boundary->get_3D_curve_orientation(0));
    EXPECT_FALSE(boundary->get_3D_curve_orientation(1));
    EXPECT_THAT(reports.lostDEs, IsEmpty());
    boundary->setBoundaryType(iges_boundary_141::ModelOnly);
    EXPECT_FALSE(boundary->get_2D_curve(0, 0));
}

TEST_F(FaceEntities, ABoundarysFirstLineMustLieInItsPlane)
{
    struct Case {
        const char* name;
        double normal, startZ, endZ;
        double planeShift, lineShift, boundaryShift;
        bool kept;
    };
    // The plane is z = 5 for both normals. With the normal 100 the raw residual is 100 * 5.005 -
    // 500 = 0.5, so the distance has to be divided by the normal's length to give 0.005. With
    // matrices the plane lies at 5 + 2 = 7 and the line at 0 + 3 + 4 = 7; a boundary shift of 5
    // puts the line at 8.
    const Case cases[] = {
        {"within 0.01", 1, 5, 5.005, 0, 0, 0, true},
        {"off at one end", 1, 5, 5.02, 0, 0, 0, false},
        {"a long normal", 100, 5, 5.005, 0, 0, 0, true},
        {"brought together by matrices", 1, 0, 0, 2, 3, 4, true},
        {"apart in spite of matrices", 1, 0, 0, 2, 3, 5, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        IgesFile file;
        const int plane = file.addChild(record(108, 0, 0, test.normal, 5 * test.normal),
                                        {.matrix = file.addShift(0, 0, test.planeShift)});
        const int line = file.addChild(record(110, 0, 0, test.startZ, 1, 0, test.endZ),
                                       {.matrix = file.addShift(0, 0, test.lineShift)});
        const int boundary = file.addChild(record(141, 0, 1, plane, 1, line, 1, 0),
                                           {.matrix = file.addShift(0, 0, test.boundaryShift)});
        file.add(record(143, 0, plane, 1, boundary));
        const auto face = readLast<iges_bddsurf_143>(file);
        // Losing its one boundary does not make the face invalid.
        EXPECT_TRUE(face->is_Valid());
        EXPECT_EQ(face->get_no_of_boundaries(), test.kept ? 1 : 0);
        EXPECT_EQ(std::exchange(reports.lostDEs, {}).empty(), test.kept);
    }
}

} // namespace
