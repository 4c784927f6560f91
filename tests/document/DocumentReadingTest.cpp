/*
 * Builds small IGES files in memory, writes them to a scratch folder, loads them through a
 * document reader and checks what comes out. Most tests compare the markers, which are the known
 * start points of lines, faces and solids, with points worked out by hand, so a lost, doubled or
 * wrongly placed entity shows up as a differing list. Read options, callbacks and the memory gate
 * are global, so a test sets them before the load they should affect. Later tests call single
 * steps of the reader directly, run a table of surfaces that are or are not split, and finally
 * load a corpus of real files.
 */
#include "document/Documents.h"
#include "document/IGES_OptionDoc.h"
#include "entities/VEXAIGESFuncCallBacks.h"
#include "entities/iges_associate_402.h"
#include "file/iges_abort.h"
#include "support/Corpus.h"
#include "support/Reading.h"
#include "toolkit/base/ProgressEvents.h"
#include "topology/IGES_BodyTag.h"

namespace {

using DocumentReading = DocumentTest;
const Entry kMember{.status = kLogicallyDependent};

IgesFile oneLine()
{
    IgesFile file;
    addLineFrom(file, 1, 2, 3);
    return file;
}

TEST_F(DocumentReading, AFileIsLoadedOnceAndSummarised)
{
    // Declared ahead of the subscription, so it is destroyed after it and the reference in the
    // callback stays valid as long as the subscription object exists.
    std::vector<int> counts;
    const auto listening = VEXCEventBus::GetEventBus().SubscribeTo<VEXAConversionSummaryEvent>(
        [&](const auto& summary) { counts.push_back(summary.itemCount); });
    IgesFile file = oneLine();
    addFaceFrom(file, 4, 0, 0);
    addInstance(file, addSubfigure(file, {addLineFrom(file, 7, 0, 0, {.status = kDependent})}));

    // This already runs preProcess once. The call below is the second one: it must report success
    // again without reading anew, so the summary is published a single time, with 3 items for the
    // line, the face and the placed subfigure.
    const auto reader = load(file);
    EXPECT_EQ(reader->preProcess(), VEXAResult::Success);

    EXPECT_THAT(placedMarkers(*reader), AreAt({{1, 2, 3}, {4, 0, 0}, {7, 0, 0}}));
    EXPECT_THAT(counts, testing::ElementsAre(3));
}

TEST_F(DocumentReading, AFailedReadIsNotTakenForAnEmptyFile)
{
    // The results are kept apart on purpose: no file handle gives NotAvailable, a file that cannot
    // be opened or parsed gives Failure, and a readable file with nothing to convert gives Empty.
    const auto missing = newReader();
    EXPECT_EQ(missing->preProcess(), VEXAResult::NotAvailable);
    missing->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(folder.path("missing.igs"))));
    EXPECT_EQ(missing->preProcess(), VEXAResult::Failure);
    EXPECT_EQ(open("This is no IGES file.\n")->preProcess(), VEXAResult::Failure);

    const auto cancelled = open(oneLine());
    // A callback that returns nonzero cancels the read. It is global, so it has to be cleared
    // before the retry. The retry uses the same reader and must succeed, which shows that a failed
    // load is not remembered as done.
    iges_set_callback_function([] { return 1; });
    EXPECT_EQ(cancelled->preProcess(), VEXAResult::Failure);
    iges_set_callback_function(nullptr);
    EXPECT_EQ(cancelled->preProcess(), VEXAResult::Success);

    IgesFile unbounded;
    // A plane surface made of a point and a direction, with no boundary. The file is valid and is
    // read, but no body comes of it.
    unbounded.add(record(190, unbounded.addChild("116,0,0,0;"), unbounded.addChild("123,0,0,1;")));
    const auto empty = open(unbounded);
    EXPECT_EQ(empty->preProcess(), VEXAResult::Empty);
    EXPECT_EQ(empty->GetNumberOfSolids(), 0);
}

