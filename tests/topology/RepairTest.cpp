/*
 * Damages the topology of sound solids, or builds solids that are faulty from the start, and
 * checks what refineTopology() makes of them. Loops are put right first: coedges are reordered and
 * turned, and gaps between vertices are closed. Then faces are turned until neighbours agree, but
 * only if no loop has failed. Prism gives a proper solid, which shuffle(), turn() and tearEnd()
 * spoil; Faces writes arbitrary edge uses that a proper solid could not have. Success is judged by
 * faults and face senses, failure by the logged reason and an unchanged loop.
 */
#include "Bodies.h"
#include "entities/iges_genpoint.h"
#include "topology/Iges_SolidBody.h"

#include <random>

namespace {

using Repair = LibraryTest;
using Coedges = IGES_LoopTag::Coedges;

std::string failure(const std::string& reason)
{
    return "Error during coedge repair : " + reason + "\n";
}

void refine(const IGES_BodyTagHandle& body)
{
    body->solidPart()->refineTopology();
}

/// The faults of a solid whose loops may start anywhere.
std::vector<std::string> faultsAfterRepair(const IGES_BodyTagHandle& body, double tolerance = 1e-7)
{
    for (const auto& face : body->getFaces())
        face->setEdgeTagVactor();
    std::vector<std::string> faults = faultsOf(*body, tolerance);
    // The check has to run first, so that isTopolBad() speaks of the repaired state.
    body->solidPart()->checkTopology();
    if (body->isTopolBad())
        faults.emplace_back("the topology is bad");
    return faults;
}

/// Lists and links the coedges of these positions, counted from 1; a negative one is reversed.
void shuffle(const IGES_LoopTagHandle& loop, const std::vector<int>& positions)
{
    // Filled completely from the loop's old list before that list is replaced, because the
    // positions refer to the old order.
    Coedges order;
    for (const int position : positions) {
        order.push_back(loop->getCoedgeAt(std::abs(position) - 1));
        if (position < 0)
            order.back()->reverse();
    }
    // The modulo closes the ring: with four coedges, the last one at index 3 is followed by (3 +
    // 1) % 4 = 0. Links and list are both written, so they tell the same story.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->setNext(order[(i + 1) % order.size()]);
        order[i]->getNext()->setPrev(order[i]);
    }
    loop->setCoedgeVector(order);
}

// Flips the sense and the loops together, so the face stays consistent in itself and disagrees
// only with its neighbours.
void turn(const IGES_FaceTagHandle& face)
{
    face->setSense(!face->isForward());
    for (const auto& loop : face->getLoops())
        loop->reverse();
}

std::vector<bool> sensesOf(const IGES_BodyTagHandle& body)
{
    std::vector<bool> senses;
    for (const auto& face : body->getFaces())
        senses.push_back(face->isForward());
    return senses;
}

/// Gives the coedge's end a vertex of its own, at an offset from the old one.
IGES_VertexTagHandle tearEnd(const IGES_CoedgeTagHandle& coedge, const VEXAPoint3D& offset)
{
    const IGES_EdgeTagHandle& edge = coedge->getEdge();
    // Held by value, since the edge is about to let go of this vertex and it is still needed for
    // its position.
    const IGES_VertexTagHandle old = coedge->endVertex();
    const auto torn = vexa::make<IGES_VertexTag>(edge, iges_genpoint3(*old->getPoint() + offset));
    old->removeEdge(edge);
    // A coedge that runs against its edge ends where the edge starts, so the end to replace
    // depends on the sense. The next coedge keeps the old vertex, and that makes the gap.
    coedge->isForward() ? edge->setEndVertex(torn) : edge->setStartVertex(torn);
    return torn;
}

/// A solid of planar faces with one loop each. An edge is a curve between two of the points; a loop lists
/// edges, a negative one against its direction. All count from 1.
struct Faces {
    struct Edge {
        std::string curve;
        int start;
        int end;
    };
    Points points;
    std::vector<Edge> edges;
    std::vector<std::vector<int>> loops;

