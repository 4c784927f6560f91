/*
 * Checks how curve and net entities become toolkit B-splines: knots, closure, clamping, weights,
 * domains, matrices and merged composites. Most tests fill a SplineRecord, which is converted
 * three ways: by the curve tag, and by the surface tag after the curve has been extruded along u
 * or along v. All three results must meet the same expectation, so a rule changed for curves has
 * to hold for nets as well. The reports collected by the fixture are state that builds up during a
 * test, so some checks look only at what was added or empty the list as they go.
 */
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_parsplcrv_112.h"
#include "entities/iges_point_116.h"
#include "entities/iges_xform_124.h"
#include "file/IGES_Def.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_SurfaceTag.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Records.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using SplineConversion = LibraryTest;

IGES_CurveTag tagOf(const SplineRecord& curve)
{
    return IGES_CurveTag(readFrom<iges_curve>(curve));
}

/// The curve moved by 1 along z, as a net that has the curve's direction as u, or else as v.
NetRecord extruded(const SplineRecord& curve, bool alongU)
{
    const Reals linear{0, 0, 1, 1};
    // The closed flag goes to the direction that carries the curve; the straight direction stays
    // open.
    NetRecord net = alongU ? NetRecord{curve.degree, 1, curve.knots, linear, {}, {}, curve.closed}
                           : NetRecord{1, curve.degree, linear, curve.knots, {}, {}, 0, curve.closed};
    const std::size_t count = curve.points.size();
    // In a net's list the u index runs fastest. With three curve points, k = 4 is point 1 at z = 1
    // when the curve lies along u, but point 2 at z = 0 when it lies along v.
    for (std::size_t k = 0; k < 2 * count; ++k) {
        const std::size_t i = alongU ? k % count : k / 2;
        net.points.push_back(curve.points[i] +
                             VEXAPoint3D(0, 0, static_cast<double>(alongU ? k / count : k % 2)));
        if (!curve.weights.empty())
            net.weights.push_back(curve.weights[i]);
    }
    return net;
}

/// The curve as the curve tag converts it, and as the surface tag does in u and in v.
std::vector<VEXABSplineDef3D> everyConversionOf(const SplineRecord& curve)
{
    const auto netOf = [&](bool alongU) {
        return IGES_SurfaceTag(readFrom<iges_surface>(extruded(curve, alongU))).getSplineSurface();
    };
    // Parameter 0 of the straight direction is the row at z = 0, which is the curve itself, so the
    // three splines can be compared directly.
    return {tagOf(curve).getBSpline(), netOf(true).isoCurve(true, 0), netOf(false).isoCurve(false, 0)};
}

/// Points whose x is their index.
Points numbered(int count)
{
    Points points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(i, i % 2, 0);
    return points;
}

// Corners of the unit square in order; the first is not repeated, so as a polygon it is open.
const Points kSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// An end knot may occur degree + 1 times and an inner one as often as the degree. In the first
// case five zeros at degree 3 are one too many, so the first knot goes together with point 0. In
// the fourth, 0.5 occurs three times at degree 2, which leaves points 2 and 3 as two sides of a
// possible jump; the later one, point 3, stays.
TEST_F(SplineConversion, SurplusKnotsGoWithThePointsThatHaveNoInfluence)
{
    const struct {
        int degree;
        Reals knots, keptKnots, keptPoints;
    } cases[] = {
        {3, {0, 0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 2, 3, 4}},
        {3, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 1, 2, 3}},
        {3, {0, 0, 0, 0, 1, 1, 1, 1, 2}, {0, 0, 0, 0, 1, 1, 1, 2}, {0, 1, 2, 3}},
        {2, {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1}, {0, 0, 0, 0.5, 0.5, 1, 1, 1}, {0, 1, 3, 4, 5}},
        {1, {0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 0, 1, 2, 2}, {1, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.knots));
        // A spline has as many points as knots less degree less one: nine knots at degree 3 need
        // five points.
        const Points points = numbered(static_cast<int>(c.knots.size()) - c.degree - 1);
        for (const VEXABSplineDef3D& spline : everyConversionOf({c.degree, c.knots, points})) {
            Reals kept;
            for (const VEXAWeightPoint3D& point : spline.controlPoints())
                kept.push_back(point.GetCoords().x());
            EXPECT_EQ(kept, c.keptPoints);
            EXPECT_EQ(copyOf(spline.knots().knotList()), c.keptKnots);
        }
    }
}