// Repeats the load with 0, 1, 2 and more allocations allowed until one gets through, so that each
// allocation made during the load is the first to fail in some round. After each round the same
// reader loads again without the limit and must hold the complete content, with nothing missing or
// doubled.
TEST_F(DocumentReading, RunningOutOfMemoryNeverLeavesHalfAFile)
{
    IgesFile file = oneLine();
    addInstance(file, addSubfigure(file, {addLineFrom(file, 7, 0, 0, {.status = kDependent})}));

    // Static because the gate is a lambda without captures, which can still reach a variable of
    // static duration.
    static int allocationsLeft;
    for (int allowed = 0;; ++allowed) {
        // Opened before the gate is set, so that only allocations made by preProcess are counted.
        const auto reader = open(file);
        allocationsLeft = allowed;
        // With 2 allowed, the first two requests see 2 and 1 and pass. The third sees 0 and is
        // refused, as are all that follow it in that round.
        VEXAMemoryManager::SetGate([](std::size_t) { return allocationsLeft-- > 0; });
        const VEXAResult result = reader->preProcess();
        // The gate has to go before the checks, since the second load and the markers need memory
        // themselves.
        VEXAMemoryManager::SetGate(nullptr);

        ASSERT_EQ(reader->preProcess(), VEXAResult::Success) << allowed;
        ASSERT_THAT(placedMarkers(*reader), AreAt({{1, 2, 3}, {7, 0, 0}})) << allowed;
        // Judges the load under the gate, not the repeated one. Success means that the allowance
        // covered the whole load, so larger ones would show nothing new.
        if (result.IsSuccess())
            break;
    }
}

TEST_F(DocumentReading, AFaceWithNothingAboveItIsASheetWhetherTheFileMarksItDependentOrNot)
{
    // A unit square at (4, 0, 0) within its four sides, and no shell; all but the face dependent.
    for (const bool independent : {false, true}) {
        SCOPED_TRACE(independent ? "independent" : "dependent");
        IgesFile file;
        const Points corners = {{4, 0, 0}, {5, 0, 0}, {5, 1, 0}, {4, 1, 0}};
        const int surface = addSquareFrom(file, 4, 0, 0, {.status = kDependent});
        const int vertices = file.addChild(record(502, corners.size(), corners), {.form = 1});
        std::vector<int> sides;
        // Each side is stored as its curve, then vertex list and index for the start, then the
        // same for the end. Indices in the file count from 1. For the last side start is 3 and end
        // wraps to 0, giving vertices 4 and 1, which closes the square.
        for (int start = 0; start < 4; ++start) {
            const int end = (start + 1) % 4;
            sides.insert(sides.end(), {file.addChild(record(110, corners[start], corners[end])), vertices,
                                       start + 1, vertices, end + 1});
        }
        const int edges = file.addChild(record(504, 4, sides), {.form = 1});
        // Four uses of the edge list, five numbers each: 0 for an edge, the list, the edge's index
        // from 1, 1 for running along it, and 0 for no parameter curves.
        const int loop = file.addChild(
            record(508, 4, 0, edges, 1, 1, 0, 0, edges, 2, 1, 0, 0, edges, 3, 1, 0, 0, edges, 4, 1, 0),
            {.form = 1});
        const std::string face = record(510, surface, 1, 1, loop);
        // The face alone changes its status between the two rounds. The cast discards the returned
        // entry number, since nothing refers to the face.
        static_cast<void>(independent ? file.add(face, {.form = 1}) : file.addChild(face, {.form = 1}));

        const auto reader = load(file);
        ASSERT_EQ(reader->GetNumberOfSolids(), 1);
        const IGES_BodyTagHandle body = reader->GetSolidAt(0);
        body->Preprocess();
        EXPECT_TRUE(body->IsSheetBody());
        EXPECT_EQ(body->getNumberOfTrimFaces(), 1);
        EXPECT_THAT(placedMarkers(*reader), AreAt({{4, 0, 0}}));
        EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
    }
}

