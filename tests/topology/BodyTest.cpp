/*
 * Exercises how a body sorts its entities, builds tags from them, looks tags up and lets them go,
 * for solids and sheets first and for wires and points after. The usual path is to gather sources,
 * run Preprocess and compare counts, positions and reports; tests that act before or during
 * building start from gathered() and not from built(). The release tests take a second holder of
 * an entity as the sign of a leaked tag. The cost tests compare times at two sizes, so their
 * limits are ratios and not seconds.
 */
#include "Bodies.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_entity_attribs.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_trimsurf_144.h"
#include "geometry/IGES_CurveTag.h"
#include "toolkit/base/ScopeExit.h"
#include "topology/Iges_SheetBody.h"
#include "topology/Iges_SolidBody.h"

#include <ctime>
#include <map>
#include <random>
#include <thread>

namespace {

using Body = LibraryTest;
using Wire = LibraryTest;

const Points kTriangle{{.1, .1, 0}, {.9, .1, 0}, {.1, .9, 0}};
const Source kLine = text(line({0, 0, 0}, {1, 0, 0}));
const Source kPoint = text("116,1,2,3,0;");

Source triangleFace()
{
    // The square maps (u, v) to (10u, 10v, 0), so the two polygons are the same triangle, once in
    // space and once in parameters.
    return trimmed(square(), {{polygon(scaled(kTriangle, 10)), polygon(kTriangle)}});
}

TEST_F(Body, SortsEntitiesIntoPartsAndBuildsOnlyTheSolid)
{
    const auto body = gathered({kLine, triangleFace(), Prism{}, kPoint});
    EXPECT_EQ(body->getIgesEntType(), IGES_BodyTag::Solid);
    EXPECT_THAT(typesOf(body->getElements()), ElementsAre(186));
    EXPECT_EQ(body->getNumEnt(), 4);
    EXPECT_FALSE(body->Preprocess());
    EXPECT_EQ(body->getNumberOfTrimFaces() + body->getNumberOfWireEdges(), 0);
    EXPECT_TRUE(body->Preprocess());
    EXPECT_EQ(body->getNumberOfLumps(), 1);

    // Held past Postprocess to show that the edge loses its coedge, its curve and its place in the
    // vertex's list, and that this handle is then its one holder.
    const IGES_EdgeTagHandle edge = body->getEdgeAt(0);
    EXPECT_TRUE(body->Postprocess());
    EXPECT_EQ(body->getIgesEntType(), IGES_BodyTag::None);
    EXPECT_EQ(body->getNumberOfEdges() + body->getNumEnt(), 0);
    EXPECT_FALSE(edge->IsShared() || edge->getCoedge() || edge->getCurve());
    EXPECT_EQ(edge->getStartVertex()->getNumberOfEdges(), 0);

    EXPECT_TRUE(
        IGES_BodyTag(as<iges_msbo_186>(gathered({Prism{}})->getIGESEntity())->GetShell(), false).isEmpty());
}

TEST_F(Body, AttributesReachEverySheetAndWireElement)
{
    const auto body = gathered({kLine, square(), square()});
    iges_entity_attribs attributes;
    attributes.setLevel(7);
    // The attributes are set while no edge has been built, so building has to hand them down.
    // Index 2 is expected to have no info although three entities were gathered.
    body->setAttribs(attributes);
    body->Preprocess();
    EXPECT_EQ(body->getIGESInfo(1)->level(), 7);
    EXPECT_EQ(body->getWireEdgeAt(0)->getIGESInfo()->level(), 7);
    EXPECT_FALSE(body->getIGESInfo(2));
}

TEST_F(Body, BuildsEachFaceOnceHoweverItCame)
{
    const auto solid = built(Prism{});
    const iges_entityHandle surface = gathered({square()})->getIGESEntity();
    IGES_BodyTag body;
    body.addSheetBody(surface);
    body.addSheetBody(surface);
    EXPECT_TRUE(body.sheetPart()->IsFreeSrf());
    EXPECT_TRUE(body.fetchTrim() && !body.fetchWire() && !body.wirePart());
    EXPECT_TRUE(body.addFaceFromEntity(solid->getFaceAt(1)->getIGESEntity(), false));
    body.addTopolFaceasTrim(built(Prism{}));
    EXPECT_TRUE(body.Preprocess());
    // One for the surface, which was added twice, six for the second prism and one for the face
    // taken from the first.
    EXPECT_EQ(body.getNumberOfTrimFaces(), 1 + 6 + 1);
    EXPECT_FALSE(body.getTrimFaceAt(0)->isForward());
    EXPECT_THAT(faultsOf(body), IsEmpty());
}

TEST_F(Body, AnElementThatThrowsIsReportedAndTheRestIsBuilt)
{
    // The third vertex of the first face fails.
    static int vertices;
    // The gate is a lambda without captures, so its counter is static and has to be reset for
    // repeated runs in one process.
    vertices = 0;
    const auto body = gathered({triangleFace(), square()});
    const int de = body->getIGESEntity()->DE_line();
    const vexa::ScopeExit open([] { VEXAMemoryManager::SetGate(nullptr); });
    VEXAMemoryManager::SetGate([](std::size_t bytes) {
        // Vertices are recognised by the size of the request, so another type of that size would
        // be counted too. The triangle needs three vertices, so the third request comes while the
        // first face is being built.
        if (bytes == sizeof(IGES_VertexTag) && ++vertices == 3)
            Gk_ErrMgr::raise("no vertex");
        return true;
    });
    body->Preprocess();
    EXPECT_THAT(reports.lostDEs, testing::Contains(de));
    EXPECT_EQ(body->getNumberOfTrimFaces(), 1);
    EXPECT_THAT(faultsOf(*body), IsEmpty());
}

TEST_F(Body, TheHostsAbortStopsIt)
{
    const auto body = gathered({square()});
    const vexa::ScopeExit resume([] { VEXACallbackShared::SetAbortCallback(nullptr); });
    VEXACallbackShared::SetAbortCallback([] { return true; });
    // Unlike the error raised in the test before, an abort has to leave Preprocess, and the square
    // must not be reported as lost.
    EXPECT_THROW(body->Preprocess(), vexa::Aborted);
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

/// Tags hold their entities, so an entity that keeps a second holder shows a tag that has leaked.
TEST_F(Body, LetsGoOfEverythingWhereverMemoryRunsOut)
{
    static int allowed;
    const Source folded = revolved(text("100,0,0,0,0.6,-0.8,-0.6,0.8;"));
    const Source swapped =
        trimmed(square(), {{polygon(scaled({kTriangle[1], kTriangle[2], kTriangle[0]}, 10)),
                            chain({kTriangle[0], kTriangle[1], kTriangle[2]})}});
    for (const Source& source : {Source(Prism{.sides = 3, .voids = 1}), swapped, folded, polygon(kTriangle),
                                 tabulated(chain(kTriangle), {0, 0, 1})}) {
        // The temporary body is gone after this statement, which leaves this handle as the one
        // holder.
        const iges_entityHandle entity = gathered({source})->getIGESEntity();
        bool complete = false;
        // A limit of n lets n requests through and refuses the next. The loop thus moves the
        // failure one request further each time and ends at the first limit that lets Preprocess
        // finish.
        for (int limit = 0; !complete; ++limit) {
            allowed = limit;
            {
                IGES_BodyTag body(entity, false);
                // Declared after the body and so destroyed before it: the gate comes off first,
                // and the body is then torn down with memory available.
                const vexa::ScopeExit open([] { VEXAMemoryManager::SetGate(nullptr); });
                VEXAMemoryManager::SetGate([](std::size_t) { return allowed-- > 0; });
                try {
                    body.Preprocess();
                    complete = true;
                } catch (const std::bad_alloc&) {
                }
            }
            // This has to come after the block, since a living body would itself be a second
            // holder. ASSERT stops at the first limit that leaks.
            ASSERT_FALSE(entity->IsShared()) << "after " << limit << " allocations";
        }
    }
}

/// A holder keeps one tag of a body, and counts what it reaches through it.
using Holder = std::function<int()>;
using Holders = std::vector<std::pair<const char*, std::function<Holder(const IGES_BodyTag&)>>>;

/// Lets a body of the entities go for good while each holder in turn keeps one of its tags, which
/// must still count what it counted before.
void expectLetGoYetWholeWhereHeld(const VEXADynamicArray<iges_entityHandle>& entities, const Holders& holders)
{
    for (const auto& [name, hold] : holders) {
        SCOPED_TRACE(name);
        {
            IGES_BodyTag body(entities);
            body.Preprocess();
            // The holder is declared after the body and so goes first on leaving the block. The
            // entities are looked at when both are gone.
            const Holder held = hold(body);
            const int before = held();
            body.Postprocess();
            // Postprocess has already taken the body apart here, so the count comes from what the
            // kept tag still reaches.
            EXPECT_EQ(held(), before);
        }
        // Tags hold their entities: a second holder would show a tag that leaked.
        for (const iges_entityHandle& entity : entities)
            EXPECT_FALSE(entity->IsShared());
    }
}

Holder holdingNothing(const IGES_BodyTag&)
{
    return [] { return 0; };
}

Holder holdingAFace(const IGES_FaceTagHandle& face)
{
    return [face] { return face->getLoopAt(0)->getNumberOfCoedges(); };
}

Holder holdingAnEdge(const IGES_BodyTag& body)
{
    const IGES_EdgeTagHandle edge = body.getEdgeAt(0);
    return [edge] { return static_cast<int>(edge->getStartVertex() && edge->getEndVertex()); };
}

Holder holdingAShell(const IGES_ShellTagHandle& shell)
{
    return [shell] { return shell->getNumberOfFaces(); };
}

TEST_F(Body, LetsGoOfItsSolidForGoodYetLeavesWholeWhatSomebodyStillHolds)
{
    // The list is copied from a temporary body, so afterwards the entities are held by this list
    // alone. The one void repeats the outer shell, which is what gives the lump a shell at index 1
    // below.
    const auto entities = gathered({Prism{.voids = 1}})->getElements();
    expectLetGoYetWholeWhereHeld(
        entities,
        {
            {"nothing", holdingNothing},
            {"a face", [](const IGES_BodyTag& body) { return holdingAFace(body.getFaceAt(0)); }},
            {"an edge", holdingAnEdge},
            {"a shell",
             [](const IGES_BodyTag& body) { return holdingAShell(body.getLumpAt(0)->getShellAt(1)); }},
            {"a lump",
             [](const IGES_BodyTag& body) {
                 const IGES_LumpTagHandle lump = body.getLumpAt(0);
                 return Holder(
                     [lump] { return lump->getNumberOfShells() + lump->getShellAt(0)->getNumberOfFaces(); });
             }},
            {"the solid",
             [](const IGES_BodyTag& body) {
                 const Iges_SolidBodyHandle solid = body.solidPart();
                 return Holder([solid] {
                     return solid->getNumberOfLumps() + solid->getLumpAt(0)->getNumberOfShells();
                 });
             }},
        });
}

TEST_F(Body, LetsGoOfItsSheetForGoodYetLeavesWholeWhatSomebodyStillHolds)
{
    const auto entities = gathered({triangleFace(), square()})->getElements();
    expectLetGoYetWholeWhereHeld(
        entities,
        {
            {"nothing", holdingNothing},
            {"a face", [](const IGES_BodyTag& body) { return holdingAFace(body.getTrimFaceAt(0)); }},
            {"an edge", holdingAnEdge},
            {"a shell", [](const IGES_BodyTag& body) { return holdingAShell(body.GetShellFromBodyAt(1)); }},
            {"the sheet",
             [](const IGES_BodyTag& body) {
                 const Iges_SheetBodyHandle sheet = body.sheetPart();
                 return Holder([sheet] {
                     return static_cast<int>(sheet->getShells().size()) +
                            sheet->GetShellFromBodyAt(0)->getNumberOfFaces();
                 });
             }},
        });
}

TEST_F(Body, FacesShareTheEdgesOfTheirListHoweverLongTheListIs)
{
    // Forty sides make a list of 120 edges. With two neighbouring sides only, it is far longer than
    // four faces need; they still share the edge between them, and each edge of the two rings.
    std::vector<int> allButTwoSides;
    // Face 0 is the bottom, 1 the top and 2 to 41 the sides, so both rings and sides 0 and 1 are
    // left. That gives 40 + 40 ring edges and the 3 uprights of two adjoining sides, 83 in all.
    for (int face = 4; face < 42; ++face)
        allButTwoSides.push_back(face);
    for (const auto& [missing, edges] : {std::pair{std::vector<int>{}, 120}, {allButTwoSides, 83}}) {
        const auto body = gathered({Prism{.sides = 40, .missingFaces = missing}});
        body->Preprocess();
        EXPECT_EQ(body->getEdges().size(), edges);
    }
}

TEST_F(Body, FreesTheDataOfAFaceOnlyWhenNothingElseCanReadThem)
{
    for (const bool shared : {false, true}) {
        const auto body = gathered(
            {trimmed(square(), {{{},
                                 SplineRecord{1,
                                              {0, 0, 1, 2, 3, 3},
                                              {kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]}}}})});
        const IGES_BodyTagHandle other = shared ? vexa::make<IGES_BodyTag>(body->getElements()) : nullptr;
        body->Preprocess();
        // Fetched after Preprocess, so that the test itself adds no holder while the body is being
        // built. A degree of -1 shows that the data have been freed.
        const auto face = as<iges_trimsurf_144>(body->getIGESEntity());
        EXPECT_EQ(as<iges_bsplinesurf_128>(face->get_surface())->getDegreeU(), shared ? 2 : -1);
        EXPECT_EQ(as<iges_bsplinecrv_126>(face->get_outer_crv()->get_2D_curve())->getDegree(),
                  shared ? 1 : -1);
        EXPECT_THAT(faultsOf(*body), IsEmpty());
    }
}

TEST_F(Body, MovesItsTagsOnceOrElseItsEntities)
{
    for (const bool buildFirst : {true, false}) {
        const auto body = gathered({triangleFace(), polygon(kTriangle), kPoint});
        // A body built first has tags to move, and the second Preprocess must not shift them
        // again. Otherwise the entities are moved and the tags are made from them. Either way the
        // corner (1, 1, 0) ends at (2, 1, 0) and not at (3, 1, 0).
        if (buildFirst)
            body->Preprocess();
        body->apply(VEXAMorph3D::shift({1, 0, 0}));
        body->Preprocess();
        EXPECT_THAT(cornersOf(firstLoop(body)), AreAt({{2, 1, 0}, {10, 1, 0}, {2, 9, 0}}));
        EXPECT_THAT(body->GetWireVertexAt(0)->getPoint().value(), IsNear(1.1, .1, 0));
        EXPECT_THAT(body->getDotVertexAt(0)->getPoint().value(), IsNear(2, 2, 3));
        EXPECT_THAT(faultsOf(*body), IsEmpty());
    }
}

TEST_F(Body, TheVertexMapGoesByPositionOrByObject)
{
    IGES_BodyTag body;
    const auto point = vexa::make<iges_genpoint3>(1, 2, 3);
    const auto vertex = vexa::make<IGES_VertexTag>(nullptr, point);
    body.AddVertexToMap(*point, vertex);
    // By position, 5e-7 off still counts as the same place and 2e-6 does not. A lookup by handle
    // fails while the vertex has been entered by position alone, and later for another object with
    // equal coordinates.
    EXPECT_EQ(body.GetVertexFromMap(iges_genpoint3(1 + 5e-7, 2, 3)), vertex);
    EXPECT_FALSE(body.GetVertexFromMap(iges_genpoint3(1 + 2e-6, 2, 3)) || body.GetVertexFromMap(point));
    body.AddVertexToMap(point, vertex);
    EXPECT_EQ(body.GetVertexFromMap(point), vertex);
    EXPECT_FALSE(body.GetVertexFromMap(vexa::make<iges_genpoint3>(1, 2, 3)));
    body.ClearVertexMap();
    EXPECT_FALSE(body.GetVertexFromMap(point) || body.GetVertexFromMap(*point));
}

// Points 0.7e-6 apart are one place with their neighbours and not with the next but one, so that the
// order is not transitive there, and where a search lands may depend on the shape of a tree.
TEST_F(Body, TheVertexMapFindsPositionsAsAnOrderedMapWould)
{
    // By the first coordinate that differs by 1e-6 or more.
    struct Order {
        bool operator()(const VEXAPoint3D& a, const VEXAPoint3D& b) const
        {
            // For example, x values of 0 and 0.7e-6 count as equal and leave the decision to y,
            // while 0 and 1.4e-6 decide it at once.
            for (int axis = 0; axis < 3; ++axis)
                if (std::abs(a[axis] - b[axis]) >= 1e-6)
                    return a[axis] < b[axis];
            return false;
        }
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(0, 3);
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        IGES_BodyTag body;
        std::map<VEXAPoint3D, int, Order> expected;
        std::map<const IGES_VertexTag*, int> numberOf;
        const int count = 1 + trial % 20;
        for (int i = 0; i < count; ++i) {
            const VEXAPoint3D point(0.7e-6 * step(random), 0.7e-6 * step(random), step(random) % 2);
            const VEXAPoint3D probe(0.7e-6 * step(random), 0.7e-6 * step(random), 0);
            // The lookup uses find(), which adds nothing to the ordered map. 0 stands for no
            // vertex, as the numbers start at 1.
            const auto foundAt = expected.find(probe);
            const IGES_VertexTagHandle found = body.GetVertexFromMap(iges_genpoint3(probe));
            EXPECT_EQ(found ? numberOf[found.get()] : 0, foundAt == expected.end() ? 0 : foundAt->second);

            // Both maps make an empty entry for a new position, so an entry without a tag must go
            // with number 0. An existing entry must be the very one that the ordered map lands on.
            int& number = expected[point];
            IGES_VertexTagHandle& entry = body.VertexEntryInMap(point);
            if (!entry) {
                EXPECT_EQ(number, 0);
                number = static_cast<int>(numberOf.size()) + 1;
                entry = vexa::make<IGES_VertexTag>(nullptr, point);
                numberOf[entry.get()] = number;
            }
            EXPECT_EQ(numberOf[entry.get()], number);
        }
    }
}

TEST_F(Body, ThreadsBuildBodiesOfSharedEntitiesAndGetOneKeptGeometry)
{
    const Entities entities = gathered({triangleFace(), square()})->getElements();
    const auto common = built(triangleFace());
    const IGES_CoedgeTagHandle coedge = firstLoop(common)->getCoedgeAt(0);
    std::array<std::tuple<VEXACurve3DHandle, VEXACurve2DHandle, Gk_Surface3Handle>, 4> kept;
    {
        // Leaving the block joins the threads, so all four slots are filled before they are
        // compared. Each thread writes to its own slot and needs no lock for it.
        std::vector<std::jthread> threads;
        for (auto& geometry : kept)
            threads.emplace_back([&] {
                geometry = {coedge->getEdge()->GetCurve(), coedge->GetPCurve(),
                            coedge->getFace()->GetSurface()};
                IGES_BodyTag body(entities);
                body.Preprocess();
                EXPECT_EQ(body.getNumberOfTrimFaces(), 2);
            });
    }
    EXPECT_EQ(std::ranges::count(kept, kept.front()), 4);
}

TEST_F(Body, TenTimesTheSizeCostsFarLessThanAHundredTimesTheTime)
{
    const auto shuffledLoop = [](int count, int preference) {
        Points uv;
        // A ring of radius 10 / 25 = .4 about the middle of the unit square, so it stays between
        // .1 and .9. Scaled by 1e4, neighbours among 20,000 corners are still about 1.26 apart.
        for (int i = 0; i < count; ++i)
            uv.push_back(VEXAPoint3D(.5, .5, 0) + Prism{.sides = count}.corner(i, 0) / 25);
        Points model = scaled(uv, 1e4);
        // The corners in space start a third of the way round, so equal positions in the two lists
        // do not match.
        std::rotate(model.begin(), model.begin() + count / 3, model.end());
        const Source wide =
            NetRecord{1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, {{0, 0, 0}, {1e4, 0, 0}, {0, 1e4, 0}, {1e4, 1e4, 0}}};
        return trimmed(preference == 1 ? wide : tabulated(text(line({0, 0, 0}, {1e4, 0, 0})), {0, 1e4, 0}),
                       {{polygon(model), polygon(uv), preference}});
    };
    const auto secondsFor = [](const Source& source) {
        const auto body = gathered({source});
        // Started after the source has been read, so that the time covers building, access by
        // index and release.
        const std::clock_t start = std::clock();
        body->Preprocess();
        for (int i = 0; i < body->getNumberOfEdges(); ++i)
            EXPECT_TRUE(body->getEdgeAt(i)->getCurve() && (body->getFaceAt(i / 3) || body->getTrimFaceAt(0)));
        body->Postprocess();
        return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    };
    // Ten times the size costs ten times the time if the work is linear and a hundred times if it
    // is quadratic. A limit of 40 lies between the two and leaves room for noise.
    EXPECT_LT(secondsFor(Prism{.sides = 20'000}), 40 * secondsFor(Prism{.sides = 2'000}));
    for (const int preference : {1, 2})
        EXPECT_LT(secondsFor(shuffledLoop(20'000, preference)),
                  40 * secondsFor(shuffledLoop(2'000, preference)));
}

TEST_F(Body, ACrowdInOnePlaceCostsNoMoreThanOneSpreadOut)
{
    const auto repeated = [](const std::string& curve, int count) -> Source {
        return [=](IgesFile& file) {
            std::vector<int> members;
            for (int i = 0; i < count; ++i)
                members.push_back(file.addChild(curve));
            return record(102, count, members);
        };
    };
    const std::function<IGES_BodyTagHandle(int)> crowds[] = {
        [&](int count) { // Circles in space that no trimming circle follows.
            // In space the circle has radius 3. The one in parameters has radius .1, which the
            // square turns into 1.
            return gathered({trimmed(square(), {{repeated("100,0,5,5,8,5,8,5;", count),
                                                 repeated("100,0,.5,.5,.6,.5,.6,.5;", count)}})});
        },
        [&](int count) { // Lines that all start at one point.
            return gathered({trimmed(
                square(), {{repeated("110,5,5,0,1,5,0;", count), repeated("110,.5,.5,0,.9,.5,0;", count)}})});
        },
        [](int count) { // Uses of one edge.
            const auto body = gathered({Prism{}});
            const auto loop = as<iges_msbo_186>(body->getIGESEntity())->GetShell()->get_face(0)->get_loop(0);
            // The entity is changed before the body is built. Edge 12 is the last in the prism's
            // list, and the last argument alternates between 0 and 1 from use to use.
            for (int i = 0; i < 4 * count; ++i)
                loop->addEdge(loop->getEdgeList(0), 12, i % 2);
            return body;
        }};
    const auto secondsFor = [](const IGES_BodyTagHandle& body) {
        const std::clock_t start = std::clock();
        body->Preprocess();
        return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    };
    // The count grows twentyfold, so linear work gives a ratio of 20 and quadratic work 400, well
    // above the limit.
    for (const auto& crowd : crowds)
        EXPECT_LT(secondsFor(crowd(8'000)), 100 * secondsFor(crowd(400))) << "crowd " << &crowd - crowds;
}

TEST_F(Wire, CurvesShareVerticesWithinOneElementOnly)
{
    const auto body = built(
        {composite({chain({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), text(line({1, 1, 0}, {0, 1, 0}))}), kLine});
    EXPECT_TRUE(body->IsWireBody());
    EXPECT_EQ(body->getNumberOfWireEdges(), 4);
    // The composite is an open path of three edges with four vertices. kLine adds two of its own
    // although it lies on the path's first edge.
    EXPECT_EQ(body->GetNumberOfWireVertices(), 4 + 2);
    EXPECT_THAT(body->GetWireVertexAt(1)->getEdges(),
                ElementsAre(body->getWireEdgeAt(0), body->getWireEdgeAt(1)));
    EXPECT_EQ(body->getIGESInfo(1), body->getWireEdgeAt(0)->getIGESInfo());
    EXPECT_FALSE(body->getIGESInfo(0));
    EXPECT_THAT(faultsOf(*body), IsEmpty());
}

TEST_F(Wire, ANewCurveEntityLeavesAnEdgeItsVertices)
{
    const auto body = built(text(line({0, 0, 0}, {2, 0, 0})));
    const IGES_EdgeTagHandle edge = body->getWireEdgeAt(0);
    const IGES_VertexTagHandle end = edge->getEndVertex();
    // Not const, since setIgesCurve puts another entity into this handle: the point list 106 comes
    // back as a spline 126.
    iges_curveHandle points = readFrom<iges_curve>(text("106,2,3,0,0,0,1,1,0,3,0,0;"), {.form = 12});
    edge->setIgesCurve(points);
    EXPECT_EQ(points->entity_id(), 126);
    EXPECT_THAT(edge->GetCurve()->eval(edge->getDomain().high()), IsNear(3, 0, 0));
    // The curve now ends at (3, 0, 0), yet the edge keeps the vertex object made for (2, 0, 0).
    EXPECT_EQ(edge->getEndVertex(), end);
}

TEST_F(Wire, EachKindOfElementGivesItsEdges)
{
    const auto spline = [](int type) {
        // Two segments, from (0, 0, 0) to (1, 0, 0) and on to (1, 1, 0), with a corner between
        // them. As type 1 they become two lines; as type 3 they stay one spline edge.
        return text(record(112, type, 0, 3, 2, "0,1,2", "0,1,0,0,0,0,0,0,0,0,0,0", "1,0,0,0,0,1,0,0,0,0,0,0",
                           "1,0,0,0,1,1,0,0,0,0,0,0"));
    };
    const Source onSurface = [](IgesFile& file) {
        const int surface = file.addChild(square()(file));
        return record(142, 0, surface, 0, file.addChild(polygon(kTriangle)(file)), 2);
    };
    const std::tuple<Source, std::vector<int>, int> cases[] = {
        {spline(1), {110, 110}, 1}, {spline(3), {112}, 2}, {onSurface, {110, 110, 110}, 1}};
    for (const auto& [source, types, elements] : cases) {
        const auto body = built(source);
        Entities curves;
        for (const auto& edge : body->getWireEdges())
            curves.push_back(edge->getIGESEntity());
        EXPECT_EQ(typesOf(curves), types);
        EXPECT_EQ(body->getNumEnt(), elements);
        EXPECT_THAT(faultsOf(*body), IsEmpty());
    }
}

TEST_F(Wire, APointIsADotVertexAtItsPlacedPosition)
{
    IGES_BodyTag body(readWithMatrix<iges_entity>(kPoint, 0), false);
    body.Preprocess();
    EXPECT_TRUE(body.IsVertexBody() && !body.IsWireBody());
    const IGES_VertexTagHandle dot = body.getDotVertexAt(0);
    EXPECT_THAT(dot->getPoint().value(), IsNear(turnedAndShifted({1, 2, 3})));
    // The list holds one null edge and is not empty. The dot also leads to no entity, unlike a
    // vertex tag made from the entity directly.
    EXPECT_THAT(dot->getEdges(), ElementsAre(nullptr));
    EXPECT_FALSE(dot->getIGESEntity());
    EXPECT_EQ(IGES_VertexTag(body.getIGESEntity()).getIGESEntity(), body.getIGESEntity());
}

TEST_F(Wire, AMemberWithoutGeometryIsReportedAndLeftOut)
{
    const auto body = built(composite({curveWithoutGeometry(), kLine}));
    // The member without geometry is the first record in the file, because a composite's own
    // record is added after its members, hence DE 1.
    EXPECT_THAT(reports.lostDEs, ElementsAre(1));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("Entity failed to get converted. DE: 1\n"));
    ASSERT_EQ(body->getNumberOfWireEdges(), 1);
    EXPECT_THAT(faultsOf(*body), IsEmpty());
}

TEST_F(Wire, InheritedStylesAndPartedEndsGoToCopiesOfTheEntities)
{
    const auto whole = readFrom<iges_compcur_102>(composite({composite({kLine})}), {.font = 3, .weight = 2});
    const auto doubled = readFrom<iges_bsplinecrv_126>(
        SplineRecord{3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}});
    IGES_BodyTag body(Entities{whole, doubled});
    body.Preprocess();
    const iges_ent_infoHandle member = body.getWireEdgeAt(0)->getIGESInfo();
    EXPECT_THAT((std::array{member->DE_line(), member->line_font(), member->line_weight()}),
                ElementsAre(1, 3, 2));
    // The inner composite still has font 0, so the inherited font cannot have been written into
    // the entities that were read.
    EXPECT_EQ(whole->get_curve(0)->line_font(), 0);
    // The last two control points coincide. The edge is expected to end 1e-6 further along each
    // axis, while the entity keeps its end at (1, 0, 0).
    EXPECT_THAT(body.getWireEdgeAt(1)->getEndVertex()->getPoint().value(), IsNear(1 + 1e-6, 1e-6, 1e-6));
    EXPECT_THAT(doubled->getEndPoint(), IsNear(1, 0, 0));
}

TEST_F(Wire, HealingMergesControlPointsThatNearlyCoincide)
{
    for (const bool heal : {false, true}) {
        IGES_OptionDoc::setFixCurveDegeneracy(heal);
        // The second and third points lie 5e-6 apart. Merging them takes one span away, so the
        // four breaks 0, 1, 2 and 3 become three, and Preprocess returns true in that case alone.
        const auto body =
            gathered({SplineRecord{1, {0, 0, 1, 2, 3, 3}, {{0, 0, 0}, {1, 0, 0}, {1, 5e-6, 0}, {2, 0, 0}}}});
        EXPECT_EQ(body->Preprocess(), heal);
        const IGES_EdgeTagHandle edge = body->getWireEdgeAt(0);
        EXPECT_EQ(edge->GetCurve()->breaks(edge->getDomain()).size(), heal ? 3 : 4);
    }
}

} // namespace
