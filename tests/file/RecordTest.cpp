/*
 * Checks how a parameter record is gathered from its lines and how numbers and strings are then
 * taken from it by index. The fixture writes the text into a small file, scans that file and opens
 * the record on the scan, and the tests query the result. Index 0 is the type number, and the
 * parameters count from 1. Two flags of the record tell afterwards whether a number was too large
 * or was really text. The later tests damage line counts, pointers and types, and check that a
 * record is rescued or refused without spoiling its neighbours.
 */
#include "file/iges_pd_record.h"
#include "support/LibraryTest.h"
#include "support/Reading.h"

#include <climits>

using namespace testing;

namespace {

// Keeps one scanned file and one record at a time. The reference that open returns refers to that
// single record, so the next call to open ends its life, and a test must finish with one record
// before it opens another.
class Record : public LibraryTest {
protected:
    /// Opens `text`, which a second record follows, as having `lines` lines.
    const iges_pd_record& open(const std::string& text, int lines = 1, int lenient = 0, int pointer = 1)
    {
        IgesFile file;
        file.add(text);
        // Its line names another directory entry in its back pointer. A record that takes too many
        // lines therefore meets data that is not its own.
        file.add("116,0,0,0;");
        return openFile(file, lines, lenient, pointer);
    }

    const iges_pd_record& openFile(const std::string& file, int lines, int lenient = 0, int pointer = 1)
    {
        return record_.emplace(file_.emplace(file).scan, pointer, lines, 1, &ok, lenient);
    }