TEST_F(DocumentReading, TheUnitComesFromTheFlagOrTheNameItPointsTo)
{
    static double metresPerUnit;
    // The reader hands the host the length of a file unit in metres. The lambda cannot capture,
    // hence the static variable, and it answers true for any positive length.
    VEXAIGESFuncCallBacks::unitCallBack = [](double metres) { return (metresPerUnit = metres) > 0; };
    const struct {
        int flag;
        const char* name;
        VEXAUnit unit;
        // Flags 1 and 4 decide alone, so the names MM and FT beside them have no effect on the
        // outcome. Flag 3 defers to the name, where INCH is found and the unknown CUBIT falls back
        // to millimetres.
        double metres;
    } cases[] = {{1, "MM", VEXAUnit::Inch, 0.0254},
                 {4, "FT", VEXAUnit::Foot, 0.3048},
                 {3, "INCH", VEXAUnit::Inch, 0.0254},
                 {3, "CUBIT", VEXAUnit::Millimeter, 0.001}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto reader = load(oneLine().setUnit(each.flag, each.name));
        VEXAUnit unit{};
        EXPECT_EQ(reader->GetUnit(unit), VEXAResult::Success);
        EXPECT_EQ(unit, each.unit);
        EXPECT_DOUBLE_EQ(metresPerUnit, each.metres);
        // The unit is only reported: the coordinates keep the numbers of the file whatever the
        // unit is.
        EXPECT_THAT(placedMarkers(*reader), AreAt({{1, 2, 3}}));
    }
    // The callback is a global pointer and would otherwise stay set after this test.
    VEXAIGESFuncCallBacks::reset();
}

TEST_F(DocumentReading, AMembersMatrixActsBeforeItsGroups)
{
    IgesFile file;
    const int face =
        addFaceFrom(file, 1, 0, 0, {.matrix = file.addShift(10, 0, 0), .status = kLogicallyDependent});
    const int part = addSubfigure(file, {addLineFrom(file, 2, 0, 0, {.status = kDependent})});
    const int instance = addInstance(file, part, {20, 0, 0}, 1, kMember);
    addGroup(file, {face, instance}, {.matrix = file.addQuarterTurnAboutZ()});
    addGroup(file,
             {addFaceFrom(file, 3, 0, 0, {.matrix = file.addShift(0, 0, 5), .status = kLogicallyDependent})});
    // The face goes from (1, 0, 0) by its own shift to (11, 0, 0), and the group's quarter turn
    // takes that to (0, 11, 0). The other order would give (10, 1, 0). The line goes from (2, 0,
    // 0) by its instance to (22, 0, 0) and then to (0, 22, 0). The second group has no matrix, so
    // its face keeps just its own shift.
    const Points expected = {{0, 11, 0}, {0, 22, 0}, {3, 0, 5}};

    // The same file is loaded under three settings that represent groups differently. The
    // positions must not depend on that choice, so one list of points serves all three.
    EXPECT_THAT(placedMarkers(*load(file)), AreAt(expected)) << "as loose bodies";
    IGES_OptionDoc::setReadProcessor("KORA");
    EXPECT_THAT(placedMarkers(*load(file)), AreAt(expected)) << "as groups";
    IGES_OptionDoc::setReadGroupEntAsAssembly(true);
    EXPECT_THAT(placedMarkers(*load(file)), AreAt(expected)) << "as assemblies";
}

