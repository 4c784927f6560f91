/*
 * Checks the planar curve tag, which turns an IGES curve entity into a curve in x and y and drops
 * its height. The tests read entities from short records, wrap them in a tag and then evaluate,
 * change or convert that tag. Where knots and weights must agree, the space tag over the same
 * entity is the reference. Some tests hold a curve handle across a change or write static reader
 * settings, so the order of their steps matters.
 */
#include "file/IGES_Def.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Records.h"

namespace {

using PCurveTag = LibraryTest;

TEST_F(PCurveTag, KeepsItsPointsThroughReparametrisationReversalAndMapping)
{
    // A quarter circle of radius 2 about (1, 0), at a height that plays no part.
    IGES_PCurveTag tag(readFrom<iges_curve>(text("100,5,1,0,3,0,1,2;")));
    // The arc runs from (3, 0) to (1, 2), so its middle is (1 + 2 cos 45°, 2 sin 45°) = (1 + r,
    // r). The point (11, 10) is off the curve but on the ray from the centre at 45 degrees, so it
    // inverts to the same parameter.
    const double r = std::sqrt(2);
    EXPECT_THAT(*tag.evaluate(kPi / 4), IsNear(1 + r, r, 0));
    EXPECT_NEAR(tag.invert({11, 10}), kPi / 4, 1e-9);

    const VEXACurve2DHandle first = tag.getGkCurve();
    // A start moved by only 1e-11 counts as no change, and the tag keeps the very same curve
    // object.
    tag.setParams(1e-11, kPi / 2);
    EXPECT_EQ(tag.getGkCurve(), first);

    // The domain goes from [0, pi/2] to [2, 6] and, reversed, to [-6, -2]. So -2 is the old start
    // (3, 0), which the map x -> 3x + 1, y -> -y takes to (10, 0).
    tag.setParams(2, 6);
    tag.reverse();
    tag.apply(Gk_BiLinMap(Gk_LinMap(3, 1), Gk_LinMap(-1, 0)));
    EXPECT_TRUE(tag.getDomain().isSame({-6, -2}));
    EXPECT_THAT(*tag.evaluate(-2), IsNear(10, 0, 0));
    EXPECT_THAT(*tag.evaluate(-4), IsNear(4 + 3 * r, -r, 0));
    // The handle taken before the changes must still show the arc where it was read.
    EXPECT_NEAR(first->eval(0).x(), 3, 1e-12);

    VEXABox2D box;
    ASSERT_TRUE(tag.GetBoundingBox(tag.getDomain(), box).IsSuccess());
    // Mapping takes x from [1, 3] to [4, 10] and y from [0, 2] to [-2, 0].
    EXPECT_NEAR(box.diagonal(), std::hypot(6, 2), 1e-6);
}

TEST_F(PCurveTag, AStretchThatWouldDescribeNoCurveKeepsTheOldOne)
{
    for (const bool held : {false, true}) {
        // The first target has no length; the length of the second, 2e308, overflows to infinity.
        for (const Gk_Domain& target : {Gk_Domain(1, 1), Gk_Domain(-1e308, 1e308)}) {
            SCOPED_TRACE(held ? "curve held elsewhere" : "curve held by the tag alone");
            IGES_PCurveTag tag(readFrom<iges_curve>(text("100,5,1,0,3,0,1,2;")));
            const VEXACurve2DHandle holder = held ? tag.getGkCurve() : nullptr;
            const VEXAPoint2D middle = tag.eval(kPi / 4);
            tag.setParams(target.start(), target.end());
            EXPECT_TRUE(tag.getDomain().isSame({0, kPi / 2}, 0));
            EXPECT_EQ(tag.eval(kPi / 4), middle);
        }
    }
}

TEST_F(PCurveTag, IsTheSplineOfItsEntityWithoutHeight)
{
    const Source line = text("110,1,2,3,4,6,8;");
    const Source arc = text("100,5,1,0,3,0,1,2;");
    for (const iges_curveHandle& entity : {readFrom<iges_curve>(line), readWithMatrix<iges_curve>(line, 0),
                                           readFrom<iges_curve>(arc), readWithMatrix<iges_curve>(arc, 0)}) {
        SCOPED_TRACE(entity->entity_id());
        const IGES_CurveTag inSpace(entity);
        const VEXABSplineDef3D expected = inSpace.bspline(inSpace.getDomain());
        const VEXABSplineDef2D spline = IGES_PCurveTag(entity).bspline(inSpace.getDomain());
        EXPECT_EQ(copyOf(spline.knots().knotList()), copyOf(expected.knots().knotList()));
        ASSERT_EQ(spline.controlPoints().size(), expected.controlPoints().size());
        for (std::size_t i = 0; i < spline.controlPoints().size(); ++i) {
            const VEXAWeightPoint2D& point = spline.controlPoints()[i];
            const VEXAWeightPoint3D& above = expected.controlPoints()[i];
            EXPECT_EQ(point.GetWeight(), above.GetWeight());
            EXPECT_EQ(point[0], above[0]);
            EXPECT_EQ(point[1], above[1]);
        }
    }
}

TEST_F(PCurveTag, CoversOnlyTheRangeOfItsEntity)
{
    const SplineRecord diagonal{1, {0, 0, 4, 4}, {{0, 0, 0}, {4, 4, 9}}, {}, 0, {1, 3}};
    const IGES_PCurveTag tag(readFrom<iges_curve>(diagonal));
    // Knots reach from 0 to 4, but the range cuts the line to the piece from (1, 1) to (3, 3).
    EXPECT_TRUE(tag.principalRange().isSame({1, 3}));
    EXPECT_NEAR(tag.getUArea(), 4, 1e-12);
    EXPECT_FALSE(tag.getIGESEntity());
}

TEST_F(PCurveTag, ShowsInPlaceTheSplineThatItWouldCopy)
{
    const SplineRecord diagonal{1, {0, 0, 4, 4}, {{0, 0, 0}, {4, 4, 9}}, {}, 0, {1, 3}};
    for (const Source& source : {text("110,1,2,3,4,6,8;"), text("100,5,1,0,3,0,1,2;"), Source(diagonal)}) {
        IGES_PCurveTag tag(readFrom<iges_curve>(source));
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(reversed ? "reversed" : "as read");
            if (reversed)
                tag.reverse();
            const VEXABSplineDef2D* whole = tag.wholeSpline();
            ASSERT_NE(whole, nullptr);
            // Equal addresses show that both calls give the same stored points, after a reversal
            // too.
            EXPECT_EQ(whole->controlPoints().data(), tag.bspline(tag.getDomain()).controlPoints().data());
        }
    }
}

