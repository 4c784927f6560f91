/*
 * Checks how faces are made ready for writing by comparing them with figures known in closed form.
 * A small builder makes a body of one face bounded by curves in space, and a table pairs such
 * faces on planes, cylinders, cones, spheres and tori with their exact areas. The tests measure
 * these faces as built, after prepareForWriting has changed the model in place, and after a trip
 * through written text, alone or doubled into a solid. Other tests bound faces by parameter
 * curves, count the work of searches or expect a report. A model must be measured before it is
 * prepared if the two states are to be compared.
 */
#include "host/Preparation.h"
#include "host/outline/WorkAllowance.h"

#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Measure.h"
#include "support/RoundTrip.h"
#include "support/WrittenShapes.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/Surfaces.h"

#include <functional>

namespace {

using namespace host;
using Point = VEXAPoint3D;
constexpr double kPi = Gk_Def::VEXAPI;
constexpr Point kO, kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

/// A solid's face, given by curves in space alone, as a 510 gives it.
class OneFace {
public:
    explicit OneFace(const Gk_BaseSurface3Handle& surface)
    {
        Face& face = body_.lumps.emplace_back().shells.emplace_back().faces.emplace_back();
        face.surface = surface;
        face.span = surface->principalSpan();
    }

    // Opens an empty loop that the edge methods then fill, since they append to the last loop. It
    // has to come before the first edge, because the last loop of an empty list does not exist;
    // polygon calls it by itself.
    OneFace& loop()
    {
        face().loops.emplace_back();
        return *this;
    }
    /// From the end of `a` towards that of `b`.
    OneFace& arc(const Point& centre, const Point& a, const Point& b, double angle = 2 * kPi)
    {
        // The point at t is centre + cos t * a + sin t * b, so the sign of b sets the sense of the
        // arc: (kO, kX, kY) runs from x towards y, and (kO, kX, -kY) the other way round the same
        // circle. For a face on a closed surface that choice decides which side is meant.
        return add(vexa::make<VEXAEllipse3D>(centre, a, b), {0, angle});
    }
    OneFace& line(const Point& from, const Point& to)
    {
        return add(vexa::make<VEXALine3D>(from, to - from), {0, 1});
    }
    /// The image of a curve in parameter space, over [0, 1].
    OneFace& image(const std::function<VEXAPoint2D(double)>& uv)
    {
        const auto onSurface = [&](double t) { return face().surface->eval(uv(t)); };
        return add(vexa::make<VEXABSCurve3D>(
                       vexa::approximateCurve<3>(onSurface, {0, 0.13, 0.3, 0.55, 0.8, 1}, 1e-7)),
                   {0, 1});
    }
    OneFace& polygon(const std::vector<VEXAPoint2D>& corners)
    {
        loop();
        // The remainder joins the last corner to the first: of four corners, edge 3 runs from
        // corner 3 back to corner 0. The sides are straight in the parameters, not in space.
        for (std::size_t i = 0; i < corners.size(); ++i)
            image(
                [&](double t) { return corners[i] + t * (corners[(i + 1) % corners.size()] - corners[i]); });
        return *this;
    }
    /// The last edge again, the other way: a seam.
    OneFace& back()
    {
        // Uses the index of the last edge a second time and adds no edge, so that both sides of
        // the seam name one edge. An edge must have been added before, or the index would be -1.
        face().loops.back().coedges.push_back({static_cast<int>(body_.edges.size()) - 1, false, {}});
        return *this;
    }

    // The reference is good for as long as the builder lives. A chain on a temporary must
    // therefore be copied within its own statement, as push_back does.
    [[nodiscard]] const Body& body() const { return body_; }

private:
    // Looked up by index at each call rather than kept as a reference, because a OneFace is copied
    // into the table of cases, and a kept reference would go on pointing into the body it was
    // copied from.
    Face& face() { return body_.lumps[0].shells[0].faces[0]; }
    OneFace& add(VEXABaseCurve3DHandle curve, const Gk_Domain& domain)
    {
        // The index is read before the edge is pushed, so it is the place the new edge is about to
        // take. Pushing the edge first would make the coedge point one past it.
        face().loops.back().coedges.push_back({static_cast<int>(body_.edges.size()), true, {}});
        body_.edges.push_back({.curve = std::move(curve), .domain = domain});
        return *this;
    }