TEST_F(DocumentReading, ASolidsMatrixActsOnceWhereverItIsListed)
{
    IgesFile file;
    // Each solid carries its own shift of 10 along y. Applied twice, it would show as y = 20, and
    // left out, as y = 0.
    const auto addSolid = [&](double x, const char* status) {
        return addTetrahedronFrom(file, {x, 0, 0}, {.matrix = file.addShift(0, 10, 0), .status = status});
    };
    addSolid(1, kIndependent);
    addGroup(file, {addSolid(2, kLogicallyDependent)});
    // One solid in two subfigures, of which the first has a matrix of its own. That adds z = 5 to
    // the first placing only, giving (3, 10, 5) and (3, 10, 0).
    const int shared = addSolid(3, kDependent);
    addInstance(file, addSubfigure(file, {shared}, {.matrix = file.addShift(0, 0, 5)}));
    addInstance(file, addSubfigure(file, {shared}));

    EXPECT_THAT(placedMarkers(*load(file)), AreAt({{1, 10, 0}, {2, 10, 0}, {3, 10, 5}, {3, 10, 0}}));
}

TEST_F(DocumentReading, TheBRepExporterCanAskForAFreshLoad)
{
    IGES_OptionDoc::setReadProcessor("KORA");
    IgesFile file = oneLine();
    addGroup(file, {addLineFrom(file, 4, 0, 0, kMember)});
    addSquareFrom(file, 0, 0, 0);
    const auto reader = load(file);
    // Holding this handle keeps the body alive across the reload, so that its share count can be
    // checked afterwards.
    const IGES_BodyTagHandle earlier = reader->GetSolidAt(0);
    auto* exporter = reader->Acquire<VEXAExportRepresentation>(VEXARepType::BRep);
    ASSERT_NE(exporter, nullptr);
    // While this option is true, the next preProcess drops the loaded content and reads again
    // instead of returning at once. It then sets the option to false, so that one request causes
    // one reload.
    const VEXAOption* asked = exporter->GetOptions().AddOption("PropertiesImporterLoaded", true);

    EXPECT_EQ(reader->preProcess(), VEXAResult::Success);

    EXPECT_EQ(asked->GetValue(), false);
    // The reader has let go of the body from the first load. The counts below are those of a
    // single load, so nothing old was kept beside the new content.
    EXPECT_FALSE(earlier->IsShared());
    EXPECT_EQ(reader->GetNumberOfSolids(), 2);
    EXPECT_EQ(reader->GetNumberOfGroups(), 1);
    EXPECT_EQ(reader->GetNumberOfFreeSurfaces(), 1);
}

