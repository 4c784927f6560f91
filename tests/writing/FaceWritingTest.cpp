// Whole faces, solids and wires from the host's model, checked against the IGES standard's definitions.

#include "GeometryCases.h"
#include "host/outline/Trace.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Measure.h"
#include "support/RoundTrip.h"
#include "support/WrittenShapes.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"

#include <set>

namespace {

using namespace host;
using Point = VEXAPoint3D;
using testing::IsEmpty;

// Writes the faces of a solid as separate sheets, for the road lists below.
const std::string kAsSheets = "TranslateSolidAsSheets=true";

Model modelOf(Body body)
{
    Model model;
    model.bodies.push_back(std::move(body));
    return model;
}

/// The smallest closed shell: one face along the ring of coedges, and one back to back with it.
Body pillow(SmallList<Edge> edges, SmallList<Coedge> ring, const Gk_BaseSurface3Handle& surface)
{
    // Vertex i is where coedge i starts and coedge i - 1 ends, so the ring must be given in
    // running order. A ring of one closed edge works too: (0 + 1) % 1 is 0, and the edge starts
    // and ends at vertex 0.
    Body body;
    body.edges = std::move(edges);
    const int count = static_cast<int>(ring.size());
    for (int i = 0; i < count; ++i) {
        Edge& edge = body.edges[ring[i].edge];
        // A coedge against its edge starts at the high end of the edge's domain.
        const double t = ring[i].forward ? edge.domain.low() : edge.domain.high();
        // A reversed edge has the negated parameters of its curve: with the domain -2 to -1, its
        // low end lies at curve parameter 2.
        body.vertices.push_back(edge.curve->eval(edge.forward ? t : -t));
        (ring[i].forward ? edge.start : edge.end) = i;
        (ring[i].forward ? edge.end : edge.start) = (i + 1) % count;
    }
    Shell& shell = body.lumps.emplace_back().shells.emplace_back();
    // Both faces share the surface and the edges. The second runs the ring in reverse with each
    // sense flipped, so every edge is used once each way and the shell closes without any side
    // faces.
    for (const bool forward : {true, false}) {
        // The ring is copied into the face here, before it is turned round for the next one.
        shell.faces.push_back({.surface = surface,
                               .loops = {{.coedges = ring, .outer = true}},
                               .forward = forward,
                               .span = surface->principalSpan()});
        std::ranges::reverse(ring);
        for (Coedge& coedge : ring)
            coedge.forward = !coedge.forward;
    }
    return body;
}

Body pillowOver(const Gk_BaseSurface3Handle& surface, const Gk_Span& span)
{
    SmallList<Edge> edges;
    SmallList<Coedge> ring;
    for (Trace& side : rectangleLoop(span).traces) {
        // Gives the side its curve in space, which the edge below takes together with the domain
        // of the pcurve.
        side.completeCurve(SurfaceChart(surface, 1));
        // Must come before the edge is added: the size is then the index that edge will get.
        ring.push_back({static_cast<int>(edges.size()), true, {}});
        edges.push_back({.curve = side.curve, .domain = side.pcurve.domain()});
    }
    return pillow(std::move(edges), std::move(ring), surface);
}

using FaceWriting = LibraryTest;

TEST_F(FaceWriting, EverySurfaceInEitherSenseKeepsItsPointsItsNormalAndItsMaterial)
{
    const Settings roads[] = {
        {},
        {"ConvertAnalyticalSurfacesToSpline=true"},
        {kAsSheets},
        {kAsSheets, "TrimCurveWritePreference=5", "2DCurvePreference=1"},
        {kAsSheets, "TrimCurveWritePreference=4", "WriteUnit=CM"},
        {kAsSheets, "TranslateSheetsAsBoundedSurface=true", "TranslatePlaneAsSweep=false"}};
    std::vector<SurfaceCase> cases = surfaceCases();
    // A mirror turns the normal of a cone, sphere or torus inwards.
    for (SurfaceCase mirrored : surfaceCases()) {
        // The mirror is applied to a clone, so that a surface shared through its handle keeps its
        // shape.
        mirrored.surface = mirrored.surface->clone();
        mirrored.surface->apply(VEXAMorph3D(VEXAAffine3D::FromColumns({-1, 0, 0}, {0, 1, 0}, {0, 0, 1})));
        // The kinds numbered above PlaneSurface are the analytic ones that cannot state an inward
        // normal, so they are expected as surfaces of revolution. Lower numbers keep their type.
        if (mirrored.solidType > iges::EntityType::PlaneSurface)
            mirrored.solidType = iges::EntityType::SurfaceOfRevolution;
        cases.push_back(mirrored);
    }
    for (const auto& [name, surface, span, solidType, trimmedType] : cases)
        for (const Settings& road : roads) {
            SCOPED_TRACE(name + (' ' + testing::PrintToString(road)));
            // The host's lengths are in millimetres, so 10 in the model reads as 1 in a file in
            // centimetres.
            const double scale = std::ranges::count(road, "WriteUnit=CM") ? 0.1 : 1;
            WrittenShapes written(writtenText(modelOf(pillowOver(surface, span)), road));
            EXPECT_THAT(written.faults(1e-4), IsEmpty());
            // Ends the test on a wrong count, since both faces are indexed below.
            ASSERT_EQ(written.faces.size(), 2u);
            // A torus 198 must have a hole, and this patch of a sphere holds the pole of a 196.
            const bool staysItsKind =
                road.empty() && !std::set<std::string>{"apple", "lemon", "sphere"}.contains(name);
            // The other roads set options that change the surface's type themselves, so the type
            // is compared only here. As sheets, each surface is expected as its trimmedType.
            if (road.empty() || road == Settings{kAsSheets}) {
                EXPECT_EQ(written.file.at(written.faces[0].surface).type,
                          staysItsKind ? solidType : trimmedType);
            }

            Gk_Flat3 source;
            // A point off the middle of the patch, so that swapped or reversed parameters would
            // not land on it by symmetry. Only the point is scaled, as a unit normal has no length
            // unit.
            const Point inside = surface->eval(span.at(0.4, 0.55), &source) * scale;
            for (const int index : {0, 1}) {
                const WrittenShapes::Face& face = written.faces[index];
                const auto [foot, normal] = written.footOn(face, inside);
                EXPECT_THAT(foot, IsNear(inside, 1e-4));
                // The second face of the pillow is reversed, so its outward normal is opposite to
                // the source's.
                EXPECT_THAT(normal * (face.agrees ? 1 : -1),
                            IsNear(source.normal() * (index == 0 ? 1 : -1), 1e-3));

                // The material is on the left of the surface's normal, also where the shell turns that over.
                const WrittenShapes::Boundary& boundary = face.boundaries.front();
                // Prefers the model curve. A road that writes parameter curves alone leaves that
                // list empty, and the point is then evaluated on the written surface.
                const auto at = [&](double fraction) {
                    if (!boundary.model.empty())
                        return boundary.model.front().at(fraction);
                    const Point uv = boundary.parametric.front().at(fraction);
                    return standardPoint(written.surfaceOf(face), {uv.x(), uv.y()});
                };
                EXPECT_THAT(written.footOn(face, at(0.5)).first, IsNear(at(0.5), 1e-3));
                // The short chord from 0.5 to 0.51 stands for the tangent. For a square seen from
                // above with its bottom side running along x, z cross x is y, which points to the
                // inside, so the product is positive.
                EXPECT_GT(normal.VectorProduct(at(0.51) - at(0.5)).Dot(inside - at(0.5)), 0);
            }
        }
    // Checked once after the loops, so a loss in any case or road fails the test.
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(FaceWriting, AFreeSurfaceDoesNotGrowBeyondItsSpan)
{
    for (const auto& [name, surface, span, solidType, trimmedType] : surfaceCases())
        for (const Settings& road : {Settings(), {"TranslatePlaneAsSweep=false"}, {"Flavor=3"}})
            for (const Gk_Span& part : {span, Gk_Span(span.u(), {span.v().low(), span.v().middle()})}) {
                SCOPED_TRACE(name + (' ' + testing::PrintToString(road)));
                Model model;
                // A free surface has no loops, so its span alone limits it. The second part halves
                // v, which would show a writer that falls back on the surface's full extent.
                model.freeSurfaces.push_back({.surface = surface, .span = part, .unbounded = true});
                const Measures before = measure(model);
                const Measures after = measure(modelIn(writtenText(model, road)));
                EXPECT_NEAR(after.area, before.area, 1e-3 * before.area);
                // The area vector also catches a reversed normal, which the area cannot. Its
                // tolerance is relative to the area, because the vector of a closed surface is
                // zero.
                EXPECT_THAT(after.areaVector, IsNear(before.areaVector, 1e-3 * before.area));
            }
}

/// Some piece runs from the edge's one end over its middle to its other end.
void expectPieceAlong(const std::vector<WrittenShapes::Piece>& pieces, const Edge& edge, bool forward)
{
    // Fraction 0 is where the coedge starts. With the edge domain -2 to -1 on a reversed edge, a
    // forward coedge starts at curve parameter 2 and one against it at 1.
    const auto source = [&](double fraction) {
        return edge.curve->eval((edge.forward ? 1 : -1) * edge.domain.at(forward ? fraction : 1 - fraction));
    };
    // On a closed curve the two ends coincide, so only the point at 0.3 tells the direction: 108
    // degrees on a full circle, or 252 when run backwards. Its tolerance is wider, as a written
    // curve may pass its inner points at slightly different fractions.
    EXPECT_TRUE(std::ranges::any_of(pieces, [&](const WrittenShapes::Piece& piece) {
        return piece.at(0).DistanceTo(source(0)) < 1e-9 && piece.at(1).DistanceTo(source(1)) < 1e-9 &&
               piece.at(0.3).DistanceTo(source(0.3)) < 1e-2;
    }));
}

/// A planar pillow whose first coedge runs along the edge, or against it. Lines close the ring.
Body pillowAlong(const Edge& edge, bool forward)
{
    const auto at = [&](double fraction) {
        return edge.curve->eval((edge.forward ? 1 : -1) * edge.domain.at(forward ? fraction : 1 - fraction));
    };
    // The edge under test is edge 0 and the first coedge, so callers find it at the start of the
    // ring.
    SmallList<Edge> edges{edge};
    SmallList<Coedge> ring{{0, forward, {}}};
    // The inner samples let the normal below follow the curve's bulge, and they give a closed
    // curve an outline of its own.
    std::vector<Point> outline{at(0), at(0.25), at(0.5), at(0.75), at(1)};
    // A closed curve is already a whole ring and gets no lines.
    if (at(0).DistanceTo(at(1)) > 1e-9) {
        const Point middle = (at(0) + at(1)) / 2;
        const bool straight = middle.DistanceTo(at(0.5)) < 1e-9;
        // The apex lies 3 beyond the chord's middle, on the side away from the curve, so the lines
        // do not cross it. A straight edge has no such side and takes kY; it must not run along kY
        // itself, or the outline would have no area.
        const Point apex = middle + 3 * (straight ? kY : (middle - at(0.3)).Normalized());
        outline.push_back(apex);
        for (const auto& [from, to] : {std::pair(at(1), apex), {apex, at(0)}}) {
            ring.push_back({static_cast<int>(edges.size()), true, {}});
            // The direction is the whole way between the points, so the domain 0 to 1 is exactly
            // the side.
            edges.push_back({.curve = vexa::make<VEXALine3D>(from, to - from), .domain = {0, 1}});
        }
    }
    // Summing the cross products round the outline gives twice its area vector, wherever the
    // origin is: a unit square yields (0, 0, 2). The sign follows the ring, so the first face has
    // its material on the left. The curve has to be planar.
    Point normal;
    for (std::size_t i = 0; i < outline.size(); ++i)
        normal += outline[i].VectorProduct(outline[(i + 1) % outline.size()]);
    return pillow(std::move(edges), std::move(ring), vexa::make<Gk_Plane3>(at(0), normal.Normalized()));
}

TEST_F(FaceWriting, EveryCurveRunsAsItsEdgeAndItsCoedgeSay)
{
    const Settings roads[] = {{},
                              {"ConvertAnalyticalCurvesToSpline=true"},
                              {kAsSheets, "TrimCurveWritePreference=2"},
                              {kAsSheets, "TranslateSheetsAsBoundedSurface=true"}};
    for (const auto& [curve, range, type] : curveCases())
        for (const bool edgeSense : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", edge " << edgeSense);
            // Negating the range together with the sense describes the same piece of curve: 1 to 2
            // becomes -2 to -1, run from curve parameter 2 to 1.
            const Edge edge{
                .curve = curve, .domain = edgeSense ? range : range.negated(), .forward = edgeSense};
            Body wire;
            wire.edges = {edge};
            wire.wire = {0};
            WrittenShapes free(writtenText(modelOf(wire)));
            // The wire's curve is expected as the last entity, after anything it refers to.
            ASSERT_EQ(free.file.entities.back().type, type);
            expectPieceAlong(free.piecesOf(free.file.entities.back().de), edge, true);

            for (const bool coedgeSense : {true, false})
                for (const Settings& road : roads) {
                    SCOPED_TRACE(testing::Message()
                                 << "coedge " << coedgeSense << ' ' << testing::PrintToString(road));
                    WrittenShapes written(writtenText(modelOf(pillowAlong(edge, coedgeSense)), road));
                    EXPECT_THAT(written.faults(1e-4), IsEmpty());
                    ASSERT_EQ(written.faces.size(), 2u);
                    expectPieceAlong(written.faces[0].boundaries.at(0).model, edge, coedgeSense);
                    // The other face runs back, unless it is on the same surface and its shell turns it over.
                    expectPieceAlong(written.faces[1].boundaries.at(0).model, edge,
                                     coedgeSense != written.faces[1].agrees);
                }
        }
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(FaceWriting, AWholeSphereOrTorusGetsSeamsAndStaysASolid)
{
    // The volumes are 4/3 pi r^3 with r = 2, and 2 pi^2 R r^2 with R = 3 and r = 1.
    const std::pair<Gk_BaseSurface3Handle, double> cases[] = {
        {vexa::make<Gk_Ellipsoid3>(kC, 2 * kX, 2 * kY, 2 * kZ), 32 * kPi / 3},
        {vexa::make<Gk_Torus3>(kC, kZ, 3 * kX, 1.0, true), 6 * kPi * kPi}};
    for (const auto& [surface, volume] : cases) {
        Body body;
        // The face has no loops and the body no edges, so any boundary in the file has to be made
        // by the writer.
        body.lumps = {{{{{{.surface = surface, .span = surface->principalSpan()}}, true}}}};
        const std::string text = writtenText(modelOf(body));
        EXPECT_THAT(WrittenShapes(text).faults(1e-6), IsEmpty());
        EXPECT_NEAR(measure(modelIn(text)).volume, volume, 1e-3 * volume);
    }
}

TEST_F(FaceWriting, AWholeSphereOrTorusIsItsBareSurfaceWhereOnlySeamsInSpaceWouldBoundIt)
{
    const Gk_BaseSurface3Handle sphere = vexa::make<Gk_Ellipsoid3>(kC, 2 * kX, 2 * kY, 2 * kZ);
    const Gk_BaseSurface3Handle torus = vexa::make<Gk_Torus3>(kC, kZ, 3 * kX, 1.0, true);
    const std::pair<Settings, int> roads[] = {{{}, 120},
                                              {{"ConvertAnalyticalSurfacesToSpline=true"}, 128},
                                              {{"TrimCurveWritePreference=2"}, 144},
                                              {{"TranslateSheetsAsBoundedSurface=true"}, 143}};
    // The areas are 4 pi r^2 with r = 2, and 4 pi^2 R r with R = 3 and r = 1.
    for (const auto& [surface, area] : {std::pair(sphere, 16 * kPi), {torus, 12 * kPi * kPi}})
        for (const auto& [road, type] : roads) {
            SCOPED_TRACE(testing::PrintToString(road));
            Body body;
            body.sheets = {
                {{{.surface = surface, .forward = false, .span = surface->principalSpan()}}, true}};
            body.sheets[0].faces[0].attributes.edit().level = 7;
            const std::string text = writtenText(modelOf(body), road);
            // The last entity is the face itself: a bare surface of revolution or spline, or the
            // trimmed or bounded surface that refers to one.
            EXPECT_EQ(WrittenFile(text).entities.back().type, type);
            const Model back = modelIn(text);
            EXPECT_EQ(measure(back).faces, 1);
            EXPECT_NEAR(measure(back).area, area, 1e-3 * area);
            // A bounded surface does not carry the face's attributes, so the level cannot come
            // back from a 143.
            if (type != 143) {
                EXPECT_EQ(back.bodies.at(0).sheets.at(0).faces.at(0).attributes->level, 7);
            }
        }
}

TEST_F(FaceWriting, AnEdgeAcrossTheSeamOfAPeriodicSplineIsWrittenWithinItsKnots)
{
    VEXABSplineDef3D ring = VEXAEllipseDef3D(kC, 2 * kX, kY).bspline({0, 2 * kPi});
    ring.setPeriodic(true);
    // From a quarter turn before the seam at 2 pi to a quarter turn after it. The upper end is
    // beyond the spline's knots, which end at 2 pi.
    const Gk_Domain across(1.5 * kPi, 2.5 * kPi);
    for (const bool forward : {true, false}) {
        const Edge edge{.curve = vexa::make<VEXABSCurve3D>(ring),
                        .domain = forward ? across : across.negated(),
                        .forward = forward};
        for (const Settings& road : {Settings(), {kAsSheets}}) {
            WrittenShapes written(writtenText(modelOf(pillowAlong(edge, true)), road));
            EXPECT_THAT(written.faults(1e-4), IsEmpty());
            expectPieceAlong(written.faces.at(0).boundaries.at(0).model, edge, true);
        }
    }
}

TEST_F(FaceWriting, ASpheresPolesAndSeamStayWhereItsEdgesExpectThem)
{
    const Gk_BaseSurface3Handle tilted = vexa::make<Gk_Ellipsoid3>(kC, 2 * kX, 2 * kY, 2 * kZ);
    // A sphere 196 is written about the global z axis, which this patch holds.
    const VEXAPoint2D top = tilted->invert(kC + Point(0, 0, 2));
    // A small patch with the pole inside it, not on its border; the two faces of the pillow
    // account for the count of 2.
    const Gk_Span aroundTop({top.x() - 0.3, top.x() + 0.3}, {top.y() - 0.3, top.y() + 0.3});
    EXPECT_EQ(WrittenFile(writtenText(modelOf(pillowOver(tilted, aroundTop)))).ofType(120).size(), 2u);
    const VEXAPoint2D side = tilted->invert(kC + Point(0, 2, 0));
    const Gk_Span aside({side.x() - 0.3, side.x() + 0.3}, {side.y() - 0.3, side.y() + 0.3});
    EXPECT_EQ(WrittenFile(writtenText(modelOf(pillowOver(tilted, aside)))).ofType(196).size(), 2u);

    Body ball;
    ball.vertices = {kC - 2 * kZ, kC + 2 * kZ};
    // Parameter 0 is at -2 kZ, pi / 2 at 2 kX and pi at 2 kZ, so the half circle joins the two
    // vertices in order.
    ball.edges = {
        {.curve = vexa::make<VEXAEllipse3D>(kC, -2 * kZ, 2 * kX), .domain = {0, kPi}, .start = 0, .end = 1}};
    // The one edge is run up and back down, a boundary that encloses no area of its own and leaves
    // the whole sphere as the face.
    const Loop seam{.coedges = {{0, true, {}}, {0, false, {}}}, .outer = true};
    ball.lumps = {{{{{{.surface = tilted, .loops = {seam}, .span = tilted->principalSpan()}}, true}}}};
    WrittenShapes written(writtenText(modelOf(ball)));
    EXPECT_EQ(written.file.at(written.faces.at(0).surface).type, 196);
    // The expected middle is given in global axes, like those of the 196, and not as kC + 2 * kX,
    // where the host's edge has it.
    EXPECT_THAT(written.faces[0].boundaries.at(0).model.at(0).at(0.5), IsNear(kC + Point(2, 0, 0)));
}

TEST_F(FaceWriting, AnOpenShellIsWrittenAsFacesWithTheirSeams)
{
    const Gk_BaseSurface3Handle cylinder =
        vexa::make<Gk_Cone3>(VEXAEllipseDef3D(kC, kX, kY), 1.0, 0.0, 1.0, true);
    Body body;
    // Both circles start at kY, a quarter turn from the kX where the cylinder's ellipse starts, so
    // the seam need not meet them at their own ends.
    for (const double height : {0.0, 2.0})
        body.edges.push_back(
            {.curve = vexa::make<VEXAEllipse3D>(kC + height * kZ, kY, -kX), .domain = {0, 2 * kPi}});
    // The rims run in opposite directions, which keeps the wall on the left of both. Neither is
    // flagged as outer.
    const SmallList<Loop> rims{{.coedges = {{0, true, {}}}}, {.coedges = {{1, false, {}}}}};
    body.lumps = {{{{{{.surface = cylinder, .loops = rims, .span = cylinder->principalSpan()}}, true}}}};

    const std::string text = writtenText(modelOf(body), {"TrimCurveWritePreference=2"});
    WrittenShapes written(text);
    EXPECT_THAT(written.faults(1e-6), IsEmpty());
    ASSERT_EQ(written.file.ofType(144).size(), 1u);
    // The seam joins the two rims into one closed boundary, instead of leaving one rim as a hole
    // in the other.
    EXPECT_EQ(written.faces[0].boundaries.size(), 1u);
    // The wall has radius 1 and height 2, hence 2 pi * 1 * 2.
    EXPECT_NEAR(measure(modelIn(text)).area, 4 * kPi, 1e-3);
}

} // namespace