    std::string operator()(IgesFile& file) const
    {
        // All edges refer to this one vertex list by index, so edges that name the same number
        // share the vertex, not merely its position.
        const int vertices = file.addChild(record(502, points.size(), points), {.form = 1});
        std::vector<int> entries, faces;
        for (const auto& [curve, start, end] : edges) {
            const int de = file.addChild(curve.empty() ? line(points[start - 1], points[end - 1]) : curve);
            entries.insert(entries.end(), {de, vertices, start, vertices, end});
        }
        const int list = file.addChild(record(504, edges.size(), entries), {.form = 1});
        for (const auto& uses : loops) {
            std::vector<int> loop;
            // A positive use is written as 1, along the edge, and a negative one as 0, against it;
            // the last 0 says that no parameter curves follow.
            for (const int use : uses)
                loop.insert(loop.end(), {0, list, std::abs(use), use > 0, 0});
            const int origin = file.addChild(record(116, 0, 0, 0, 0));
            // Every face lies in the plane z = 0 with the same normal. The solid encloses nothing;
            // only the way its edges are used matters.
            const int plane = file.addChild(record(190, origin, file.addChild(record(123, 0, 0, 1))));
            const int outline = file.addChild(record(508, uses.size(), loop), {.form = 1});
            // The closing 1 enters each face in the shell with its own direction, so all senses
            // are true before a repair.
            faces.insert(faces.end(), {file.addChild(record(510, plane, 1, 1, outline), {.form = 1}), 1});
        }
        return record(186, file.addChild(record(514, loops.size(), faces), {.form = 1}), 1, 0);
    }
};

// Start and end are both (1, 0), which makes a full circle; a vertex at that point fits it
// exactly.
const std::string kUnitCircle = record(100, 0, 0, 0, 1, 0, 1, 0);
const std::string kStraight;

TEST_F(Repair, ShuffledCoedgesAndTurnedFacesComeRight)
{
    // The last one keeps its reversed run, which is the longest, and is then turned as a face.
    const std::vector<std::vector<int>> shuffles = {{1, 2, 3, 4},   {1, 2, 4, 3},  {3, 1, 2, 4},
                                                    {1, 2, -4, -3}, {-1, 2, 3, 4}, {1, 2, -3, -4},
                                                    {1, -4, -3, -2}};
    for (const auto& positions : shuffles) {
        SCOPED_TRACE(testing::PrintToString(positions));
        const auto body = built(Prism{.voids = 1});
        std::vector<bool> senses = sensesOf(body);
        const IGES_FaceTagHandle face = body->getFaceAt(3);
        shuffle(face->getLoopAt(0), positions);
        if (positions == shuffles.back())
            face->setSense(!face->isForward());
        // With six faces to a shell, 0 belongs to the outer one and 8 to the void, so each shell
        // has a face of its own to turn back.
        turn(body->getFaceAt(0));
        turn(body->getFaceAt(8));
        refine(body);
        EXPECT_THAT(faultsAfterRepair(body), IsEmpty());
        EXPECT_EQ(sensesOf(body), senses);
    }
    EXPECT_EQ(reports.diagnostics(), "");
}

TEST_F(Repair, AGapClosesAtTheCentreWeightedByEdgesOnTheBusierVertex)
{
    const Prism prism;
    const auto body = built(prism);
    const Coedges before = firstLoop(body)->getCoedges();
    const IGES_VertexTagHandle corner = before[0]->startVertex();
    // The torn vertex takes one of the three edges with it and leaves two at the corner. The
    // weighted centre is (2 * 0 + 1 * 0.3) / 3 = 0.1 above the old place, and the corner survives
    // because it has more edges.
    const IGES_VertexTagHandle torn = tearEnd(before[3], {0, 0, 0.3});
    refine(body);
    EXPECT_EQ(firstLoop(body)->getCoedges(), before);
    EXPECT_EQ(before[3]->endVertex(), corner);
    EXPECT_THAT(*corner->getPoint(), IsNear(prism.corner(0, 0.1)));
    EXPECT_EQ(torn->getNumberOfEdges(), 0);
    // The vertex has moved by 0.1 while the curves stay where they were, so the tolerance must be
    // just above that.
    EXPECT_THAT(faultsAfterRepair(body, 0.11), IsEmpty());
}

TEST_F(Repair, ALongLoopTornAtEveryVertexIsPutTogetherByDistance)
{
    constexpr int kSides = 500;
    const auto body = built(Prism{.sides = kSides});
    const std::vector<bool> senses = sensesOf(body);
    const IGES_LoopTagHandle loop = firstLoop(body);
    std::vector<int> positions;
    std::mt19937 random(1);
    for (const auto& coedge : loop->getCoedges()) {
        // No two neighbours in the loop share a vertex after this, so only distance can tell which
        // ends belong together. Each merged vertex ends 1e-4 from its old place, a third of the
        // offset, hence the 2e-4 below.
        tearEnd(coedge, {0, 0, 3e-4});
        const int position = static_cast<int>(positions.size()) + 1;
        positions.push_back(random() % 2 ? position : -position);
    }
    std::ranges::shuffle(positions, random);
    // Whatever the random signs say, the coedge listed first runs in its original direction.
    positions[0] = std::abs(positions[0]);
    shuffle(loop, positions);
    refine(body);
    EXPECT_EQ(reports.diagnostics(), "");
    EXPECT_THAT(faultsAfterRepair(body, 2e-4), IsEmpty());
    EXPECT_EQ(sensesOf(body), senses);
}