    Body body_;
};

/// A unit sphere about the z axis whose meridian, over [3 pi / 2, 5 pi / 2], misses the axis by a gap.
Gk_BaseSurface3Handle spunSemicircle(double gap)
{
    // With the gap g the meridian runs from (g, 0, -1) at 3 pi / 2 over (1 + g, 0, 0) at 2 pi to
    // (g, 0, 1) at 5 pi / 2. A gap of 0 makes its ends poles, and 1e-5 leaves rings of that
    // radius. The range reaches past 2 pi, so an angle counted from 0 can lie a full turn away
    // from it.
    return vexa::make<Gk_SpunSurface3>(vexa::make<VEXAEllipse3D>(gap * kX, kX, kZ), kO, kZ, kO,
                                       Gk_Domain(1.5 * kPi, 2.5 * kPi));
}

// One face with the exact area it must have; the name labels a failure.
struct Case {
    const char* name;
    OneFace face;
    double area;
};

// Built anew at each call, so a test may change its copy freely. The areas come from formulas and
// not from the code under test: a ring between radii 2 and 1 has 4 pi - pi = 3 pi, and an octant
// of the unit sphere 4 pi / 8.
std::vector<Case> cases()
{
    // On the cylinder and the cone u runs up the z axis, and v turns from x away from y.
    const Gk_BaseSurface3Handle cylinder =
        vexa::make<Gk_Cone3>(VEXAEllipseDef3D(kO, kX, -kY), 1.0, 0.0, 1.0, true);
    // Radius 3 at z = 0 and a slope of 3 to 4 put the apex at z = -4, where the seam of the case
    // below ends. The slant height is 5, hence the area pi * 3 * 5 = 15 pi.
    const Gk_BaseSurface3Handle cone =
        vexa::make<Gk_Cone3>(VEXAEllipseDef3D(kO, 3 * kX, -3 * kY), 0.8, 0.6, 1.0, false);
    const Gk_BaseSurface3Handle sphere = vexa::make<Gk_Ellipsoid3>(kO, kX, kY, kZ);
    // The whole torus has 4 pi^2 * 3 * 1 = 12 pi^2. The half of the tube nearer the axis has 2 pi
    // (3 pi - 2) and the other half 2 pi (3 pi + 2), which add up to that.
    const Gk_BaseSurface3Handle torus = vexa::make<Gk_Torus3>(kO, kZ, 3 * kX, 1.0, true);
    // The same cylinder between z = 0 and z = 2 as a spline, closed round the axis, so that band
    // gives the same face on two kinds of surface.
    const Gk_BaseSurface3Handle tube =
        vexa::make<Gk_BSSurface3>(cylinder->bspline({{0, 2}, Gk_Domain::fullTurn()}));
    // The two vectors differ in length and are not square to each other, so lengths and angles in
    // the parameters are not those in space.
    const Gk_BaseSurface3Handle skewPlane = vexa::make<Gk_Plane3>(kO, 2 * kX, kX + kY);
    const Gk_BaseSurface3Handle roundedSphere = spunSemicircle(1e-5);
    // This and the next are unit vectors at right angles, so arcs built on them are great circles
    // of the sphere that avoid its poles at their ends.
    const Point slant = Point(1, 0, 1).Normalized();
    const Point across = Point(-1, 0, 1).Normalized();
    const auto onCylinder = [](double angle) { return Point(std::cos(angle), std::sin(angle), 0); };
    // Two closed rims at z = 0 and z = 2 with no edge between them. The lower one turns
    // counter-clockwise from the y axis, the upper one clockwise from angle 1, so neither their
    // starts nor their senses agree. The area is 2 pi * 2 = 4 pi.
    const auto band = [&](const Gk_BaseSurface3Handle& surface) {
        return OneFace(surface)
            .loop()
            .arc(kO, kY, -kX)
            .loop()
            .arc(2 * kZ, onCylinder(1), onCylinder(1 - kPi / 2));
    };
    // The two holes of the band cover v from -2 to 2 and from 1 to 5, together 7 and so more than
    // a turn, which leaves no straight seam free of them; each takes 0.5 * 4 = 2 from the area.
    // The caps cut at 0.6 have 2 pi (1 - 0.6) = 0.8 pi, and the same circle run the other way
    // leaves 3.2 pi. The thread is a strip 0.5 wide and 4 pi long, so 2 pi.
    return {
        {"ring on a skew plane, hole first",
         OneFace(skewPlane).loop().arc(kO, kX, -kY).loop().arc(kO, 2 * kX, 2 * kY), 3 * kPi},
        {"patch across a cylinder's seam", OneFace(cylinder).polygon({{0, -1}, {2, -1}, {2, 1}, {0, 1}}), 4},
        {"band without a seam", band(cylinder), 4 * kPi},
        {"band of a closed net", band(tube), 4 * kPi},
        {"band whose holes no seam avoids",
         band(cylinder)
             .polygon({{0.2, -2}, {0.2, 2}, {0.7, 2}, {0.7, -2}})
             .polygon({{1.2, 1}, {1.2, 5}, {1.7, 5}, {1.7, 1}}),
         4 * kPi - 4},
        {"thread of two turns", OneFace(cylinder).polygon({{0, 0}, {0.5, 0}, {2.5, 4 * kPi}, {2, 4 * kPi}}),
         2 * kPi},
        {"cone without a seam", OneFace(cone).loop().arc(kO, 3 * kY, 3 * kX), 15 * kPi},
        {"cone with a seam", OneFace(cone).loop().arc(kO, 3 * kY, 3 * kX).line(3 * kY, -4 * kZ).back(),
         15 * kPi},
        {"northern cap", OneFace(sphere).loop().arc(0.6 * kZ, 0.8 * kX, 0.8 * kY), 0.8 * kPi},
        {"all but the northern cap", OneFace(sphere).loop().arc(0.6 * kZ, 0.8 * kX, -0.8 * kY), 3.2 * kPi},
        {"cap on the equator", OneFace(sphere).loop().arc(0.6 * kX, 0.8 * kY, 0.8 * kZ), 0.8 * kPi},
        {"all but a cap on the equator", OneFace(sphere).loop().arc(0.6 * kX, 0.8 * kY, -0.8 * kZ),
         3.2 * kPi},
        {"half sphere, rim through both poles", OneFace(sphere).loop().arc(kO, kY, kZ), 2 * kPi},
        {"octant",
         OneFace(sphere).loop().arc(kO, kX, kY, kPi / 2).arc(kO, kY, kZ, kPi / 2).arc(kO, kZ, kX, kPi / 2),
         kPi / 2},
        {"seven octants",
         OneFace(sphere).loop().arc(kO, kY, kX, kPi / 2).arc(kO, kX, kZ, kPi / 2).arc(kO, kZ, kY, kPi / 2),
         3.5 * kPi},
        {"sphere with a seam from pole to pole", OneFace(sphere).loop().arc(kO, -kZ, kY, kPi).back(),
         4 * kPi},
        {"sphere whose poles are tiny rings", OneFace(roundedSphere).loop().arc(kO, -kZ, kX, kPi).back(),
         4 * kPi},
        {"sphere with a slanted seam", OneFace(sphere).loop().arc(kO, slant, kY, kPi).back(), 4 * kPi},
        {"slanted half sphere with a seam",
         OneFace(sphere).loop().arc(kO, kY, across).arc(kO, kY, slant, kPi / 2).back(), 2 * kPi},
        {"inner half of a torus",
         OneFace(torus).loop().arc(kZ, 3 * kX, 3 * kY).loop().arc(-kZ, 3 * kX, -3 * kY),
         2 * kPi * (3 * kPi - 2)},
        {"outer half of a torus",
         OneFace(torus).loop().arc(kZ, 3 * kX, -3 * kY).loop().arc(-kZ, 3 * kX, 3 * kY),
         2 * kPi * (3 * kPi + 2)},
        {"elbow of three quarters", OneFace(torus).loop().arc(3 * kX, kX, kZ).loop().arc(3 * kY, kY, -kZ),
         9 * kPi * kPi},
        {"torus with a window",
         OneFace(torus).polygon({{-1, -kPi / 2}, {-1, kPi / 2}, {1, kPi / 2}, {1, -kPi / 2}}),
         12 * kPi * kPi - 2 * (3 * kPi + 2)},
    };
}

/// Checks what the importers rely on in a face that is written on its own.
void expectWritable(const Body& body, const Face& face)
{
    constexpr double kTolerance = 2e-3; // A plane's pcurve of a circle keeps step with it only so well.
    const Gk_Span own = face.surface->principalSpan();
    // Clamping leaves a value inside the surface's own span as it is, so the difference is how far
    // the face's span sticks out: 0 inside, and at most 1e-5 allowed.
    for (const int axis : {0, 1}) {
        EXPECT_NEAR(own[axis].clamp(face.span[axis].low()), face.span[axis].low(), 1e-5);
        EXPECT_NEAR(own[axis].clamp(face.span[axis].high()), face.span[axis].high(), 1e-5);
    }
    for (const Loop& loop : face.loops) {
        // The first loop must be marked as the outer one and the others must not.
        EXPECT_EQ(loop.outer, &loop == &face.loops.front());
        const VEXABSplineDef2D& last = loop.coedges.back().pcurve;
        // Starting from the end of the last pcurve makes the check of the first coedge the one
        // that closes the loop; after that each coedge must begin where the one before it ended.
        VEXAPoint2D joint = last.eval(last.domain().high());
        for (const Coedge& coedge : loop.coedges) {
            const Edge& edge = body.edges[coedge.edge];
            // The pcurve and the curve are compared at equal parameters below, which means
            // something only on equal domains. The assertion ends this function alone, and the
            // calling test goes on.
            ASSERT_TRUE(coedge.pcurve.domain().isSame(edge.domain));
            EXPECT_LT(coedge.pcurve.eval(edge.domain.low()).DistanceTo(joint), 1e-4);
            joint = coedge.pcurve.eval(edge.domain.high());
            // Both ends and one point off the middle, so that a pcurve with the right ends but
            // another pace between them is caught. An edge without a curve has shrunk to its start
            // vertex, and its whole pcurve must land there.
            for (const double fraction : {0.0, 0.37, 1.0}) {
                const double t = edge.domain.at(fraction);
                EXPECT_THAT(face.surface->eval(coedge.pcurve.eval(t)),
                            IsNear(edge.curve ? edge.curve->eval(t) : body.vertices[edge.start], kTolerance));
            }
        }
    }
}

TEST(Preparation, FindsTheFaceAcrossSeamsAndPoles)
{
    for (const Case& test : cases()) {
        SCOPED_TRACE(test.name);
        // Measures the body as built, without preparing it, and allows an error relative to the
        // area.
        EXPECT_NEAR(measure(test.face.body()).area, test.area, 1e-4 * test.area);
    }
}

TEST(Preparation, ASeamWhoseSidesMissEachOtherAndThePolesIsStillASeam)
{
    OneFace sphere(vexa::make<Gk_Ellipsoid3>(kO, kX, kY, kZ));
    // The sides lie 0.001 apart in longitude and end about 0.0008 short of the poles at pi / 2.
    // Taken literally, the strip between them has an area of about 0.002, so a face that left it
    // out would miss 4 pi by twice the tolerance.
    sphere.polygon({{1, -1.57}, {1, 1.57}, {0.999, 1.57}, {0.999, -1.57}});
    EXPECT_NEAR(measure(sphere.body()).area, 4 * kPi, 1e-3);
}

TEST(Preparation, AnEdgeThatStraysOverTheSeamMakesNoSecondFace)
{
    OneFace band(vexa::make<Gk_Cone3>(VEXAEllipseDef3D(kO, kX, -kY), 1.0, 0.0, 1.0, true));
    Model model;
    // The last corner lies 0.03 beyond a full turn, so that the edges next to it cross the seam
    // and come back. Cutting there must not leave the sliver as a face of its own, hence the count
    // of faces below.
    model.bodies = {
        band.polygon({{0, 0}, {2, 0}, {2, 2 * kPi}, {0.01, 2 * kPi}, {0, 2 * kPi + 0.03}}).body()};
    EXPECT_THAT(prepareForWriting(model, {.solidsAsFaces = true}), testing::IsEmpty());
    EXPECT_EQ(measure(model).faces, 1);
    EXPECT_NEAR(measure(model).area, 4 * kPi, 1e-3);
}

TEST(Preparation, GivesEachFaceClosedLoopsInOnePeriodAndKeepsItsShapeAndNormal)
{
    for (const Case& test : cases())
        for (const bool splines : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (splines ? ", as a spline" : ""));
            Model model;
            model.bodies.push_back(test.face.body());
            // Taken first, because preparing changes the model in place and the original would be
            // gone.
            const Measures before = measure(model);
            EXPECT_THAT(prepareForWriting(model, {true, splines}), testing::IsEmpty());

            Body& body = model.bodies.front();
            // Moves the shells of the only lump to the sheets and leaves no lump behind, so that
            // the prepared faces are measured as sheets and no longer as a solid.
            body.sheets = std::exchange(body.lumps, {}).front().shells;
            for (const Face& face : body.sheets.front().faces) {
                expectWritable(body, face);
                EXPECT_TRUE(!splines || face.surface->GetGkSurfaceType3() == Gk_SurfaceType3::BSpline);
            }
            const Measures after = measure(model);
            EXPECT_NEAR(after.area, test.area, 1e-3 * test.area);
            EXPECT_THAT(after.centre, IsNear(before.centre, 1e-3));
            // The area is the same for a face turned over, but its area vector changes sign. On a
            // closed face such as the whole sphere the vector is zero, and this check then tells
            // little.
            EXPECT_THAT(after.areaVector, IsNear(before.areaVector, 1e-3 * test.area));
        }
}

