/*
 * Holds surfaces to formulas written out independently of them. One table of surfaces with their
 * spans and formulas feeds the tests of evaluation, derivatives, inversion, motion, nets, boxes
 * and boundaries, so a new entry there is covered by all of these at once. Further tests look at
 * what the table's spans avoid: poles, seams, undefined data and creases. Random and sharply bent
 * nets compare inversion with dense sampling, and the last tests bound the effort that
 * approximations and searches spend.
 */
#include "Shapes.h"
#include "toolkit/geometry/Gk_IsoParametricRect.h"
#include "toolkit/geometry/Gk_SpunSurface3Sanity.h"
#include "toolkit/geometry/Gk_Surface3.h"
#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/SearchWork.h"

#include <functional>
#include <thread>

namespace {

using std::cos;
using std::sin;
using vexa::make;

const Gk_Domain kTurn = Gk_Domain::fullTurn();

VEXAPoint3D cylindrical(double radius, double angle, double height)
{
    return {radius * cos(angle), radius * sin(angle), height};
}

Gk_BaseSurface3Handle sphere(double radius)
{
    return make<Gk_Ellipsoid3>(VEXAPoint3D(), radius * kX, radius * kY, radius * kZ);
}

// The radius is 3 + 0.6 u / scale and the height -0.8 u / scale. At scale 1 the apex is therefore
// at u = -5; at scale 2 it moves to -10.
Gk_BaseSurface3Handle cone(double scale = 1)
{
    return make<Gk_Cone3>(VEXAEllipseDef3D({}, 3 * kX, 3 * kY), 0.8, 0.6, scale, false);
}

VEXAHandle<Gk_SpunSurface3> spunAboutZ(VEXABaseCurve3DHandle curve, const Gk_Domain& range = {})
{
    // The axis passes through a point other than the origin and its direction has length 4. The
    // formulas contain neither, so a direction that was not normalized would show.
    return make<Gk_SpunSurface3>(std::move(curve), -kZ, 4 * kZ, VEXAPoint3D(), range);
}

// The formula is the expected point at (u, v), in the surface's own parameters. The span stays
// clear of poles, where a point no longer determines both parameters and the inversion tests would
// have no single answer.
struct SurfaceCase {
    const char* name;
    Gk_BaseSurface3Handle surface;
    Gk_Span span;
    std::function<VEXAPoint3D(double, double)> formula;
};

std::vector<SurfaceCase> everySurface()
{
    const auto span = [](double u0, double u1, double v0, double v1) {
        return Gk_Span(Gk_Domain(u0, u1), Gk_Domain(v0, v1));
    };
    // A major radius of 0 gives the sphere and a negative one the lemon. The apple's 1 + 2 cos v
    // is positive up to 2 pi / 3 = 2.09 and the lemon's -1 + 2 cos v up to pi / 3 = 1.05, hence
    // their spans of 1.9 and 0.9.
    const auto torus = [](double major, double minor) {
        return [=](double u, double v) { return cylindrical(major + minor * cos(v), u, minor * sin(v)); };
    };
    const auto meridian = make<VEXAEllipse3D>(5 * kY, 2 * kY, kZ);
    // A quarter circle in u times a parabola in v.
    VEXAPolygonNetWeight3D net(3, 3);
    // In u the points (1, 0), (1, 1), (0, 1) with weights 1, 1, 2 make the quarter circle (1 -
    // u^2, 2 u) / (1 + u^2). In v the factors 1, 2, 1 make 1 + 2 v (1 - v), and the heights 0, 1,
    // 2 make 2 v.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            net[i][j] =
                VEXAWeightPoint3D(VEXAPoint3D(i<2, i> 0, 0) * (j == 1 ? 2 : 1) + j * kZ, i == 2 ? 2 : 1);
    // Three points of degree 2 need six knots; the one missing at either end is supplied.
    const Gk_Partition bezier(2, {0, 0, 1, 1});
    // This takes the sphere's (u, v) to the wrapper's (2 v + 1, -u). The wrapper's formula undoes
    // it, with -v for the longitude and (u - 1) / 2 for the latitude.
    const Gk_BiLinMap crossed(Gk_LinMapExt({2, 1}, false), Gk_LinMapExt({-1, 0}, true));

    return {
        {"skew plane", make<Gk_Plane3>(kZ, 2 * kX, kX + kY), span(-1, 2, 3, 4),
         [](double u, double v) { return VEXAPoint3D(2 * u + v, v, 1); }},
        {"cylinder", make<Gk_Cone3>(VEXAEllipseDef3D({}, 2 * kX, 2 * kY), 1.0, 0.0, 1.0, true),
         span(-1, 2, 5, 8), [](double u, double v) { return cylindrical(2, v, -u); }},
        {"cone", cone(2), span(-4, 2, 0.5, 4),
         [](double u, double v) { return cylindrical(3 + 0.3 * u, v, -0.4 * u); }},
        {"sphere", sphere(2), span(-1, 3, -1.4, 1), torus(0, 2)},
        {"ring", make<Gk_Torus3>(VEXAPoint3D(), 3 * kZ, 5 * kX, 2.0, true), span(1, 7, 1, 5), torus(5, 2)},
        {"apple", make<Gk_Torus3>(VEXAPoint3D(), kZ, kX, 2.0, true), span(1, 2, -1.9, 1.9), torus(1, 2)},
        {"lemon", make<Gk_Torus3>(VEXAPoint3D(), kZ, kX, 2.0, false), span(1, 2, -0.9, 0.9), torus(-1, 2)},
        {"spun ellipse", spunAboutZ(meridian), span(4, 8, -1, 2),
         [](double u, double v) { return cylindrical(5 + 2 * cos(u), v + kPi / 2, sin(u)); }},
        {"spun skew line", spunAboutZ(make<VEXALine3D>(kX, kY + kZ)), span(-2, 3, 1, 4),
         [](double u, double v) { return cylindrical(std::hypot(1, u), v + std::atan(u), u); }},
        {"swept", make<Gk_SweptSurface3>(meridian, VEXAPoint3D(2, 1, 0)), span(4, 8, -1, 2),
         [](double u, double v) { return VEXAPoint3D(2 * v, 5 + 2 * cos(u) + v, sin(u)); }},
        {"offset of an offset", make<Gk_OffsetSurface3>(make<Gk_OffsetSurface3>(sphere(2), 1.5), -0.5),
         span(0.5, 2, -1, 1), torus(0, 3)},
        {"net", make<Gk_BSSurface3>(VEXABSplineNetDef3D(bezier, bezier, net)), span(0.1, 0.9, 0.2, 0.9),
         [](double u, double v) {
             return VEXAPoint3D(1 - u * u, 2 * u, 0) * (1 + 2 * v * (1 - v)) / (1 + u * u) + 2 * v * kZ;
         }},
        {"wrapper", Gk_Surface3::Create(sphere(2), true, crossed), span(0, 3, -4, -1),
         [=](double u, double v) { return torus(0, 2)(-v, (u - 1) / 2); }},
    };
}

std::vector<VEXAPoint2D> gridOver(const Gk_Span& span, int parts = 7)
{
    std::vector<VEXAPoint2D> grid;
    for (const double u : across(span.u(), parts))
        for (const double v : across(span.v(), parts))
            grid.emplace_back(u, v);
    return grid;
}

TEST(Surface, FollowsItsFormulaWithMatchingDerivativesAndInverts)
{
    // Central differences err by about h^2 = 1e-8, but the second ones also divide rounding by
    // h^2, so those get the looser tolerance of 1e-5.
    constexpr double h = 1e-4;
    for (const SurfaceCase& c : everySurface()) {
        SCOPED_TRACE(c.name);
        for (const VEXAPoint2D& uv : gridOver(c.span)) {
            const auto at = [&](double du, double dv) { return c.formula(uv.x() + du, uv.y() + dv); };
            Gk_Flat3 flat(2);
            ASSERT_THAT(c.surface->eval(uv, &flat), IsNear(at(0, 0)));
            EXPECT_THAT(flat.du, IsNear((at(h, 0) - at(-h, 0)) / (2 * h), 1e-6));
            EXPECT_THAT(flat.dv, IsNear((at(0, h) - at(0, -h)) / (2 * h), 1e-6));
            EXPECT_THAT(flat.duu, IsNear((at(h, 0) - 2 * at(0, 0) + at(-h, 0)) / (h * h), 1e-5));
            EXPECT_THAT(flat.dvv, IsNear((at(0, h) - 2 * at(0, 0) + at(0, -h)) / (h * h), 1e-5));
            EXPECT_THAT(flat.duv,
                        IsNear((at(h, h) - at(h, -h) - at(-h, h) + at(-h, -h)) / (4 * h * h), 1e-5));

            // A point lifted off along the normal must come back to the foot it was lifted from.
            // The height 0.05 is small beside the curvature radii, so no other part of the surface
            // is nearer.
            for (const double height : {0.0, 0.05}) {
                const VEXAPoint3D point = at(0, 0) + height * flat.normal();
                const VEXAPoint2D foot = c.surface->invert(point);
                EXPECT_TRUE(c.surface->principalSpan().isInside(foot));
                EXPECT_THAT(c.surface->eval(foot), IsNear(at(0, 0), 1e-8));
                // The start is off by 0.08 and -0.1. The result is compared in parameters, so an
                // equal point one turn away would fail.
                EXPECT_LT(c.surface->invertNewton(point, uv + VEXAPoint2D(0.08, -0.1)).DistanceTo(uv), 1e-8);
            }
        }
    }
}

TEST(Surface, EveryPointMovesWithARotationAMirrorAndAScale)
{
    for (const SurfaceCase& c : everySurface()) {
        SCOPED_TRACE(c.name);
        for (const VEXAMorph3D& morph : someMorphs()) {
            const Gk_BaseSurface3Handle moved = c.surface->clone();
            moved->apply(morph);
            for (const VEXAPoint2D& uv : gridOver(c.span, 2)) {
                const VEXAPoint3D expected = morph.mapPoint(c.formula(uv.x(), uv.y()));
                EXPECT_THAT(moved->eval(uv), IsNear(expected));
                EXPECT_THAT(moved->eval(moved->invert(expected)), IsNear(expected));
                // The clone was moved, not the original, so the two may not share data that a
                // morph writes to.
                EXPECT_THAT(c.surface->eval(uv), IsNear(c.formula(uv.x(), uv.y())));
            }
        }
    }
}

TEST(Surface, ItsNetBoxAndBoundaryDescribeTheSamePoints)
{
    for (const SurfaceCase& c : everySurface()) {
        SCOPED_TRACE(c.name);
        const bool exact = c.surface->GetGkSurfaceType3() != Gk_SurfaceType3::Offset;
        const VEXABSplineNetDef3D net = c.surface->bspline(c.span);
        ASSERT_TRUE(net.span().u().isSame(c.span.u()) && net.span().v().isSame(c.span.v()));
        VEXABox3D box;
        VEXABox3D sampled;
        ASSERT_TRUE(c.surface->GetBoundingBox(c.span, box).IsSuccess());
        for (const VEXAPoint2D& uv : gridOver(c.span, 13)) {
            // The net has the surface's shape but may run along it at a slightly different pace,
            // as a rational circle does against its angle. So the parameter is found first, held
            // to 5e-4 of uv, and the formula is then read at that foot.
            const VEXAPoint2D foot = c.surface->invertNewton(net.eval(uv), uv);
            EXPECT_LT(foot.DistanceTo(uv), 5e-4);
            EXPECT_THAT(net.eval(uv),
                        IsNear(c.formula(foot.x(), foot.y()), exact ? 1e-9 : Gk_ApproxInfo().tolerance));
            sampled.extend(c.surface->eval(uv));
        }
        EXPECT_TRUE(box.isContained(sampled));
        // Containing the samples is not enough: a box more than 5 % longer in its diagonal is too
        // loose.
        EXPECT_LT(box.diagonal(), 1.05 * sampled.diagonal());

        // Side k runs from corner k to the next: 0 at low v, 1 at high u, 2 at high v, 3 at low u.
        // Side 3 returns to corner 0 through the modulo.
        const std::array corners{c.span.at(0, 0), c.span.at(1, 0), c.span.at(1, 1), c.span.at(0, 1)};
        const std::vector<Gk_Arc3> arcs = Gk_IsoParametricRect({c.surface, c.span}).getBoundary();
        ASSERT_EQ(arcs.size(), 4u);
        for (const Gk_Arc3& arc : arcs) {
            for (const double share : across({0, 1}, 7)) {
                const VEXAPoint2D uv =
                    (1 - share) * corners[arc.side()] + share * corners[(arc.side() + 1) % 4];
                EXPECT_THAT(arc.getCurve()->eval(arc.domain().at(share)),
                            IsNear(c.formula(uv.x(), uv.y()), exact ? 1e-9 : 1.1e-6));
            }
        }
    }
}

TEST(Surface, CollapsedSidesArePolesWithANormalAndNoBoundaryArc)
{
    const auto ball = make<Gk_BSSurface3>(sphere(2)->bspline({}));
    const auto dome = spunAboutZ(make<VEXAEllipse3D>(VEXAPoint3D(), kX, kZ), {0, kPi / 2});
    const auto lemon = make<Gk_Torus3>(VEXAPoint3D(), kZ, kX, 2.0, false);
    struct Case {
        const char* name;
        Gk_BaseSurface3Handle surface;
        Gk_Span span;
        std::vector<int> sides;
        std::size_t poleCount;
        Gk_SurfacePole lastPole;
        VEXAPoint3D normal;
    };
    // The sides listed are those that keep an arc; a side that shrinks to a point is left out. The
    // sphere loses low and high v, the dome only high u, and the cone only low u at its apex. The
    // lemon's poles are where 1 = 2 cos v, at v = pi / 3 and -pi / 3.
    const std::vector<Case> cases{
        {"sphere", sphere(2), sphere(2)->principalSpan(), {1, 3}, 2, {{0, kPi / 2}, true}, kZ},
        {"net", ball, ball->principalSpan(), {1, 3}, 2, {{0, kPi / 2}, true}, kZ},
        {"offset",
         make<Gk_OffsetSurface3>(ball, 1.0),
         ball->principalSpan(),
         {1, 3},
         2,
         {{0, kPi / 2}, true},
         kZ},
        {"spun", dome, dome->principalSpan(), {0, 2, 3}, 1, {{kPi / 2, 0}, false}, -kZ},
        {"lemon", lemon, lemon->principalSpan(), {1, 3}, 2, {{0, kPi / 3}, true}, {0.5, 0, std::sqrt(0.75)}},
        {"cone", cone(), {Gk_Domain(-5, 1), kTurn}, {0, 1, 2}, 1, {{-5, 0}, false}, {0.8, 0, 0.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> sides;
        for (const Gk_Arc3& arc : Gk_IsoParametricRect({c.surface, c.span}).getBoundary())
            sides.push_back(arc.side());
        EXPECT_EQ(sides, c.sides);
        EXPECT_EQ(Gk_BoundedSurface3(c.surface, c.span).getPoles().size(), c.poleCount);
        ASSERT_EQ(c.surface->getPoles().size(), c.poleCount);
        const Gk_SurfacePole pole = c.surface->getPoles().back();
        EXPECT_EQ(pole.alongU, c.lastPole.alongU);
        EXPECT_LT(pole.uv.DistanceTo(c.lastPole.uv), 1e-14);

        Gk_Flat3 flat;
        const VEXAPoint3D point = c.surface->eval(pole.uv, &flat);
        EXPECT_THAT(flat.normal(), IsNear(c.normal, 1e-6));
        EXPECT_THAT(c.surface->eval(c.surface->invert(point)), IsNear(point, 1e-6));
        // Along a pole one parameter changes without moving the point, so the point cannot tell
        // its value. The search near a guess must then keep the guess's own value, here 2, instead
        // of some arbitrary one.
        const int idle = pole.alongU ? 0 : 1;
        VEXAPoint2D guess = 0.99 * pole.uv;
        guess[idle] = 2;
        EXPECT_NEAR(c.surface->invertNear(point, guess, 1e-6)[idle], 2, 0.01);
    }
}

TEST(Surface, InversionOfANetIsRightNextToPolesAndSeamsFromSeveralThreads)
{
    const Gk_BSSurface3 ball(sphere(2)->bspline({}));
    const auto check = [&] {
        for (const double u : {0.0, 1e-8, 1.0, kPi, 2 * kPi - 1e-8})
            for (const double v : {-kPi / 2, 1e-7 - kPi / 2, 0.3, kPi / 2 - 1e-3})
                for (const double radius : {1.0, 2.0, 5.0})
                    EXPECT_THAT(ball.eval(ball.invert(sphere(radius)->eval({u, v}))),
                                IsNear(sphere(2)->eval({u, v}), 2e-7));
    };
    // Both threads search the same ball at once, so state that searches shared without care could
    // spoil a result. The join has to come before the locals that check refers to are gone.
    std::thread other(check);
    check();
    other.join();
    // The point has u = pi / 8, but the guess 6.2 lies just before the seam at 2 pi. On a periodic
    // net the answer nearest to it is one turn further, beyond the domain.
    EXPECT_NEAR(ball.invertNear(sphere(2)->eval({kPi / 8, 0}), {6.2, 0.1}, 1e-6).x(), 2 * kPi + kPi / 8,
                1e-9);

    VEXABSplineNetDef3D open = ball.definition().getData();
    open.setPeriodic(false, false);
    // The same net without its period still closes in u, but its parameters end at 2 pi, so the
    // answer comes back to pi / 8.
    const Gk_BSSurface3 seamed(open);
    EXPECT_TRUE(seamed.isUClosed() && !seamed.isUPeriodic() && !seamed.isVClosed());
    EXPECT_NEAR(seamed.invertNear(sphere(2)->eval({kPi / 8, 0}), {6.2, 0.1}, 1e-6).x(), kPi / 8, 1e-9);
}

TEST(Surface, InversionAgreesWithDenseSamplingOfCrumpledNets)
{
    Dice dice;
    for (int round = 0; round < 40; ++round) {
        const int uDegree = 1 + round % 5;
        const int vDegree = 1 + round % 3;
        VEXAPolygonNetWeight3D points(uDegree + 1 + round % 4, vDegree + 1 + round % 7);
        for (int i = 0; i < points.rows(); ++i)
            for (int j = 0; j < points.columns(); ++j)
                points[i][j] =
                    VEXAWeightPoint3D(VEXAPoint3D(i, j, 0) + dice.point(0.3) + dice.between(-2, 2) * kZ,
                                      round % 2 ? dice.between(0.5, 2) : 1);
        const VEXABSplineNetDef3D net(dice.knots(uDegree, points.rows()),
                                      dice.knots(vDegree, points.columns()), points);
        SCOPED_TRACE(round);
        for (const VEXAPoint2D& uv : gridOver(net.span(), 9))
            EXPECT_THAT(net.eval(net.invert(net.eval(uv))), IsNear(net.eval(uv)));
        const VEXAPoint3D away = dice.point(3) + VEXAPoint3D(2, 2, 0);
        double least = 1e9;
        for (const VEXAPoint2D& uv : gridOver(net.span(), 80))
            least = std::min(least, net.eval(uv).DistanceTo(away));
        // The nearest point has to be the global one: no sample of the 81 by 81 grid may be
        // closer.
        EXPECT_LE(net.eval(net.invert(away)).DistanceTo(away), least + 1e-9);
    }
}

/// The net of a ruled surface between a wavy cubic rail of `count` points and a straight line half as long,
/// over uniform knots: its rulings are long beside the rail's short, sharply bent spans.
VEXABSplineNetDef3D ruledOverWavyRail(int count)
{
    // Four zeros, the steps 1 to count - 4, and four times count - 3 make count + 4 knots, as a
    // cubic with count points needs.
    std::vector<double> knots(4, 0);
    for (int i = 1; i < count - 3; ++i)
        knots.push_back(i);
    knots.insert(knots.end(), 4, count - 3);
    VEXAPolygonNetWeight3D points(count, 2);
    for (int i = 0; i < count; ++i) {
        // On the rail's knots the line's control points stand at their Greville abscissae.
        const double greville = (knots[i + 1] + knots[i + 2] + knots[i + 3]) / 3 / (count - 3);
        // The squares modulo 97 and 10 give heights from 0 to 9 that jump without a pattern but
        // are the same on each run. The line opposite goes from x = 1 to count / 2.
        points[i][0] = VEXAWeightPoint3D(VEXAPoint3D(i + 1, i * i % 97 % 10, 0));
        points[i][1] = VEXAWeightPoint3D(VEXAPoint3D(1 + greville * (count / 2 - 1), 0, 10));
    }
    return {Gk_Partition(3, knots), Gk_Partition(1, std::vector<double>{0, 0, 1, 1}), points};
}

TEST(Surface, InversionFindsEveryPointOfANetWhoseCellsAreLongAndSharplyBent)
{
    const VEXABSplineNetDef3D net = ruledOverWavyRail(64);
    const Gk_Span span = net.span();
    // With 64 points the rail has 61 spans, so each gets about eight samples, and the ASSERT stops
    // at the first miss.
    for (int i = 0; i <= 8 * 64; ++i)
        for (int j = 0; j <= 20; ++j) {
            const VEXAPoint3D point = net.eval(span.at(i / (8.0 * 64), j / 20.0));
            ASSERT_THAT(net.eval(net.invert(point)), IsNear(point, 1e-9)) << i << ", " << j;
        }
}

TEST(Net, KeepsItsPointsThroughKnotInsertionReversalAndACutAcrossItsSeam)
{
    const VEXABSplineNetDef3D original =
        Gk_SweptSurface3(make<VEXABSCurve3D>(closedCubic()), kZ).bspline({Gk_Domain(), Gk_Domain(0, 2)});
    VEXABSplineNetDef3D net = original.subset({Gk_Domain(6, 8.5), Gk_Domain(0.5, 2)});
    // In v the net has degree 1, so the knot at 1 takes one insertion and the second is refused.
    // The three calls depend on their order.
    EXPECT_TRUE(net.insertUKnot(6.3, 2) && net.insertVKnot(1, 1) && !net.insertVKnot(1, 1));
    net.reverseU();
    EXPECT_FALSE(net.isRational() || net.isUPeriodic());
    // Reversal negates the parameter, [6, 8.5] becoming [-8.5, -6], which is why the curve is read
    // at -u below.
    ASSERT_TRUE(net.span().u().isSame({-8.5, -6}));
    for (const VEXAPoint2D& uv : gridOver(net.span()))
        EXPECT_THAT(net.eval(uv), IsNear(closedCubic().eval(-uv.x()) + uv.y() * kZ));
}

TEST(Surface, BadDataGiveAnUndefinedSurfaceThatAnswersWithoutNaN)
{
    const VEXAPoint3D zero;
    const std::vector<Gk_BaseSurface3Handle> surfaces{
        make<Gk_Plane3>(zero, kX, 2 * kX),
        make<Gk_Plane3>(zero, zero),
        make<Gk_Cone3>(),
        sphere(0),
        sphere(1e308),
        make<Gk_Torus3>(zero, zero, kX, 1.0, true),
        make<Gk_Torus3>(zero, kZ, kX, 0.0, true),
        spunAboutZ(nullptr),
        spunAboutZ(make<VEXALine3D>(zero, kZ)),
        make<Gk_SweptSurface3>(make<VEXALine3D>(zero, kZ), zero),
        make<Gk_OffsetSurface3>(nullptr, 1.0),
        make<Gk_OffsetSurface3>(sphere(0), 1.0),
        make<Gk_BSSurface3>()};
    for (const Gk_BaseSurface3Handle& surface : surfaces) {
        SCOPED_TRACE(&surface - surfaces.data());
        // Moving an undefined surface must neither fail nor make it defined. The queries after it
        // still have to give finite numbers, since callers may use them without asking first.
        surface->apply(someMorphs().front());
        EXPECT_FALSE(surface->isDefined() || surface->bspline({kTurn, kTurn}).isDefined());
        Gk_Flat3 flat(2);
        EXPECT_TRUE(surface->eval(surface->invert(kX), &flat).IsFinite() && flat.normal().IsFinite());
        EXPECT_TRUE(surface->invertNear(kX, {1, 1}, 1e-6).IsFinite());
        EXPECT_TRUE(Gk_IsoParametricRect({surface, {kTurn, kTurn}}).getBoundary().empty());
    }
}

TEST(SurfaceWrapper, AFalseSenseTurnsOnlyTheNormal)
{
    const Gk_Surface3Handle inward = Gk_Surface3::Create(sphere(2), false);
    Gk_Flat3 flat;
    EXPECT_THAT(inward->eval({0, 0}, &flat), IsNear(2, 0, 0));
    EXPECT_THAT(flat.normal(), IsNear(-1, 0, 0));
    EXPECT_FALSE(inward->geometry().sense);
    // The offset follows the turned normal, so 0.5 leads inward, from radius 2 to 1.5.
    EXPECT_THAT(Gk_OffsetSurface3(inward, 0.5).eval({0, 0}), IsNear(1.5, 0, 0));
}

TEST(SpunSanity, SplitsOnlyWhereTheCurveCrossesTheAxis)
{
    const auto circleAt = [](double x) { return make<VEXAEllipse3D>(x * kX, 2 * kX, 2 * kZ); };
    // The examination is a visitor: the curve hands its definition to it in traverse, and the
    // spans are read only after that.
    const auto examine = [](const VEXABaseCurve3DHandle& curve, const Gk_Domain& range,
                            const VEXAPoint3D& point) {
        Gk_SpunSurface3Sanity sanity(*spunAboutZ(curve, range), {range, kTurn}, point);
        curve->traverse(&sanity);
        return sanity;
    };
    const VEXABaseCurve3DHandle skew = make<VEXALine3D>(kX, kY + kZ);
    // The first circle keeps x between 1 and 5, the second touches the axis at x = 0 without
    // crossing it, and the line passes beside it. None may be split.
    for (const VEXABaseCurve3DHandle& curve :
         {VEXABaseCurve3DHandle(circleAt(3)), VEXABaseCurve3DHandle(circleAt(2)), skew}) {
        const Gk_SpunSurface3Sanity sanity = examine(curve, {-3, 2 * kPi - 3}, kX);
        EXPECT_TRUE(sanity.getSpanList().empty());
        EXPECT_TRUE(sanity.getSpan().u().isSame({-3, 2 * kPi - 3}));
        EXPECT_EQ(sanity.isCurveClosed(), curve != skew);
    }

    // x = 1 + 2 cos t vanishes at 2 pi / 3 and 4 pi / 3, which makes three pieces. The point kY,
    // at distance 1 from the axis and height 0, lies on the turn of the curve at t = pi, so the
    // middle piece is chosen.
    const Gk_SpunSurface3Sanity lemon = examine(circleAt(1), kTurn, kY);
    EXPECT_EQ(lemon.getSpanList().size(), 3u);
    EXPECT_TRUE(lemon.getSpan().u().isSame({2 * kPi / 3, 4 * kPi / 3}));
    EXPECT_TRUE(lemon.getNextSpan().u().isSame({4 * kPi / 3, 2 * kPi}));

    // The circle about the origin meets the axis at -pi / 2, only 1e-5 inside the range. That
    // remnant is trimmed off, not treated as a piece.
    const Gk_SpunSurface3Sanity overshooting = examine(circleAt(0), {-kPi / 2 - 1e-5, 1}, -2 * kZ);
    EXPECT_TRUE(overshooting.getSpan().u().isSame({-kPi / 2, 1}));

    // A spline's control points may show at once that it stays on one side; else it is sampled.
    const auto bezier = [](VEXAPolygonWeight3D points) -> VEXABaseCurve3DHandle {
        const int degree = static_cast<int>(points.size()) - 1;
        std::vector<double> knots(points.size(), 0.0);
        knots.resize(2 * points.size(), 1.0);
        return make<VEXABSCurve3D>(VEXABSplineDef3D(Gk_Partition(degree, knots), std::move(points)));
    };
    const auto at = [](double x, double z, double weight = 1) {
        return VEXAWeightPoint3D(VEXAPoint3D(x, 0, z), weight);
    };
    // In the first set all points have positive x. In the second the middle one is at -1, but with
    // weight 0.1 it pulls x only down to 0.45 / 0.55 at the middle, so sampling has to find that
    // nothing crosses.
    for (const VEXAPolygonWeight3D& aside : {VEXAPolygonWeight3D{at(1, 0), at(2, 1), at(1.5, 2)},
                                             VEXAPolygonWeight3D{at(1, 0), at(-1, 1, 0.1), at(1, 2)}})
        EXPECT_TRUE(examine(bezier(aside), {0, 1}, kX).getSpanList().empty());
    const Gk_SpunSurface3Sanity across = examine(bezier({at(-1, 0), at(1, 2)}), {0, 1}, kX);
    ASSERT_EQ(across.getSpanList().size(), 2u);
    EXPECT_TRUE(across.getSpanList()[0].u().isSame({0, 0.5}));
    EXPECT_TRUE(across.getSpanList()[1].u().isSame({0.5, 1}));
    // Beyond its domain a spline is no mix of its control points, which then show nothing.
    const Gk_SpunSurface3Sanity extended = examine(bezier({at(0.5, 0), at(2, 1)}), {-1, 1}, 2 * kX);
    ASSERT_EQ(extended.getSpanList().size(), 2u);
    EXPECT_TRUE(extended.getSpanList()[0].u().isSame({-1, -1.0 / 3}));
}

// A point of a net of degree 127 costs sixteen thousand products, so the boundary of its offset is sampled
// no more densely than that of a net of usual degree costs: else a file could ask for seconds with each.
TEST(OffsetSurface, SpendsOnAnIsoCurveNoMoreThanANetOfUsualDegreeWould)
{
    constexpr int degree = 127;
    constexpr int side = degree + 1;
    VEXAPolygonNetWeight3D points(side, side);
    // The largest square, 16383^2, is about 2.7e8 and still fits an int.
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            points[i][j] = VEXAWeightPoint3D(VEXAPoint3D(i, j, (i * side + j) * (i * side + j) % 97 % 10));
    std::vector<double> knots(side, 0.0);
    knots.resize(2 * side, 1.0);
    const Gk_Partition bezier(degree, knots);
    const auto offset =
        make<Gk_OffsetSurface3>(make<Gk_BSSurface3>(VEXABSplineNetDef3D(bezier, bezier, points)), 1.0);

    const VEXABaseCurve3DHandle boundary = offset->isoCurve(true, 0.5, {0, 1});
    // The definition is asked for as a spline and is null for another kind of curve, so this is
    // checked before use. The bound below is the usual maximum divided by 16384 / 256 = 64.
    const auto* spline = vexa::definitionOf<VEXABSCurveDef3D>(*boundary);
    ASSERT_TRUE(spline);
    // A net of degree 15 costs 256 products a point.
    EXPECT_LE(spline->getData().controlPoints().size(), vexa::kMostApproximationPoints * 256 / (side * side));
}

// Across a crease the offset leaps, so every line of the grid misses the tolerance however many are added:
// the refinement stops at its budget and offers no net, rather than one of eighty thousand points that
// misses.
TEST(OffsetSurface, OffersNoNetWhereItsCreasesLeap)
{
    VEXAPolygonNetWeight3D points(3, 3);
    // The heights alternate between 0 and 1 like a chessboard, so the four bilinear cells meet in
    // creases along u = 1 and v = 1.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            points[i][j] = VEXAWeightPoint3D(VEXAPoint3D(i, j, (i + j) % 2));
    const Gk_Partition bilinear(1, {0, 0, 1, 2, 2});
    const Gk_OffsetSurface3 creased(make<Gk_BSSurface3>(VEXABSplineNetDef3D(bilinear, bilinear, points)),
                                    0.5);
    const Gk_OffsetSurface3 smooth(sphere(2), 0.5);

    Gk_ApproxInfo info;
    info.tolerance = 1e-5;
    Gk_SurfApproxInfoHandle achieved;
    // The achieved error is reported even when no net is returned, so a caller can tell how far
    // off the attempt was. The smooth sphere meets the same tolerance.
    EXPECT_FALSE(creased.bspline({{0, 2}, {0, 2}}, &info, &achieved).isDefined());
    ASSERT_TRUE(achieved);
    EXPECT_GT(achieved->error, 0.1);
    EXPECT_TRUE(smooth.bspline({{0, 2}, {-1, 1}}, &info, &achieved).isDefined());
    EXPECT_LE(achieved->error, info.tolerance);
}

// Searches count the points that they visit, and an offset's point as the three of its base that it takes.
// A closed form counts nothing.
TEST(SearchWork, GrowsWithWhatASearchVisits)
{
    // The counter is a running total, so the work of one search is a difference.
    const auto workOf = [](const std::function<void()>& search) {
        const std::uint64_t before = vexa::searchWork();
        search();
        return vexa::searchWork() - before;
    };
    const VEXAPoint3D point(0.3, 0.2, 2);
    const auto ball = make<Gk_BSSurface3>(sphere(1)->bspline({}));
    const Gk_OffsetSurface3 offset(ball, 0.5);
    const std::uint64_t onNet = workOf([&] { (void)ball->invertNewton(point, {0.5, 0.5}); });
    EXPECT_GT(onNet, 0u);
    // Three base points per visit would give 3 * onNet for equally many visits. Half of that is
    // asked, which leaves room for the offset's search to take fewer steps.
    EXPECT_GE(workOf([&] { (void)offset.invertNewton(point, {0.5, 0.5}); }), 3 * onNet / 2);
    // The whole surface: the base's search, and a grid of points besides.
    const std::uint64_t overBase = workOf([&] { (void)ball->invert(point); });
    EXPECT_GE(workOf([&] { (void)offset.invert(point); }), overBase + 144);
    EXPECT_EQ(workOf([&] { (void)sphere(1)->invert(point); }), 0u);

    const VEXABSCurve3D wave(
        vexa::interpolateCubic<3>({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}, {0, 1, 2, 3, 4}));
    const auto inversions = [&] {
        // Repeated inversions of the same curve must go on counting, on average more than one
        // visited point each.
        for (int i = 0; i < 40; ++i)
            (void)wave.invert({2.1, 0.5, 1});
    };
    EXPECT_GT(workOf(inversions), 40u);
}

} // namespace
