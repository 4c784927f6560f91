/*
 * Feeds the reader files whose references loop, nest deeply or multiply, and checks that the work
 * is cut off and the cut reported. Most tests add to the fixture's one file and finish with
 * expectCutWith, which also moves and writes what was read, so those steps must stay bounded too.
 * Other tests set the opposite bound: large but plausible files must come through whole. The worst
 * cases grow by doubling, so a few entities stand for more work than could ever finish.
 */
#include "Placed.h"

#include "document/IGES_OptionDoc.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_subfiginst_408.h"

#include <numeric>

using testing::HasSubstr;

namespace {

/// Small files that ask for unbounded work. Each also holds a line, which must still be read.
struct Limits : LibraryTest {
    // Adds one sound line as the last entity and reads the file, so the line proves that reading
    // went on after the cut. The file must hold the harmful part before the call.
    void expectCutWith(const char* report)
    {
        const int sound = file.add(lineFrom(5, 5, 5));
        const Entities entities = readEntities(file);
        EXPECT_THAT(desOf(entities), testing::Contains(sound));
        EXPECT_THAT(reports.diagnostics(), HasSubstr(report));
        // Moving and writing walk the same tree as reading does, and would not end if the cut had
        // left it too large.
        for (const iges_entityHandle& entity : entities)
            entity->apply(quarterTurn());
        writeEntities(entities);
    }

    /// Definitions that each place the one before so many times; gives the outermost.
    int addLevels(int levels, int instances)
    {
        // With no levels this is the whole result: a definition of the leaf alone. Otherwise the
        // leaf is placed instances^levels times, so 18 levels of 2 give 262,144.
        int definition = file.addChild(definitionOf({leaf}));
        for (int level = 0; level < levels; ++level) {
            std::vector<int> members;
            for (int i = 0; i < instances; ++i)
                members.push_back(file.addChild(instanceOf(definition)));
            definition = file.addChild(definitionOf(members));
        }
        return definition;
    }

    IgesFile file;
    // The initializer adds to file, so this member must stay declared after it. The leaf gets DE
    // 1.
    const int leaf = file.addChild(lineFrom(0, 0, 0));
};

TEST_F(Limits, DefinitionsThatContainEachOther)
{
    // Entities are two apart, so pointers to later ones can be worked out ahead. The definition at
    // first contains itself by way of first + 4, and first + 4 also places itself directly.
    const int first = file.nextDE();
    file.addChild(definitionOf({first + 2, leaf}));
    file.addChild(instanceOf(first + 4));
    file.addChild(definitionOf({first + 6, first + 8}));
    file.addChild(instanceOf(first));
    file.addChild(instanceOf(first + 4));
    file.add(instanceOf(first));
    expectCutWith("instance of itself");
}

TEST_F(Limits, DeepNestingThatIsReadFromTheInsideOut)
{
    // The innermost definition comes first in the file. Read in that order, each finds its member
    // already there, so counting nested calls would not show the depth.
    file.add(instanceOf(addLevels(2000, 1)));
    expectCutWith("nested too deeply");
}

TEST_F(Limits, DefinitionsThatDoubleAtEveryLevel)
{
    // About 150 entities ask for 2^50 lines.
    file.add(instanceOf(addLevels(50, 2)));
    expectCutWith("too many instances");
}

TEST_F(Limits, ManyInstancesOfALargeDefinition)
{
    const int definition = addLevels(18, 2);
    // One instance stands for 262,144 lines, and a hundred of them for 26 million, so the sum over
    // the file has to be limited too.
    for (int i = 0; i < 100; ++i)
        file.add(instanceOf(definition));
    expectCutWith("too many subfigure instances");
}

TEST_F(Limits, GroupsThatDoubleAtEveryLevel)
{
    // Groups nest only with this processor; without it the doubling would not arise.
    IGES_OptionDoc::setReadProcessor("KORA");
    int group = leaf;
    for (int level = 0; level < 50; ++level)
        group = file.addChild(groupOf({group, group}), {.form = 7});
    expectCutWith("repeated too often");
}

TEST_F(Limits, CurvesThatDoubleAtEveryLevel)
{
    for (const int type : {102, 130}) {
        // The new file no longer holds the fixture's leaf, so each round adds a line of its own.
        file = {};
        // Emptied so that the check at the end of the round sees only the losses of this type.
        reports.lostDEs.clear();
        int below = file.addChild(lineFrom(0, 0, 0));
        for (int level = 0; level < 50; ++level) {
            // The shift makes the second use differ from the first, so the two cannot be treated
            // as one curve.
            const int moved = file.addChild(record(102, 1, below), {.matrix = file.addShift(1, 0, 0)});
            below = file.addChild(type == 102 ? record(102, 2, below, moved) : record(130, below, 3, moved));
        }
        file.add(record(102, 1, below));
        expectCutWith("repeated too often");
        EXPECT_FALSE(reports.lostDEs.empty()) << type;
    }
}

TEST_F(Limits, ChainsOfGeometryThatAreReadFromTheInsideOut)
{
    int curve = leaf;
    int surface = addSquareFrom(file, 0, 0, 0, {.status = kDependent});
    // Each link wraps the one before, which builds one chain of curves and one of offset surfaces,
    // both 30,000 deep. Any step that recursed down them without a limit could run out of stack.
    for (int link = 0; link < 30000; ++link) {
        curve = file.addChild(record(102, 1, curve));
        surface = file.addChild(record(140, 0, 0, 1, 1, surface));
    }
    file.add(record(102, 1, curve));
    file.add(record(140, 0, 0, 1, 1, surface));
    expectCutWith("nested too deeply");
}

TEST_F(Limits, SolidsThatRepeatTheirShellFaceLoopAndEdge)
{
    constexpr int times = 200;
    const auto repeated = [](const std::string& item) { return std::vector<std::string>(times, item); };
    const int vertices = file.addChild("502,2,0,0,0,0,0,1;");
    const int edges = file.addChild(record(504, 1, leaf, vertices, 1, vertices, 2));
    // A loop uses one edge 200 times and a face lists that loop 200 times, which makes 40,000 edge
    // uses for a face.
    const int loop = file.addChild(record(508, times, repeated("0," + std::to_string(edges) + ",1,1,0")));
    const int surface = addSquareFrom(file, 0, 0, 0, {.status = kDependent});
    const int face = file.addChild(record(510, surface, times, 1, repeated(std::to_string(loop))));
    const int shell = file.addChild(record(514, 3, face, 1, face, 1, face, 1));
    const int small = file.addChild(record(514, 1, file.addChild(record(510, surface, 1, 1, loop)), 1));
    // Half of these solids have three such faces, 120,000 uses each, and the others have a single
    // loop of 200. Together they ask for about 120 million.
    for (int i = 0; i < 2000; ++i)
        file.add(record(186, i % 2 ? small : shell, 1, 0));
    // Each of these solids has a shell of its own with 200 faces, or 8 million uses, so sharing a
    // shell between solids is no help. They add 800 million.
    for (int i = 0; i < 100; ++i)
        file.add(record(186, file.addChild(record(514, times, repeated(std::to_string(face) + ",1"))), 1, 0));

    std::int64_t edgeUses = 0;
    for (const iges_entityHandle& solid : readEntities(file))
        for (const iges_514_data& use : as<iges_msbo_186>(solid)->GetShell()->faces())
            for (const iges_loop_508Handle& held : use.face->loops())
                edgeUses += held->no_of_edges();
    // The file asks for 900 million.
    EXPECT_THAT(edgeUses, testing::AllOf(testing::Gt(0), testing::Lt(2'000'000)));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("repeated too often"));
}