using PreparedFaces = LibraryTest;

TEST_F(PreparedFaces, ComeBackFromAFileWithEitherKindOfTrimmingCurve)
{
    for (const Case& test : cases())
        for (const char* curves : {"TrimCurveWritePreference=3", "TrimCurveWritePreference=4"}) {
            SCOPED_TRACE(std::string(test.name) + ", " + curves);
            Model model;
            model.bodies.push_back(test.face.body());
            const std::string text = writtenText(model, {"TranslateSolidAsSheets=true", curves});
            EXPECT_THAT(WrittenShapes(text).faults(1e-4), testing::IsEmpty());
            const Measures before = measure(model);
            // The text is read back into a new model, so an error in writing or in reading shows
            // here. The area is held against the formula, the centre and the area vector against
            // the face as built.
            const Measures after = measure(modelIn(text));
            EXPECT_NEAR(after.area, test.area, 1e-3 * test.area);
            EXPECT_THAT(after.centre, IsNear(before.centre, 1e-3));
            EXPECT_THAT(after.areaVector, IsNear(before.areaVector, 1e-3 * test.area));
        }
    // The reports gather over the whole loop, so one check at the end covers every case and both
    // settings.
    EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
}

/// Closes the shell with the same face turned over, and gives the edges their vertices.
Body backToBack(Body body)
{
    // Gives the index of a vertex within 1e-6 of the point, and adds one if there is none. A
    // closed curve thus gets one vertex for both its ends, and edges that meet share theirs.
    const auto vertexAt = [&](const Point& point) {
        const auto index =
            std::ranges::find_if(body.vertices,
                                 [&](const Point& vertex) { return vertex.DistanceTo(point) < 1e-6; }) -
            body.vertices.begin();
        if (index == std::ssize(body.vertices))
            body.vertices.push_back(point);
        return static_cast<int>(index);
    };
    // Has to come before seams are copied below, so that the copied edges bring their vertices
    // along.
    for (Edge& edge : body.edges) {
        edge.start = vertexAt(edge.curve->eval(edge.domain.low()));
        edge.end = vertexAt(edge.curve->eval(edge.domain.high()));
    }
    SmallList<Face>& faces = body.lumps[0].shells[0].faces;
    // The face is copied into a temporary before the list grows, since growing may move the face
    // that is copied from.
    Face& back = faces.emplace_back(Face(faces[0]));
    back.forward = false;
    for (Loop& loop : back.loops) {
        // A loop a, b, c run forwards becomes c, b, a run backwards: both the order and the senses
        // must change for it to stay connected. This also brings a seam, whose two uses were added
        // last, to the front, where the test below looks for it.
        std::ranges::reverse(loop.coedges);
        for (Coedge& coedge : loop.coedges)
            coedge.forward = !coedge.forward;
        // A seam belongs to one face.
        if (loop.coedges.size() > 1 && loop.coedges[0].edge == loop.coedges[1].edge) {
            // The turned face gets an edge of its own for its seam, and both uses move to it,
            // while the first face keeps the old edge. Otherwise four uses would fall on one edge.
            body.edges.push_back(Edge(body.edges[loop.coedges[0].edge]));
            loop.coedges[0].edge = loop.coedges[1].edge = static_cast<int>(body.edges.size()) - 1;
        }
    }
    return body;
}

