/*
 * Checks how faces and edges are derived from IGES entities: natural and trimmed boundaries,
 * splitting, orientation, and the curves and surfaces handed to the host. Most tests write a small
 * IGES model from Source functions, let it become a body, and compare its corners, spans or senses
 * with values worked out by hand. Some steps depend on shared state, namely the reports, the plane
 * bound and the sending system, which must be set or cleared before the body concerned is
 * preprocessed.
 */
#include "Bodies.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_arc_100.h"
#include "entities/iges_cylsurf_192.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_revsurf_120.h"
#include "file/IGES_Def.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_SurfaceTag.h"

namespace {

using Face = LibraryTest;
using Edge = LibraryTest;

const Points kTriangle{{.1, .1, 0}, {.9, .1, 0}, {.1, .9, 0}};
const Source kSlant = text(line({1, 0, 0}, {2, 1, 0}));
const Source kQuarterCircle = text("100,0,0,0,1,0,0,1;");

// The base is written to the file when the source is called, since the offset record needs the
// number that addChild returns. Capturing by copy lets the result outlive the arguments.
Source offset(Source base, double distance)
{
    return [=](IgesFile& file) { return record(140, "0,0,1", distance, file.addChild(base(file))); };
}

TEST_F(Face, ABareSurfaceGetsItsNaturalBoundaryWithoutPoles)
{
    const Source zigzag = chain({{1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {3, 3, 0}});
    // Corners are listed in loop order. The cone's profile starts on the axis at (0, 1, 0), where
    // one side of the parameter rectangle shrinks to a point; that side gets no edge, so three
    // corners remain instead of four. Half a turn about the y axis takes x to -x, which gives the
    // mirrored corners.
    const std::tuple<const char*, Source, Points> cases[] = {
        {"B-spline", square(), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"swept", tabulated(kQuarterCircle, {1, 0, 10}), {{1, 0, 0}, {0, 1, 0}, {0, 1, 10}, {1, 0, 10}}},
        {"cone", revolved(text(line({0, 1, 0}, {2, 0, 0})), kPi), {{0, 1, 0}, {2, 0, 0}, {-2, 0, 0}}},
        {"net stated over all its knots",
         text("128,1,1,1,1,0,0,1,0,0,-1,0,1,2,0,0,1,1,1,1,1,1,0,0,0,4,0,0,0,3,0,4,3,0,-1,2,0,1;"),
         {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}},
        {"spun spline stated over all its knots",
         revolved(SplineRecord{1, {-1, 0, 1, 2}, {{1, 0, 0}, {2, 1, 0}}, {}, 0, {-1, 2}}, kPi),
         {{1, 0, 0}, {2, 1, 0}, {-2, 1, 0}, {-1, 0, 0}}},
        {"spun composite", revolved(zigzag, kPi), {{1, 0, 0}, {3, 3, 0}, {-3, 3, 0}, {-1, 0, 0}}},
        {"spun parabola",
         revolved(text("104,1,0,0,0,-1,0,0,.5,.25,2,4;"), kPi),
         {{.5, .25, 0}, {2, 4, 0}, {-2, 4, 0}, {-.5, .25, 0}}},
        {"spun ellipse taller than wide, across its longer axis",
         revolved(text("104,4,0,1,0,0,-4,0,.6,-1.6,.6,1.6;"), kPi),
         {{.6, -1.6, 0}, {.6, 1.6, 0}, {-.6, 1.6, 0}, {-.6, -1.6, 0}}},
        {"spun offset of a spline",
         revolved(
             [](IgesFile& file) {
                 const int base = file.addChild(
                     SplineRecord{2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 2, 0}, {3, 3, 0}}}(file));
                 // At the far end the right of (2, 1) is (1, -2) / sqrt(5). Half a unit of it
                 // moves (3, 3) by 0.5 / sqrt(5) in x and by -1 / sqrt(5) in y.
                 return record(130, base, 1, 0, 0, 0, -.5, 0, -.5, 0, "0,0,1", 0, 1);
             },
             kPi),
         // Moved by 0.5 to the right of the tangents (0, 1) and (2, 1).
         {{1.5, 0, 0},
          {3 + .5 / std::sqrt(5), 3 - 1 / std::sqrt(5), 0},
          {-3 - .5 / std::sqrt(5), 3 - 1 / std::sqrt(5), 0},
          {-1.5, 0, 0}}},
        {"offset of one",
         offset(revolved(chain({{1, 0, 0}, {1, 1, 0}, {1, 3, 0}}), kPi), -1),
         {{2, 0, 0}, {2, 3, 0}, {-2, 3, 0}, {-2, 0, 0}}},
    };
    for (const auto& [name, source, corners] : cases) {
        SCOPED_TRACE(name);
        const auto body = built(source);
        EXPECT_THAT(faultsOf(*body, 1e-4), IsEmpty());
        EXPECT_THAT(cornersOf(firstLoop(body)), AreAt(corners));
        EXPECT_EQ(firstLoop(body)->getTrimCrvPref(), VEXACurvePreference::ParameterSpace);
        const IGES_FaceTagHandle face = body->getTrimFaceAt(0);
        // A second reading of the surface, apart from the one in the body. Both kinds of curve
        // must number one for each corner, so a pole adds none.
        const auto surface = readFrom<iges_surface>(source);
        EXPECT_EQ(face->get2DCurvesForFreeSurf(surface).size(), corners.size());
        EXPECT_EQ(face->get3DCurvesForFreeSurf(surface).size(), corners.size());
    }
}

