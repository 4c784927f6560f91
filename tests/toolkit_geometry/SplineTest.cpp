/*
 * Exercises B-spline curves from construction to repair: evaluation inside and outside the domain,
 * knot and degree changes, cuts, merges, inversion, interpolation and conversion from piecewise
 * polynomials. Many checks compare a changed spline with its untouched original at sampled
 * parameters; others use a closed formula or a value worked out by hand. Splines are handled as
 * values, so several tests hold a copy while its source is modified and then check that the copy
 * did not change.
 */
#include "Shapes.h"
#include "toolkit/geometry/GLIB_PP.h"
#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/SplineUtil.h"

#include <set>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void expectSameCurve(const VEXABSplineDef3D& actual, const VEXABSplineDef3D& expected, const Gk_Domain& range)
{
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next check.
    ASSERT_TRUE(actual.isDefined());
    EXPECT_TRUE(actual.domain().isSame(range));
    // Both curves are read at the same parameter, so an operation that keeps the shape but shifts
    // the parametrization fails too.
    for (const double t : across(range))
        EXPECT_THAT(actual.eval(t), IsNear(expected.eval(t), 1e-11)) << "at " << t;
}

TEST(Spline, EvaluatesUnclampedKnotsAndWrapsOnlyOutsideItsDomain)
{
    // At a knot a uniform cubic is (P0 + 4 P1 + P2) / 6.
    VEXABSplineDef3D spline = closedCubic();
    // The domain is [3, 7] with period 4, so -1 and 11 wrap to its ends. There the points 3 kX, 3
    // kY, -3 kX give (3 kX + 12 kY - 3 kX) / 6 = 2 kY.
    for (const double t : {3.0, 7.0, -1.0, 11.0})
        EXPECT_THAT(spline.eval(t), IsNear(0, 2, 0));
    EXPECT_THAT(spline.eval(8), IsNear(-2, 0, 0));
    EXPECT_FALSE(spline.isClampedEnds());
    spline.setPeriodic(false);
    // Without the period the curve leaves (0, 2) at 7 with the tangent (-3 kX - 3 kX) / 2 = -3 kX,
    // and one unit later it stands at (-3, 2).
    EXPECT_THAT(spline.eval(8), IsNear(-3, 2, 0)) << "straight on along the end tangent";
}

TEST(Spline, APolylinesPointIsTheSameToTheBitWhetherOrNotItsDerivativesAreAsked)
{
    // Written curves are compared byte for byte, so a point may not depend on the road to it.
    const std::vector<VEXAPoint3D> corners{{0.1, -0.0, 3}, {1.7, 0.3, -2.9}, {-4.4, 1e-9, 0.7}, {0, 0, 0}};
    const std::vector<std::pair<const char*, VEXABSplineDef3D>> cases{
        {"plain", splineOf(1, {0, 0, 0.3, 1.1, 1.1}, {corners.begin(), corners.end() - 1})},
        {"rational", splineOf(1, {-2, -2, 0.1, 0.7, 5, 5}, corners, {1, 0.3, 2.9, 1.7})},
        {"unclamped", splineOf(1, {0, 1, 2, 3, 4, 5}, corners)},
    };
    for (const auto& [name, spline] : cases) {
        SCOPED_TRACE(name);
        const Gk_Domain domain = spline.domain();
        for (const double t : across(Gk_Domain(domain.at(-0.1), domain.at(1.1)), 37)) {
            VEXACurveDerivatives3D derivatives(1);
            const VEXAPoint3D withDerivatives = spline.eval(t, &derivatives);
            EXPECT_EQ(spline.eval(t), withDerivatives) << "at " << t;
            EXPECT_EQ(derivatives.location, withDerivatives);
        }
    }
    EXPECT_THAT(splineOf(1, {0, 0, 1, 3, 3}, {kX, kY, kZ}).eval(2), IsNear(0, 0.5, 0.5));
}