TEST_F(Repair, ALoopThatFailsSparesOtherLoopsButNoFaceIsTurned)
{
    const auto body = built(Prism{});
    shuffle(firstLoop(body), {1, 3, 2, 4});
    // Taken after the shuffle: a loop that cannot be repaired must keep exactly this faulty order.
    const Coedges shuffled = firstLoop(body)->getCoedges();
    const IGES_LoopTagHandle top = body->getFaceAt(1)->getLoopAt(0);
    const Coedges sound = top->getCoedges();
    shuffle(top, {1, 2, 4, 3});
    // This face could be turned back easily, but the failed loop stops the face stage, so it is
    // still reversed at the end.
    turn(body->getFaceAt(2));
    refine(body);
    EXPECT_EQ(reports.diagnostics(), failure("Unsupported_Operation"));
    EXPECT_EQ(firstLoop(body)->getCoedges(), shuffled);
    EXPECT_EQ(sound[1]->getNext(), sound[2]);
    EXPECT_FALSE(body->getFaceAt(2)->isForward());
}

TEST_F(Repair, WhatCannotBeMendedIsReportedAndLeftAsItWas)
{
    // Each case names one obstacle. In the third, both sides are 1 long but the gaps between them
    // are 2 wide. In the fifth, one face uses each edge twice the same way, and turning it would
    // flip both uses alike. The last two have nothing to report: four uses balance two against
    // two, and an edge used once has no neighbour to contradict.
    const Points triangle = {{1, 0, 0}, {5, 0, 0}, {5, 5, 0}};
    const std::vector<Faces::Edge> sides = {{kStraight, 1, 2}, {kStraight, 2, 3}, {kStraight, 3, 1}};
    const struct {
        const char* name;
        Faces solid;
        const char* reason;
    } cases[] = {
        {"one open curve", {triangle, sides, {{1}}}, "Malformed_Data"},
        {"a closed chain beside an open one",
         {triangle, {{kUnitCircle, 1, 1}, {kStraight, 2, 3}, {kStraight, 3, 1}}, {{1, 2, 3}}},
         "Unsupported_Operation"},
        {"gaps as wide as they are apart",
         {{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}}, {{kStraight, 1, 2}, {kStraight, 3, 4}}, {{1, 2}}},
         "Unsupported_Operation"},
        {"three uses of four run one way",
         {triangle, sides, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {-3, -2, -1}}},
         "Unsupported_Operation"},
        {"a face that disagrees with itself", {triangle, sides, {{1, 2, 3, 1, 2, 3}}}, "Unknown_Error"},
        {"two uses of four run each way",
         {triangle, sides, {{1, 2, 3}, {1, 2, 3}, {-3, -2, -1}, {-3, -2, -1}}},
         nullptr},
        {"faces without partners",
         {triangle, {{kUnitCircle, 1, 1}, {kUnitCircle, 1, 1}}, {{1}, {2}}},
         nullptr},
    };
    for (const auto& [name, solid, reason] : cases) {
        SCOPED_TRACE(name);
        const auto body = built(solid);
        const Points corners = cornersOf(firstLoop(body));
        // Drops what building the faulty solid may have logged, so that only the repair is
        // compared.
        reports.clear();
        refine(body);
        EXPECT_EQ(reports.diagnostics(), reason ? failure(reason) : "");
        EXPECT_EQ(cornersOf(firstLoop(body)), corners);
        EXPECT_THAT(sensesOf(body), testing::Each(true));
    }
}