TEST_F(PCurveTag, WithoutGeometryIgnoresEveryChange)
{
    const auto handle = IGES_PCurveTag::create(readFrom<iges_curve>(text("112,3,2,3,0,0;")));
    IGES_PCurveTag& tag = *IGES_PCurveTag::getTagPointer(handle);
    tag.setParams(1, 2);
    tag.reverse();
    tag.apply(Gk_BiLinMap(Gk_LinMap(3, 1), Gk_LinMap()));
    EXPECT_FALSE(tag.getGkCurve());
    EXPECT_FALSE(tag.evaluate(0));
    EXPECT_TRUE(tag.getDomain().isSame({0, 0}));
    // A handle made by one tag class is not accepted by the other.
    EXPECT_EQ(IGES_CurveTag::getTagPointer(handle), nullptr);
}

TEST_F(PCurveTag, OnlyTessorakCurvesAreSmallWithinTheFilesTolerance)
{
    IGES_Def::tolerance = 0.01;
    EXPECT_TRUE(IGES_PCurveTag::IsPCurveSmall({1, 1}, {1, 1}, {1, 1 + 1e-9}));
    EXPECT_FALSE(IGES_PCurveTag::IsPCurveSmall({0, 0}, {0.005, 0}, {0, 0.005}));
    // The same points 0.005 apart, refused above, now pass because the tolerance of 0.01 applies
    // to this sender.
    IGES_Def::sending_system_id = IGES_Def::Tessorak;
    EXPECT_TRUE(IGES_PCurveTag::IsPCurveSmall({0, 0}, {0.005, 0}, {0, 0.005}));
    EXPECT_FALSE(IGES_PCurveTag::IsPCurveSmall({0, 0}, {0.005, 0}, {0, 0.02}));
}

} // namespace