TEST_F(Limits, FacesThatShareOneLongBoundary)
{
    const int surface = addSquareFrom(file, 0, 0, 0, {.status = kDependent});
    // One line listed 2000 times, under 2000 faces, makes 4 million pieces of boundary if each
    // face gets its own.
    const int outline = file.addChild(record(102, 2000, std::vector<int>(2000, leaf)));
    const int boundary = file.addChild(record(142, 0, surface, 0, outline, 2));
    for (int i = 0; i < 2000; ++i)
        file.add(record(144, surface, 1, 0, boundary));
    readEntities(file);
    EXPECT_THAT(reports.diagnostics(), HasSubstr("repeated too often"));
}

TEST_F(Limits, FacesCutFromOneLargeNet)
{
    constexpr int side = 150;
    // Degree 1 with 150 poles needs 152 knots. The values that follow are 22,500 weights and three
    // coordinates for each pole, hence the factor 4.
    std::vector<int> knots(side + 2);
    std::iota(knots.begin(), knots.end(), 0);
    const int net = file.addChild(record(128, side - 1, side - 1, "1,1,0,0,1,0,0", knots, knots,
                                         std::vector<int>(4 * side * side, 1), "1,9,1,9"));
    // Adds to the same file each time, so the counts pile up: the second call reads 10,000 faces,
    // not 9000.
    const auto readWithMoreFaces = [&](int count) {
        for (int i = 0; i < count; ++i)
            file.add(record(144, net, 0, 0, 0));
        return readEntities(file).size();
    };
    EXPECT_EQ(readWithMoreFaces(1000), 1000u);
    EXPECT_LT(readWithMoreFaces(9000), 5000u);
    EXPECT_THAT(reports.diagnostics(), HasSubstr("repeated too often"));

    // In a larger file they are plausible.
    file.addChild(record(116, std::vector<std::string>(160'000, "\n0")));
    // Adds no faces but reads the same 10,000 again. All are kept now, so the limit grows with the
    // size of the file.
    EXPECT_EQ(readWithMoreFaces(0), 10'000u);
}

TEST_F(Limits, LeaveHundredsOfSolidsFromOneShellAlone)
{
    // The solid follows its shell.
    const int shell = addTetrahedronFrom(file, {}) - 2;
    // Starts at 1 because the tetrahedron has brought the first of the 500 solids.
    for (int i = 1; i < 500; ++i)
        file.add(record(186, shell, 1, 0));
    EXPECT_EQ(readEntities(file).size(), 500u);
    EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
}

TEST_F(Limits, HugeArrays)
{
    const int definition = addLevels(0, 0);
    // 65536 times 65536 is 2^32, which becomes 0 in 32 bits, so the product has to be formed in a
    // wider type to be seen as too large.
    file.add(record(412, definition, 1, 0, 0, 0, 65536, 65536, 1, 1, 0, 0));
    // Only three positions, but the second angle is 1e308 + 1e308, which is beyond the range of a
    // double and becomes infinite.
    file.add(record(414, definition, 3, 0, 0, 0, 1, 1e308, 1e308, 0));
    // Each array asks for 240,000 positions, and all of them together for 240 million.
    for (int i = 0; i < 1000; ++i)
        file.add(record(414, definition, 240000, 0, 0, 0, 1, 0, 1, 1, 0, 1));
    expectCutWith("too many positions");
}

} // namespace