TEST_F(PreparedFaces, ComeBackFromASolid)
{
    for (const Case& test : cases())
        for (const Settings& settings : {Settings(), {"ConvertAnalyticalSurfacesToSpline=true"}}) {
            SCOPED_TRACE(test.name + testing::PrintToString(settings));
            Model model;
            model.bodies.push_back(backToBack(test.face.body()));
            const std::string text = writtenText(model, settings);
            EXPECT_THAT(WrittenShapes(text).faults(1e-4), testing::IsEmpty());
            const Measures after = measure(modelIn(text));
            EXPECT_EQ(after.solids, 1);
            // The two faces lie on each other, so the solid has twice the area of the case and the
            // same centre.
            EXPECT_NEAR(after.area, 2 * test.area, 1e-3 * test.area);
            EXPECT_THAT(after.centre, IsNear(measure(model).centre, 1e-3));
        }
    EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
}

/// A torus of radii 3 and 1 as its inner and its outer half, which share the circles at z = 1 and z = -1.
/// The inner half runs counter-clockwise round the upper circle, as seen from above, and clockwise round
/// the lower one; the outer half the other way. `misstated` turns one of the four uses round.
Body halvesOfATorus(int misstated)
{
    const Gk_BaseSurface3Handle torus = vexa::make<Gk_Torus3>(kO, kZ, 3 * kX, 1.0, true);
    Body body;
    body.vertices = {3 * kX + kZ, 3 * kX - kZ};
    // 1 - 2 * side gives z = 1 for side 0 and z = -1 for side 1, in step with the vertices above.
    // Each circle is closed and so starts and ends at the same vertex.
    for (const int side : {0, 1})
        body.edges.push_back({.curve = vexa::make<VEXAEllipse3D>((1 - 2 * side) * kZ, 3 * kX, 3 * kY),
                              .domain = {0, 2 * kPi},
                              .start = side,
                              .end = side});
    // Indexed by 2 * half + circle, the inner half first and the upper circle first. With 2
    // misstated the outer half uses the upper circle forwards, as the inner half does, so that the
    // two neighbours no longer run against each other.
    std::array uses{true, false, false, true};
    uses.at(misstated) = !uses.at(misstated);
    Shell& shell = body.lumps.emplace_back().shells.emplace_back();
    for (const int half : {0, 1}) {
        Face& face = shell.faces.emplace_back();
        face.surface = torus;
        face.span = torus->principalSpan();
        for (const int circle : {0, 1})
            face.loops.push_back({.coedges = {{circle, uses[2 * half + circle], {}}}, .outer = circle == 0});
    }
    return body;
}

