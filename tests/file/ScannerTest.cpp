/*
 * Checks how a file is scanned: its line ends, its frame of sections and counts, its Global
 * section, and the tally of entities by type. Most tests start from the small file of threeLines,
 * damage its text or its lines, and compare what is still read with what the sound file gives.
 * Damage falls into three grades: it is repaired without a trace, it is reported or costs single
 * entities, or the whole file is refused with a result code. Some results arrive as events on the
 * event bus or as global options, not as return values.
 */
#include "entities/iges_curve.h"
#include "file/Diagnostics.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "support/Corpus.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Reading.h"

#include <sstream>

using namespace testing;

namespace {

using Scanner = LibraryTest;
using Lines = std::vector<std::string>;

// The lines run from the origin to (x, 0, 0) and have the directory entries 1, 3 and 5. Counted
// from the end, the file has its Terminate line, three parameter lines and six directory lines,
// which the tests below rely on when they pick a line to damage.
IgesFile threeLines()
{
    IgesFile file;
    for (int x = 1; x <= 3; ++x)
        file.add(record(110, 0., 0., 0., x, 0., 0.));
    return file;
}

/// Rows of type, count, hidden, roots and masked.
std::vector<std::array<int, 5>> scanned(const std::string& text)
{
    iges_scan_infoHandle list;
    int independent = 0;
    EXPECT_EQ(api_iges_scan_file(streamOf(text).get(), list, independent), 1);
    std::vector<std::array<int, 5>> rows;
    // The scan gives a linked list with one element for each type, and its order becomes the order
    // of the rows.
    for (; list; list = list->next_info())
        rows.push_back({list->iges_id(), list->count(), list->hidden(), list->roots(), list->masked()});
    return rows;
}

// Cutting to 80 characters drops carriage returns and anything else after the fixed columns. Lines
// that are shorter, such as a blank remainder at the end, are left out.
Lines linesOf(const std::string& text)
{
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.size() >= 80)
            lines.push_back(line.substr(0, 80));
    }
    return lines;
}

TEST_F(Scanner, CountsTheEntitiesOfEveryCorpusFileWithEitherLineEnd)
{
    SKIP_WITHOUT_CORPUS();
    ASSERT_THAT(corpusFiles(), Not(IsEmpty()));
    for (const std::string& name : corpusFiles()) {
        SCOPED_TRACE(name);
        const std::string original = contentOf(corpusPath(name));
        const Lines lines = linesOf(original);
        std::map<int, int> expected;
        for (const std::string& line : lines) {
            // An entry takes two directory lines and the first has the odd sequence number, so
            // each entry is counted once, under the type in its first eight columns. This tally
            // does not use the scanner and can therefore check it.
            if (line[72] == 'D' && std::stoi(line.substr(73)) % 2 == 1)
                ++expected[std::stoi(line.substr(0, 8))];
        }
        for (const std::string& text : {original, joinLines(lines, "\n"), joinLines(lines, "\r\n")}) {
            std::map<int, int> counts;
            for (const auto& row : scanned(text))
                counts[row[0]] = row[1];
            EXPECT_EQ(counts, expected);
        }
    }
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Scanner, FindsTheLengthOfTheLineEnds)
{
    for (const std::string end : {"", "\n", "\r", "\r\n", "\r\r\n"}) {
        EXPECT_THAT(readEntities(threeLines().setLineEnd(end)), SizeIs(3));
        // The length found is left in a global option: 0 for a file without line ends, up to 3 for
        // the last case.
        EXPECT_EQ(iges_options::ir_eol_char_length, std::ssize(end));
    }
    EXPECT_THAT(reports.problemIds(), IsEmpty());
}