TEST_F(Face, ASplitSurfaceGivesOneFaceForEachPiece)
{
    // The bend at (2, 0, 0) divides whatever is swept or ruled from this chain, and the second
    // face starts there.
    const Source bent = chain({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}});
    // The arc of radius 5 meets the axis at (0, 5, 0), so its second face runs from that pole to
    // (-4, 3, 0). The closed spline has degree 1 and passes its points at parameters 2, 3, 4 and
    // 6; its second face starts at (2, 1, 0), thus at 4, half way along.
    const std::tuple<const char*, Source, Points> cases[] = {
        {"swept", tabulated(bent, {0, 0, 5}), {{2, 0, 0}, {2, 3, 0}, {2, 3, 5}, {2, 0, 5}}},
        {"fan", ruled(bent, text("116,0,0,5,0;")), {{2, 0, 0}, {2, 3, 0}, {0, 0, 5}}},
        {"arc across the axis",
         revolved(text("100,0,0,0,3,4,-4,3;"), kPi),
         {{0, 5, 0}, {-4, 3, 0}, {4, 3, 0}}},
        {"closed spline",
         revolved(SplineRecord{1, {2, 2, 3, 4, 6, 6}, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 0, 0}}}, kPi),
         {{2, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {-2, 1, 0}}},
    };
    for (const auto& [name, source, cornersOfSecond] : cases) {
        SCOPED_TRACE(name);
        const auto body = built(source);
        EXPECT_THAT(faultsOf(*body), IsEmpty());
        ASSERT_EQ(body->GetNumberOfShellsFromBody(), 2);
        EXPECT_THAT(cornersOf(body->getTrimFaceAt(1)->getLoopAt(0)), AreAt(cornersOfSecond));
    }
}