TEST_F(PreparedFaces, ACircleGivenBackwardsInOneOfItsUsesLeavesBothBandsOfATorus)
{
    constexpr double area = 12 * kPi * kPi;
    for (const int misstated : {0, 1, 2, 3}) {
        SCOPED_TRACE(misstated);
        Model model;
        model.bodies.push_back(halvesOfATorus(misstated));
        // Each half must remain the half it was. Were the outer band taken for a second inner one,
        // the sum would be 4 pi (3 pi - 2), about 93.3 instead of 118.4.
        EXPECT_NEAR(measure(model).area, area, 1e-4 * area);
        EXPECT_NEAR(measure(modelIn(writtenText(model, {}))).area, area, 1e-4 * area);
    }
}

TEST(Preparation, FindsAFaceWhosePcurvesCountTheMeridiansAngleFromAnotherTurn)
{
    Model model;
    Body& body = model.bodies.emplace_back();
    Face& face = body.sheets.emplace_back().faces.emplace_back();
    // The pcurve below counts the meridian's angle from 0 to 1, while the meridian runs over about
    // [4.71, 7.85]. One turn on, [6.28, 7.28] lies inside. The area is 2 times the integral of cos
    // over [0, 1], hence 2 sin 1.
    face.surface = spunSemicircle(0);
    const VEXAPolygonWeight2D corners{VEXAWeightPoint2D({0, 0}), VEXAWeightPoint2D({1, 0}),
                                      VEXAWeightPoint2D({1, 2}), VEXAWeightPoint2D({0, 2}),
                                      VEXAWeightPoint2D({0, 0})};
    // Five corners of degree 1 on these knots put corner i at parameter i, with the last equal to
    // the first, so one pcurve closes the loop. Its edge 0 is added next and has no curve in
    // space, which leaves the pcurve as the one source of shape.
    face.loops.emplace_back().coedges.push_back({0, true, {Gk_Partition(1, {0, 0, 1, 2, 3, 4, 4}), corners}});
    body.edges.emplace_back();
    EXPECT_THAT(prepareForWriting(model, {}), testing::IsEmpty());
    EXPECT_NEAR(measure(model).area, 2 * std::sin(1), 1e-4);
}