TEST_F(Scanner, RefusesWhatIsNotFixedFormIgesWithItsCodeAndMessage)
{
    const std::string good = threeLines();
    // Replaces the section letter in column 73 of the first line. There a b marks a binary file
    // and a C a compressed one, and each has a result code and a message of its own.
    const auto withLetter = [&](char letter) { return std::string(good).replace(72, 1, 1, letter); };
    const std::tuple<std::string, int, std::vector<int>> cases[] = {
        {"", 0, {856, 823}},
        {"solid cube\n" + std::string(2000, ' '), 0, {856, 823}},
        {good.substr(0, 5 * 81), 0, {823}},
        {withLetter('b'), 6, {801}},
        {withLetter('C'), 7, {802}},
    };
    const ScratchFolder folder;
    for (const auto& [text, result, messages] : cases) {
        reports.clear();
        Entities entities;
        VEXAIgesHeaderInfo header;
        const std::string path = folder.write("bad.igs", text);
        EXPECT_EQ(api_iges_read(path, entities, &header), result);
        EXPECT_EQ(reports.problemIds(), messages);
        // The two ways to read only the header must return the same code as a full read of the
        // same file.
        EXPECT_EQ(api_iges_read_header(path.c_str(), &header), result);
        EXPECT_EQ(api_iges_read_header_and_type(path, &header), result);
    }
    Entities entities;
    // This device never ends, so a reader that waits for the end of the file would not return. A
    // folder and a missing file fail with the same code.
    EXPECT_EQ(api_iges_read("/dev/zero", entities, nullptr), 0);
    EXPECT_EQ(api_iges_read(folder.path(), entities, nullptr), 0);
    EXPECT_EQ(api_iges_read(folder.path("missing"), entities, nullptr), 0);
}

TEST_F(Scanner, ReadsEverythingDespiteAFaultyFrame)
{
    using Damage = void (*)(Lines&);
    // The Terminate line states how many lines each section has, here 6 for D in columns 18 to 24
    // and 3 for P in columns 26 to 32. In the case of errors that cancel, the counts 4 and 5 have
    // the right sum of 9, so each section must be compared on its own; both are reported.
    const std::tuple<const char*, Damage, Matcher<std::vector<int>>> cases[] = {
        {"odd D count", [](Lines& l) { l.back().replace(17, 7, "      5"); }, Contains(855)},
        {"huge D count", [](Lines& l) { l.back().replace(17, 7, "9999998"); }, ElementsAre(855)},
        {"negative D count", [](Lines& l) { l.back().replace(17, 7, "     -6"); }, ElementsAre(855)},
        {"small P count", [](Lines& l) { l.back().replace(25, 7, "      1"); }, ElementsAre(855)},
        {"errors that cancel", [](Lines& l) { l.back().replace(17, 15, "      4P      5"); },
         ElementsAre(855, 855)},
        {"empty last line", [](Lines& l) { l.push_back(""); }, IsEmpty()},
        {"blank last line", [](Lines& l) { l.push_back(std::string(80, ' ')); }, IsEmpty()},
        {"no Terminate line", [](Lines& l) { l.pop_back(); }, Contains(821)},
        {"no Start section", [](Lines& l) { l.erase(l.begin()); }, ElementsAre(856)},
        {"sequence number", [](Lines& l) { l[1].back() = '9'; }, ElementsAre(853)},
    };
    const ScratchFolder folder;
    for (const auto& [name, damage, messages] : cases) {
        SCOPED_TRACE(name);
        reports.clear();
        Lines lines = threeLines().lines();
        damage(lines);
        // The entities are found from the lines themselves, so a wrong count or a lost frame line
        // costs none of them.
        EXPECT_THAT(desOf(readEntities(joinLines(lines))), ElementsAre(1, 3, 5));
        EXPECT_THAT(reports.problemIds(), messages);
        EXPECT_THAT(reports.lostDEs, IsEmpty());

        // Reading only the header checks the frame once too, and so reports each fault once.
        reports.clear();
        VEXAIgesHeaderInfo header;
        EXPECT_EQ(api_iges_read_header_and_type(folder.write("damaged.igs", joinLines(lines)), &header), 1);
        EXPECT_THAT(reports.problemIds(), messages);
    }
}