TEST(Spline, DataThatDescribeNoCurveLeaveItUndefinedAndHarmless)
{
    const std::vector<VEXAPoint3D> two{kX, kY};
    // A full vector holds points + degree + 1 knots. The case without length has the domain [1,
    // 1], and in the overflowing one 1e308 - -1e308 exceeds the largest double.
    const std::vector<std::pair<const char*, VEXABSplineDef3D>> cases{
        {"degree 0", splineOf(0, {0, 1, 2}, two)},
        {"huge degree", splineOf(2147483647, {0, 0, 1, 1}, two)},
        {"too few points", splineOf(2, {0, 0, 0, 1, 1}, two)},
        {"too many knots", splineOf(1, {0, 0, 1, 2, 2}, two)},
        {"falling knots", splineOf(1, {0, 2, 1, 3}, two)},
        {"no length", splineOf(1, {0, 1, 1, 2}, two)},
        {"overflowing length", splineOf(1, {-1e308, -1e308, 1e308, 1e308}, two)},
        {"knot not a number", splineOf(1, {0, 0, kNaN, 1}, two)},
        {"point not a number", splineOf(1, {0, 0, 1, 1}, {kX, {kNaN, 0, 0}})},
        {"weights of both signs", splineOf(1, {0, 0, 1, 1}, two, {1, -1})},
        {"segment to a point not a number", VEXABSplineDef3D::segment(kX, {kNaN, 0, 0})},
    };
    for (auto [name, spline] : cases) {
        SCOPED_TRACE(name);
        spline.degreeElevate(1);
        spline.reverse();
        spline.refineKnotVector(wavyCubic().knots());
        EXPECT_FALSE(spline.insertKnot(0.5, 1) || spline.isDefined() || spline.subset({0, 1}).isDefined());
        EXPECT_EQ(spline.eval(spline.invert(kX)), VEXAPoint3D());
    }
    // Two points of degree 1 need four knots, and the missing one at either end is supplied.
    // Weights that share a negative sign are accepted, since the common factor -2 cancels in the
    // quotient.
    EXPECT_THAT(splineOf(1, {0, 1}, two, {-2, -2}).eval(0.5), IsNear(0.5, 0.5, 0)) << "a short vector";
}

TEST(Spline, ASegmentHoldsWhatTheGeneralConstructorMakesOfItsLists)
{
    const VEXAPoint3D start(0.1, -3, 1e-9), end(-7.3, 0.25, 2);
    const VEXABSplineDef3D segment = VEXABSplineDef3D::segment(start, end);
    const VEXABSplineDef3D general = splineOf(1, {0, 0, 1, 1}, {start, end});
    ASSERT_TRUE(segment.isDefined());
    EXPECT_EQ(segment.degree(), 1);
    EXPECT_THAT(segment.knots().knotList(), testing::ElementsAreArray(general.knots().knotList()));
    EXPECT_EQ(segment.knots().fuzz(), general.knots().fuzz());
    EXPECT_THAT(segment.controlPoints(), testing::ElementsAreArray(general.controlPoints()));
    EXPECT_FALSE(segment.isRational() || segment.isPeriodic());
    EXPECT_EQ(segment.eval(0.3), general.eval(0.3));
}

TEST(Spline, KnotOperationsKeepTheCurveAndLeaveItsCopiesAlone)
{
    const VEXABSplineDef3D polyline = splineOf(1, {0, 0, 1, 4, 4}, {kX, kY, kZ});
    // The triple knot at 1 tears this quadratic apart: the first half ends at kY, the second
    // begins at kZ. The 23 equal steps of the comparison put no sample on the tear, where the
    // value depends on the side.
    const VEXABSplineDef3D broken = splineOf(2, {0, 0, 0, 1, 1, 1, 2, 2, 2}, {{}, kX, kY, kZ, -kX, -kY});
    for (const VEXABSplineDef3D& original : {wavyCubic(), closedCubic(), polyline, broken}) {
        const Gk_Domain domain = original.domain();
        for (const double t : {domain.low(), domain.at(0.3), domain.high()}) {
            VEXABSplineDef3D finer = original;
            // Nine is above each degree here. However much of it is carried out, the knot must end
            // with at least the degree as its multiplicity, where the curve touches a control
            // point.
            finer.insertKnot(t, 9);
            EXPECT_GE(finer.knots().multiplicityAt(t), original.degree());
            expectSameCurve(finer, original, domain);
        }
        for (const int increase : {1, 3, 20}) {
            VEXABSplineDef3D raised = original;
            raised.degreeElevate(increase);
            EXPECT_EQ(raised.degree(), original.degree() + increase);
            EXPECT_EQ(raised.isRational(), original.isRational());
            expectSameCurve(raised, original, domain);
        }
        const Gk_Domain part(domain.at(0.1), domain.at(0.77));
        expectSameCurve(original.subset(part), original, part);
        EXPECT_TRUE(original.subset(part).isClampedEnds());

        VEXABSplineDef3D moved = original;
        moved.Transform(VEXAMorph3D::shift(kZ));
        EXPECT_THAT(moved.eval(part.low()) - original.eval(part.low()), IsNear(kZ));
    }
    VEXABSplineDef3D raised = wavyCubic();
    raised.degreeElevate(2);
    // A cubic has two continuous derivatives at a simple knot; at degree 5 it takes multiplicity 5
    // - 2 = 3 to keep exactly two.
    EXPECT_EQ(raised.knots().multiplicityAt(0.4), 3) << "as smooth as before";
}