TEST_F(Repair, ALoneCircleGetsOneVertex)
{
    // Vertices that lie apart are replaced by the curve's start; close ones are merged.
    const std::pair<Points, VEXAPoint3D> cases[] = {
        {{{1, 0.1, 0}, {1, 0.3, 0}}, {1, 0, 0}},
        {{{1, 0.1, 0}, {1, 0.1, 0}}, {1, 0.1, 0}},
    };
    // In the first case the vertices are .2 apart and both give way to a new one at (1, 0, 0). In
    // the second they coincide, and the merged vertex stays .1 off the curve.
    for (const auto& [points, expected] : cases) {
        const auto body = built(Faces{points, {{kUnitCircle, 1, 2}}, {{1}, {-1}}});
        const IGES_EdgeTagHandle edge = body->getEdges().at(0);
        const IGES_VertexTagHandle oldStart = edge->getStartVertex();
        refine(body);
        // Messages from building are not cleared here, so only those of the repair are ruled out.
        EXPECT_THAT(reports.diagnostics(), testing::Not(HasSubstr("repair")));
        EXPECT_EQ(edge->getStartVertex(), edge->getEndVertex());
        // Both ends of the circle meet in this vertex, yet the edge must be listed there once.
        EXPECT_THAT(edge->getStartVertex()->getEdges(), ElementsAre(edge));
        EXPECT_THAT(*edge->getStartVertex()->getPoint(), IsNear(expected));
        EXPECT_EQ(oldStart->getNumberOfEdges(), 0);
    }
}

TEST_F(Repair, AClosedEdgeFollowsItsMergedVertexWithBothEnds)
{
    // The first loop has a gap between the points 3 and 1; on a tie in edges the arriving 3 stays.
    const auto body =
        built(Faces{{{1, 0, 0}, {5, 0, 0}, {1, 0.1, 0}},
                    {{kStraight, 1, 2}, {kStraight, 2, 3}, {kUnitCircle, 1, 1}, {kUnitCircle, 3, 3}},
                    {{1, 2}, {3}, {4}}});
    // Points 1 and 3 each carry a straight edge and a circle, a tie of two against two. The
    // survivor ends with four edges, each circle counted once although both its ends moved.
    const IGES_VertexTagHandle kept = body->getEdges().at(1)->getEndVertex();
    refine(body);
    EXPECT_EQ(body->getEdges()[2]->getStartVertex(), kept);
    EXPECT_EQ(body->getEdges()[2]->getEndVertex(), kept);
    EXPECT_EQ(kept->getNumberOfEdges(), 4);
}

TEST_F(Repair, TheLargestAgreeingSetDecidesAndOnATieTheFirst)
{
    // Faces 0 and 1 are the caps, which only the sides connect.
    const struct {
        int sides;
        // Turned sides agree among themselves, so four of them outvote two caps and the solid ends
        // inside out. With {0, 2, 3} it is three against three, and the set holding face 0 wins.
        // With eight sides, the caps join four separate turned sides into a set of six, against
        // single faces.
        std::vector<int> turned;
        bool endsInsideOut;
    } cases[] = {{4, {}, false},       {4, {0, 1}, false},    {4, {2, 3, 4, 5}, true},
                 {4, {0, 2, 3}, true}, {4, {1, 2, 3}, false}, {8, {0, 1, 2, 4, 6, 8}, true}};
    for (const auto& [sides, turned, endsInsideOut] : cases) {
        SCOPED_TRACE(testing::PrintToString(turned));
        const auto body = built(Prism{.sides = sides});
        std::vector<bool> senses = sensesOf(body);
        if (endsInsideOut)
            senses.flip();
        for (const int index : turned)
            turn(body->getFaceAt(index));
        refine(body);
        EXPECT_THAT(faultsAfterRepair(body), IsEmpty());
        EXPECT_EQ(sensesOf(body), senses);
    }
}

TEST_F(Repair, OnlyEveryOtherRingOfNeighboursIsTurnedInEachPieceOfAShell)
{
    // Two rows of faces; in each, neighbours share a circle and all circles meet in one vertex.
    Faces rows{{{1, 0, 0}}, std::vector<Faces::Edge>(7, {kUnitCircle, 1, 1}), {}};
    // Faces that use a circle with the same sign disagree. In the first row the third and fourth
    // faces agree and form the largest set, so the second and fifth are turned. In the second row
    // the last three agree and only the first is turned. The common vertex does not connect the
    // rows; only shared edges do.
    rows.loops = {{1}, {1, 2}, {2, 3}, {-3, 4}, {4}, /* the second row */ {5}, {5, 6}, {-6, 7}, {-7}};
    const auto body = built(rows);
    reports.clear();
    refine(body);
    EXPECT_EQ(reports.diagnostics(), "");
    EXPECT_THAT(sensesOf(body), ElementsAre(true, false, true, true, false, false, true, true, true));
}

} // namespace
