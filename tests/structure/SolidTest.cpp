/*
 * Builds small solids as file text, reads them through the library and checks what moving,
 * sharing, colouring, damage and writing do to them. Pillows makes the text: its constructor adds
 * the vertex and edge lists, and addShell then adds a surface, loops, faces and a shell that refer
 * to them by DE number. Tests hand the text to onlySolid, or to a ScannedFile when one entry is
 * wanted. Each read gives new entities, so a test can change one solid and still read an unchanged
 * one from the same file.
 */
#include "Placed.h"

#include "document/IGES_OptionDoc.h"
#include "entities/iges_color_314.h"
#include "entities/iges_msbo_186.h"
#include "file/iges_file_writer.h"
#include "toolkit/base/VEXAOptions.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Flat shells, each the two sides of a triangle at the height of its number. The sides share their
/// surface and edges, and all the shells share one vertex list and one edge list.
struct Pillows : IgesFile {
    // Shell 0 has the corners (1,1,0), (2,1,0) and (1,2,0), and each further shell adds three more
    // to the same list, one unit higher. Both lists have to exist before a loop can name them.
    explicit Pillows(int count)
    {
        Points corners;
        for (double z = 0; z < count; ++z)
            corners.insert(corners.end(), {{1, 1, z}, {2, 1, z}, {1, 2, z}});
        vertices = addChild(record(502, corners.size(), corners), {.form = 1});

        std::vector<int> parameters;
        for (int start = 0; start < 3 * count; ++start) {
            // Closes each triangle: starts 0, 1, 2 end at 1, 2, 0, and starts 3, 4, 5 at 4, 5, 3.
            // The records count vertices from one, so both numbers go in one higher.
            const int end = start % 3 == 2 ? start - 2 : start + 1;
            line = addChild(record(110, corners[start], corners[end]));
            parameters.insert(parameters.end(), {line, vertices, start + 1, vertices, end + 1});
        }
        edges = addChild(record(504, 3 * count, parameters), {.form = 1});
    }

    int addSurface(double z)
    {
        return addChild(record(128, "1,1,1,1,0,0,1,0,0", "0,0,1,1,0,0,1,1,1,1,1,1",
                               Points{{0, 0, z}, {3, 0, z}, {0, 3, z}, {3, 3, z}}, "0,1,0,1"));
    }
    int addLoop(int number)
    {
        const int first = 3 * number + 1;
        return addChild(
            record(508, 3, 0, edges, first, 1, 0, 0, edges, first + 1, 1, 0, 0, edges, first + 2, 1, 0),
            {.form = 1});
    }
    // The order of adding fixes the DE numbers that tests work out from the result. Entries are
    // two apart, so shell - 2 is the back face, shell - 4 its loop and shell - 6 the front face.
    // The shell lists the front with flag 1 and the back with 0.
    int addShell(int number, const char* status = kDependent, int backColor = 0, int matrix = 0)
    {
        const int surface = addSurface(number);
        const int front = addChild(record(510, surface, 1, 1, addLoop(number)), {.form = 1});
        const int back =
            addChild(record(510, surface, 1, 1, addLoop(number)), {.form = 1, .color = backColor});
        return add(record(514, 2, front, 1, back, 0), {.form = 1, .matrix = matrix, .status = status});
    }

    int vertices = 0, edges = 0, line = 0;
};

iges_msbo_186Handle onlySolid(const std::string& text)
{
    const Entities entities = readEntities(text);
    EXPECT_THAT(typesOf(entities), ElementsAre(186));
    return as<iges_msbo_186>(entities.at(0));
}

using Solid = LibraryTest;