TEST_F(Scanner, ABlankLostOrGainedOrAnOddLineEndAnywhereChangesNothing)
{
    IgesFile file = threeLines();
    // This line uses a matrix, a label, a level and a weight, so that a shifted column in the
    // directory also changes something that is written.
    file.add(record(110, 0, 0, 0, 4, 0, 0),
             {.matrix = file.addShift(0, 7, 0), .label = "EDGE", .level = 12, .weight = 3});
    const auto entitiesOf = [](const std::string& text) {
        const std::string written = writeEntities(readEntities(text));
        return written.substr(written.find("D      1") - 72);
    };
    const std::string text = file;
    const std::string expected = entitiesOf(text);
    // A byte order mark and an empty first line both move the whole file, and neither may change
    // the result.
    ASSERT_EQ(entitiesOf("\xEF\xBB\xBF" + text), expected);
    ASSERT_EQ(entitiesOf("\r\n" + text), expected);
    for (std::size_t at = 0; at < text.size(); ++at) {
        SCOPED_TRACE(at);
        if (text[at] == '\n') {
            for (const std::string& end :
                 Lines{"\r", "\r\n", "\n\n", "  \n", '\n' + std::string(80, ' ') + '\n'})
                ASSERT_EQ(entitiesOf(std::string(text).replace(at, 1, end)), expected);
        } else if (text[at] == ' ' && at % 81 < 64) {
            ASSERT_EQ(entitiesOf(std::string(text).erase(at, 1)), expected);
            ASSERT_EQ(entitiesOf(std::string(text).insert(at, " ")), expected);
        }
    }
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Scanner, AnOddLineEndFarIntoALargeFileChangesNothing)
{
    // Large enough to be loaded in many pieces, with the odd line end in one of the last.
    IgesFile file;
    for (int x = 1; x <= 1500; ++x)
        file.add(record(110, 0., 0., 0., x, 0., 0.));
    const auto entitiesOf = [](const std::string& text) {
        const std::string written = writeEntities(readEntities(text));
        return written.substr(written.find("D      1") - 72);
    };
    const std::string text = file;
    // Steps back by 100 full lines and takes the line end before that. The parameter section alone
    // has at least 1500 lines, so the spot lies inside it.
    const std::size_t nearTheEnd = text.rfind('\n', text.size() - 100 * (iges_scan::lineWidth + 1));
    EXPECT_EQ(entitiesOf(std::string(text).replace(nearTheEnd, 1, "\r\n")), entitiesOf(text));
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Scanner, ReadsAFileWhoseColumnsAndCountsAreInUtf8Characters)
{
    IgesFile file;
    // The tilde stands for a letter of two bytes. The file is laid out while it still counts as
    // one, so columns and string counts are right in characters but wrong in bytes once it has
    // been replaced.
    file.setStart(std::string(71, '~') + 'c').setUnit(6, "M");
    file.setGlobal(3, hollerith("M~ller, " + std::string(50, '~')));
    const int line = file.addChild("110,0,0,0,1,0,0;", {.label = "T~R"});
    const int definition = file.add(record(308, 0, hollerith("a," + std::string(50, '~')), 1, line));
    const int instance = file.add(record(408, definition, 0, 0, 0, 1));
    const auto withUmlauts = [](std::string text) {
        for (std::size_t at = 0; (at = text.find('~', at)) != std::string::npos;)
            text.replace(at, 1, "\xC3\xBC");
        return text;
    };

    const VEXAIgesHeaderInfo header = ScannedFile(withUmlauts(file)).header;
    EXPECT_EQ(header.GetProductId(), withUmlauts("M~ller, " + std::string(50, '~')));
    EXPECT_EQ(header.GetUnitId(), 6);
    // Only the instance is listed. The definition and the line it holds are used through it.
    EXPECT_THAT(desOf(readEntities(withUmlauts(file))), ElementsAre(instance));
    EXPECT_THAT(reports.problemIds(), IsEmpty());
}