// A pcurve of few control points may wind round its surface more often than a sample falls to each turn.
TEST(Preparation, CutsAThreadGivenInParametersAtEveryTurn)
{
    for (const double turns : {3, 8, 30, 200, 1000}) {
        SCOPED_TRACE(turns);
        // The strip climbs 1 along the axis in each turn and is 0.5 wide, so its turns do not
        // overlap. Its area is 0.5 * 2 pi * turns = pi * turns. It starts at angle 1, away from
        // the seam, and 3 turns take it across the seam at 2 pi, 4 pi and 6 pi.
        const double rise = 2 * kPi * turns;
        Model model;
        Body& body = model.bodies.emplace_back();
        Face& face = body.sheets.emplace_back().faces.emplace_back();
        face.surface = vexa::make<Gk_Cone3>(VEXAEllipseDef3D(kO, kX, -kY), 1.0, 0.0, 1.0, true);
        VEXAPolygonWeight2D corners;
        for (const VEXAPoint2D corner :
             {VEXAPoint2D(0, 1), {0.5, 1}, {turns + 0.5, 1 + rise}, {turns, 1 + rise}, {0, 1}})
            corners.emplace_back(corner);
        face.loops.emplace_back().coedges.push_back(
            {0, true, {Gk_Partition(1, {0, 0, 1, 2, 3, 4, 4}), corners}});
        body.edges.emplace_back();
        EXPECT_THAT(prepareForWriting(model, {}), testing::IsEmpty());
        EXPECT_NEAR(measure(model).area, kPi * turns, 1e-4 * turns);
    }
}