TEST_F(DocumentReading, WhatSeveralGroupsListIsPlacedOnce)
{
    IgesFile file;
    const int line = addLineFrom(file, 1, 0, 0, kMember);
    const int instance =
        addInstance(file, addSubfigure(file, {addLineFrom(file, 2, 0, 0, {.status = kDependent})}));
    // Both groups list the same line and the same subfigure instance. Making parts group by group
    // without remembering what was done would give four markers instead of two.
    addGroup(file, {line, instance}, {.status = kDependent});
    addGroup(file, {line, instance}, {.status = kDependent});

    const auto loose = load(file);
    EXPECT_THAT(placedMarkers(*loose), AreAt({{1, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(loose->GetNumberOfGroups(), 0);

    IGES_OptionDoc::setReadProcessor("KORA/IGES");
    const auto grouped = load(file);
    EXPECT_THAT(placedMarkers(*grouped), AreAt({{1, 0, 0}, {2, 0, 0}}));
    ASSERT_EQ(grouped->GetNumberOfGroups(), 2);
    // Both groups point to the same body object, not to copies. The instance is placed through an
    // assembly and does not appear among the group's entities.
    for (const auto& group : grouped->GetGroups())
        EXPECT_THAT(group->getGroupEntities(), testing::ElementsAre(grouped->getSolids()[0]));
}

TEST_F(DocumentReading, AHostCanSortAGroupItself)
{
    IgesFile file;
    addGroup(file, {addLineFrom(file, 1, 0, 0, {.status = kLogicallyDependent})});
    // The entities are read without the document, as a host with its own sorting would have them.
    // The document learns of the group only through the calls below.
    const auto group = as<iges_associate_402>(readEntities(file).at(0));
    const auto document = newReader();
    IGES_BodyTagHandle body;
    EXPECT_FALSE(document->IsEntityAlreadyAdded(group->get_entity(0), body));

    // The parts are made first, because this is what records which body belongs to which entity.
    // The group made afterwards finds that body again instead of building a second one.
    EXPECT_TRUE(document->CreatePartsFromAssociativity(group));
    ASSERT_TRUE(document->IsEntityAlreadyAdded(group->get_entity(0), body));
    EXPECT_EQ(document->CreateGroupFromAssociativity(group)->getEntityAt(0).get(), body.get());
    EXPECT_THAT(placedMarkers(*document), AreAt({{1, 0, 0}}));
}

TEST_F(DocumentReading, NestedGroupsStayNestedHoweverOftenTheyAreShared)
{
    IGES_OptionDoc::setReadProcessor("KORA");
    constexpr int kLevels = 18;
    IgesFile file;
    std::vector<int> members = {addLineFrom(file, 1, 0, 0, kMember)};
    // Each level adds two groups that both list the whole level beneath; both calls still read the
    // old members before the assignment replaces them. From the outermost group there are 2 to the
    // power of 18, or 262144, paths down to the one line, so a reader that followed each path
    // instead of reusing finished groups would take far too long.
    for (int level = 0; level < kLevels; ++level)
        members = {addGroup(file, members, {.status = kDependent}),
                   addGroup(file, members, {.status = kDependent})};
    addGroup(file, members);

    const auto reader = load(file);

    EXPECT_EQ(reader->GetNumberOfSolids(), 1);
    // Only the outermost group is counted by the document; the others are reached through it.
    ASSERT_EQ(reader->GetNumberOfGroups(), 1);
    IGES_EntityTagHandle member = reader->GetGroupAt(0);
    // Runs 19 times: 18 steps lead through the levels and the last one from the innermost group to
    // the body.
    for (int level = 0; level <= kLevels; ++level)
        member = as<VEXAIGESGroup>(member)->getEntityAt(0);
    EXPECT_EQ(member.get(), reader->GetSolidAt(0));
}

TEST_F(DocumentReading, FreeSurfacesAndViewsDoNotDoubleWhenEachExporterAsks)
{
    IGES_OptionDoc::setReadProcessor("KORA");
    IgesFile file;
    file.add("410,1,1.,0,0,0,0,0,0;");
    // The file is written to disk here, so the square added below reaches only the second reader.
    const auto viewsOnly = open(file);
    addSquareFrom(file, 0, 0, 0);
    const auto withSurface = open(file);

    // Both readers are asked twice. A second request must neither append views or surfaces again
    // nor change the result, and a file with only views stays Empty although its view is kept.
    for (int request = 0; request < 2; ++request) {
        EXPECT_EQ(viewsOnly->preProcess(), VEXAResult::Empty);
        EXPECT_EQ(withSurface->preProcess(), VEXAResult::Success);
    }
    EXPECT_EQ(viewsOnly->GetWCSCount(), 1);
    EXPECT_EQ(withSurface->GetWCSCount(), 1);
    EXPECT_EQ(withSurface->GetNumberOfFreeSurfaces(), 1);
    EXPECT_EQ(withSurface->GetNumberOfSolids(), 0);

    const auto ofAnAssembly = open(file);
    // The document type has to be in the header before the load, which then leaves out the
    // coordinate systems that views would give.
    ofAnAssembly->InitializeFileHeader().SetValue(VEXAFileHeader::DOCUMENT_TYPE, "Part+Assembly");
    EXPECT_EQ(ofAnAssembly->preProcess(), VEXAResult::Success);
    EXPECT_EQ(ofAnAssembly->GetWCSCount(), 0);
}

struct SplitCase {
    const char* name;
    std::function<void(IgesFile&)> addSurface;
    int pieces; ///< 0 where the surface is not split.
};

/// Each split surface becomes a solid that lists the surface once for each piece.
const SplitCase kSplitCases[] = {
    {"sweep along two lines",
     [](IgesFile& file) {
         // The path turns a corner at (1, 0), and each of its two lines sweeps out a face of its
         // own.
         const int bent = file.addChild(
             record(102, 2, file.addChild("110,0,0,0,1,0,0;"), file.addChild("110,1,0,0,1,1,0;")));
         file.add(record(122, bent, 0, 0, 1));
     },
     2},
    {"sweep along one line",
     [](IgesFile& file) { file.add(record(122, file.addChild("110,5,0,0,6,0,0;"), 5, 0, 1)); }, 0},
    // Two rail segments against one: the second is fanned to the end of the single one.
    {"ruled between two lines and one",
     [](IgesFile& file) {
         const int bent = file.addChild(
             record(102, 2, file.addChild("110,0,0,0,1,0,0;"), file.addChild("110,1,0,0,2,0,0;")));
         file.add(record(118, bent, file.addChild("110,0,1,0,2,1,0;"), 0, 0));
     },
     2},
    {"ruled between two lines",
     [](IgesFile& file) {
         file.add(record(118, file.addChild("110,0,0,0,1,0,0;"), file.addChild("110,0,1,0,1,1,0;"), 0, 0));
     },
     0},
    // The half circle from (1, 0) over (0, 1) to (-1, 0) crosses the y axis, about which it turns.
    {"spun arc across its axis",
     [](IgesFile& file) {
         file.add(record(120, file.addChild("110,0,0,0,0,1,0;"), file.addChild("100,0,0,0,1,0,-1,0;"), 0,
                         6.283185307179586));
     },
     2},
    {"spun arc beside its axis",
     [](IgesFile& file) {
         // The arc runs around (3, 0) from (4, 0) to (2, 0), so x stays between 2 and 4 and the
         // curve never meets the y axis.
         file.add(record(120, file.addChild("110,0,0,0,0,1,0;"), file.addChild("100,0,3,0,4,0,2,0;"), 0,
                         6.283185307179586));
     },
     0},
};

TEST_F(DocumentReading, ASurfaceOverSeveralPiecesIsSplitOnRequest)
{
    for (const SplitCase& split : kSplitCases) {
        SCOPED_TRACE(split.name);
        IgesFile file;
        split.addSurface(file);
        const Entities surfaces = readEntities(file);
        // The curves are children of the surface and must not appear beside it, or front() could
        // be one of them.
        ASSERT_EQ(surfaces.size(), 1U);
        const auto reader = newReader();

        // Starts as the opposite of what is expected: false for 2 pieces, true for 0. A call that
        // forgot to write the flag would therefore fail the check below.
        bool wasSplit = !split.pieces;
        EXPECT_EQ(reader->preprocessFreeSurfaces(surfaces.front(), wasSplit), split.pieces > 0);
        EXPECT_EQ(wasSplit, split.pieces > 0);
        // A split gives one solid however many pieces there are; the pieces are its trimmed faces.
        ASSERT_EQ(reader->GetNumberOfSolids(), split.pieces > 0 ? 1 : 0);
        if (split.pieces) {
            reader->GetSolidAt(0)->Preprocess();
            EXPECT_EQ(reader->GetSolidAt(0)->getNumberOfTrimFaces(), split.pieces);
        }
    }
}

TEST_F(DocumentReading, EveryCorpusFileLoads)
{
    SKIP_WITHOUT_CORPUS();
    for (const std::string& name : corpusFiles()) {
        SCOPED_TRACE(name);
        const auto reader = newReader();
        reader->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(corpusPath(name))));
        // The header can be loaded on its own, and the full load that follows must still work on
        // the same reader.
        EXPECT_EQ(reader->DoLoadHeader(), VEXAResult::Success);
        const VEXAResult result = reader->preProcess();
        // Some of the standard's test files hold only annotation.
        EXPECT_TRUE(name.starts_with("standard/") ? result.IsSuccess() : result.IsCompleteSuccess());
    }
}

} // namespace