TEST_F(Solid, ItsMatrixMovesEverythingOnceAndActsBeforeAnAppliedOne)
{
    Pillows file(2);
    const int outer = file.addShell(0, kIndependent);
    const int cavity = file.addShell(1, kIndependent);
    file.add(record(186, outer, 1, 1, cavity, 0), {.matrix = file.addShift(10, 0, 0)});
    const Points before = placedPoints(onlySolid(file));
    // Two shells of two faces, and a face gives four control points and three edges of three
    // points: 52 in all. The first point is a surface corner, and the last is the end vertex
    // (1,1,1) of the cavity's last edge, moved by 10.
    ASSERT_EQ(before.size(), 4 * (4 + 3 * 3));
    EXPECT_THAT(before.front(), IsNear(10, 0, 0));
    EXPECT_THAT(before.back(), IsNear(11, 1, 1));

    const auto baked = onlySolid(file);
    baked->apply();
    EXPECT_FALSE(baked->get_xform());
    EXPECT_THAT(placedPoints(baked), AreNear(before));

    const auto turned = onlySolid(file);
    // The solid's own shift has to act before the turn: (0,0,0) goes to (10,0,0) and then to
    // (0,10,0). The other order would leave it at (10,0,0).
    turned->apply(quarterTurn());
    EXPECT_THAT(placedPoints(rewritten({turned})), AreNear(quarterTurned(before)));
    EXPECT_EQ(turned->GetFaceVoidShellOrientation(0), 0);

    // Moving must not split what was shared: both faces still have one surface and one edge list,
    // and neighbouring edges meet in the same vertex object.
    const auto shell = turned->GetShell();
    const auto list = shell->get_face(0)->get_loop(0)->getEdgeList(0);
    EXPECT_EQ(shell->get_face(0)->get_surface(), shell->get_face(1)->get_surface());
    EXPECT_EQ(list, shell->get_face(1)->get_loop(0)->getEdgeList(0));
    EXPECT_EQ(list->get_end_vert(1), list->get_start_vert(2));
    EXPECT_EQ(turned->GetVertex(0), list->get_start_vert(1));
    EXPECT_EQ(turned->GetNoOfVertices(), 3);
}

TEST_F(Solid, MovingOneLeavesThoseThatShareItsListsOrItsShell)
{
    Pillows file(2);
    file.add(record(186, file.addShell(0), 1, 0));
    file.add(record(186, file.addShell(1), 1, 0));
    Entities others = readEntities(file);
    // The original goes to moved and its copy takes its place in others, beside the solid that
    // names the same vertex and edge lists.
    const iges_entityHandle moved = std::exchange(others.at(1), others.at(1)->copy());
    const Points before = placedPoints(moved);
    const Points othersBefore = placedPoints(others);

    moved->apply(quarterTurn(0, 0, 5));
    EXPECT_THAT(placedPoints(moved), AreNear(quarterTurned(before, {0, 0, 5})));
    EXPECT_THAT(placedPoints(others), AreNear(othersBefore));
    EXPECT_FALSE(others[1]->is_Valid());
    // The file's edge list holds six edges, but only the three that the moved solid uses are
    // written.
    EXPECT_EQ(WrittenFile(writeEntities({moved})).ofType(110).size(), 3U);
}

TEST_F(Solid, EachLevelMovesWhatItSharesOnce)
{
    Pillows file(1);
    const int shell = file.addShell(0);
    // Edge list, loop, face and shell, each read afresh. A vertex belongs to two edges, so a move
    // made once per use would show: (1,1,0) should land on (0,3,3), and a second move would take
    // it on to (-2,2,6).
    for (const int de : {file.edges, shell - 4, shell - 2, shell}) {
        const iges_entityHandle entity = ScannedFile(file).read(de);
        SCOPED_TRACE(entity->entity_id());
        const Points before = placedPoints(entity);
        entity->apply(quarterTurn(1, 2, 3));
        EXPECT_THAT(placedPoints(entity), AreNear(quarterTurned(before, {1, 2, 3})));
    }
}

TEST_F(Solid, AnEdgeListNamesTheCurveOfEachEdgeByItsPointer)
{
    Pillows file(1);
    ScannedFile scanned(file);
    const auto list = scanned.read<iges_edgelist_504>(file.edges);
    ASSERT_EQ(list->count(), 3);
    for (int index = 1; index <= list->count(); ++index)
        EXPECT_EQ(list->get_curve_DE(index), list->get_curve(index)->DE_line());
    EXPECT_EQ(list->get_curve_DE(3), file.line);
    EXPECT_EQ(list->get_curve_DE(0), 0);
    EXPECT_EQ(list->get_curve_DE(4), 0);
}