TEST_F(Scanner, ADirectoryLineBeyondRepairLosesOnlyItsEntity)
{
    Lines lines = threeLines().lines();
    // Number 7 from the end is the first directory line of entry 3. Four letters in the middle of
    // its fields cannot be undone the way a blank too many can, but the entries on both sides must
    // stay readable.
    lines.rbegin()[7].insert(12, "junk");
    EXPECT_THAT(desOf(readEntities(joinLines(lines))), ElementsAre(1, 5));
    EXPECT_THAT(reports.lostDEs, ElementsAre(3));
}

TEST_F(Scanner, WithoutLineEndsTheLetterPShowsWhereALineHasMoved)
{
    Lines lines = threeLines().lines();
    // Takes one blank out of the first parameter line. With no line ends to go by, each later line
    // then starts one byte early, and the section letter P has to show by how much.
    lines.rbegin()[3].erase(40, 1);
    EXPECT_THAT(desOf(readEntities(joinLines(lines, ""))), ElementsAre(1, 3, 5));

    // A line that is short itself starts where the one before it ends.
    IgesFile split;
    split.add("110,0,0,0,\n1,2,3;");
    split.add("110,0,0,0,\n4,5,6;");
    lines = split.lines();
    // This is the second line of the first record, the one that holds 1,2,3. If the loss were put
    // down to the wrong line, the end point of the first or of the second entity would come out
    // wrong.
    lines.rbegin()[3].erase(40, 1);
    const Entities entities = readEntities(joinLines(lines, ""));
    ASSERT_THAT(entities, SizeIs(2));
    EXPECT_THAT(as<iges_curve>(entities[0])->getEndPoint().coordinates(), IsNear(1, 2, 3));
    EXPECT_THAT(as<iges_curve>(entities[1])->getEndPoint().coordinates(), IsNear(4, 5, 6));
}

TEST_F(Scanner, AFileCutAtAnyByteIsRefusedOrReportedOrComplete)
{
    bool isCutShort = false;
    const auto subscription = VEXCEventBus::GetEventBus().SubscribeTo<iges::FileCutShortEvent>(
        [&](const auto&) { isCutShort = true; });
    const std::string text = threeLines();
    std::size_t mostSaved = 0;
    // Each length shorter than the file is tried. Fewer than three entities are acceptable only if
    // the read failed or the event was sent; a silent loss is what the test forbids.
    for (std::size_t size = 0; size < text.size(); ++size) {
        isCutShort = false;
        Entities entities;
        const int result = api_iges_read(streamOf(text.substr(0, size)).get(), entities, nullptr);
        ASSERT_TRUE(result == 0 || isCutShort || entities.size() == 3) << "cut at " << size;
        if (isCutShort)
            mostSaved = std::max(mostSaved, entities.size());
    }
    // No cut that is reported still gives all three entities, but some cut saves two of them.
    EXPECT_EQ(mostSaved, 2U);
    EXPECT_THAT(reports.diagnostics(), HasSubstr("The file is cut short"));
}