TEST(Spline, AStretchKeepsThePointsAndLeavesCopiesAndFailuresAsTheyWere)
{
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "data shared with a copy" : "data of its own");
        const VEXABSplineDef3D original = wavyCubic();
        VEXABSplineDef3D stretched = wavyCubic();
        const VEXABSplineDef3D copy = shared ? stretched : VEXABSplineDef3D();
        const Gk_Domain domain = stretched.domain();
        // The first target has no length and the length of the second overflows. A refusal must
        // leave the knots exactly as they were.
        for (const Gk_Domain& failing : {Gk_Domain(1, 1), Gk_Domain(-1e308, 1e308)}) {
            EXPECT_FALSE(stretched.tryReparametrize(failing));
            EXPECT_EQ(copyOf(stretched.knots().knotList()), copyOf(original.knots().knotList()));
        }
        stretched.reparametrize({2, 6});
        EXPECT_EQ(stretched.domain().low(), 2);
        EXPECT_EQ(stretched.domain().high(), 6);
        for (const double s : {0.0, 0.3, 1.0})
            EXPECT_THAT(stretched.eval(2 + 4 * s), IsNear(original.eval(domain.at(s))));
        if (shared) {
            EXPECT_EQ(copyOf(copy.knots().knotList()), copyOf(original.knots().knotList()));
        }
        // Unlike tryReparametrize, this call does not keep the old knots when the target is
        // unusable: the spline becomes undefined.
        stretched.reparametrize({1, 1});
        EXPECT_FALSE(stretched.isDefined());
    }
}

TEST(Spline, ACutCrossesTheSeamOfAPeriodicSplineAndStopsAtTheEndsOfAnOpenOne)
{
    // The period is 4 on [3, 7]. The ranges cross the seam at 7, cover a whole turn one and a half
    // periods early, start on the seam, and exceed a turn. Only the whole turn, [-3, 1], stays
    // periodic.
    for (const Gk_Domain range : {Gk_Domain(5.5, 8.25), Gk_Domain(-3, 1), Gk_Domain(7, 9), Gk_Domain(2, 9)}) {
        expectSameCurve(closedCubic().subset(range), closedCubic(), range);
        EXPECT_EQ(closedCubic().subset(range).isPeriodic(), range.length() == 4);
    }
    expectSameCurve(wavyCubic().subset({-1e308, 2}), wavyCubic(), {0, 2});
    // The start lies 1e-13 before the double knot at 1 and is taken as that knot, which leaves a
    // single cubic span with its 4 points.
    EXPECT_EQ(wavyCubic().subset({1 - 1e-13, 3}).controlPoints().size(), 4u) << "no sliver of a span";
    EXPECT_FALSE(wavyCubic().subset({4, 5}).isDefined());
    EXPECT_FALSE(closedCubic().subset({0, 1e308}).isDefined());
}

TEST(Spline, AHostsRationalParameterCurveFollowsACrossedMap)
{
    const double coordinates[]{1, 0, 1, 1, 0, 1}, weights[]{1, 1, 2}, breaks[]{0, 1};
    const int multiplicities[]{3, 3};
    VEXABSplineDef2D quarter(2, 3, coordinates, 2, breaks, multiplicities, weights, false);
    // At 0.5 the weighted basis values are 0.25, 0.5 and 0.5, so the curve is at (0.75, 1) / 1.25
    // = (0.6, 0.8). The crossed map sends (u, v) to (10 v + 1, -5 u) = (9, -3).
    quarter.Transform(Gk_BiLinMap(Gk_LinMapExt({10, 1}, false), Gk_LinMapExt({-5, 0}, true)));
    EXPECT_LT(quarter.eval(0.5).DistanceTo({9, -3}), 1e-14); // From (0.6, 0.8).
}