TEST_F(Face, ASurfaceOfRevolutionIsNarrowedToTheSideOfTheAxisThatTheFaceIsOn)
{
    // The profile crosses the axis at a quarter of its length, where x = -1 + 4 * 0.25 = 0. A face
    // on the side of positive x must therefore span [0.25, 1].
    const Source cones = revolved(text(line({-1, 0, 0}, {3, 4, 0})));
    // A rational quadratic with a middle weight of sqrt(0.5) is an exact quarter circle. Its
    // radius of 3 at y = 4 is that of the cone at this height, so the rim lies on the surface.
    const SplineRecord rim{
        2, {0, 0, 0, 1, 1, 1}, {{3, 4, 0}, {3, 4, -3}, {0, 4, -3}}, {1, std::sqrt(0.5), 1}};
    const Source fromApex =
        composite({text(line({0, 1, 0}, {3, 4, 0})), rim, text(line({0, 4, -3}, {0, 1, 0}))});
    // Here x = -3 + 4 * 0.75 = 0 puts the axis at 0.75. Within a radius of 1 both sides cover the
    // same points, so only the parameters can tell which side a face is on: 0.8 to 1 belongs to
    // [0.75, 1], while a boundary from 0 to 1 needs the whole range.
    const Source disc = revolved(text(line({-3, 0, 0}, {1, 0, 0})));
    const std::tuple<const char*, Source, Boundary, Gk_Domain> cases[] = {
        {"clear of the axis", cones, {{}, polygon({{.5, 0, 0}, {1, 0, 0}, {1, 1, 0}})}, {.25, 1}},
        {"from the apex", cones, {fromApex, {}}, {.25, 1}},
        {"where both sides coincide", disc, {{}, polygon({{.8, 0, 0}, {1, 0, 0}, {1, 1, 0}})}, {.75, 1}},
        {"across the axis", disc, {{}, polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})}, {0, 1}},
    };
    for (const auto& [name, surface, boundary, range] : cases) {
        SCOPED_TRACE(name);
        const auto body = built(trimmed(surface, {boundary}));
        EXPECT_TRUE(body->getTrimFaceAt(0)->getSpan().u().isSame(range, 1e-6));
        EXPECT_THAT(faultsOf(*body), IsEmpty());
    }
}

TEST_F(Face, APlaneNeedsAnOutlineOrTheOptionsExtent)
{
    // The outline comes once as a polygon of curves and once as a single closed polyline of four
    // points, which repeats the first. Both must give three corners, so the repeated point adds
    // none.
    for (const auto& [outline, form] :
         {std::pair(polygon(kTriangle), 0), {text(record(106, 2, 4, kTriangle, kTriangle[0])), 12}}) {
        IgesFile file;
        const int curve = file.addChild(outline(file), {.form = form});
        const auto body = vexa::make<IGES_BodyTag>(
            readFrom<iges_entity>(text(record(108, "0,0,1,0", curve, "0,0,0,0")), {.form = 1}, file), false);
        body->Preprocess();
        EXPECT_THAT(cornersOf(firstLoop(body)), AreAt(kTriangle));
        EXPECT_EQ(firstLoop(body)->getTrimCrvPref(), VEXACurvePreference::ModelSpace);
    }

    IGES_OptionDoc::setIGESPlaneBound(7);
    const iges_entityHandle unbounded = gathered({text("108,0,0,1,0,0,0,0,0,0;")})->getIGESEntity();
    // The same plane is made into a new body for each bound: 7 gives it four edges, and 0 leaves
    // it without any.
    for (const double bound : {7, 0}) {
        IGES_OptionDoc::setIGESPlaneBound(bound);
        IGES_BodyTag body(unbounded, false);
        body.Preprocess();
        EXPECT_EQ(body.getNumberOfEdges(), bound > 0 ? 4 : 0);
    }
    // The single report comes from the round with a bound of 0.
    EXPECT_THAT(reports.lostDEs, ElementsAre(1));
}

TEST_F(Face, ALostHoleIsReportedAndALostOutlineLosesTheFace)
{
    // The first boundary in the list is the outline and the second a hole, so swapping the two
    // decides which of them is lost.
    const Boundary sound{{}, polygon(kTriangle)}, lost{curveWithoutGeometry(), {}};
    for (const bool outerLost : {false, true}) {
        const auto body =
            gathered({trimmed(square(), outerLost ? std::vector{lost, sound} : std::vector{sound, lost})});
        // Clearing after the body is gathered leaves only the reports of preprocessing.
        reports.clear();
        body->Preprocess();
        EXPECT_THAT(reports.lostDEs, testing::Contains(body->getIGESEntity()->DE_line()));
        EXPECT_EQ(body->getNumberOfTrimFaces(), outerLost ? 0 : 1);
        EXPECT_THAT(faultsOf(*body), IsEmpty());
    }

    // The same loss in a bounded surface. Its one boundary yields nothing and the face goes with
    // it, whereas a surface that states no boundary at all gets its natural one.
    IgesFile file;
    const int surface = file.addChild(square()(file));
    const int boundary = file.addChild(record(141, 0, 1, surface, 1, file.addChild(lost.model(file)), 1, 0));
    EXPECT_THAT(built(text(record(143, 0, surface, 1, boundary)), file)->getTrimFaces(), IsEmpty());
}

