#include "GeometryTest.h"

#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_conesurf_194.h"
#include "entities/iges_cylsurf_192.h"
#include "entities/iges_line_110.h"
#include "entities/iges_parsplsurf_114.h"
#include "entities/iges_plane_108.h"
#include "entities/iges_planesurf_190.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_sphsurf_196.h"
#include "entities/iges_torsurf_198.h"
#include "file/iges_options.h"

namespace {

using testing::ElementsAre;
using Bounds = std::array<double, 4>;
constexpr double kTurn = 6.283185307179586;

using SurfaceEntities = LibraryTest;

Bounds boundsOf(const iges_entityHandle& surface)
{
    Bounds bounds{};
    as<iges_surface>(surface)->getBounds(&bounds[0], &bounds[1], &bounds[2], &bounds[3]);
    return bounds;
}

TEST_F(SurfaceEntities, ANetIsHeldWithUOutermost)
{
    const auto net = readRecord<iges_bsplinesurf_128>(kNet);
    EXPECT_THAT(net->getWeightVec(), ElementsAre(1, 4, 2, 5, 3, 6));
    EXPECT_THAT(net->getCtrlPoint()[1], IsNear(0, 3, 1));

    const auto built =
        vexa::make<iges_bsplinesurf_128>(3, 2, 2, 1, 0, 0, 0, 0, 0, net->getUknotVec(), net->getVknotVec(),
                                         net->getWeightVec(), net->getControlPtVec(), nullptr);
    built->setEndParamU(1);
    built->setEndParamV(2);
    EXPECT_EQ(written(built).text, kNet);

    net->ReleaseData();
    EXPECT_EQ(net->getIndexU(), -1);
    EXPECT_FALSE(net->getWeights());
    EXPECT_EQ(net->write_to_iges_file(nullptr, nullptr), -1);
}

TEST_F(SurfaceEntities, ANetsRangeIsRepairedUnlessItIsPeriodic)
{
    struct Case {
        int periodic;
        double start, end, expectedStart, expectedEnd;
        std::size_t assertions = 0;
    };
    const Case cases[] = {{0, 0.8, 0.2, 0.2, 0.8},
                          {0, -0.5, 2, 0, 1},
                          {0, 0.3, 0.3, 0.3, 1},
                          {1, -0.5, 2, -0.5, 2},
                          {1, 1, 0, 1, 0, 2}};
    for (const Case& range : cases) {
        const auto net = readRecord(record(128, "1,1,1,1,0,0,1", range.periodic, range.periodic,
                                           "0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0", range.start,
                                           range.end, range.start, range.end));
        EXPECT_THAT(boundsOf(net), ElementsAre(range.expectedStart, range.expectedEnd, range.expectedStart,
                                               range.expectedEnd));
        EXPECT_EQ(reports.takeAssertions().size(), range.assertions);
    }
}

TEST_F(SurfaceEntities, ANetWhoseLinesLackTheirLastDelimiterIsReadAgain)
{
    const auto net = readRecord<iges_bsplinesurf_128>(
        "128,1,1,1,1,0,0,1,0,0\n0,0,1,1,0,0,1,1\n1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,7\n0,1,0,1;");
    ASSERT_TRUE(net->is_Valid());
    EXPECT_THAT(net->controlPoints().back(), IsNear(1, 1, 7));
}

TEST_F(SurfaceEntities, APatchGridHoldsItsPatchesOverUnitParametersAndTurnsOver)
{
    const auto grid = readRecord<iges_parsplsurf_114>(record(114, 2, 0, 2, 3, patchGridValues()));
    EXPECT_THAT(boundsOf(grid), ElementsAre(0, 3, 0, 4));
    EXPECT_EQ(grid->max_order_t(), 3);
    const int patch = grid->patch_id(0, 2);
    EXPECT_EQ(grid->patch_id(1.0, 4.0), patch);
    EXPECT_EQ(grid->patch_id(2.0, 1.0), 4);
    // The y term s^2 t of a patch that is 2 by 2.5.
    EXPECT_EQ(grid->y_coeff(patch, 6), (200 + 16 + 6) * 2 * 2 * 2.5);
    double u = 0, v = 0;
    grid->get_glob_param(patch, 0.5, 0.2, u, v);
    EXPECT_THAT((std::array{u, v}), ElementsAre(1, 2));
    grid->get_loc_param(patch, 1, 2, u, v);
    EXPECT_THAT((std::array{u, v}), ElementsAre(0.5, 0.2));

    const auto turned = as<iges_parsplsurf_114>(grid->copy());
    turned->set_ord_s(patch, 2);
    ASSERT_TRUE(turned->negate());
    EXPECT_THAT(boundsOf(turned), ElementsAre(0, 4, 0, 3));
    EXPECT_EQ(turned->y_coeff(turned->patch_id(2, 0), 9), grid->y_coeff(patch, 6));
    EXPECT_EQ(turned->order_t(turned->patch_id(2, 0)), 2);
    turned->negate();
    EXPECT_EQ(written(turned).text, written(grid).text);
}

TEST_F(SurfaceEntities, AnUnboundedPlaneNeedsAnOwnerOrAnExtent)
{
    const char* plane = "108,0,0,2,6,99,1,2,3,4;";
    EXPECT_EQ(written(readRecord(plane, {.status = kDependent})).text, "108,0.,0.,2.,6.,0.,1.,2.,3.,4.;");

    IgesFile file;
    file.add(record(144, file.add(plane), 0, 0, 0));
    EXPECT_TRUE(readLast(file)->is_Valid());

    iges_options::ir_read_UnboundPlnBnd = 100;
    const auto free = readRecord<iges_plane_108>(plane);
    EXPECT_THAT(boundsOf(free), ElementsAre(0, 100, 0, 100));
    EXPECT_TRUE(free->isPointOnPlane({0, 0, 3.004}));
    EXPECT_FALSE(free->isPointOnPlane({0, 0, 3.006}));
    EXPECT_THAT(reports.problemIds(), testing::IsEmpty());
}

TEST_F(SurfaceEntities, ElementarySurfacesBuiltFromValuesWriteTheirOwnChildren)
{
    const iges_genpoint3 at(1, 2, 3), z(0, 0, 1), x(1, 0, 0);
    const std::tuple<iges_entityHandle, const char*, int, Bounds> cases[] = {
        {vexa::make<iges_planesurf_190>(at, z, &x), "190,1,3,5;", 1, {0, 1, 0, 1}},
        {vexa::make<iges_cylsurf_192>(at, z, 2, nullptr), "192,1,3,2.;", 0, {0, 1, 0, kTurn}},
        {vexa::make<iges_conesurf_194>(at, z, 2, 30, &x), "194,1,3,2.,30.,5;", 1, {0, 1, 0, kTurn}},
        {vexa::make<iges_sphsurf_196>(at, 2, nullptr, nullptr), "196,1,2.;", 0, {0, kTurn, 0, kTurn}},
        {vexa::make<iges_sphsurf_196>(at, 2, nullptr, &x), "196,1,2.,3,5;", 1, {0, kTurn, 0, kTurn}},
        {vexa::make<iges_torsurf_198>(at, z, 5, 2, nullptr), "198,1,3,5.,2.;", 0, {0, kTurn, 0, kTurn}},
    };
    for (const auto& [surface, text, form, bounds] : cases) {
        EXPECT_EQ(written(surface).text, text);
        EXPECT_EQ(surface->form(), form) << text;
        EXPECT_EQ(boundsOf(surface), bounds) << text;
    }
}

TEST_F(SurfaceEntities, AnUnreadableReferenceDirectionCountsAsAbsent)
{
    IgesFile file;
    for (const char* child : {kPoint, "123,0,0,1;", kLine})
        file.addChild(child);
    file.add("190,1,3,5;", {.form = 1});
    const auto plane = readLast<iges_planesurf_190>(file);
    EXPECT_TRUE(plane->is_Valid());
    EXPECT_FALSE(plane->get_refdir());
    EXPECT_EQ(plane->form(), 1);
}

TEST_F(SurfaceEntities, AConeMovesTheCoordinatesOfItsLocationAndKeepsItsAngle)
{
    IgesFile file;
    const int location = file.addChild(kPoint, {.matrix = file.addShift(50, 0, 0)});
    file.add(record(194, location, file.addChild("123,0,0,1;"), 2, 30));
    const auto cone = readLast<iges_conesurf_194>(file);
    cone->apply(iges_xform_124(VEXAMorph3D({}, {0, 0, 1}, 2)));
    EXPECT_THAT(*cone->get_location(), IsNear(2, 4, 7));
    EXPECT_EQ(cone->get_angle(), 30);

    iges_options::ir_read_for_AutoCAD = 1;
    EXPECT_DOUBLE_EQ(readLast<iges_conesurf_194>(file)->get_angle(), kTurn / 12);
}

TEST_F(SurfaceEntities, ARevolvedLineIsDegenerateWhenItTouchesTheAxisAndSweepsNothing)
{
    const auto line = [](const iges_genpoint3& start, const iges_genpoint3& end, double shift = 0) {
        return vexa::make<iges_line_110>(start, end,
                                         vexa::make<iges_xform_124>(VEXAMorph3D::shift({shift, 0, 0})));
    };
    const std::tuple<const char*, iges_curveHandle, double, bool> cases[] = {
        {"the axis, backwards", line({0, 0, 4}, {0, 0, 0}), 1, true},
        {"the axis, shifted by a matrix", line({0, 0, 0}, {0, 0, 4}, 2), 1, false},
        {"shifted onto the axis", line({2, 0, 0}, {2, 0, 9}, -2), 1, true},
        {"a cone", line({1, 0, 1}, {0, 0, 4}), 1, false},
        {"a cone of no angle", line({1, 0, 1}, {0, 0, 4}), 0, true},
        {"a cone of negative angle", line({0, 0, 0}, {1, 0, 1}), -1, true},
        {"on the axis, between its ends", line({0, 0, 1}, {0, 0, 2}), 1, false},
    };
    for (const auto& [name, generatrix, angle, degenerate] : cases) {
        iges_revsurf_120 surface(line({0, 0, 0}, {0, 0, 4}), generatrix);
        surface.setEndAngle(angle);
        EXPECT_EQ(surface.isDegenerate(), degenerate) << name;
    }
}

TEST_F(SurfaceEntities, ARevolutionSnapsToAFullTurnAlsoUnderAnOffset)
{
    for (const auto& [stated, expected] : {std::pair{6.28, kTurn}, std::pair{6.2, 6.2}}) {
        IgesFile file;
        const int axis = file.addChild(kLine);
        const int revolved = file.addChild(record(120, axis, file.addChild(kSpline), 0.5, stated));
        file.add(record(140, "0,0,1,2", revolved));
        EXPECT_THAT(boundsOf(readLast(file)), ElementsAre(0.25, 3, 0.5, expected));
    }
}

} // namespace
