/*
 * Writes entities to IGES files and streams and checks the text that comes out, column by column
 * where it matters. Most tests build lines with lineTo, or read them from an IgesFile assembled in
 * memory, pass them to writeEntities and take the result apart with WrittenFile. Others call the
 * api functions directly to see return codes, counts and reported problems. Settings, header texts
 * and the parameter buffer are shared by the process, so a test sets them before the write that
 * should use them.
 */
#include "document/IGES_OptionDoc.h"
#include "entities/iges_color_314.h"
#include "entities/iges_line_110.h"
#include "entities/iges_xform_124.h"
#include "file/iges_api.h"
#include "file/iges_file_writer.h"
#include "file/iges_options.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Reading.h"
#include "support/WellFormed.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/ScopeExit.h"

#include <clocale>
#include <random>

using namespace testing;

namespace {

using Writer = LibraryTest;

// The end point has y = 1, so the line has a length even for x = 0. In the written record x is
// parameter 4, counting the type number as 0.
iges_line_110Handle lineTo(double x)
{
    return vexa::make<iges_line_110>(iges_genpoint3(0, 0, 0), iges_genpoint3(x, 1, 0));
}

// Drops the count and returns the result code: 1 for a written file, 0 for a failure, 2 when there
// was nothing to write.
int writeTo(const std::string& path, const Entities& entities)
{
    int written = 0;
    return api_iges_write(path.c_str(), entities, written);
}

TEST_F(Writer, WritesTheGlobalSectionFromTheHeaderAndTheSettings)
{
    api_iges_define_header("Ann, B.", std::string(90, 'o').c_str(), nullptr, "CAM", 5, 0.25);
    IGES_OptionDoc::setWriteProcessor("KORA/IGES");
    iges_options::set_iw_write_unit_str("inch");
    const ScratchFolder folder;
    // The two bytes of the UTF-8 letter become one underscore in the global section, which gives
    // the six characters of "t_.igs", while the file on disk keeps its real name.
    ASSERT_EQ(writeTo(folder.path("t\xc3\xa4.igs"), {lineTo(1)}), 1);

    const std::string text = contentOf(folder.path("t\xc3\xa4.igs"));
    const auto date = MatchesRegex("15H20[0-9]{6}\\.[0-9]{6}");
    EXPECT_TRUE(isWellFormed(text));
    // The empty first element makes an index equal to the number of the global field, as in
    // global.at(19) for the resolution. That field reads 3.9e-05 because 0.001 mm is 0.001 / 25.4
    // inches. The comma in the author's name does no harm, since the count 7H covers it, and the
    // 90 letters run over the end of a 72-column line.
    EXPECT_THAT(WrittenFile(text).global,
                ElementsAre("", "1H,", "1H;", "6HNoname", "6Ht_.igs", "13HMorvane Corp.",
                            "20H3D Vandrix KORA/IGES", "32", "38", "6", "308", "15", "3HCAM", "1.000", "1",
                            "2HIN", "5", "0.250", date, "3.9e-05", "0.00", "7HAnn, B.",
                            "90H" + std::string(90, 'o'), "11", "0", date));
    // Four counts of eight columns take up 32, and 40 blanks fill the line to column 72. One
    // entity makes two directory lines and one parameter line.
    EXPECT_THAT(text, EndsWith("D      2P      1" + std::string(40, ' ') + "T      1\r\n"));
}

TEST_F(Writer, EndsLinesAsTheSettingSays)
{
    // The setting is not a plain length: 0 stands for the usual two characters, and 3 gives two
    // carriage returns before the line feed.
    for (const auto& [length, end] : {std::pair{0, "\r\n"}, {1, "\n"}, {3, "\r\r\n"}}) {
        iges_options::iw_EndLineChar_Len = length;
        EXPECT_THAT(writeEntities({lineTo(1)}), EndsWith(std::string("T      1") + end));
    }
}

TEST_F(Writer, AFileOfManyEntitiesKeepsEachRecordWithItsEntry)
{
    // Both sections reach the streams in blocks; many entries cross a block's end.
    Entities lines;
    for (int index = 1; index <= 2000; ++index)
        lines.push_back(lineTo(index));
    const WrittenFile written(writeEntities(lines));
    ASSERT_EQ(written.entities.size(), lines.size());
    // The x of each line is its position plus one, so a record that strayed to another entry would
    // show.
    for (std::size_t index = 0; index < lines.size(); ++index)
        EXPECT_EQ(written.entities[index].text, "110,0.,0.,0.," + std::to_string(index + 1) + ".,1.,0.;");
}

TEST_F(Writer, RealsHaveFourteenDecimalsLessTrailingZerosAndAlwaysFitALine)
{
    const auto textOf = [](double value) {
        return WrittenFile(writeEntities({lineTo(value)})).at(1).parameters.at(4);
    };
    // A whole number keeps its point. 1e20 is still written out in full, but 1e300 would need 301
    // digits and a parameter line has 64 columns for data, so it takes the exponent form.
    const std::pair<double, const char*> cases[] = {{-3, "-3."},
                                                    {100, "100."},
                                                    {0.1, "0.1"},
                                                    {-1e-30, "0."},
                                                    {1.0 / 3, "0.33333333333333"},
                                                    {1e20, "100000000000000000000."},
                                                    {1e300, "1.E+300"},
                                                    {-1.5e70, "-1.5E+70"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(textOf(value), text);
}

TEST_F(Writer, RealsAreRoundedExactlyAsPrintfRoundsThem)
{
    // Some values carry into the integer part: 1 - 1e-15 has to come out as "1." after rounding to
    // 14 decimals.
    std::vector<double> values{1 - 1e-15, -9.999999999999998, 1e-14, -1e-20, 1e-6, 99'999'999.5, 1e8};
    // The fixed seed repeats the same numbers on each run. They stay below 2^199, about 8e59, a
    // size that is still written without an exponent.
    std::mt19937 random(1);
    for (int exponent = -60; exponent < 200; ++exponent)
        for (int i = 0; i < 50; ++i)
            values.push_back(std::ldexp(std::uniform_real_distribution(-1.0, 1.0)(random), exponent));
    // Exactly half of the last decimal, and the numbers next to that.
    for (int odd = 1; odd < 2'000; odd += 2) {
        // An odd number over 2^15 has exactly 15 decimals, the last one a 5. For 1 / 32768 =
        // 0.000030517578125 the tie goes to the even digit, ...7812, while the next larger double
        // gives ...7813.
        const double tie = odd / 32'768.0;
        values.insert(values.end(), {tie, std::nextafter(tie, 0), std::nextafter(tie, 1)});
    }
    for (const double value : values) {
        // Starts a new text in the shared buffer that iges_pd_text returns. The real brings its
        // own leading comma, hence the comma in the printf format.
        char* cursor = iges_pd_begin();
        iges_pd_write_real(&cursor, value);
        const std::string printed = vexa::printed(",%.14f", value);
        ASSERT_EQ(iges_pd_text(), printed.substr(0, printed.find_last_not_of('0') + 1));
    }
}

TEST_F(Writer, TextsCannotBreakTheColumns)
{
    const auto line = lineTo(1);
    line->set_label("A\nB\x7f");
    api_iges_define_author("x\r\ny");
    const auto startOf = [&](const std::string& text) {
        api_define_iges_start_section(text.c_str());
        return WrittenFile(writeEntities({line})).start;
    };
    // The text must not be longer than 72 characters, as the subtraction is unsigned.
    const auto padded = [](std::string text) { return text.append(72 - text.size(), ' '); };
    // Even an empty text gives one blank start line, so the section is not left out.
    EXPECT_THAT(startOf(""), ElementsAre(padded("")));
    EXPECT_THAT(startOf("a\tb\r\n  c"), ElementsAre(padded("a b"), padded("c")));
    EXPECT_THAT(startOf(std::string(100, 'x')),
                ElementsAre(std::string(72, 'x'), padded(std::string(28, 'x'))));
    // Control characters turn into blanks, which keeps the label's width: "A B " is four
    // characters, set to the right in a field of eight.
    EXPECT_EQ(WrittenFile(writeEntities({line})).at(1).label, "    A B ");
}

TEST_F(Writer, AStringOfAnyLengthComesBackWhole)
{
    // The digits move the string's count and its blanks over the end of the line.
    for (const double component : {1e12, 1e16, 1e17, 1e18, 1e19}) {
        for (std::size_t blanks = 40; blanks < 140; blanks += 7) {
            // The name holds both delimiters and a false string count, so a reader that searches
            // for them instead of counting characters would cut it short.
            const std::string name = "a,*2H;" + std::string(blanks, ' ');
            IgesFile file;
            const std::string text = record(314, component, 1e17, 1e16, "\n" + hollerith(name));
            std::string cut = text.substr(0, text.find('\n') + 1);
            // The newline ends the first line early, and the string then fills pieces of 64
            // characters, the data width of a parameter line. Blanks at the end of a piece belong
            // to the name.
            for (std::size_t start = cut.size(); start < text.size(); start += 64)
                cut += text.substr(start, 64) + '\n';
            file.add("110,0,0,0,1,1,1;", {.color = -file.add(cut)});
            EXPECT_EQ(readEntities(writeEntities(readEntities(file))).at(0)->get_colorEnt()->get_color_name(),
                      name);
        }
    }
}

TEST_F(Writer, TheStatusNumberKeepsTheSwitchAndTwoUseFlags)
{
    // The pairs of digits are blank status, subordinate switch, use flag and hierarchy. The first
    // two come back as given and the last becomes 01. Use flag 05 stays and 03 turns to 00; 02
    // stays beside switch 02 but not beside switch 00.
    const std::pair<const char*, const char*> cases[] = {{"01000200", "01000001"},
                                                         {"01010500", "01010501"},
                                                         {"00020200", "00020201"},
                                                         {"00010300", "00010001"},
                                                         {"01030500", "01030501"}};
    for (const auto& [given, written] : cases) {
        IgesFile file;
        file.add("110,0,0,0,1,1,1;", {.status = given});
        const iges_entityHandle line = ScannedFile(file).read(1);
        // An entity that is not a root is left out of a write, so the line is made one whatever
        // its switch says.
        line->set_root(true);
        EXPECT_EQ(WrittenFile(writeEntities({line})).at(1).status, written);
    }
}

TEST_F(Writer, NoFieldPointsIntoTheFileThatWasReadOrOverflows)
{
    IgesFile file;
    file.add("110,0,0,0,1,1,1;", {.matrix = file.addShift(0, 0, 0), .color = -77, .level = -3, .font = -5});
    const Entities entities = readEntities(file);
    // Nine digits do not fit a directory field of eight columns, so the weight is written as 0.
    entities.at(0)->set_line_weight(100'000'000);
    const WrittenFile written(writeEntities(entities));
    // The shift by nothing is not written as a matrix of its own, which leaves the line as the
    // single entity, and the negative numbers that named no entry become 0.
    EXPECT_THAT(written.entities, ElementsAre(FieldsAre(1, 110, 0, 0, 0, 0, 0, 0, _, _, _, _)));
}

TEST_F(Writer, EachFileHoldsASharedColourOnce)
{
    const double teal[] = {0, 50, 50};
    const auto color = vexa::make<iges_color_314>(teal);
    const Entities lines{lineTo(1), lineTo(2)};
    for (const iges_entityHandle& line : lines)
        line->setColorEnt(color);
    // A line given twice is written once, and the colour comes before the first line that uses it.
    EXPECT_THAT(WrittenFile(writeEntities({lines[0], lines[0], lines[1]})).types(),
                ElementsAre(314, 110, 110));

    // The colour must be written again here; a mark left from the first file would make the line
    // point to an entry that this file lacks.
    const WrittenFile second(writeEntities({lineTo(3), lines[1]}));
    EXPECT_THAT(second.types(), ElementsAre(110, 314, 110));
    EXPECT_EQ(second.at(3).text, "314,0.,50.,50.,4HTeal;");
    // Entries take two directory lines each and so have the numbers 1, 3 and 5. The negative
    // colour points to entry 3.
    EXPECT_EQ(second.at(5).color, -3);
    EXPECT_EQ(lines[0]->write_to_iges_file(nullptr, nullptr), 0) << "no file is being written";
}

TEST_F(Writer, TheJamaFlavourHasItsOwnFrame)
{
    iges_options::iw_write_for_JAMA = 1;
    IgesFile file;
    file.add("110,0,0,0,1,1,1;",
             {.matrix = file.addShift(1, 0, 0), .color = -file.add("314,1,2,3;"), .font = 2});
    const WrittenFile written(writeEntities(readEntities(file)));
    EXPECT_THAT(written.start.at(0), StartsWith("JAMA-IS VERSION  1.0 "));
    // The version field drops from 11 to 8, and the dates lose two characters, 13H instead of 15H.
    EXPECT_EQ(written.global.at(23), "8");
    EXPECT_THAT(written.global.at(18), StartsWith("13H"));
    EXPECT_EQ(written.at(1).status, "00000000");
    EXPECT_THAT(written.entities.back(), FieldsAre(_, 110, 0, 1, 0, 0, 0, 0, "00000000", _, _, _));
}

TEST_F(Writer, WhatIsNotWrittenIsNotCounted)
{
    const auto notARoot = lineTo(2);
    notARoot->set_root(false);
    const auto invalid = vexa::make<iges_line_110>();
    invalid->set_DE(41);
    int written = 0;
    const vexa::OwnedFile stream = streamOf("");
    // Null and the line that is not a root count as received but not as lost; only the invalid
    // line is reported, by its number 41.
    EXPECT_EQ(api_iges_write(stream.get(), "x", {lineTo(1), notARoot, nullptr, invalid}, written), 1);
    EXPECT_EQ(written, 1);
    EXPECT_THAT(reports.log(), HasSubstr("4 entities received, 1 entities written."));
    EXPECT_THAT(reports.lostDEs, ElementsAre(41));
    EXPECT_TRUE(isWellFormed(contentOf(stream.get())));
}

TEST_F(Writer, AWriteOfNothingRemovesOnlyAFileThatItOpened)
{
    const ScratchFolder folder;
    const std::string path = folder.write("other.igs", "precious");
    const Entities nothing{vexa::make<iges_line_110>()};
    int written = 0;
    // The path is just a name here, as the caller owns the stream, so the file that bears this
    // name must stay untouched.
    EXPECT_EQ(api_iges_write(streamOf("").get(), path.c_str(), nothing, written), 2);
    EXPECT_EQ(contentOf(path), "precious");
    // Now the writer opens the path itself, which replaces the old content, and removes the file
    // when no entity could be written.
    EXPECT_EQ(writeTo(path, nothing), 2);
    EXPECT_FALSE(fileExists(path));
    // An empty list also answers 2 but reports 803, whereas a list without a writable entity
    // reports 827.
    EXPECT_EQ(writeTo(path, {}), 2);
    EXPECT_THAT(reports.problemIds(), ElementsAre(827, 827, 803));
}

TEST_F(Writer, AFailedWriteNeverAnswersSuccess)
{
    const ScratchFolder folder;
    const std::string path = folder.path("out.igs");
    // This Linux device can be opened, but writing to it fails for lack of space, an error that
    // buffered output may show no earlier than at the flush or close.
    EXPECT_EQ(writeTo("/dev/full", {lineTo(1)}), 0);
    EXPECT_EQ(writeTo(folder.path("no/folder.igs"), {lineTo(1)}), 0);
    EXPECT_EQ(writeTo(path, {lineTo(NAN)}), 0);
    EXPECT_EQ(writeTo(path, {lineTo(INFINITY)}), 0);
    // The same path works after the failures, so they leave nothing behind that blocks a later
    // write.
    EXPECT_EQ(writeTo(path, {lineTo(1)}), 1);
    // The child process keeps the changed TMPDIR away from other tests. The code is compared
    // before the exit because an exit status keeps eight bits, in which 0x1000001 would look like
    // the success code 1.
    EXPECT_EXIT((setenv("TMPDIR", "/no/such/folder", 1), std::_Exit(writeTo(path, {lineTo(1)}) == 0x1000001)),
                ExitedWithCode(1), "");
}

TEST_F(Writer, TheDumpWriterFallsBackOnTheStartTextLastRead)
{
    int written = 0;
    const vexa::OwnedFile stream = streamOf("");
    // Without a start text the call is refused and leaves the stream empty, as the content at the
    // end begins with the text of the second call.
    EXPECT_EQ(iges_write_file_for_dump(stream.get(), "x", {lineTo(1)}, &written), 0);
    iges_options::ir_start_section_str = "From the source";
    EXPECT_EQ(iges_write_file_for_dump(stream.get(), "x", {lineTo(1)}, &written), 1);
    EXPECT_THAT(contentOf(stream.get()), StartsWith("From the source "));
}

/// An entity of another library, which builds its parameter text with the exported functions.
class Marker final : public iges::EntityOf<Marker, iges_entity, iges::EntityType::Property> {
public:
    // Builds the text in the shared buffer, then has it cut into parameter lines. The directory
    // entry comes last because it needs the pointer and the line count that the line writers store
    // in pd_pointer_ and pd_line_count_.
    int write_to_iges_file(FILE* directory, FILE* parameters) override
    {
        char* cursor = iges_pd_begin();
        iges_pd_printf(&cursor, "%d", entity_id());
        iges_genpoint3(1, 0.5, -2).write_to_iges_file(cursor);
        // The star in front of the count does not appear in the record that the test expects,
        // "3Ha,b".
        iges_pd_printf(&cursor, ",*%dH%s;", 3, "a,b");
        if (throughStream)
            iges_write_pd_lines_from_file(streamOf(std::string(iges_pd_text()) + "\r\n").get(), parameters,
                                          &pd_pointer_, &pd_line_count_);
        else
            iges_write_pd_lines(iges_pd_text(), parameters, &pd_pointer_, &pd_line_count_);
        write_DE_section(directory, entity_id());
        return 1;
    }

    bool throughStream = false;
};

TEST_F(Writer, AForeignEntityCanWriteItself)
{
    Marker marker;
    for (const bool throughStream : {false, true}) {
        marker.throughStream = throughStream;
        // Both ways must give the same record, so the line end added for the stream must not get
        // into it.
        EXPECT_EQ(WrittenFile(writeEntities({lineTo(1), &marker})).at(3).text, "406,1.,0.5,-2.,3Ha,b;");
    }
}

/// Compiles a locale with a decimal comma, since few machines have one installed.
bool setCommaLocale(const ScratchFolder& folder)
{
    std::string characters = "<code_set_name> ANSI_X3.4-1968\n<escape_char> /\nCHARMAP\n";
    // Maps the 128 ASCII codes to themselves, for example "<U0041> /x41".
    for (int code = 0; code < 128; ++code)
        characters += vexa::printed("<U%04X> /x%02x\n", code, code);
    const std::string command =
        "localedef -c -f " + folder.write("characters", characters + "END CHARMAP\n") + " -i " +
        folder.write("source",
                     "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n") +
        ' ' + folder.path("comma") + " >/dev/null 2>&1";
    // It warns of the missing categories, so its exit code tells nothing.
    if (std::system(command.c_str()) == -1)
        return false;
    // The C library looks for "comma" in this folder, so the variable must be set before setlocale
    // and can go once the locale is loaded. A null result there is the real sign that the
    // compilation failed.
    setenv("LOCPATH", folder.path().c_str(), 1);
    const vexa::ScopeExit forget([] { unsetenv("LOCPATH"); });
    return std::setlocale(LC_NUMERIC, "comma") != nullptr;
}

TEST_F(Writer, ALocaleWithADecimalCommaChangesNothing)
{
    const ScratchFolder folder;
    // Registered before the locale changes, so that a failed assertion restores it too, and
    // declared after the folder, so that it runs before the folder goes.
    const vexa::ScopeExit restore([] { std::setlocale(LC_NUMERIC, "C"); });
    ASSERT_TRUE(setCommaLocale(folder));

    IgesFile file;
    file.setGlobal(13, "2.5");
    file.add("100,0.5,1.25,1.,3.25,1.,1.25,3.;",
             {.matrix = file.addShift(0.5, 0, 0), .color = -file.add("314,0.5,1.,2.;")});
    VEXAIgesHeaderInfo header;
    EXPECT_EQ(api_iges_read_header(streamOf(file.text()).get(), &header), 1);
    EXPECT_EQ(header.GetModelScale(), 2.5);

    // Two rounds of reading and writing under the comma locale: a reader that stopped at the point
    // would turn 0.5 into 0, and a writer that used the comma would split one number into two
    // parameters.
    const WrittenFile written(writeEntities(readEntities(writeEntities(readEntities(file)))));
    EXPECT_EQ(written.global.at(19), "1.0e-03");
    // Parameter 4 of the matrix is the x shift, after the type number and the three rotation
    // values of the first row.
    EXPECT_EQ(written.at(1).real(4), 0.5);
    EXPECT_EQ(written.at(3).text, "314,0.5,1.,2.,0H;");
    EXPECT_EQ(written.at(5).text, "100,0.5,1.25,1.,3.25,1.,1.25,3.;");
    EXPECT_THAT(reports.log(), HasSubstr("Write Tolerance(mm)     :0.0010000"));
    EXPECT_EQ(vexa::printed("%.1f", 1.5), "1,5") << "the host's locale is back";
}

TEST_F(Writer, TheValidatorCatchesEachKindOfFault)
{
    const auto line = lineTo(1);
    line->setTransform(vexa::make<iges_xform_124>(VEXAMorph3D::shift({1, 0, 0})));
    const std::string good = writeEntities({line});
    // The shift gives the file two entries, 1 for the matrix and 3 for the line. The faults are a
    // line one column too long, a wrong sequence number, a wrong count in the last line, a
    // parameter line naming the wrong entry, a matrix pointer to the absent entry 5, a missing
    // coordinate and a value that is no number. All but the first keep the width, so the column
    // check alone cannot find them.
    const std::pair<std::string, std::string> faults[] = {
        {"S      1\r", " S      1\r"},
        {"D      3\r", "D      5\r"},
        {"D      4P", "D      6P"},
        {"      3P", "      1P"},
        {"       1       000010001", "       5       000010001"},
        {"1.,1.,0.;", "1.,1.;   "},
        {"1.,1.,0.;", "nan,1,0.;"}};
    // Each right-hand text must occur in the good file; otherwise find returns npos and replace
    // throws.
    for (const auto& [right, wrong] : faults)
        EXPECT_FALSE(isWellFormed(std::string(good).replace(good.find(right), right.size(), wrong))) << wrong;
}

} // namespace