TEST(Preparation, ReportsAFaceThatHasNoBoundary)
{
    Model model;
    // The loop is opened and left empty. The number given to the face next is what the single
    // message must end with.
    model.bodies.push_back(OneFace(vexa::make<Gk_Plane3>(kO, kZ)).loop().body());
    model.bodies[0].lumps[0].shells[0].faces[0].sourceId = 17;
    EXPECT_THAT(prepareForWriting(model, {true, false}), testing::ElementsAre(testing::EndsWith("DE: 17")));
}

// A search that does not converge visits hundreds of points, each with its derivatives. The allowance
// counts them all, so that a face on which every search runs to its bounds ends early.
TEST(WorkAllowance, CountsThePointsThatSearchesVisit)
{
    VEXAPolygonNetWeight3D points(3, 3);
    // Heights alternate between 0 and 1 over the 3 x 3 net, so the degree 1 surface has creases
    // where its four patches meet.
    for (int k = 0; k < 9; ++k)
        points[k / 3][k % 3] = VEXAWeightPoint3D(Point(k / 3, k % 3, k % 2));
    const Gk_Partition bilinear(1, {0, 0, 1, 2, 2});
    const auto creased = vexa::make<Gk_BSSurface3>(VEXABSplineNetDef3D(bilinear, bilinear, points));
    const auto searchesWithin = [](const Gk_BaseSurface3& surface) {
        const Body body;
        const Face face;
        return withinAllowance(body, face, [&] {
            // Both surfaces get the same 2000 searches and the same 2000 units spent here. Only
            // what is spent inside the searches can therefore make the second run exceed its
            // allowance while the first stays within it.
            for (int i = 0; i < 2000; ++i) {
                (void)surface.invertNewton({0.6, 0.7, 5}, {0.1, 0.1});
                WorkAllowance::spend();
            }
        });
    };
    EXPECT_TRUE(searchesWithin(*creased));
    // Folded over and over, and far from the point.
    EXPECT_FALSE(searchesWithin(Gk_OffsetSurface3(creased, 1e16)));
}

} // namespace