// The points decide: a, b, c, a is closed whatever its flag says. In the wrapped case the last two
// points repeat the first two, as many as the degree, so the unclamped curve closes over its
// domain [2, 6].
TEST_F(SplineConversion, ClosureComesFromTheControlPointsAndEndsComeOutClamped)
{
    const auto [a, b, c, d] = std::tuple(kSquare[0], kSquare[1], kSquare[2], kSquare[3]);
    const Reals bezier{0, 0, 0, 0, 1, 1, 1, 1};
    const struct {
        const char* name;
        SplineRecord curve;
        bool periodic, reported;
    } cases[] = {
        {"closed", {3, bezier, {a, b, c, a}, {}, 1}, true, false},
        {"closed but flagged open", {3, bezier, {a, b, c, a}}, true, true},
        {"open but flagged closed", {3, bezier, {a, b, c, d}, {}, 1}, false, true},
        {"doubled end points", {3, bezier, {a, a, c, c}}, false, false},
        {"wrapped", {2, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {a, b, c, d, a, b}, {}, 1}, true, false},
        {"unclamped and open", {3, {0, 1, 2, 3, 4, 5, 6, 7}, kSquare}, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        for (const VEXABSplineDef3D& spline : everyConversionOf(test.curve)) {
            EXPECT_EQ(spline.isPeriodic(), test.periodic);
            EXPECT_TRUE(spline.isClampedEnds());
        }
        const auto curve = readFrom<iges_curve>(test.curve);
        const auto surface = readFrom<iges_surface>(extruded(test.curve, true));
        const auto linesFromConverting = [&] {
            // Earlier conversions have already added reports, so only the text after this position
            // counts.
            const std::size_t before = reports.diagnostics().size();
            const bool closed = IGES_CurveTag(curve).isClosed();
            EXPECT_EQ(IGES_SurfaceTag(surface).getGkSurface()->isUPeriodic(), closed);
            return std::pair(closed, reports.diagnostics().substr(before));
        };
        const std::string line =
            test.reported ? "Incorrect closed flag for bspline in input file. DE: 1\n" : "";
        // A wrong flag is reported twice, once by the curve tag and once by the surface tag.
        EXPECT_EQ(linesFromConverting(), std::pair(test.periodic, line + line));
        const IGES_Def::StatusOverride writing(IGES_Def::Writing);
        // While writing, the flag is taken at its word and nothing is reported.
        EXPECT_EQ(linesFromConverting(), std::pair(test.curve.closed != 0, std::string()));
    }
    // The ends meet and the flag says closed, but a quadratic through a, b, a only runs out and
    // back along one line, so it counts as open.
    EXPECT_FALSE(tagOf({2, {0, 0, 0, 1, 1, 1}, {a, b, a}, {}, 1}).isClosed());
}

TEST_F(SplineConversion, ClampingKeepsARationalCurveThatHasAPointBeyondItsDomain)
{
    // Five points at degree 3 give the domain [0, 2], from the fourth knot to the sixth. The last
    // point acts only beyond 2, yet clamping must not let it, or the uneven weight of 9, change
    // the shape.
    const SplineRecord curve{3, {-3, -2, -1, 0, 2, 2, 9, 10, 11}, numbered(5), {1, 1, 9, 1, 1}};
    VEXAPolygonWeight3D points;
    for (std::size_t i = 0; i < curve.points.size(); ++i)
        points.emplace_back(curve.points[i], curve.weights[i]);
    const VEXABSplineDef3D unclamped(Gk_Partition(curve.degree, curve.knots), points);
    for (const VEXABSplineDef3D& spline : everyConversionOf(curve))
        for (const double t : {0.0, 0.4, 1.7, 2.0})
            EXPECT_THAT(spline.eval(t), IsNear(unclamped.eval(t)));
}

TEST_F(SplineConversion, AWeightOfZeroCountsAsOne)
{
    for (const VEXABSplineDef3D& spline :
         everyConversionOf({3, {0, 0, 0, 0, 1, 1, 1, 1}, kSquare, {1, 0, 1, 1}}))
        EXPECT_THAT(spline.eval(0.5), IsNear(0.75, 0.5, 0));
}

// The knots cover [0, 3]. A range that sticks out is cut back, and one that lies outside, is empty
// or runs backwards gives the whole curve. A closed curve may run on over its seam, but for one
// period at most: from 2 that ends at 5, even if the range asks for 1e300.
TEST_F(SplineConversion, TheDomainIsThePartOfTheRangeWhereTheCurveExists)
{
    const struct {
        bool closed;
        Reals range;
        Gk_Domain domain;
    } cases[] = {
        {false, {1, 2}, {1, 2}}, {false, {-1, 9}, {0, 3}},   {false, {1, 9}, {1, 3}},
        {false, {5, 9}, {0, 3}}, {false, {2, 2}, {0, 3}},    {false, {2, 1}, {0, 3}},
        {true, {2, 4}, {2, 4}},  {true, {2, 1e300}, {2, 5}},
    };
    for (const auto& [closed, range, domain] : cases) {
        SCOPED_TRACE(testing::PrintToString(range));
        Points points = kSquare;
        if (closed)
            points.back() = points.front();
        EXPECT_TRUE(tagOf({1, {0, 0, 1, 2, 3, 3}, points, {}, closed, range}).getDomain().isSame(domain));
    }
}

TEST_F(SplineConversion, TheSeamOfANetFlaggedClosedIsSnappedShut)
{
    const SplineRecord curve{
        3, {0, 0, 0, 0, 1, 1, 1, 1}, {kSquare[0], kSquare[1], kSquare[2], {5e-5, 0, 0}}, {}, 1};
    // The last point is 5e-5 from the first. At the end of u the surface must nevertheless lie on
    // the first point, raised to z = 1.
    EXPECT_THAT(IGES_SurfaceTag(readFrom<iges_surface>(extruded(curve, true))).eval({1, 1}), IsNear(0, 0, 1));
}

TEST_F(SplineConversion, ANetThatIsNoSurfaceIsDroppedWithAWarning)
{
    const Reals linear{0, 0, 1, 1};
    // In order: no extent in u, no extent in v, knots that fall from 2 to 1, an empty domain [1,
    // 1], and two points in u where degree 3 needs four.
    const NetRecord cases[] = {
        {1, 1, linear, linear, {kSquare[0], kSquare[0], kSquare[1], kSquare[1]}},
        {1, 1, linear, linear, {kSquare[0], kSquare[1], kSquare[0], kSquare[1]}},
        {1, 1, {0, 0, 2, 1, 3, 3}, linear, numbered(8)},
        {1, 1, {0, 1, 1, 2}, linear, kSquare},
        {3, 1, {0, 0, 0, 0, 1, 1}, linear, kSquare},
    };
    for (const NetRecord& net : cases) {
        SCOPED_TRACE(testing::PrintToString(net.uKnots));
        EXPECT_FALSE(IGES_SurfaceTag(readFrom<iges_surface>(net)).isDefined());
        // Taking the list out and leaving it empty lets each net be checked for exactly one
        // warning of its own.
        EXPECT_THAT(std::exchange(reports.warnings, {}),
                    ElementsAre("Ignoring degenerate surface data (DE 1)"));
    }
}

TEST_F(SplineConversion, AddKnotKeepsTheShape)
{
    const SplineRecord curve{2, {0, 0, 0, 1, 2, 2, 2}, kSquare, {1, 2, 3, 1}};
    const VEXABSplineDef3D spline = tagOf(curve).getBSpline();
    VEXAPolygonWeight3D points(spline.controlPoints().begin(), spline.controlPoints().end());
    Gk_Partition knots(spline.knots());
    // Knot 1 occurs once and is raised to twice, which is the degree, so a second attempt is
    // refused. So is 3, which lies beyond the domain [0, 2].
    EXPECT_TRUE(IGES_CurveTag::addKnot(points, knots, 1, 2));
    EXPECT_FALSE(IGES_CurveTag::addKnot(points, knots, 1, 2));
    EXPECT_FALSE(IGES_CurveTag::addKnot(points, knots, 3, 2));
    // With knot 1 as often as the degree, the curve passes through the control point of index 2
    // there.
    EXPECT_THAT(points[2].GetCoords(), IsNear(spline.eval(1)));

    const VEXABSplineNetDef3D net =
        IGES_SurfaceTag(readFrom<iges_surface>(extruded(curve, true))).getSplineSurface();
    VEXAPolygonNetWeight3D rows = net.controlPoints();
    knots = net.uKnots();
    EXPECT_TRUE(IGES_SurfaceTag::addKnot(rows, knots, 1, 2));
    EXPECT_FALSE(IGES_SurfaceTag::addKnot(rows, knots, 1, 2));
    EXPECT_THAT(rows[2][1].GetCoords(), IsNear(net.eval({1, 1})));
    EXPECT_THAT(knots.knotList(), ElementsAre(0, 0, 0, 1, 1, 2, 2, 2));
}

TEST_F(SplineConversion, BreakpointsThatDoNotRiseAreMovedAndTheCurveStaysWhole)
{
    // Neighbouring doubles near 1e8 are about 1.5e-8 apart, so a tiny step that separates
    // breakpoints at 0 would be lost to rounding in the third case.
    for (const Reals& breaks : {Reals{0, 0, 1}, Reals{0, 5e-11, 1}, Reals{1e8, 1e8, 1e8 + 1}}) {
        SCOPED_TRACE(testing::PrintToString(breaks));
        const Reals still(12, 0), alongX{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const auto curve = readFrom<iges_parsplcrv_112>(text(record(112, 3, 2, 3, 2, breaks, still, alongX)));
        const Reals moved = parSplineBreakpoints(curve);
        EXPECT_GT(moved.at(1) - moved.at(0), Gk_Def::FuzzReal);
        // The first segment rests at the origin and the second has x = s, so the curve must still
        // arrive at x = 1 after the move.
        EXPECT_THAT(curveEndPoint(curve), IsNear(1, 0, 0));
    }
    // Here the only segment runs from 1 down to 0; it is reported, yet still gives a curve.
    EXPECT_TRUE(
        IGES_CurveTag(readFrom<iges_curve>(text("112,1,0,3,1,1,0,0,1,0,0,0,0,0,0,0,0,0,0;"))).getGkCurve());
    EXPECT_THAT(reports.diagnostics(), HasSubstr("Invalid Par. spline crv range. DE:1"));
}

// Neighbouring points that coincide count once, so the first record keeps two of three. A path out
// and back also shrinks to two and stays open, while the square of form 63 keeps five and is
// closed. One point repeated, or a record of form 20, gives no spline.
TEST_F(SplineConversion, CopiousDataKeepTheirDistinctPoints)
{
    const struct {
        const char* record;
        int form, points, closed;
    } cases[] = {
        {"106,1,3,0,0,0,0,0,1,0;", 11, 2, 0},         {"106,2,3,0,0,0,1,0,0,0,0,0;", 12, 2, 0},
        {"106,1,5,0,0,0,1,0,1,1,0,1,0,0;", 63, 5, 1}, {"106,2,3,1,1,1,1,1,1,1,1,1;", 12, 0, 0},
        {"106,1,3,0,0,0,1,0,2,0;", 20, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const auto data = readFrom<iges_curve>(text(c.record), {.form = c.form, .level = 4});
        const auto spline = vexa::handle_cast<iges_bsplinecrv_126>(copiousToBSpline(data));
        EXPECT_EQ(checkCopiousData(data), c.points > 0);
        ASSERT_EQ(spline.IsValid(), c.points > 0);
        if (spline) {
            EXPECT_EQ(spline->getNoCtrlPts(), c.points);
            EXPECT_EQ(spline->isPeriodic(), c.closed);
            EXPECT_EQ(spline->level(), 4);
        }
    }
}

// The result stays at the point's own coordinates although the curve carries a matrix. The
// parameter 1.7 lies in both domains, [pi/2, pi] of the arc and [0, 2] of the spline.
TEST_F(SplineConversion, ACurveCollapsesOntoAPointWithItsOwnParameters)
{
    const auto point = vexa::make<iges_point_116>(iges_genpoint3(1, 2, 3));
    for (const Source& source : {text("100,0,0,0,0,1,-1,0;"),
                                 Source(SplineRecord{2, {0, 0, 0, 1, 2, 2, 2}, kSquare, {1, 2, 3, 1}})}) {
        const auto curve = readWithMatrix<iges_curve>(source, 0);
        const IGES_CurveTag collapsed(curveToBSpline(curve, point));
        EXPECT_TRUE(collapsed.getDomain().isSame(IGES_CurveTag(curve).getDomain()));
        EXPECT_THAT(collapsed.eval(1.7), IsNear(1, 2, 3));
    }
}

TEST_F(SplineConversion, ANestedCompositeMergesIntoOneSplineThatStartsAtZero)
{
    const Source arcThenLines =
        composite({text("100,0,0,0,0,1,-1,0;"), chain({{-1, 0, 0}, {-1, -4, 0}, {2, -4, 0}})});
    const VEXABSplineDef3D merged = iges::mergedBSpline(readFrom<iges_curve>(arcThenLines));
    // The arc brings its angle of pi/2 and each line brings 1. So pi/4 is the middle of the arc,
    // and pi/2 + 1.5 is the middle of the second line, (0.5, -4).
    EXPECT_TRUE(merged.domain().isSame({0, kPi / 2 + 2}));
    EXPECT_THAT(merged.eval(kPi / 4), IsNear(-std::sqrt(0.5), std::sqrt(0.5), 0));
    EXPECT_THAT(merged.eval(kPi / 2 + 1.5), IsNear(0.5, -4, 0));
}

TEST_F(SplineConversion, AMatrixBecomesARigidMorphThatKeepsItsMirror)
{
    const auto point = vexa::make<iges_point_116>(iges_genpoint3(0, 0, 0));
    VEXAMorph3D morph = VEXAMorph3D::scaling(7);
    // Without a matrix the call returns false and leaves the caller's morph alone, here the
    // scaling by 7.
    EXPECT_FALSE(entityMorph(point, morph));
    EXPECT_EQ(morph.scaleFactor(), 7);

    // The columns are given to six digits only, and the image must come out with the exact root,
    // so they have to be made orthonormal again. Likewise columns of length 2 give (0, 1, 1), not
    // (0, 2, 2). The mirrored third column keeps its sign, which sends z = 1 to -1.
    const double r = 0.707107, h = std::sqrt(0.5);
    const std::pair<VEXAMorph3D, VEXAPoint3D> cases[] = {
        {VEXAMorph3D({}, {1, 0, 0}, 3), {4, 0, 3}},
        {VEXAMorph3D(VEXAAffine3D::FromColumns({0, 2, 0}, {-2, 0, 0}, {0, 0, 2})), {0, 1, 1}},
        {VEXAMorph3D(VEXAAffine3D::FromColumns({r, r, 0}, {-r, r, 0}, {0, 0, -1})), {h, h, -1}},
    };
    for (const auto& [given, image] : cases) {
        point->setTransform(morphToXform(given));
        ASSERT_TRUE(entityMorph(point, morph));
        EXPECT_THAT(morph.mapPoint({1, 0, 1}), IsNear(image));
    }

    // Columns of zero length define no rotation. Unlike the case without a matrix, the morph is
    // then reset to identity.
    point->setTransform(morphToXform(VEXAMorph3D(VEXAAffine3D::FromColumns({}, {}, {}), {1, 0, 0})));
    EXPECT_FALSE(entityMorph(point, morph));
    EXPECT_TRUE(morph.isIdentity());
}

} // namespace
