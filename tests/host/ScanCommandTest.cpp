/*
 * Runs the command line through runCommand and matches each result as a triple of exit code,
 * normal output and error text. A good file of two lines is scanned first; the failure cases then
 * damage copies of that same text, so each differs from a readable file in one known way. A failed
 * scan exits with 1, wrong usage with 2, and a request for help or the version with 0.
 */
#include "support/Command.h"
#include "support/Files.h"
#include "support/IgesFile.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

std::string twoLines()
{
    IgesFile file;
    // The name carries an escape character, which the scan has to print as an underscore:
    // "Ann_[2J".
    file.setGlobal(21, hollerith("Ann\x1b[2J"));
    file.add("110,0,0,0,1,0,0;");
    file.add("110,0,0,0,2,0,0;");
    return file;
}

TEST(ScanCommand, PrintsTheGlobalSectionAndTheSummary)
{
    const ScratchFolder folder;
    EXPECT_THAT(runCommand({"scan", folder.write("in.igs", twoLines())}),
                FieldsAre(0,
                          AllOf(ContainsRegex("Units name +MM\n"), HasSubstr("Ann_[2J"),
                                HasSubstr("Source File Scan Summary"), ContainsRegex("110 +Line +2 ")),
                          ""));
}

TEST(ScanCommand, FailsWithOneLineThatNamesTheFileAndTheCause)
{
    const ScratchFolder folder;
    const std::string good = twoLines();
    // Index 72 is column 73, where a line's section letter stands. Case "d" puts a lower-case b
    // there, which must not pass for the B of a binary file.
    const std::pair<std::string, const char*> cases[] = {
        {folder.path("a"), "missing"},
        {folder.path(), "directory"},
        {folder.write("b", ""), "empty"},
        {folder.write("c", "solid cube\nendsolid\n"), "not an IGES file"},
        {folder.write("d", std::string(72, 'x') + "boring prose that goes on\n"), "not an IGES file"},
        {folder.write("e", std::string(good).replace(72, 1, "B")), "binary"},
        {folder.write("f", std::string(good).replace(72, 1, "C")), "compressed"},
        {folder.write("g", "\x1f\x8b\x08"), "compressed"},
        {folder.write("h", good.substr(0, 200)), "cut short"},
        {folder.write("i", good.substr(0, good.size() - 130)), "cut short"},
        {folder.write("j", IgesFile().text()), "holds no entities"},
    };
    for (const auto& [path, cause] : cases) {
        const CommandResult result = runCommand({"scan", path});
        EXPECT_THAT(result,
                    FieldsAre(1, "", AllOf(StartsWith("vexa-iges: " + path + ": "), HasSubstr(cause))));
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
    }
}

TEST(Command, TellsWrongUsageFromARequestForHelp)
{
    using Arguments = std::vector<std::string>;
    for (const Arguments& arguments :
         {Arguments{}, {"polish"}, {"scan"}, {"scan", "a", "b"}, {"scan", "--fast", "a"}})
        EXPECT_THAT(runCommand(arguments), FieldsAre(2, "", StartsWith("vexa-iges: ")));
    EXPECT_THAT(runCommand({"--help"}), FieldsAre(0, HasSubstr("scan"), ""));
    EXPECT_THAT(runCommand({"--version"}), FieldsAre(0, MatchesRegex("vexa-iges [0-9.]+\n"), ""));
}

} // namespace