TEST_F(Scanner, AnAssignmentTakesTheFileAndItsCountsButNotThePathOrTheEntries)
{
    ScannedFile source(threeLines().setLineEnd("\r\n"));
    source.scan.SetPath("part.igs");
    iges_scan scan;
    scan.set_filename(source.stream.get());
    // A stream alone does not make a scan valid; the assignment below brings the counts with it.
    EXPECT_FALSE(scan.isValid());
    scan = source.scan;
    EXPECT_TRUE(scan.isValid());
    EXPECT_THAT(std::tuple(scan.iges_file_ptr(), scan.eol_char_len(), scan.file_line_count()),
                FieldsAre(source.stream.get(), 2, std::ssize(threeLines().lines())));
    // With six directory lines, 5 is the last entry that can exist. An even number is the second
    // line of an entry, and 7 lies beyond the section.
    EXPECT_THAT(std::tuple(scan.IsValidDE(5), scan.IsValidDE(4), scan.IsValidDE(7)),
                FieldsAre(true, false, false));
    EXPECT_FALSE(scan.GetPath().IsValid());
    EXPECT_EQ(scan.entryType(1), 0);
    // Copy construction differs from assignment here: it does take over the types of the entries.
    EXPECT_EQ(iges_scan(source.scan).entryType(1), 110);
}

TEST_F(Scanner, AnUnreadableTypeNumberFailsTheScan)
{
    std::string text = threeLines();
    // Damage of this kind is not limited to one entity: a type that is not a number makes the
    // whole read return 0.
    text.replace(text.find("     110"), 8, "    LINE");
    Entities entities;
    EXPECT_EQ(api_iges_read(streamOf(text).get(), entities, nullptr), 0);
    EXPECT_EQ(reports.diagnostics(), "Error in IGES file\n");
}

TEST_F(Scanner, CountsBlankedRootAndMaskedEntriesByType)
{
    IgesFile file;
    file.add("110;", {.status = kBlanked});
    file.add("110;", {.status = kDependent});
    file.add("110;", {.status = "       1"});
    file.add("0;");
    file.add("5001;");
    const int masked[] = {1, 3};
    api_iges_mask_entities_with_DE(2, masked);
    // The dependent entry is not a root, and although it is masked as number 3 it does not count
    // as masked, so only entry 1 does. Type 5001 has no row of its own and is added to type 0.
    EXPECT_THAT(scanned(file), ElementsAre(ElementsAre(0, 2, 0, 2, 0), ElementsAre(110, 3, 1, 2, 1)));
    EXPECT_EQ(iges_options::get_ir_total_entcount(), 5);
    EXPECT_EQ(iges_options::get_n_lines_file(), std::ssize(file.lines()));
}

TEST_F(Scanner, ReadingTheBytesOfAHeaderScanCountsAndReportsAsAFreshRead)
{
    IgesFile file = threeLines();
    file.add("110;", {.status = kBlanked});
    Lines lines = file.lines();
    lines.rbegin()[9].insert(12, "junk");
    const ScratchFolder folder;
    const std::string path = folder.write("in.igs", joinLines(lines));
    // Collects what one read counts, reads and loses. The counts come only through the event at
    // the end of the read, so the subscription has to exist before the read starts. With an empty
    // LoadedFile the read starts from the file itself.
    const auto read = [&](const iges_scan::LoadedFile& loaded) {
        std::vector<std::array<int, 5>> rows;
        const auto subscription =
            VEXCEventBus::GetEventBus().SubscribeTo<IGES_ReadEndEvent>([&](const IGES_ReadEndEvent& event) {
                for (auto list = event.scanList(); list; list = list->next_info())
                    rows.push_back(
                        {list->iges_id(), list->count(), list->hidden(), list->roots(), list->masked()});
            });
        reports.clear();
        Entities entities;
        EXPECT_EQ(api_iges_read(VEXAFilePath(path), entities, nullptr, loaded), 1);
        return std::tuple(rows, desOf(entities), reports.lostDEs);
    };
    // Masks that the host sets after the header change what the read counts.
    for (const bool masksAfterTheHeader : {false, true}) {
        SCOPED_TRACE(masksAfterTheHeader);
        iges_scan::LoadedFile loaded;
        VEXAIgesHeaderInfo header;
        ASSERT_EQ(api_iges_read_header_and_type(path, &header, &loaded), 1);
        const int masked[] = {1, 7};
        if (masksAfterTheHeader)
            api_iges_mask_entities_with_DE(2, masked);
        const auto fresh = read({});
        // The loaded bytes may be used again, but not the counts made with them: those have to
        // follow the masks in force at the time of the read.
        EXPECT_EQ(read(loaded), fresh);
        EXPECT_THAT(std::get<2>(fresh), ElementsAre(3));
        // Both masked entries count, also number 7, which is blanked.
        EXPECT_EQ(std::get<0>(fresh).at(0)[4], masksAfterTheHeader ? 2 : 0);
    }
}

