/*
 * Builds topology from IGES 186 solids and checks the tree of lumps, shells, faces, loops,
 * coedges, edges and vertices that results. Tests that look at or alter the entities first take a
 * body from gathered and call Preprocess themselves; those that need only the result take it from
 * built. The usual model is a four-sided prism whose face 0 is the bottom and face 1 the top, with
 * 6 faces, 12 edges and 8 corners. Messages gather in reports, so a test clears it where only
 * those of the build should count. The later tests move, mirror and scale bodies whose parts are
 * shared, where moving a part twice would show in the coordinates.
 */
#include "Bodies.h"
#include "entities/iges_edgelist_504.h"
#include "entities/iges_loop_508.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_xform_124.h"
#include "file/IGES_Def.h"
#include "topology/Iges_SolidBody.h"

#include <set>

namespace {

using Solid = LibraryTest;

// ElementsAre compares this text whole, so it has to match the library's wording to the letter.
constexpr const char* kUnstitching = "Unstitching faces of solid body due to bad topology";

// The void is a second shell with 6 faces and 12 edges of its own, which is why the totals double,
// while its corners reuse the vertices of the outer shell.
TEST_F(Solid, SharesEdgesWithinAShellAndVerticesWithinTheSolid)
{
    const auto body = gathered({Prism{.voids = 1}});
    EXPECT_FALSE(body->Preprocess());
    EXPECT_THAT(faultsOf(*body), IsEmpty());
    ASSERT_TRUE(body->IsTopologyBody());
    EXPECT_EQ(body->getNumberOfFaces(), 2 * 6);
    EXPECT_EQ(body->getNumberOfEdges(), 2 * 12);
    ASSERT_EQ(body->getLumpAt(0)->getNumberOfShells(), 2);
    for (const int shell : {0, 1})
        EXPECT_EQ(body->getLumpAt(0)->getShellAt(shell)->getEdges().size(), 12U);
    // Three edges of the outer shell and three of the void meet here, because both shells take
    // their corners from the same vertices.
    EXPECT_EQ(body->getEdgeAt(0)->getStartVertex()->getNumberOfEdges(), 2 * 3);
    EXPECT_EQ(body->getEdgeAt(0)->getCoedgeAt(0), firstLoop(body)->getCoedgeAt(0));
    EXPECT_EQ(body->getEdgeAt(0)->getNumberOfCoedges(), 2);
    // An index out of range gives null: 24 is one past the last edge, and coedge 2 is one past the
    // two uses that an edge has in a closed shell.
    EXPECT_FALSE(body->getEdgeAt(24) || body->getFaceAt(-1) || body->getEdgeAt(0)->getCoedgeAt(2));

    // The bottom's plane points up into the prism, so the face runs against its surface, whereas
    // the top's plane already points outwards.
    EXPECT_FALSE(body->getFaceAt(0)->isForward());
    EXPECT_TRUE(body->getFaceAt(1)->isForward());
    EXPECT_TRUE(body->getFaceAt(0)->GetFaceShellOrientation());
    // Face 6 is the first face of the void, whose shell is used the other way round from the outer
    // one.
    EXPECT_FALSE(body->getFaceAt(6)->GetFaceShellOrientation());
    EXPECT_TRUE(firstLoop(body)->isOuterLoop());
    EXPECT_EQ(body->getFaceAt(0)->getTrimCrvPref(), VEXACurvePreference::ModelSpace);

    VEXABox3D box;
    EXPECT_EQ(body->GetBoundingBox(box), VEXAResult::Success);
    EXPECT_THAT(box.minimum(), IsNear(-10, -10, 0));
    EXPECT_THAT(box.maximum(), IsNear(10, 10, 1));
    EXPECT_EQ(reports.diagnostics(), "");
}

// Sharing must rest on the entry in the vertex list and not on how many handles hold its point.
// The test therefore runs once with an extra holder and once without.
TEST_F(Solid, EdgesShareTheVertexOfAnEntryWhetherOrNotItsPointHasOtherHolders)
{
    for (const bool heldElsewhere : {false, true}) {
        SCOPED_TRACE(heldElsewhere);
        const auto body = gathered({Prism{}});
        const auto loop = as<iges_msbo_186>(body->getIGESEntity())->GetShell()->get_face(0)->get_loop(0);
        const iges_vertlist_502Handle& list = loop->getEdgeList(0)->get_edge(0)->getStartVert();
        // The extra handle has to outlive Preprocess, or both rounds would test the same thing.
        const iges_genpoint3Handle held = heldElsewhere ? list->get_vertex(1) : nullptr;
        body->Preprocess();
        EXPECT_FALSE(body->isTopolBad());
        std::set<const IGES_VertexTag*> corners;
        for (const auto& edge : body->getEdges()) {
            for (const IGES_VertexTagHandle& vertex : {edge->getStartVertex(), edge->getEndVertex()}) {
                EXPECT_EQ(vertex->getNumberOfEdges(), 3);
                corners.insert(vertex.get());
            }
        }
        // The loop above visits 12 edges with 2 ends each, so 24 ends must come down to 8 distinct
        // vertices.
        EXPECT_EQ(corners.size(), 8U);
    }
}

// The bottom's outward normal points down, so a loop that runs properly about it visits the
// corners as 0, 3, 2, 1. A file that directs the loop by the upward surface normal gives 0, 1, 2,
// 3 instead, and building has to turn it.
TEST_F(Solid, LoopsRunByTheFacesNormalWhicheverWayTheFileDirectsThem)
{
    for (const bool followsSurface : {false, true}) {
        const Prism prism{.bottomLoopFollowsSurface = followsSurface};
        const auto body = built(prism);
        EXPECT_TRUE(body->IsTopologyBody());
        EXPECT_THAT(faultsOf(*body), IsEmpty());
        EXPECT_THAT(cornersOf(firstLoop(body)),
                    AreAt({prism.corner(0, 0), prism.corner(3, 0), prism.corner(2, 0), prism.corner(1, 0)}));
    }
}

// Without the top face the shell does not close, so the body becomes a sheet body and the turning
// of loops that a sound solid gets must not remain. The bottom loop then still runs as the file
// has it.
TEST_F(Solid, AnOpenShellIsUnstitchedWithItsLoopsAsRead)
{
    const Prism open{.bottomLoopFollowsSurface = true, .missingFaces = {1}};
    const auto body = built(open);
    EXPECT_THAT(reports.warnings, ElementsAre(kUnstitching));
    EXPECT_THAT(reports.diagnostics(),
                HasSubstr("Warning: Coedge and its partner have the same sense, EdgeList index 1....\n"));
    // All three hold together after unstitching: the topology is marked bad, the body counts as a
    // sheet, and no topology can be fetched from it.
    EXPECT_TRUE(body->isTopolBad() && body->IsSheetBody() && !body->fetchTplgy());
    EXPECT_EQ(body->GetNumberOfShellsFromBody(), 1);
    EXPECT_EQ(body->getTrimFaces(), body->getFaces());
    // The four edges round the missing top stay, since each is still used by a side face.
    EXPECT_EQ(body->getNumberOfEdges(), 12);
    // An unstitched body no longer answers with its entity, but attributes can still be looked up
    // on the 186 through the separate query.
    EXPECT_FALSE(body->getIGESEntity());
    EXPECT_EQ(body->getIGESEntityForAttribsQuery()->entity_id(), 186);
    // The second corner is corner 1, as read; a turned loop would have corner 3 here.
    EXPECT_THAT(cornersOf(firstLoop(body))[1], IsNear(open.corner(1, 0)));

    // With true as its second argument the same open solid is not unstitched and remains a
    // topology body.
    IGES_BodyTag child(gathered({open})->getIGESEntity(), true);
    child.Preprocess();
    EXPECT_TRUE(child.IsTopologyBody());
}

// Each round breaks one kind of link on a sound prism: a partner on another edge, a coedge that is
// its own partner, a next that points back, and a loop reversed without its neighbours. One broken
// link must be enough for the check to mark the body bad.
TEST_F(Solid, TheCheckFindsEachKindOfBrokenLink)
{
    using Damage = void (*)(IGES_CoedgeTag&);
    for (const Damage damage : std::initializer_list<Damage>{
             [](IGES_CoedgeTag& coedge) { coedge.setPartner(coedge.getNext()); },
             [](IGES_CoedgeTag& coedge) { coedge.setPartner(&coedge); },
             [](IGES_CoedgeTag& coedge) { coedge.setNext(coedge.getPrevious()); },
             [](IGES_CoedgeTag& coedge) { coedge.getLoop()->reverse(); },
         }) {
        // A fresh body is built for each round, so that damage from one cannot make the next pass.
        const auto body = built(Prism{});
        damage(*firstLoop(body)->getCoedgeAt(0));
        body->solidPart()->checkTopology();
        EXPECT_TRUE(body->isTopolBad());
    }
}

// Topology is judged twice, once while it is built and once by walking the finished tags, and the
// two verdicts must agree. Each case gives a prism, an optional change to the bottom loop's
// entity, and the verdict expected from both.
TEST_F(Solid, BuildingJudgesTheTopologyAsTheCheckOfEveryTagDoes)
{
    using Damage = void (*)(iges_loop_508&);
    const struct {
        const char* name;
        Prism prism;
        Damage damage;
        bool bad;
    } cases[] = {
        {"sound", {}, nullptr, false},
        {"with a void", {.voids = 1}, nullptr, false},
        {"loops as IGES directs them", {.bottomLoopFollowsSurface = true}, nullptr, false},
        {"open", {.missingFaces = {1}}, nullptr, true},
        {"open, with a void", {.missingFaces = {1}, .voids = 1}, nullptr, true},
        {"a face that fails", {.facesWithoutSurface = {3}}, nullptr, true},
        {"a loop out of order", {.swappedUses = true}, nullptr, true},
        // The top loop loses the edges that it has made, and its vertices all their edges, which the
        // sides then find again.
        {"a loop that fails on its last edge", {.placelessEdge = 8}, nullptr, true},
        {"a third use", {}, [](iges_loop_508& loop) { loop.addEdge(loop.getEdgeList(0), 12, 0); }, true},
        {"entries that name no edge",
         {},
         [](iges_loop_508& loop) {
             // The list ends at edge 12, so number 13 names nothing, and neither does an entry
             // without a list. Such entries are dropped, and the prism stays sound.
             loop.addEdge(loop.getEdgeList(0), 13, 1);
             loop.addEdge(nullptr, 1, 1);
         },
         false},
        // The entry counts as a use, so that turning the loops of the reversed faces no longer pairs off.
        {"loops as IGES directs them, and an entry that names no edge",
         {.bottomLoopFollowsSurface = true},
         [](iges_loop_508& loop) { loop.addEdge(loop.getEdgeList(0), 13, 1); },
         true},
    };
    for (const auto& [name, prism, damage, bad] : cases) {
        SCOPED_TRACE(name);
        const auto body = gathered({prism});
        // The entity is changed after gathering and before Preprocess, since that is when the
        // loops are read into coedges.
        if (damage)
            damage(*as<iges_msbo_186>(body->getIGESEntity())->GetShell()->get_face(0)->get_loop(0));
        body->Preprocess();
        EXPECT_EQ(body->isTopolBad(), bad);
        // A fault that building had overlooked would turn the verdict from false to true here.
        body->solidPart()->checkTopology();
        EXPECT_EQ(body->isTopolBad(), bad);
    }
}

TEST_F(Solid, AFaceThatFailsIsReportedAndHarmsNoNeighbour)
{
    const auto body = gathered({Prism{.facesWithoutSurface = {3}}});
    const auto solid = as<iges_msbo_186>(body->getIGESEntity());
    const int de = solid->GetShell()->get_face(3)->DE_line();
    // Only what Preprocess reports is wanted, because the lists below are compared whole.
    reports.clear();
    body->Preprocess();
    EXPECT_THAT(reports.lostDEs, ElementsAre(de));
    EXPECT_THAT(reports.warnings,
                ElementsAre("Entity failed to get converted. DE: " + std::to_string(de), kUnstitching));
    // The face's number is in its text; the solid's goes beside it.
    EXPECT_THAT(reports.warnedEntities, ElementsAre(0, solid->DE_line()));
    // One of six faces is lost, and the five that remain must have no faults of their own.
    EXPECT_EQ(body->getNumberOfTrimFaces(), 5);
    EXPECT_THAT(faultsOf(*body), IsEmpty());
}

// A face that has a surface but no usable loop must be dropped, not kept as an untrimmed one.
TEST_F(Solid, AFaceWhoseEveryLoopFailsIsReportedAndLeftOut)
{
    const auto body = gathered({Prism{.facesWithoutEdges = {3}}});
    const int de = as<iges_msbo_186>(body->getIGESEntity())->GetShell()->get_face(3)->DE_line();
    reports.clear();
    body->Preprocess();
    // Contains leaves room for other entities, besides the face, to be reported as lost.
    EXPECT_THAT(reports.lostDEs, testing::Contains(de));
    EXPECT_EQ(body->getNumberOfTrimFaces(), 5);
    for (int i = 0; i < body->getNumberOfTrimFaces(); ++i)
        EXPECT_GT(body->getFaceAt(i)->getNumberOfLoops(), 0);
}

// Detaching a face takes away its own coedges only. An edge keeps its curve and vertices as long
// as another face uses it, and it leaves its vertices once the last use is gone.
TEST_F(Solid, ADetachedFaceLeavesItsEdgesToItsNeighbours)
{
    const auto body = built(Prism{});
    // These handles keep the edge and the coedge alive, so that they can still be looked at after
    // their faces are detached.
    const IGES_EdgeTagHandle edge = body->getEdgeAt(0);
    const IGES_CoedgeTagHandle neighbour = edge->getCoedgeAt(1);
    body->getFaceAt(0)->detach();
    EXPECT_THAT(edge->getCoedges(), ElementsAre(neighbour));
    EXPECT_FALSE(neighbour->getPartner());
    EXPECT_TRUE(edge->getCurve() && edge->getStartVertex()->getPoint());

    const IGES_VertexTagHandle vertex = edge->getStartVertex();
    neighbour->getFace()->detach();
    // The corner had three edges. Both faces at this edge are now gone, so it drops out, while the
    // other two each keep a use in a third face and stay.
    EXPECT_EQ(vertex->getNumberOfEdges(), 2);
}

// Three more uses of edge 12 are appended to the bottom loop, which does not use that edge
// otherwise, and the order of the uses round the edge is read back. In the second case uses 0 and
// 1 are both backward, so the forward use 2 goes between them and the ring is 0, 2, 1. In the
// first case senses alternate and the new use simply goes last.
TEST_F(Solid, AFurtherUseOfAnEdgeGoesLastUnlessTwoBackwardUsesMeet)
{
    // The uses of one edge by their senses, and the ring that they form by their numbers.
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {{{1, 0, 1}, {0, 1, 2}},
                                                                   {{0, 0, 1}, {0, 2, 1}}};
    for (const auto& [senses, ring] : cases) {
        const auto solid = as<iges_msbo_186>(gathered({Prism{}})->getIGESEntity());
        const iges_loop_508Handle outline = solid->GetShell()->get_face(0)->get_loop(0);
        for (const int sense : senses)
            outline->addEdge(outline->getEdgeList(0), 12, sense);
        IGES_BodyTag body(solid, false);
        body.Preprocess();
        EXPECT_TRUE(body.isTopolBad());
        const IGES_LoopTagHandle loop = firstLoop(&body);
        std::vector<int> found;
        // The bottom loop has four entries of its own, so the added uses are coedges 4 to 6, and
        // taking off 4 gives their numbers. The uses that other faces make of the edge are
        // skipped.
        for (const auto& coedge : loop->getCoedgeAt(4)->getEdge()->getCoedges())
            if (coedge->getLoop() == loop)
                found.push_back(static_cast<int>(std::ranges::find(loop->getCoedges(), coedge) -
                                                 loop->getCoedges().begin()) -
                                4);
        EXPECT_EQ(found, ring);
        // The loop has seven coedges, but the three added ones share one edge: 4 + 1 = 5.
        EXPECT_EQ(loop->getFace()->getNumberOfEdges(), 5);
    }
}

/// The line that says that an edge of the list takes its vertices in its curve's order.
std::string turnedListing(int edge, const iges_edgelist_504& list)
{
    return "Edge " + std::to_string(edge) +
           " of an edge list is listed from its curve's end to its start, and takes its vertices in the "
           "curve's order. DE: " +
           std::to_string(list.DE_line()) + "\n";
}

/// The body's edge that entry `index` of the list stands for; null when there is none.
IGES_EdgeTagHandle edgeOfEntry(const IGES_BodyTag& body, const iges_edgelist_504& list, int index)
{
    const auto& edges = body.getEdges();
    // The edge is recognised by its curve entity, which works because each entry of the list has a
    // curve of its own. Entries are numbered from 1.
    const auto found = std::ranges::find(
        edges, list.get_curve(index), [](const IGES_EdgeTagHandle& edge) { return edge->getIGESEntity(); });
    return found == edges.end() ? nullptr : *found;
}

// Steps on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t countOf(const std::string& text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// An entry may list its two vertices in the opposite order to its curve. Where the loops follow
// the curve, the edge must take its vertices the other way round and say so once. Where the loops
// follow the vertices, the listing already fits them and nothing is turned.
TEST_F(Solid, AnEdgeListedAgainstTheCurveThatItsLoopsFollowTakesItsVerticesInTheCurvesOrder)
{
    // Half the edges, on every face: the bottom ring, one of the top and one upright.
    const std::vector<int> against{1, 2, 3, 4, 6, 9};
    const double tolerance = IGES_Def::tolerance;
    // The shift moves the curves away from their vertices. At half the tolerance the ends still
    // match and the six edges are turned; at twice the tolerance neither end matches, so nothing
    // is turned and the body is no longer a sound solid.
    const struct {
        const char* name;
        bool loopsFollowCurves;
        VEXAPoint3D shift;
        bool turned;
        bool solid;
    } cases[] = {
        {"at the curves' ends", true, {}, true, true},
        {"within the file's tolerance of them", true, {0, 0, 0.5 * tolerance}, true, true},
        {"beyond it, at neither end", true, {0, 0, 2 * tolerance}, false, false},
        {"with loops that follow the vertices", false, {}, false, true},
    };
    for (const auto& [name, loopsFollowCurves, shift, turned, solid] : cases) {
        SCOPED_TRACE(name);
        const auto body = gathered({Prism{.edgesAgainstCurves = against,
                                          .loopsFollowCurves = loopsFollowCurves,
                                          .shiftOfThoseCurves = shift}});
        const iges_edgelist_504Handle list =
            as<iges_msbo_186>(body->getIGESEntity())->GetShell()->get_face(0)->get_loop(0)->getEdgeList(0);
        // Reads the start vertex of each entry from the entity itself, so that the lists before
        // and after Preprocess can be compared.
        const auto listedStarts = [&] {
            std::vector<int> starts;
            for (int index = 1; index <= list->count(); ++index)
                starts.push_back(list->edgeNumbered(index)->start().index);
            return starts;
        };
        const std::vector<int> asRead = listedStarts();
        reports.clear();
        body->Preprocess();
        EXPECT_EQ(body->IsTopologyBody(), solid);
        // The tolerance is passed on because in the shifted case the vertices lie half of it away
        // from the ends of their curves.
        if (turned)
            EXPECT_THAT(faultsOf(*body, tolerance), IsEmpty());
        // One message for each turned edge, so six in the first two cases and none in the others.
        EXPECT_EQ(countOf(reports.diagnostics(), "in the curve's order"), turned ? against.size() : 0);
        EXPECT_EQ(listedStarts(), asRead) << "the entity keeps the file's order, which a copy writes";

        ASSERT_EQ(body->getNumberOfEdges(), list->count());
        for (int index = 1; index <= list->count(); ++index) {
            SCOPED_TRACE(index);
            const IGES_EdgeTagHandle edge = edgeOfEntry(*body, *list, index);
            ASSERT_TRUE(edge);
            const bool takesCurvesOrder = turned && std::ranges::count(against, index) > 0;
            if (takesCurvesOrder)
                EXPECT_THAT(reports.diagnostics(), HasSubstr(turnedListing(index, *list)));
            // For a turned edge, the vertex that the entry lists as its end must now be the start.
            const iges_genpoint3Handle start =
                takesCurvesOrder ? list->get_end_vert(index) : list->get_start_vert(index);
            EXPECT_THAT(edge->getStartVertex()->getPoint().value(), IsNear(start->coordinates()));
        }
    }
}

TEST_F(Solid, AClosedCurveIsNotTakenForOneListedAgainstIt)
{
    // A disk, with a spike out from the point where its circle closes and back. The circle starts at the
    // first entry and ends at the second, at the same point, so that the loop runs from vertex to vertex
    // only with the circle's vertices the other way round.
    const Source disk = [](IgesFile& file) {
        // Vertices 1 and 2 stand at the same point and differ only by number, so distance cannot
        // tell the ends of the circle apart.
        const int vertices =
            file.addChild(record(502, 3, Points{{1, 0, 0}, {1, 0, 0}, {2, 0, 0}}), {.form = 1});
        const int circle = file.addChild(record(100, 0, 0, 0, 1, 0, 1, 0));
        const int out = file.addChild(line({1, 0, 0}, {2, 0, 0}));
        const int back = file.addChild(line({2, 0, 0}, {1, 0, 0}));
        // The entries run from vertex 1 to 2 for the circle, 1 to 3 for the line out and 3 to 2
        // for the line back. Only a circle from 2 to 1 would join them into one ring.
        const int edges = file.addChild(record(504, 3, circle, vertices, 1, vertices, 2, out, vertices, 1,
                                               vertices, 3, back, vertices, 3, vertices, 2),
                                        {.form = 1});
        const int loop = file.addChild(
            record(508, 3, 0, edges, 1, 1, 0, 0, edges, 2, 1, 0, 0, edges, 3, 1, 0), {.form = 1});
        const int plane = file.addChild(
            record(190, file.addChild(record(116, 0, 0, 0, 0)), file.addChild(record(123, 0, 0, 1))));
        const int face = file.addChild(record(510, plane, 1, 1, loop), {.form = 1});
        return record(186, file.addChild(record(514, 1, face, 1), {.form = 1}), 1, 0);
    };
    const auto body = gathered({disk});
    const iges_edgelist_504Handle list =
        as<iges_msbo_186>(body->getIGESEntity())->GetShell()->get_face(0)->get_loop(0)->getEdgeList(0);
    body->Preprocess();
    EXPECT_THAT(reports.diagnostics(), Not(HasSubstr("in the curve's order")));
    const IGES_EdgeTagHandle circle = edgeOfEntry(*body, *list, 1);
    const IGES_EdgeTagHandle out = edgeOfEntry(*body, *list, 2);
    const IGES_EdgeTagHandle back = edgeOfEntry(*body, *list, 3);
    ASSERT_TRUE(circle && out && back);
    // The circle still starts at vertex 1, where the line out starts, and ends at vertex 2, where
    // the line back ends, exactly as listed.
    EXPECT_EQ(circle->getStartVertex(), out->getStartVertex());
    EXPECT_EQ(circle->getEndVertex(), back->getEndVertex());
}

// An edge whose curve is made of several pieces must not be split into several edges, so the count
// stays at 12.
TEST_F(Solid, ACompositeEdgeBecomesOneCurve)
{
    const auto body = built(Prism{.compositeEdge = true});
    EXPECT_THAT(faultsOf(*body), IsEmpty());
    EXPECT_EQ(body->getNumberOfEdges(), 12);
    EXPECT_TRUE(body->IsTopologyBody());
}

TEST_F(Solid, ALoopEntryThatNamesNoEdgeIsReportedAndLeftOut)
{
    const auto body = gathered({Prism{}});
    const auto loop = as<iges_msbo_186>(body->getIGESEntity())->GetShell()->get_face(0)->get_loop(0);
    loop->addEdge(loop->getEdgeList(0), 13, 1);
    loop->addEdge(nullptr, 1, 1);
    body->Preprocess();
    // Two bad entries were added, but the loss is recorded once, against the loop that holds them.
    EXPECT_THAT(reports.lostDEs, ElementsAre(loop->DE_line()));
    EXPECT_THAT(faultsOf(*body), IsEmpty());
}

// In the open prism the same faces stand among both the faces and the trim faces, so a move that
// walked both lists would act twice. Corner (10, 0, 0) doubled and then lifted by 5 is (20, 0, 5);
// a second pass would give (40, 0, 15).
TEST_F(Solid, MovesOnceThoughUnstitchedFacesStandInTwoParts)
{
    for (const Prism& prism : {Prism{}, Prism{.missingFaces = {1}}}) {
        const auto body = built(prism);
        // The handle is taken before the move, so the curve itself has to be changed, not replaced
        // by a moved copy.
        const VEXACurve3DHandle kept = body->getEdgeAt(0)->GetCurve();
        body->apply(VEXAMorph3D({}, {0, 0, 5}, 2));
        EXPECT_THAT(cornersOf(firstLoop(body))[0], IsNear(20, 0, 5));
        EXPECT_THAT(kept->eval(1), IsNear(20, 0, 5));
        EXPECT_THAT(faultsOf(*body), IsEmpty());
    }
}

// Moving the only lump must reach loops and curves just as moving the body does, and also only
// once.
TEST_F(Solid, ALumpMovesAsItsBodyWould)
{
    const auto body = built(Prism{});
    body->getLumpAt(0)->apply(VEXAMorph3D({}, {0, 0, 5}, 2));
    EXPECT_THAT(cornersOf(firstLoop(body))[0], IsNear(20, 0, 5));
    EXPECT_THAT(body->getEdgeAt(0)->GetCurve()->eval(1), IsNear(20, 0, 5));
}

// Flipping z carries the top face from z = 1 to z = -1, but its surface normal still points up,
// which is now into the solid. The face keeps its sense, and its orientation in the shell changes
// instead: false for the outer shell, true for the void.
TEST_F(Solid, AMirrorTurnsEachShellOverSoThatTheSolidIsNotInsideOut)
{
    for (const bool buildFirst : {false, true}) {
        const auto body = gathered({Prism{.voids = 1}});
        // The mirror has to give the same result whether it meets finished topology or only
        // entities that are built afterwards.
        if (buildFirst)
            body->Preprocess();
        body->apply(VEXAMorph3D(VEXAAffine3D::FromColumns({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), {}));
        body->Preprocess();
        const IGES_FaceTagHandle top = body->getFaceAt(1);
        Gk_Flat3 flat;
        EXPECT_NEAR(top->GetSurface()->eval({0, 0}, &flat).z(), -1, 1e-12);
        EXPECT_GT(flat.du.VectorProduct(flat.dv).z(), 0) << "the surface's normal points into the solid";
        EXPECT_TRUE(top->isForward());
        EXPECT_FALSE(top->GetFaceShellOrientation());
        EXPECT_TRUE(body->getFaceAt(6)->GetFaceShellOrientation()) << "the void";
    }
}

TEST_F(Solid, WhileWritingEverySolidOfTheBodyMovesOnceThoughOnlyTheFirstIsBuilt)
{
    // The second solid shares all its lists, curves and surfaces with the first.
    const auto first = as<iges_msbo_186>(gathered({Prism{}})->getIGESEntity());
    // The clone is a second 186 over the same geometry, so whatever moves both solids comes across
    // each shared point twice.
    IGES_BodyTag body(Entities{first, first->clone()});
    // The status is global and is read during the build, so it has to be set before Preprocess.
    IGES_Def::current_status = IGES_Def::Writing;
    body.Preprocess();
    EXPECT_EQ(body.getNumberOfLumps(), 1);
    body.apply(VEXAMorph3D::scaling(2));
    EXPECT_THAT(faultsOf(body), IsEmpty());
    // The top corner (10, 0, 1) doubles to (20, 0, 2); a second scaling of the shared points would
    // give (40, 0, 4).
    EXPECT_THAT(body.getFaceAt(1)->getEdgeAt(0)->getStartVertex()->getPoint().value(), IsNear(20, 0, 2));

    // Each solid is built again by itself, which shows that the one left unbuilt has moved as
    // well.
    for (const auto& solid : body.getElements()) {
        IGES_BodyTag again(solid, false);
        again.Preprocess();
        EXPECT_THAT(faultsOf(again), IsEmpty());
        EXPECT_THAT(again.getFaceAt(1)->getEdgeAt(0)->getStartVertex()->getPoint().value(), IsNear(20, 0, 2));
    }
}

} // namespace