TEST_F(Face, WithoutAnOuterBoundaryTheSurfacesOwnIsTaken)
{
    // The zero after the surface says that no outer boundary is given, and two holes follow. The
    // triangles stay apart, as one ends at 0.9 and the other, ten times its size, starts at 1.
    const Source holes = [](IgesFile& file) {
        const int surface = file.addChild(square()(file));
        const auto hole = [&](double size) {
            return file.addChild(
                record(142, 0, surface, 0, file.addChild(polygon(scaled(kTriangle, size))(file)), 2));
        };
        return record(144, surface, 0, 2, 0, std::array{hole(1), hole(10)});
    };
    const Source noBoundary = [](IgesFile& file) { return record(143, 0, file.addChild(square()(file)), 0); };
    const auto body = built({holes, noBoundary});
    EXPECT_THAT(faultsOf(*body), IsEmpty());
    // Four natural edges of the square and three for each hole.
    EXPECT_EQ(body->getTrimFaceAt(0)->getNumberOfEdges(), 4 + 3 + 3);
    EXPECT_TRUE(firstLoop(body)->isOuterLoop() && !body->getTrimFaceAt(0)->getLoopAt(1)->isOuterLoop());
    EXPECT_TRUE(body->getTrimFaceAt(0)->shouldWeSimplify());
    EXPECT_EQ(body->getTrimFaceAt(1)->getNumberOfEdges(), 4);
}

TEST_F(Face, SomeSendersHaveTheirSensesOverridden)
{
    const Source spun = revolved(kSlant);
    // Puts the spun surface under a face of a solid's shell, to compare it with the same surface
    // outside a solid.
    const auto solidFace = [&] {
        const auto face = as<iges_msbo_186>(gathered({Prism{}})->getIGESEntity())->GetShell()->get_face(0);
        face->setGeometry(readFrom<iges_surface>(spun));
        return face;
    };
    const auto entity = [](const Source& source) { return gathered({source})->getIGESEntity(); };
    const Boundary boundary{{}, polygon(kTriangle)};
    // For Tessorak the surfaces of revolution come out reversed, save on the solid's face from
    // 2003, and the plain square is left alone. For Visi16 the trimmed face is reversed and the
    // bare surface is not. The entities are made before a sender is set, so the sender can affect
    // nothing but the body made in the loop.
    const std::tuple<IGES_Def::SENDING_SYSTEM, double, iges_entityHandle, bool> cases[] = {
        {IGES_Def::Tessorak, 2003, solidFace(), true},
        {IGES_Def::Tessorak, 2002, solidFace(), false},
        {IGES_Def::Tessorak, 2003, entity(trimmed(spun, {boundary})), false},
        {IGES_Def::Tessorak, 2003, entity(revolved(text("100,0,0,0,3,4,-4,3;"))), false},
        {IGES_Def::Tessorak, 2002, entity(square()), true},
        {IGES_Def::Visi16, 16, entity(trimmed(square(), {boundary})), false},
        {IGES_Def::Visi16, 16, entity(spun), true},
    };
    for (const auto& [sender, version, face, forward] : cases) {
        // The sender is global state, so it has to be in place before the body is made and
        // preprocessed.
        IGES_Def::sending_system_id = sender;
        IGES_Def::sending_system_version = version;
        IGES_BodyTag body(face, false);
        body.Preprocess();
        EXPECT_EQ(body.getTrimFaces().at(0)->isForward(), forward) << sender << ' ' << face->entity_id();
    }
}