TEST_F(Scanner, TheEndEventDescribesTheFile)
{
    IgesFile file = threeLines();
    file.add("404;");
    VEXAStringOutputStream summary;
    const auto subscription =
        VEXCEventBus::GetEventBus().SubscribeTo<IGES_ReadEndEvent>([&](const IGES_ReadEndEvent& event) {
            // The description goes to the stream given, while the entity table goes to the log,
            // which is checked separately.
            event.GetFormattedDescription(summary);
            iges_print_entity_table(event.scanList());
        });
    iges_options::ir_mask_inclusive = 1;
    scanned(file);
    EXPECT_EQ(summary.GetText(),
              "----------------------------Source File Scan Summary----------------------------\n"
              "\nEntity     No.Entity Type        Count    Support    Roots    Hidden    Mask-In\n\n"
              "110  Line                          3        Supported    3         0       0\n"
              "404  Drawing Entity                1    Not Supported    1         0       0\n" +
                  std::string(80, '-') + '\n');
    EXPECT_THAT(reports.log(), AllOf(HasSubstr("Entity No.    Entity Type        Count"),
                                     HasSubstr("Read Free Curves       :1")));
    EXPECT_EQ(iges_options::get_n_entities_unsupported(), 2);
}

TEST_F(Scanner, GlobalStringsMayHoldDelimitersAndRealsMayHaveADExponent)
{
    IgesFile file = threeLines();
    // A delimiter inside a counted string belongs to it, and so does its last blank, while the
    // blanks after the string are dropped. The counts 99 and 2 in the next two parameters do not
    // fit their texts, which come out whole all the same.
    file.setGlobal(3, hollerith("Acme, Inc.; ") + "  ")
        .setGlobal(4, "99Hlong")
        .setGlobal(5, " 2Hshort")
        .setGlobal(6, "");
    file.setGlobal(13, "   ")
        .setUnit(6, "M")
        .setGlobal(19, "1.0D-4")
        .setGlobal(22, hollerith(std::string(100, 'x')));
    const VEXAIgesHeaderInfo header = ScannedFile(file).header;
    EXPECT_STREQ(header.GetProductId(), "Acme, Inc.; ");
    EXPECT_STREQ(header.GetFileName(), "long");
    EXPECT_STREQ(header.GetSendingSystem(), "short");
    EXPECT_STREQ(header.GetPreprocessorVersion(), "Unspecified");
    EXPECT_EQ(header.GetAuthorOrganisation(), std::string(100, 'x'));
    EXPECT_THAT(std::tuple(header.GetModelScale(), header.GetUnitId(), header.GetResolution(),
                           header.GetSpecVersion()),
                FieldsAre(1.0, 6, 1e-4, 11));
    EXPECT_THAT(reports.problemIds(), ElementsAre(857));
    // The text of the Start section keeps its full width: 9 characters and 63 blanks make 72
    // columns.
    EXPECT_EQ(iges_options::ir_start_section_str, "Test file" + std::string(63, ' '));
}