    // Starts at neither 0 nor 1, so that a constructor which leaves it alone is noticed.
    int ok = -1;

private:
    std::optional<ScannedFile> file_;
    std::optional<iges_pd_record> record_;
};

TEST_F(Record, GivesNumbersInAnyOrderAndZeroWhereThereAreNone)
{
    const iges_pd_record& in = open("110,1.5, -2,,x,2.5D1,99999999999;");
    // The type number is not counted. A real read as an integer is cut, 1.5 to 1, and an integer
    // beyond the range of int stops at INT_MAX.
    EXPECT_EQ(in.parameterCount(), 6);
    EXPECT_THAT(std::tuple(in.getReal(5), in.getInt(2), in.getInt(1), in.getInt(0), in.getInt(6)),
                FieldsAre(25.0, -2, 1, 110, INT_MAX));

    const std::tuple<int, bool, bool> checked[] = {
        {3, false, true}, {4, false, false}, {7, false, false}, {-1, false, false}, {INT_MAX, false, false}};
    for (const auto& [index, isInteger, isReal] : checked) {
        // Both start at 1 because a failed read has to set its output to 0, not leave it alone.
        // The empty parameter 3 is accepted as the real 0 but not as an integer.
        int integer = 1;
        double real = 1;
        EXPECT_EQ(in.getInt(index, integer), isInteger) << index;
        EXPECT_EQ(in.getReal(index, real), isReal) << index;
        EXPECT_THAT(std::pair(integer, real), Pair(0, 0.0));
    }
    // Asks for 2 times 3 parameters from the given index on. From 1 they end exactly at the last
    // one, 6; from 2 they would need a seventh. The product of two huge counts must not overflow
    // into a small one that seems to fit.
    EXPECT_TRUE(in.holds(1, 2, 3));
    EXPECT_FALSE(in.holds(2, 2, 3));
    EXPECT_FALSE(in.holds(1, -1));
    EXPECT_FALSE(in.holds(1, INT64_MAX, INT64_MAX));
}

TEST_F(Record, NotesARealTooLargeForADoubleAndNothingElse)
{
    // Not an empty parameter, text, a number too small, nor an integer that is cut.
    const iges_pd_record& in = open("110,,x,1.5D3,1E-400,99999999999,-1E400;");
    EXPECT_THAT(std::tuple(in.getReal(1), in.getReal(2), in.getReal(3), in.getReal(4), in.getInt(5)),
                FieldsAre(0.0, 0.0, 1500.0, 0.0, INT_MAX));
    // The flag is raised by reading a parameter, not by opening the record, so the oversized last
    // parameter has no effect until it is asked for.
    EXPECT_FALSE(in.foundNumberTooLarge());
    double value = 1;
    EXPECT_FALSE(in.getReal(6, value));
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(in.foundNumberTooLarge());

    const iges_pd_record& point = open("116,1,2D999,3;");
    EXPECT_EQ(point.getReal(2), 0.0);
    EXPECT_TRUE(point.foundNumberTooLarge());
}

TEST_F(Record, ReadsTextWhereARealBelongsAsFarAsItIsANumberAndNotesIt)
{
    // The value, and whether the parameter is noted, in the middle of a record.
    const std::tuple<const char*, double, bool> cases[] = {
        {"x", 0, true},       {"1.2.3", 1.2, true},     {"1E", 1, true},         {"1.5X", 1.5, true},
        {"--1", 0, true},     {"1 2", 1, true},         {".", 0, true},          {"1E-400X", 0, true},
        {"", 0, false},       {"   ", 0, false},        {"1.", 1, false},        {".5", 0.5, false},
        {"1.E5", 1e5, false}, {"-1.5D3", -1500, false}, {"1.0d0", 1, false},     {"+2E+01", 20, false},
        {" 3 ", 3, false},    {"1E-400", 0, false},     {"-0.25", -0.25, false},
    };
    for (const auto& [parameter, value, isNoted] : cases) {
        for (const bool isChecked : {false, true}) {
            SCOPED_TRACE(std::string(parameter) + (isChecked ? ", checked" : ""));
            const iges_pd_record& in = open(std::string("110,") + parameter + ",5;");
            // No case expects -1, so a read that leaves its output untouched shows up. The checked
            // form must set the same value and flag as the plain one, even where it returns false.
            double read = -1;
            if (isChecked)
                (void)in.getReal(1, read);
            else
                read = in.getReal(1);
            EXPECT_EQ(read, value);
            EXPECT_EQ(in.foundTextForNumber(), isNoted);
            EXPECT_FALSE(in.foundNumberTooLarge());
        }
    }
    // A lone point may end a record; a number too large is not text.
    const iges_pd_record& in = open("110,1E400,.;");
    // In the middle of a record the same point is noted as text, as the cases above show.
    EXPECT_EQ(in.getReal(2), 0.0);
    EXPECT_EQ(in.getReal(1), 0.0);
    EXPECT_FALSE(in.foundTextForNumber());
    EXPECT_TRUE(in.foundNumberTooLarge());
}

TEST_F(Record, NotesTextWhereAnIntegerBelongsOnlyWhenNoIntegerBeginsIt)
{
    // What follows the integer is not looked at: a string's count, or a real written for an integer.
    const std::tuple<const char*, int, bool> cases[] = {
        {"x", 0, true},
        {"--1", 0, true},
        {".5", 0, true},
        {"+", 0, true},
        {"", 0, false},
        {"  ", 0, false},
        {"3HABC", 3, false},
        {"2.", 2, false},
        {" -12", -12, false},
        {"7", 7, false},
        {"123456789", 123456789, false},
    };
    for (const auto& [parameter, value, isNoted] : cases) {
        for (const bool isChecked : {false, true}) {
            SCOPED_TRACE(std::string(parameter) + (isChecked ? ", checked" : ""));
            const iges_pd_record& in = open(std::string("110,") + parameter + ",5;");
            int read = -1;
            if (isChecked)
                (void)in.getInt(1, read);
            else
                read = in.getInt(1);
            EXPECT_EQ(read, value);
            EXPECT_EQ(in.foundTextForNumber(), isNoted);
        }
    }
}

TEST_F(Record, AParameterOfOneCharacterIsADigitOrNoInteger)
{
    // The characters next to the digits, '/' and ':', are the ones a wrong bound would take.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"7", 7}, {"9", 9}, {"/", 0},
                                                 {":", 0}, {"-", 0}, {" ", 0}, {"", 0}};
    for (const auto& [parameter, value] : cases) {
        SCOPED_TRACE(parameter);
        const iges_pd_record& in = open(std::string("110,") + parameter + ",5;");
        EXPECT_EQ(in.getInt(1), value);
        // The neighbour is still found at its own index, whatever the character before it was.
        EXPECT_EQ(in.getInt(2), 5);
    }
}

TEST_F(Record, DelimitersInAStringShiftWhatFollows)
{
    // Parameters are split at each delimiter, also inside a string. 5HA,B C fills the indexes 2
    // and 3, so the 77 moves from 3 to 4, and the shift of 1 tells the caller so. The count in
    // 4HABC takes in the delimiter that ends the parameter itself, which moves nothing.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"5HA,B C", "A,B C", 1}, {"  3HABC", "ABC", 0}, {"2HA,", "A,", 1}, {"4HABC", "ABC,", 0},
        {"3.5", "", 0},          {"H5", "", 0},         {"", "", 0}};
    for (const auto& [parameter, text, shift] : cases) {
        SCOPED_TRACE(parameter);
        const iges_pd_record& in = open(record(406, 1, parameter, 77));
        EXPECT_EQ(in.getString(2), text);
        EXPECT_EQ(in.getInt(3 + shift), 77);
        EXPECT_EQ(in.getStringShift(2), shift);
        // Asked again after the other reads, to show that getting a string changes nothing in the
        // record.
        EXPECT_EQ(in.getString(2), text);
    }
    // A string comes back with at most 255 characters. The line break puts the count at the start
    // of the second line; the 304 characters and the delimiter then need five lines, six in all.
    EXPECT_EQ(open(record(406, "\n300H" + std::string(300, 'x')), 6).getString(1), std::string(255, 'x'));
}