TEST_F(Face, OnlyTheWrappedSurfaceIsOrientedAndNeitherSurvivesARelease)
{
    const auto body = built(square());
    const IGES_FaceTagHandle face = body->getTrimFaceAt(0);
    // The sense of the face shows in the wrapped surface alone; GetSurface() keeps the surface's
    // own direction and returns the same object each time.
    face->setSense(false);
    EXPECT_EQ(face->GetSurface(), face->GetSurface());
    EXPECT_TRUE(face->GetSurface()->getSense());
    EXPECT_FALSE(face->wrappedSurface()->getSense());
    face->ReleaseGeometry();
    EXPECT_FALSE(face->GetSurface() || face->wrappedSurface());

    // A face that never had geometry can be released too, and given an entity later it still makes
    // its surface on demand, without Preprocess().
    IGES_FaceTag empty;
    empty.ReleaseGeometry();
    empty.setIGESEnttity(readFrom<iges_entity>(square()));
    EXPECT_THAT(empty.GetSurface()->eval({1, 1}), IsNear(10, 10, 0));
}

// The circle at z = 2 is centred at x = 0.001, just off the axis of a cylinder with radius 1, and
// fixCylindricalFace() must move it onto the axis. Reversing the edge first shows that the
// direction is kept.
TEST_F(Face, RecentringACircleOnItsCylinderKeepsVerticesAndDirection)
{
    const Source cylinder = [](IgesFile& file) {
        const int origin = file.addChild("116,0,0,0,0;");
        return record(192, origin, file.addChild("123,0,0,1;"), 1);
    };
    const auto body = built(trimmed(cylinder, {{text("100,2,0.001,0,1.001,0,1.001,0;"), {}}}));
    const IGES_EdgeTagHandle edge = body->getEdgeAt(0);
    const IGES_VertexTagHandle vertex = edge->getStartVertex();
    edge->curveTag()->reverse();
    body->getTrimFaceAt(0)->fixCylindricalFace();
    EXPECT_EQ(edge->getStartVertex(), vertex);
    EXPECT_FALSE(edge->isForward());
    // Running backwards from (1, 0, 2), a quarter of the circle ends at (0, -1, 2).
    EXPECT_THAT(edge->GetCurve()->eval(edge->getDomain().at(.25)), IsNear(0, -1, 2));
}