TEST_F(Scanner, AGlobalNumberThatCannotBeReadIsReadAsFarAsItIsOneAndSaid)
{
    IgesFile file = threeLines();
    // Each of the five parameters gets its own message 861, with the value that was used. 1.5X
    // still gives 1.5, but a number too large gives 0 and not the largest double.
    file.setGlobal(13, "x")
        .setGlobal(14, "MM")
        .setGlobal(19, "1E400")
        .setGlobal(20, "1.5X ")
        .setGlobal(23, "V5");
    const VEXAIgesHeaderInfo header = ScannedFile(file).header;
    // A units flag of 0 is no unit given, which is taken for inches.
    EXPECT_THAT(std::tuple(header.GetModelScale(), header.GetUnitId(), header.GetResolution(),
                           header.GetMaxCoord(), header.GetSpecVersion()),
                FieldsAre(0.0, 1, 0.0, 1.5, 0));
    EXPECT_THAT(reports.problemIds(), ElementsAre(861, 861, 861, 861, 861));
    const std::string ending = " in Global Section is not a number that can be read. Read as ";
    EXPECT_THAT(reports.log(),
                AllOf(HasSubstr("Model Scale" + ending + "0."), HasSubstr("Units Flag" + ending + "0."),
                      HasSubstr("Minimum Resolution" + ending + "0."),
                      HasSubstr("Maximum Coordinate" + ending + "1.5."),
                      HasSubstr("IGES Specifications Version" + ending + "0.")));

    // Blanks around a number, and the integer that a parameter begins with, are read without a word.
    reports.clear();
    file.setGlobal(13, " 2. ")
        .setGlobal(14, "2.")
        .setGlobal(19, "1.0D-4")
        .setGlobal(20, "+1E3")
        .setGlobal(23, "11");
    const VEXAIgesHeaderInfo sound = ScannedFile(file).header;
    EXPECT_THAT(
        std::tuple(sound.GetModelScale(), sound.GetUnitId(), sound.GetResolution(), sound.GetMaxCoord()),
        FieldsAre(2.0, 2, 1e-4, 1000.0));
    EXPECT_THAT(reports.problemIds(), IsEmpty());
}

TEST_F(Scanner, AShortGlobalSectionMeansInchesAndDefaults)
{
    // The delimiter after the string X ends the section at parameter 12, so the scale, the units
    // and all that follows are absent and take their default values. Four messages say so.
    const VEXAIgesHeaderInfo header = ScannedFile(threeLines().setGlobal(12, "1HX;")).header;
    EXPECT_THAT(
        std::tuple(header.GetUnitId(), header.GetUnitString(), header.GetMaxCoord(), header.GetSpecVersion()),
        FieldsAre(1, StrEq("IN"), 1000.0, 10));
    EXPECT_THAT(reports.problemIds(), ElementsAre(857, 858, 859, 860));
}

TEST_F(Scanner, TakesTheDelimitersFromTheGlobalSection)
{
    const std::tuple<char, char, const char*, const char*> cases[] = {
        {',', ';', "", ""}, {',', '#', "", "1H#"}, {';', '/', "1H;", "1H/"}, {'/', ';', "1H/", ""}};
    for (const auto& [parameter, end, first, second] : cases) {
        IgesFile file;
        // The third parameter is a string that holds a comma, so a comma there must not be taken
        // for a delimiter.
        file.setDelimiters(parameter, end).setGlobal(1, first).setGlobal(2, second).setGlobal(3, "1H,");
        std::string text = "110,0,0,0,1,2,3";
        // The record is written with the delimiters that the Global section announces. In the
        // third case it becomes 110;0;0;0;1;2;3/ and must still end at z = 3.
        std::replace(text.begin(), text.end(), ',', parameter);
        file.add(text + end);
        const ScannedFile scannedFile(file);
        EXPECT_EQ(scannedFile.scan.param_delimitor(), parameter);
        EXPECT_EQ(scannedFile.scan.record_delimitor(), end);
        // A later parameter has the right value only if the Global section itself was split at the
        // new delimiters.
        EXPECT_STREQ(scannedFile.header.GetFileName(), "test.igs");
        EXPECT_EQ(as<iges_curve>(readEntities(file).at(0))->getEndPoint().z(), 3);
    }
}

} // namespace