TEST_F(Record, AStringAnywhereInALinesDataKeepsItsDelimiters)
{
    // The string's letter H stands in each column from 8 to 57 in turn.
    for (std::size_t digits = 1; digits <= 50; ++digits) {
        SCOPED_TRACE(digits);
        // With 50 digits the record is exactly 64 characters long, so its last delimiter stands in
        // the last data column.
        const iges_pd_record& in = open("406," + std::string(digits, '1') + ",3HA,B,77;");
        EXPECT_EQ(in.getString(2), "A,B");
        EXPECT_EQ(in.getInt(3 + in.getStringShift(2)), 77);
    }
}

TEST_F(Record, AStringKeepsItsBlanksAcrossLines)
{
    // They cover a line's end, a whole line, and the end of the string with the delimiter to come.
    for (const std::string& text : {"AB" + std::string(60, ' ') + "CD", "A;" + std::string(150, ' ') + "Z",
                                    "A" + std::string(56, ' ')}) {
        // In the third text the 7 characters of 406,57H and the 57 of the string fill the 64
        // columns, and the delimiter opens the next line. The semicolon in the second text must
        // neither end the record nor shift the 77.
        const std::string whole = record(406, hollerith(text), 77);
        std::string lines;
        for (std::size_t start = 0; start < whole.size(); start += 64)
            lines += whole.substr(start, 64) + '\n';
        // Adding 63 before dividing rounds up to whole lines: 68 characters need two.
        const iges_pd_record& in = open(lines, static_cast<int>(whole.size() + 63) / 64);
        EXPECT_EQ(in.getString(1), text);
        EXPECT_EQ(in.getInt(2), 77);
    }
    EXPECT_THAT(reports.problemIds(), IsEmpty());
}

TEST_F(Record, AllTheParametersOfManyLinesAreFound)
{
    // More than a record holds in itself, on lines that each end with a delimiter, and with the
    // record delimiter on the last line, or before a comment on a line of its own.
    std::vector<double> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(i % 2 == 0 ? i : -0.5 * i);
    const std::string text = record(106, 1, 300, values);
    IgesFile file;
    file.add(text);
    // The lines are counted in the finished file, by their section letter and back pointer,
    // because where IgesFile breaks them depends on the delimiters.
    const auto lines = static_cast<int>(std::ranges::count_if(file.lines(), [](const std::string& line) {
        return line[72] == 'P' && line.substr(64, 8) == "       1";
    }));
    ASSERT_GT(lines, 10);
    for (const std::string& comment : {std::string(), std::string("\na comment")}) {
        const iges_pd_record& in = open(text + comment, lines + !comment.empty());
        ASSERT_EQ(in.parameterCount(), 302) << comment;
        EXPECT_EQ(in.getInt(2), 300);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(in.getReal(i + 3), values[static_cast<std::size_t>(i)]) << i;
        // The record delimiter is kept as a parameter delimiter, so each parameter, the last
        // included, ends the same way.
        EXPECT_EQ(in.text(), text.substr(0, text.size() - 1) + ',');
    }
    EXPECT_THAT(reports.problemIds(), IsEmpty());
}

TEST_F(Record, CommentsAndLinesWithoutDataAddNothing)
{
    EXPECT_EQ(open("406,3HA;B,7; a comment, 5").text(), "406,3HA;B,7,");
    EXPECT_EQ(open("110,1,\n \n2;\na comment", 4).text(), "110,1,2,");
    // Two lines are claimed for a record that ends on its first one. The second line belongs to
    // the next entry and must not be added.
    EXPECT_EQ(open("110,1;", 2).text(), "110,1,");
    EXPECT_THAT(reports.problemIds(), IsEmpty());
}