TEST_F(Edge, ANewCurveBringsNewVerticesAndANewKeptCurve)
{
    const auto body = built(chain({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    const IGES_EdgeTagHandle edge = body->getWireEdgeAt(0);
    const IGES_VertexTagHandle joint = edge->getEndVertex();
    const VEXACurve3DHandle kept = edge->GetCurve();
    EXPECT_EQ(edge->GetCurve(), kept);
    // The curve for the host is made once and kept, apart from the wrapped one that carries the
    // edge's direction.
    EXPECT_NE(edge->wrappedCurve(), kept);

    const VEXASequenceBaseCurveHandle slant = IGES_CurveTag::create(readFrom<iges_curve>(kSlant));
    slant->reverse();
    edge->setCurve(slant);
    // The joint was shared by both wire edges. The changed edge gets vertices of its own, so the
    // joint is left with the second edge.
    EXPECT_THAT(joint->getEdges(), ElementsAre(body->getWireEdgeAt(1)));
    EXPECT_FALSE(edge->isForward());
    EXPECT_TRUE(edge->getDomain().isSame({-1, 0}));
    // A reversed curve runs over negated parameters, so [0, 1] becomes [-1, 0], and -1 gives the
    // point that was at 1.
    EXPECT_THAT(edge->GetCurve()->eval(-1), IsNear(2, 1, 0));
    EXPECT_THAT(faultsOf(*body), IsEmpty());

    // An empty curve takes the vertices, the kept curve and the entity with it.
    edge->setCurve({});
    EXPECT_FALSE(edge->getStartVertex() || edge->GetCurve() || edge->getIGESEntity());
}

TEST_F(Edge, TheHostsCurvesAnswerForTheirTagsAndOutliveTheBody)
{
    // Declared outside the block so that these handles outlive both bodies, which end with it.
    VEXABaseCurve3DHandle edge;
    VEXABaseCurve2DHandle trimming;
    {
        const auto body = built(square());
        const IGES_CoedgeTagHandle coedge = firstLoop(body)->getCoedges().front();
        trimming = coedge->GetPCurve()->getBase();
        edge = built(text(line({0, 0, 0}, {3, 4, 0})))->getWireEdgeAt(0)->GetCurve()->getBase();
    }
    double scale = 0;
    VEXABox3D box;
    EXPECT_EQ(edge->GetVEXACurveType(), VEXACurveType::Line);
    EXPECT_TRUE(edge->GetParamScale(scale));
    // One unit of parameter covers the whole line from (0, 0, 0) to (3, 4, 0), which is 5 long.
    EXPECT_EQ(scale, 5);
    EXPECT_EQ(edge->length({0, 1}), 5);
    // A length is given for the full range; for part of it the answer is -1.
    EXPECT_EQ(edge->length({0, 0.5}), -1);
    // The point lies 7 above the middle of the line, and its foot is at parameter 0.5.
    EXPECT_NEAR(edge->invert({1.5, 2, 7}), 0.5, 1e-12);
    EXPECT_EQ(edge->GetBoundingBox({0, 1}, box), VEXAResult::Success);
    EXPECT_THAT(box.maximum(), IsNear(3, 4, 0));
    EXPECT_NE(edge->getSnapper(), nullptr);

    const Gk_Domain range = trimming->principalRange();
    EXPECT_EQ(trimming->length(range), 0);
    EXPECT_NEAR(trimming->invert(trimming->bspline(range).eval(range.middle())), range.middle(), 1e-9);

    // Moving such a curve raises one assertion and changes nothing, so its end stays at (3, 4, 0).
    edge->apply(VEXAMorph3D::shift({1, 0, 0}));
    EXPECT_THAT(reports.takeAssertions(), testing::SizeIs(1));
    EXPECT_THAT(edge->eval(1), IsNear(3, 4, 0));
}

TEST_F(Edge, ACoedgeBetweenTwoPointsIsALineUnlessTheyCoincide)
{
    const auto uv = [](double u) { return vexa::make<iges_genpoint2>(u, 0); };
    const iges_genpoint3 start(1, 0, 0), end(3, 0, 0);
    const auto coedge = vexa::make<IGES_CoedgeTag>(start, end, uv(5), uv(6), nullptr, nullptr, nullptr);
    // Start and end coincide and no parameter points are given, which leaves nothing to make a
    // line from.
    EXPECT_FALSE(IGES_CoedgeTag(start, start, {}, {}, nullptr, coedge, nullptr).isCoedgeValid());
    EXPECT_FALSE(coedge->getNext() || coedge->getFace());
    EXPECT_EQ(coedge->getPreferedForm(), VEXACurvePreference::Undecided);

    // Reversing swaps the ends in space and on the surface alike: the parameter line from (5, 0)
    // to (6, 0) now starts at (6, 0), and its range becomes [-1, 0].
    coedge->reverse();
    EXPECT_TRUE(coedge->getDomain().isSame({-1, 0}));
    EXPECT_THAT(coedge->startVertex()->getPoint().value(), IsNear(3, 0, 0));
    EXPECT_EQ(coedge->getStartPoint(), VEXAPoint2D(6, 0));
    EXPECT_EQ(coedge->getEndPoint(), VEXAPoint2D(5, 0));
    coedge->releaseGeometry();
    EXPECT_FALSE(coedge->GetPCurve());
    // Unhooking must also cope with a coedge that has no face and whose geometry is already
    // released.
    coedge->unHook();
}

} // namespace