TEST(Spline, TwoRailsRefineToOneKnotVector)
{
    VEXABSplineDef3D first = wavyCubic();
    VEXABSplineDef3D second = closedCubic();
    first.reparametrize({0, 1});
    second.reparametrize({0, 1});
    // This knot lies 1e-13 from the first rail's double knot at 1/3. The two have to count as one,
    // or the refined vectors would hold a sliver between them.
    second.insertKnot(1.0 / 3 + 1e-13, 1);
    const VEXABSplineDef3D secondBefore = second;
    first.refineKnotVector(second.knots());
    second.refineKnotVector(first.knots());
    EXPECT_THAT(copyOf(first.knots().knotList()),
                testing::Pointwise(testing::DoubleNear(1e-12), copyOf(second.knots().knotList())));
    EXPECT_EQ(first.knots().breaks().size(), 7u);
    expectSameCurve(second, secondBefore, {0, 1});
    EXPECT_THAT(first.eval(0.6), IsNear(wavyCubic().eval(1.8)));
}

TEST(Spline, MergingKeepsEverySegmentsShapeAndParameterLength)
{
    const VEXABSplineDef3D line = VEXALineDef3D({-2, 0, 0}, 2 * kX).bspline({0, 1});
    const VEXABSplineDef3D arc = VEXAEllipseDef3D({8, 1, 0}, kX, kY).bspline({1.5 * kPi, 2.5 * kPi});
    VEXABSplineDef3D merged = line;
    for (const VEXABSplineDef3D& segment : {wavyCubic(), arc})
        EXPECT_TRUE(VEXABSplineMergeUtil3D(merged, segment).merge(false, Gk_Def::FuzzPos));
    // The lengths are 1 + 3 + pi. Each piece is moved behind the one before, so 2.7 falls at 1.7
    // of the cubic.
    EXPECT_TRUE(merged.domain().isSame({0, 4 + kPi}));
    EXPECT_THAT(merged.eval(0.25), IsNear(-1.5, 0, 0));
    EXPECT_THAT(merged.eval(2.7), IsNear(wavyCubic().eval(1.7)));
    EXPECT_THAT(merged.eval(4 + kPi / 2), IsNear(9, 1, 0));

    merged = line;
    const VEXABSplineDef3D apart = VEXALineDef3D(0.2 * kY, kY).bspline({0, 1});
    // The gap from the origin to 0.2 kY is far above the tolerance. With false the merge is
    // refused; with true both ends meet in the middle, at 0.1 kY.
    EXPECT_FALSE(VEXABSplineMergeUtil3D(merged, apart).merge(false, Gk_Def::FuzzPos));
    EXPECT_TRUE(VEXABSplineMergeUtil3D(merged, apart).merge(true, Gk_Def::FuzzPos));
    EXPECT_THAT(merged.eval(1), IsNear(0, 0.1, 0));
    EXPECT_THAT(line.eval(1), IsNear(0, 0, 0));
}

TEST(Spline, AVectorOneKnotShortGainsItAtTheEndThatLacksIt)
{
    // Clamped, a quadratic starts at its first point and ends at its last.
    const std::vector<VEXAPoint3D> points{{}, kX, kY, kZ};
    // Four points of degree 2 need seven knots and each vector has six: the first holds only two
    // zeros, the second only two twos.
    for (const std::vector<double>& knots : {std::vector<double>{0, 0, 1, 2, 2, 2}, {0, 0, 0, 1, 2, 2}}) {
        const VEXABSplineDef3D spline = splineOf(2, knots, points);
        ASSERT_EQ(spline.knots().knotCount(), 7);
        EXPECT_TRUE(spline.domain().isSame({0, 2}));
        EXPECT_EQ(spline.eval(0), VEXAPoint3D());
        EXPECT_EQ(spline.eval(2), kZ);
    }
}