TEST_F(Record, DataMayRunPastColumn64)
{
    IgesFile file;
    file.add("110,1,\n2;");
    std::vector<std::string> lines = file.lines();
    // Counted from the end, 0 is the Terminate line, 1 holds the 2 and 2 is the record's first
    // line. The number fills columns 61 to 67 and its comma column 68, inside the field of the
    // back pointer, which must not cut it off.
    lines.rbegin()[2].replace(60, 8, "1234567,");
    EXPECT_EQ(openFile(joinLines(lines), 2).getInt(2), 1234567);
}

TEST_F(Record, ALenientRecordSuppliesTheDelimiterAtTheEndOfALine)
{
    // Strictly read, a number may continue on the next line, so 1 and 2 join to 12. The lenient
    // mode takes the line's end as the end of the parameter.
    EXPECT_EQ(open("128,1\n2;", 2).text(), "128,12,");
    EXPECT_EQ(open("128,1\n2;", 2, 1).text(), "128,1,2,");
}

TEST_F(Record, AWrongLineCountIsRescuedByTheBackPointers)
{
    // A count of 1 stops before the record delimiter, and 4 exceeds the three lines of the whole
    // section. In each case the lines that name this entry are used instead, and message 829 says
    // so.
    for (const int stated : {1, 0, -5, 4, INT_MAX}) {
        reports.clear();
        EXPECT_EQ(open("110,1,\n2;", stated).text(), "110,1,2,") << stated;
        EXPECT_EQ(ok, 1);
        EXPECT_THAT(reports.problemIds(), ElementsAre(829));
    }
}

TEST_F(Record, EntriesThatAllNameOneHugeRecordCannotMultiplyTheWork)
{
    constexpr std::size_t entries = 1000;
    IgesFile file;
    // The line breaks spread one record over 2001 lines.
    file.add("110,0,0,0,1,0,0," + std::string(2000, '\n') + ';');
    for (std::size_t entry = 1; entry < entries; ++entry)
        file.add("110;");
    std::vector<std::string> lines = file.lines();
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if ((*line)[72] == 'D') {
            // Columns 9 to 16 of an entry's first line point to its parameter data, and columns 25
            // to 32 of its second line hold the line count. The inner increment steps on to that
            // second line, so the loop moves by whole entries.
            line->replace(8, 8, "       1");
            (++line)->replace(24, 8, "    2001");
        }
    }
    const std::size_t read = readEntities(joinLines(lines)).size();
    // Reading the full record for each entry would take about two million lines. The reader has to
    // give up long before that, after some entries but fewer than a quarter, and report the rest
    // as lost.
    EXPECT_THAT(read, AllOf(Gt(0U), Lt(entries / 4)));
    EXPECT_THAT(reports.lostDEs, SizeIs(entries - read));
}

TEST_F(Record, IsRefusedToAnEntryOfAnotherType)
{
    for (const char* foreign :
         {"100,0,0,0,1,0,1,0;", "116,1,2,3;", "124,1,0,0,10,0,1,0,0,0,0,1,0;", "314,100,0,0;"}) {
        SCOPED_TRACE(foreign);
        IgesFile file;
        file.add(foreign);
        const int line = file.add("110,5,5,5,6,6,6;");
        std::vector<std::string> lines = file.lines();
        for (std::string& text : lines)
            if (text[72] == 'D' && text.ends_with(std::to_string(line)) && text.starts_with("     110"))
                text.replace(8, 8, "       1");
        const std::string damaged = joinLines(lines);
        ScannedFile in(damaged);
        int opened = -1;
        const iges_pd_record record(in.scan, 1, 1, line, &opened);
        // A refused record is empty, so even its type number reads as 0. Without the refusal, the
        // numbers of an arc or a matrix would pass for the ends of a line.
        EXPECT_THAT(std::tuple(opened, record.getInt(0)), FieldsAre(0, 0));

        reports.clear();
        EXPECT_THAT(desOf(readEntities(damaged)), Not(Contains(line)));
        EXPECT_THAT(reports.lostDEs, ElementsAre(line));
    }
}

TEST_F(Record, FailsWithoutARecordDelimiterOrOutsideItsSection)
{
    // The first text lacks its record delimiter; the other pointers lie before or beyond the
    // parameter section. Each time the record must come out empty, with ok at 0.
    const std::pair<const char*, int> cases[] = {
        {"110,1,2", 1}, {"110,1;", 0}, {"110,1;", -3}, {"110,1;", INT_MAX}};
    for (const auto& [text, pointer] : cases) {
        reports.clear();
        EXPECT_EQ(open(text, 1, 0, pointer).getInt(0), 0);
        EXPECT_EQ(ok, 0);
        EXPECT_THAT(reports.problemIds(), ElementsAre(829));
    }
}

} // namespace