TEST_F(Solid, EachEdgeTakesItsVerticesFromTheListsItNames)
{
    // The list changes from one vertex to the next, and a pointer that names no list comes between
    // two vertices of one list.
    IgesFile file;
    const int first = file.addChild(record(502, 2, Points{{1, 0, 0}, {2, 0, 0}}), {.form = 1});
    const int second = file.addChild(record(502, 2, Points{{0, 1, 0}, {0, 2, 0}}), {.form = 1});
    const int stranger = file.add(lineFrom(7, 7, 7));
    const int line = file.addChild(lineFrom(5, 5, 5));
    // An edge is five numbers: its curve, the list and index of its start, and the list and index
    // of its end. The third edge names a line as its start list, so it has an end but no start.
    const int edges = file.add(record(504, 4, line, first, 1, second, 2, line, second, 1, first, 2, line,
                                      stranger, 1, first, 1, line, first, 2, first, 2),
                               {.form = 1});
    ScannedFile scanned(file);
    const auto list = scanned.read<iges_edgelist_504>(edges);
    ASSERT_EQ(list->count(), 4);
    const std::optional<VEXAPoint3D> starts[] = {VEXAPoint3D{1, 0, 0}, VEXAPoint3D{0, 1, 0}, std::nullopt,
                                                 VEXAPoint3D{2, 0, 0}};
    const VEXAPoint3D ends[] = {{0, 2, 0}, {2, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    for (int index = 1; index <= list->count(); ++index) {
        SCOPED_TRACE(index);
        const std::optional<VEXAPoint3D>& expected = starts[index - 1];
        const iges_genpoint3Handle start = list->get_start_vert(index);
        // This has to stop the test on a mismatch, because the next step dereferences expected
        // whenever there is a start.
        ASSERT_EQ(start != nullptr, expected.has_value());
        if (start)
            EXPECT_THAT(start->coordinates(), IsNear(*expected));
        EXPECT_THAT(list->get_end_vert(index)->coordinates(), IsNear(ends[index - 1]));
    }
}

TEST_F(Solid, GathersWholeListsWithoutRepeats)
{
    Pillows file(2);
    const int shell = file.addShell(1);
    file.add(record(186, file.nextDE(), 1, 0)); // Its own DE stands for the entry before it.
    const auto solid = onlySolid(file);
    EXPECT_EQ(solid->GetShell()->DE_line(), shell);
    for (int round = 0; round < 2; ++round) {
        // Gathering a second time must not add to the first result. All six edges and vertices of
        // the lists count, though the shell itself uses only the last three of each.
        solid->GetUniqueEdges();
        solid->GetUniqueVertices();
        EXPECT_EQ(solid->GetNoOfEdges(), 6);
        EXPECT_EQ(solid->GetNoOfVertices(), 6);
    }
    EXPECT_THAT(*solid->GetVertex(1), IsNear(2, 1, 0));

    const auto edges = solid->GetShell()->get_face(0)->get_loop(0)->getEdgeList(0);
    const auto vertices = edges->get_edge(0)->getStartVert();
    // GetEdge counts from zero and find from one, with 0 for no match, so GetEdge(4) is found as
    // 5. Edges are matched by identity, so an equal copy is not found, while a vertex is matched
    // by position within a tolerance.
    EXPECT_EQ(edges->find(solid->GetEdge(4)), 5);
    EXPECT_EQ(edges->find(vexa::make<iges_504_edge>(*solid->GetEdge(4))), 0);
    EXPECT_EQ(edges->get_curve(1), edges->get_edge(0)->get3dCurve());
    EXPECT_EQ(vertices->find({2, 1 + 1e-7, 0}), 2);
    EXPECT_FALSE((*vertices)[0]);
    EXPECT_THAT(*vertices->get_vertex(7), IsNear(0, 0, 0));
    EXPECT_EQ(reports.takeAssertions().size(), 1U);
}

TEST_F(Solid, ALooseShellBecomesASolid)
{
    Pillows file(1);
    const int shell = file.addShell(0, kIndependent);
    // The file has no 186 record. The solid is made from a shell that is independent and that
    // nothing names; a dependent one stays a 514, as the next test shows.
    const auto solid = onlySolid(file);
    EXPECT_EQ(solid->GetShell()->DE_line(), shell);
    EXPECT_EQ(solid->GetFaceShellOrientation(), 1);
    EXPECT_THAT(placedPoints(rewritten({solid})), AreNear(placedPoints(solid)));
}

TEST_F(Solid, ADependentShellWithoutAParentIsKeptAsAShell)
{
    Pillows file(1);
    file.addShell(0, kDependent, 0, file.addShift(0, 0, 7));
    const Entities entities = readEntities(file);
    ASSERT_THAT(typesOf(entities), ElementsAre(514));
    EXPECT_EQ(placedPoints(entities[0]).at(0).z(), 7);
    EXPECT_THAT(typesOf(rewritten(entities)), ElementsAre(514));
}

TEST_F(Solid, AShellInADefinitionIsNotLooseEvenIfNothingPlacesThat)
{
    Pillows file(1);
    const int definition = file.addChild(definitionOf({file.addShell(0)}));
    // The file has no root, so what nothing uses is read: the definition, and not its shell.
    EXPECT_THAT(typesOf(readEntities(file)), ElementsAre(308));
    file.add(instanceOf(definition));
    EXPECT_THAT(typesOf(readEntities(file)), ElementsAre(408));
}

TEST_F(Solid, ALoopDropsItsVertexEntries)
{
    Pillows file(1);
    const auto read = [&](const std::string& loop) {
        const int de = file.addChild(loop, {.form = 1});
        return ScannedFile(file).read<iges_loop_508>(de);
    };
    const std::string vertex = "1," + std::to_string(file.vertices) + ",1,1,1,0," + std::to_string(file.line);

    const auto mixed =
        read(record(508, 3, 0, file.edges, 1, 1, 0, vertex, 0, file.edges, 3, 0, 1, 1, file.line));
    // The vertex entry in the middle is dropped and the third entry moves up to index 1, keeping
    // its own flag and curve. That curve is the line of edge 3, so it must be the same entity as
    // the edge's curve.
    ASSERT_EQ(mixed->no_of_edges(), 2);
    EXPECT_EQ(mixed->listIndex(1), 3);
    EXPECT_EQ(mixed->orientation_flag(1), 0);
    ASSERT_EQ(mixed->pcurves(1).size(), 1U);
    EXPECT_EQ(mixed->pcurves(1)[0].curve, mixed->get_EdgeCurve(1));
    EXPECT_TRUE(mixed->pcurves(0).empty());
    EXPECT_TRUE(mixed->pcurves(2).empty());
    EXPECT_EQ(mixed->no_of_2dCurves(), 0);

    // A loop of one vertex entry is not valid while a loop of two is, and neither is reported as
    // lost.
    EXPECT_FALSE(read(record(508, 1, vertex))->is_Valid());
    EXPECT_TRUE(read(record(508, 2, vertex, vertex))->is_Valid());
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Solid, WrongPointersAndWildCountsCostOnlyTheirOwnPiece)
{
    Pillows file(1);
    const int stranger = file.add(lineFrom(7, 7, 7));
    const int shell = file.addShell(0);
    const int face = shell - 2;
    const int huge = 2147483647;
    const auto read = [&](const std::string& text) {
        const int de = file.addChild(text);
        ScannedFile scanned(file);
        const iges_entityHandle entity = scanned.read(de);
        // An entry of the wrong type must not be marked as read just because something named it.
        EXPECT_FALSE(scanned.scan.isMarkedRead(stranger)) << text;
        return entity;
    };

    // The first four come back invalid: a face in place of a shell, a line among the faces, a
    // count far beyond the record, and a line in place of a surface. Those after them are still
    // returned, without the piece that is wrong.
    EXPECT_FALSE(read(record(186, face, 1, 0))->is_Valid());
    EXPECT_FALSE(read(record(514, 2, face, 1, stranger, 1))->is_Valid());
    EXPECT_FALSE(read(record(514, huge, face, 1))->is_Valid());
    EXPECT_FALSE(read(record(510, stranger, 0, 0))->is_Valid());
    EXPECT_FALSE(as<iges_msbo_186>(read(record(186, shell, 1, huge, stranger, 1)))->GetVoidShell(0));
    EXPECT_EQ(
        as<iges_face_510>(read(record(510, file.addSurface(0), huge, 1, stranger, face - 2)))->no_of_loops(),
        1);
    EXPECT_FALSE(as<iges_loop_508>(read(record(508, huge, 0, stranger, 1, 1, huge)))->get_EdgeCurve(0));
    EXPECT_FALSE(
        as<iges_edgelist_504>(read(record(504, huge, face, stranger, 1, stranger, 1)))->get_end_vert(1));
    EXPECT_EQ(as<iges_vertlist_502>(read(record(502, huge, 1, 2, 3)))->count(), 1);
}

TEST_F(Solid, ARecordThatEndsBeforeItsListIsReported)
{
    Pillows file(1);
    const int shell = file.addShell(0);
    // Each record promises one item more than it holds. The entity is still valid, but its DE is
    // reported.
    for (const std::string& text :
         {record(508, 2, 0, file.edges, 1, 1, 0), record(510, file.addSurface(0), 2, 1, file.addLoop(0)),
          record(186, shell, 1, 1), record(308, 0, "1HA", 2, file.line), record(402, 2, file.line)}) {
        const int de = file.addChild(text, {.form = 1});
        EXPECT_TRUE(ScannedFile(file).read(de)->is_Valid()) << text;
        EXPECT_THAT(std::exchange(reports.lostDEs, {}), ElementsAre(de)) << text;
    }
}

TEST_F(Solid, PassesItsColourToTheFacesOfItsOuterShell)
{
    // Negative values stand for colour entities: field adds one whose first component is the value
    // without its sign, and colorOf turns that back, so Gold is an entity with component 1.
    // Unreadable points at a line instead.
    enum { None = 0, Red = 2, Green = 3, Gold = -1, Grey = -2, Unreadable = -3 };
    // The front face has no colour of its own, so it takes the solid's if there is one. The back
    // face gives up its own only when replace is set. A solid without a readable colour changes
    // neither.
    const struct {
        int solid, back;
        bool replace;
        int expectedFront, expectedBack;
    } cases[] = {
        {Red, Green, false, Red, Green},
        {Red, Green, true, Red, Red},
        {Red, Grey, true, Red, Red},
        {Gold, Grey, false, Gold, Grey},
        {Gold, Green, true, Gold, Gold},
        {None, Green, true, None, Green},
        {Unreadable, Green, true, None, Green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        Pillows file(2);
        const auto field = [&](int color) {
            return color >= 0            ? color
                   : color == Unreadable ? -file.line
                                         : -file.addChild(record(314, -color, 0, 0));
        };
        const int outer = file.addShell(0, kDependent, field(c.back));
        file.add(record(186, outer, 1, 1, file.addShell(1), 0), {.color = field(c.solid)});
        IGES_OptionDoc::OverrideFaceColorWithBodyColor->SetValue(c.replace);

        const auto solid = onlySolid(file);
        const auto colorOf = [](const iges_face_510Handle& face) {
            return face->get_colorEnt() ? -face->get_colorEnt()->get_color_component(0) : face->color();
        };
        EXPECT_EQ(colorOf(solid->GetShell()->get_face(0)), c.expectedFront);
        EXPECT_EQ(colorOf(solid->GetShell()->get_face(1)), c.expectedBack);
        EXPECT_EQ(colorOf(solid->GetVoidShell(0)->get_face(0)), None);
    }
}

TEST_F(Solid, AFaceKeepsItsLoopsInOrderWithAnAddedOuterOneFirst)
{
    Pillows file(3);
    const std::vector<int> loops{file.addLoop(0), file.addLoop(1), file.addLoop(2)};
    std::vector<int> faces;
    for (std::size_t count = 1; count <= loops.size(); ++count)
        faces.push_back(file.addChild(record(510, file.addSurface(0), count, 1,
                                             std::vector<int>(loops.begin(), loops.begin() + count))));
    const auto deOfLoops = [](const iges_face_510& face) {
        std::vector<int> numbers;
        for (const iges_loop_508Handle& loop : face.loops())
            numbers.push_back(loop->DE_line());
        return numbers;
    };
    ScannedFile scanned(file);
    for (std::size_t count = 1; count <= loops.size(); ++count) {
        SCOPED_TRACE(count);
        const std::vector<int> own(loops.begin(), loops.begin() + count);
        const auto face = scanned.read<iges_face_510>(faces[count - 1]);
        EXPECT_EQ(deOfLoops(*face), own);
        EXPECT_EQ(face->no_of_loops(), static_cast<int>(count));
        EXPECT_EQ(face->get_loop(static_cast<int>(count) - 1)->DE_line(), own.back());
        EXPECT_FALSE(face->get_loop(static_cast<int>(count)));

        const auto copy = vexa::handle_cast<iges_face_510>(face->clone());
        // A null loop is ignored, and a loop added with flag 1 goes in front even if the face has
        // it already: loops A, B become A, A, B. The face that was cloned keeps its list as it
        // was.
        copy->addLoop(nullptr, 1);
        copy->addLoop(face->get_loop(0), 1);
        std::vector<int> expected{own.front()};
        expected.insert(expected.end(), own.begin(), own.end());
        EXPECT_EQ(deOfLoops(*copy), expected);
        EXPECT_EQ(deOfLoops(*face), own);
    }
}

TEST_F(Solid, ListsOnlyTheFacesAndShellsThatWereWritten)
{
    Pillows file(1);
    file.add(record(186, file.addShell(0), 1, 0));
    const auto solid = onlySolid(file);
    // A face without a surface is not written. The shell called empty holds nothing else, so it is
    // left out too, and with it the solid around it.
    const auto bare = vexa::make<iges_face_510>();
    bare->addLoop(solid->GetShell()->get_face(0)->get_loop(0), 1);
    const auto empty = vexa::make<iges_shell_514>();
    empty->addFace(bare, 1);
    solid->GetShell()->addFace(bare, 1);
    solid->AddVoidShell(empty, 0);
    const auto hollow = vexa::make<iges_msbo_186>();
    hollow->SetShell(empty);

    const WrittenFile written(writeEntities({solid, hollow}));
    ASSERT_EQ(written.ofType(514).size(), 1U);
    // Counts in the records follow what was written: two faces although the shell now holds three,
    // and no void shell although one was added.
    EXPECT_EQ(written.ofType(514)[0].integer(1), 2);
    ASSERT_EQ(written.ofType(186).size(), 1U);
    EXPECT_EQ(written.ofType(186)[0].integer(3), 0);
    EXPECT_THAT(reports.lostDEs, testing::Not(IsEmpty()));
}

TEST_F(Solid, RecordsMoveTheirOwnPartsAndNotTheSolids)
{
    Pillows file(1);
    file.add(record(186, file.addShell(0), 1, 0));
    const auto solid = onlySolid(file);
    solid->GetUniqueEdges();
    const Points before = placedPoints(solid);

    // The edge is copied out of the solid, so moving it must move the copy alone. It runs from
    // (2,1,0) to (1,2,0), which the turn takes to (-1,2,0) and (-2,1,0).
    iges_504_edge edge = *solid->GetEdge(1);
    edge.apply(quarterTurn());
    EXPECT_THAT(placedPoints(edge.get3dCurve()), AreNear({{-1, 2, 0}}));
    EXPECT_THAT(edge.get_end_vert()->coordinates(), IsNear(-2, 1, 0));

    iges_514_data use = solid->GetShell()->faces()[0];
    use.apply(quarterTurn());
    EXPECT_THAT(placedPoints(use.face), AreNear(quarterTurned(placedPoints(solid->GetShell()->get_face(0)))));
    EXPECT_THAT(placedPoints(solid), AreNear(before));

    // Comes last because it alters the solid's own shell, whose second face is gone afterwards.
    solid->GetShell()->initialize(1);
    EXPECT_FALSE(solid->GetShell()->get_face(1));
}

TEST_F(Solid, RecordsWriteTheirPartsForAnEntityOfTheHosts)
{
    struct Holder : iges::EntityOf<Holder, iges_entity, iges::EntityType::Shell> {
        int write_to_iges_file(FILE* directory, FILE* parameters) override
        {
            // The parts are written before the parameters, which name them by the DE numbers they
            // get on being written.
            edge->write_504_edge(directory, parameters);
            use.write_face_data(directory, parameters);
            char* cursor = iges_pd_begin();
            edge->write_to_iges_file(cursor);
            use.write_to_iges_file(cursor);
            text = iges_pd_text();
            return 1;
        }
        iges_504_edgeHandle edge;
        iges_514_data use;
        std::string text;
    };
    Pillows file(1);
    file.add(record(186, file.addShell(0), 1, 0));
    const auto solid = onlySolid(file);
    solid->GetUniqueEdges();
    const auto holder = vexa::make<Holder>();
    holder->edge = solid->GetEdge(0);
    holder->use = solid->GetShell()->faces()[1];
    holder->setValidity(true);

    // The holder goes first, so its face is the first 510 in the file although it is the second of
    // the shell.
    const WrittenFile written(writeEntities({holder, solid}));
    // The edge's line and vertex list are the first two entries.
    EXPECT_EQ("0" + holder->text + ";", record(0, 1, 3, 1, 3, 2, written.ofType(510)[0].de, 0));
}

TEST_F(Solid, RecordsPrintTheirOwnParameters)
{
    Pillows file(1);
    file.add(record(186, file.addShell(0), 1, 0));
    const auto solid = onlySolid(file);
    solid->GetUniqueEdges();
    // The printed parameters name entries by number, so the solid is written first to give its
    // parts their numbers. Its faces are written in order, hence the second 510 for the second
    // face.
    const WrittenFile written(writeEntities({solid}));

    const vexa::OwnedFile stream = streamOf("");
    solid->GetEdge(0)->write_to_iges_file(stream.get());
    solid->GetShell()->faces()[1].write_to_iges_file(stream.get());
    const int vertices = written.ofType(502)[0].de;
    EXPECT_EQ("0" + contentOf(stream.get()) + ";",
              record(0, written.ofType(110)[0].de, vertices, 1, vertices, 2, written.ofType(510)[1].de, 0));
}

} // namespace