TEST(Spline, ACopyTakenBetweenAppendsKeepsTheCurveItHad)
{
    // Appends grow the data in place where no copy holds them.
    // A staircase, whose steps meet without a gap that the joints would close.
    const auto corner = [](int i) { return VEXAPoint3D((i + 1) / 2, i / 2, 0); };
    VEXABSplineDef3D chain = VEXALineDef3D(corner(0), corner(1) - corner(0)).bspline({0, 1});
    std::vector<VEXABSplineDef3D> copies;
    for (int step = 1; step <= 12; ++step) {
        copies.push_back(chain);
        chain.append(VEXALineDef3D(corner(step), corner(step + 1) - corner(step)).bspline({0, 1}));
    }
    EXPECT_TRUE(chain.domain().isSame({0, 13}));
    EXPECT_EQ(chain.controlPoints().size(), 14u);
    // Copy i was taken after i appends, so it has i + 1 unit segments and i + 2 points. Its last
    // segment is tested at the middle.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(copies[i].domain().isSame({0, i + 1.0}));
        EXPECT_EQ(copies[i].controlPoints().size(), i + 2);
        EXPECT_THAT(copies[i].eval(i + 0.5), IsNear(chain.eval(i + 0.5)));
    }
}

TEST(Spline, InversionAndBoxesAgreeWithDenseSamplingOfTangledCurves)
{
    Dice dice;
    for (int round = 0; round < 120; ++round) {
        const int degree = 1 + round % 6;
        VEXAPolygonWeight3D points;
        for (int i = 0; i <= degree + round % 7; ++i)
            points.emplace_back(dice.point(10), round % 4 == 0 ? dice.between(0.3, 3) : 1);
        // A doubled first point makes the derivative vanish at the start, where a search by
        // derivatives has nothing to steer by.
        if (round % 5 == 0 && degree > 1)
            points[1] = points[0];
        const VEXABSplineDef3D spline(dice.knots(degree, static_cast<int>(points.size())), points);
        const VEXAPoint3D away = dice.point(12);

        VEXABox3D sampled;
        double least = 1e9;
        for (const double t : across(spline.domain(), 4000)) {
            sampled.extend(spline.eval(t));
            least = std::min(least, spline.eval(t).DistanceTo(away));
        }
        SCOPED_TRACE(round);
        // Inversion has to find the global nearest point: its distance may not exceed the best of
        // the 4001 samples.
        EXPECT_LE(spline.eval(spline.invert(away)).DistanceTo(away), least + 1e-9);
        for (const double t : across(spline.domain(), 37))
            EXPECT_THAT(spline.eval(spline.invert(spline.eval(t))), IsNear(spline.eval(t)));
        EXPECT_TRUE(spline.boundingBox().isContained(sampled));
        // The box may not be much larger than the curve either. A polyline's extremes are sharp
        // corners that fall between samples, so it gets the wider margin.
        sampled.expand(degree == 1 ? 0.3 : 0.01);
        EXPECT_TRUE(sampled.isContained(spline.boundingBox()));
    }
}

TEST(Spline, RepairsMoveOnlyWhatIsWithinTheirTolerance)
{
    const VEXABSplineDef3D stuttering =
        splineOf(1, {0, 0, 1, 2, 3, 4, 4}, {{}, kX, {1, 1e-6, 0}, {1, 1, 0}, kY});
    // The second and third points are 1e-6 apart: at 1e-5 they become one, at 1e-7 they are left.
    // The domain stays [0, 4], so 3.5 is still halfway along the last side.
    const VEXABSplineDef3D mended = Gk_SplineUtil::correctCrvCoincidentVertices(stuttering, 1e-5);
    EXPECT_EQ(mended.controlPoints().size(), 4u);
    EXPECT_TRUE(mended.domain().isSame({0, 4}));
    EXPECT_THAT(mended.eval(3.5), IsNear(0.5, 1, 0));
    EXPECT_EQ(copyOf(Gk_SplineUtil::correctCrvCoincidentVertices(stuttering, 1e-7).controlPoints()),
              copyOf(stuttering.controlPoints()));

    VEXABSplineDef3D kinked = splineOf(1, {0, 0, 1, 2, 3, 3}, {{}, {1, 1e-4, 0}, 2 * kX, kY});
    // The bend at (1, 1e-4, 0) is about 2e-4 radians, so its point moves onto the line from the
    // origin to 2 kX. The turn at 2 kX is far larger and stays.
    VEXABSplineDiscUtil3D(kinked, 1e-3).makeG1();
    EXPECT_THAT(kinked.eval(1), IsNear(1, 0, 0));
    EXPECT_THAT(kinked.eval(2), IsNear(2, 0, 0));
}

TEST(Interpolation, ReproducesACubicAndApproximatesWithinTheTolerance)
{
    const auto cubic = [](double t) { return VEXAPoint3D(t, t * t, 2 - t * t * t); };
    const std::vector<double> parameters{-1, -0.2, 0, 0.7, 2, 2.1};
    std::vector<VEXAPoint3D> points;
    VEXAPolygonWeight3D polygon;
    for (const double t : parameters)
        polygon.emplace_back(points.emplace_back(cubic(t)));
    VEXABInterpWeightPoint3D interpolator(Gk_Partition(3, parameters), polygon);
    EXPECT_THAT(interpolator.computeBeginTangent(), IsNear(1, -2, -3));
    for (const double t : across({-1, 2.1}))
        EXPECT_THAT(interpolator.bspline().eval(t), IsNear(cubic(t)));

    interpolator.fixTangents(kZ, kY);
    VEXACurveDerivatives3D end;
    interpolator.bspline().eval(2.1, &end);
    EXPECT_THAT(end.first, IsNear(kY));
    EXPECT_THAT(interpolator.bspline().eval(0.7), IsNear(cubic(0.7)));
    EXPECT_FALSE(vexa::interpolateCubic(points, {0, 1, 1, 2, 3, 4}).isDefined());

    const auto wave = [](double t) { return VEXAPoint2D(t, std::sin(t)); };
    const VEXABSplineDef2D approximation = vexa::approximateCurve<2>(wave, {0, 2 * kPi}, 1e-7);
    for (const double t : across({0, 2 * kPi}, 301))
        EXPECT_LT(approximation.eval(t).DistanceTo(wave(t)), 1.1e-7);
}

TEST(Interpolation, ACurveWithAJumpIsAskedForEachPointOnce)
{
    std::set<double> asked;
    const auto step = [&](double t) {
        // insert reports false for a parameter seen before, so a repeated request fails here. No
        // spline without a jump meets the step at 0.3, yet the refinement must end and return a
        // curve.
        EXPECT_TRUE(asked.insert(t).second) << t;
        return VEXAPoint2D(t, t < 0.3 ? 0 : 1);
    };
    EXPECT_TRUE(vexa::approximateCurve<2>(step, {0, 1}, 1e-3).isDefined());
}

TEST(PiecewisePolynomial, CoefficientsBelongToTheUnitLocalParameter)
{
    const double x0[]{0, 2}, x1[]{2, 1, 0, 1}, y1[]{0, 0, 3, 0}, none[4]{};
    const GLIB_PP_Arc cubic(3, 5, 9, false, x1, y1, none);
    // The line covers [4, 5] and the cubic [5, 9], each written in the share of its own interval.
    // At 7 that share is 0.5, so x = 2 + 0.5 + 0.125 and y = 3 * 0.25.
    const VEXABSplineDef3D curve =
        GLIB_PP_Crv({GLIB_PP_Arc(1, 4, 5, false, x0, none, none), cubic}).GetGkBs3();
    EXPECT_THAT(curve.eval(4.25), IsNear(0.5, 0, 0));
    EXPECT_THAT(curve.eval(7), IsNear(2.625, 0.75, 0));
    EXPECT_FALSE(GLIB_PP_Crv({cubic, cubic}).GetGkBs3().isDefined());

    // (x, y, x^2 y) with x = i + s and y = j + t, on patches of 2 by 5.
    std::vector<GLIB_PP_Patch> patches;
    for (const double i : {0, 1}) {
        for (const double j : {0, 1, 2}) {
            // The coefficients run over the powers of s first: three without t, then three with
            // it. For z they come from (i + s)^2 (j + t).
            const double x[]{i, 1, 0, 0, 0, 0}, y[]{j, 0, 0, 1, 0, 0},
                z[]{i * i * j, 2 * i * j, j, i * i, 2 * i, 1};
            patches.emplace_back(2, 1, 2 * i, 2 * i + 2, 5 * j, 5 * j + 5, false, x, y, z);
        }
    }
    const VEXABSplineNetDef3D net = GLIB_PP_Surf(2, 3, patches).GetGkBsSurf();
    EXPECT_THAT(net.eval({3, 11}), IsNear(1.5, 2.2, 4.95));
    EXPECT_THAT(net.eval({1, 5}), IsNear(0.5, 1, 0.25));
}

} // namespace
