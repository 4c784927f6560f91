/*
 * Runs the inspect command on small files built in memory and checks the summary it prints as text
 * and as JSON, its error output and its exit code: 0 when all is read, 3 when geometry is lost, 2
 * for wrong usage and 1 for a file that cannot be read. The fixture writes its file anew for each
 * run, so a test can add entities between two runs. The progress display is tested apart from the
 * command, on a pseudo-terminal.
 */
#include "host/Progress.h"
#include "support/Command.h"
#include "support/Files.h"
#include "support/Shapes.h"
#include "toolkit/base/ProgressEvents.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

namespace {

class Inspect : public testing::Test {
protected:
    CommandResult inspect(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "inspect");
        arguments.push_back(folder.write("in.igs", file.text()));
        return runCommand(arguments);
    }

    ScratchFolder folder;
    IgesFile file;
};

// Matches a whole line of the JSON at the outermost indent, with its comma, so a member of the
// same name further in does not count, nor would the last member. The value is raw JSON: a string
// brings its own quotes, as in "\"INCH\"".
auto hasMember(const std::string& name, const std::string& value)
{
    return HasSubstr("\n  \"" + name + "\": " + value + ",\n");
}

TEST_F(Inspect, EveryPlacementCountsAndTheTreeNamesEachDefinitionsContentOnce)
{
    // The name carries an escape sequence and a byte that is not UTF-8, to show that a file cannot
    // send control codes to the terminal through the text output.
    const int part =
        addSubfigure(file, {addTetrahedronFrom(file, {}, {.status = kDependent})}, {}, "WEDGE\x1b[2J\xe9");
    const int pair = addSubfigure(file,
                                  {addInstance(file, part, {}, 1, {.status = kDependent}),
                                   addInstance(file, part, {2, 0, 0}, 1, {.status = kDependent})},
                                  {}, "PAIR");
    addInstance(file, pair, {}, 1, {.label = "LEFT"});
    addInstance(file, pair, {0, 5, 0}, 1, {.label = "RIGHT"});
    addGroup(file, {file.add("116,1,2,3;", {.status = kLogicallyDependent})});
    file.setUnit(1, "INCH").setGlobal(21, hollerith("A. Author"));

    const CommandResult json = inspect({"--json", "--read-processor", "KORA"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // The pair is placed twice and places the part twice, so the one tetrahedron counts 2 * 2 = 4
    // times: 4 solids, 4 * 4 faces and 4 * 6 edges. The instances are the 2 of the pair and 2 * 2
    // of the part. The point comes from the group.
    EXPECT_THAT(json.out,
                AllOf(hasMember("unit", "\"INCH\""), hasMember("solids", "4"), hasMember("faces", "16"),
                      hasMember("edges", "24"), hasMember("points", "1"), hasMember("instances", "6"),
                      hasMember("groups", "1"), hasMember("annotations", "0"), hasMember("lost", "0")));
    EXPECT_THAT(inspect({"--json", "-r", "TranslateAssemblies=false", "-r", "TranslateFreePoints=0"}).out,
                hasMember("bodies", "0"));

    const CommandResult text = inspect();
    EXPECT_EQ(text.err, "");
    EXPECT_THAT(text.out, AllOf(ContainsRegex("Author +A. Author\n"), HasSubstr("INCH (25.4 mm)"),
                                ContainsRegex("solids +4\n"), Not(HasSubstr("\x1b"))));
    // Equal placements inside a definition are drawn together as "2 x", and the second placement
    // of the pair refers back instead of repeating its content.
    EXPECT_THAT(text.out, AllOf(HasSubstr("    assembly \"PAIR\" as \"LEFT\"\n      2 x part \"WEDGE"),
                                HasSubstr("    assembly \"PAIR\" as \"RIGHT\", as above\n")));
}

TEST_F(Inspect, LostGeometryIsNamedAndGivesExitCode3ButUnsupportedTypesDoNot)
{
    addLineFrom(file, 0, 0, 0);
    file.add("150,1,1,1;");
    file.add("150,2,2,2;");
    file.add("402,1,1;", {.form = 9});
    IgesFile external;
    external.add("116,1,2,3;");
    folder.write("dot.igs", external.text());
    // The reference is to a file that lies beside in.igs and can be found, so nothing is lost.
    addInstance(file, addSubfigure(file, {file.addChild("416,7Hdot.igs;", {.form = 1})}));
    CommandResult result = inspect();
    EXPECT_EQ(result.exitCode, 0);
    // The closing $ lets nothing follow type 402, so the external reference must not be listed as
    // unsupported.
    EXPECT_THAT(result.out, ContainsRegex("Unsupported[^\n]*\n +type 150 +2\n +type 402 +1\n$"));

    const int broken = file.add("144,9999,0,0,0;");
    result = inspect({"--json"});
    EXPECT_EQ(result.exitCode, 3);
    // The line is still counted beside the broken face: a loss does not stop the rest from being
    // read.
    EXPECT_THAT(result.out, AllOf(hasMember("lost", "1"), hasMember("edges", "1")));
    EXPECT_THAT(result.err, HasSubstr("DE: " + std::to_string(broken)));
}

TEST_F(Inspect, NotesAndDimensionsAreListedOnceEvenWithoutGeometry)
{
    const auto note = [](std::string_view text) {
        return record(212, 1, text.size(), "5,1,1,1.5708,0,0,0,0,0,0", hollerith(text));
    };
    // The status is four pairs of digits. The third, 01, marks annotation; the second, 01 in the
    // entries further down, marks one that belongs to another.
    file.add(note("HELLO"), {.status = "00000100"});
    const int radius = file.nextDE();
    // The dimension is DE 3 and points to its note at 5 and its leader at 7, so both must be added
    // next, in this order.
    file.add(record(222, radius + 2, radius + 4, 0, 0), {.status = "00000100"});
    file.add(note("R 2.5"), {.status = "00010100"});
    file.add("214,1,1,1,0,0,0,5,5;", {.form = 1, .status = "00010100"});

    const CommandResult result = inspect();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, ContainsRegex("DE 1 +note \"HELLO\"\n +DE 3 +radius dimension \"R 2.5\"\n"));
    // Two, not three: the note "R 2.5" is shown as the dimension's text and not listed by itself.
    EXPECT_THAT(inspect({"--json"}).out, hasMember("annotations", "2"));
}

TEST_F(Inspect, WrongUsageAndUnreadableFilesAreToldApartAndPrintNoResult)
{
    addLineFrom(file, 0, 0, 0);
    // In turn: an unknown name, a value that is no boolean, no value, a number out of range, and
    // an option of the writing side.
    for (const char* setting :
         {"Nonsense=1", "Healing=perhaps", "Healing", "TrimCurveReadPreference=9", "WriteUnit=MM"}) {
        const CommandResult result = inspect({"-r", setting});
        EXPECT_EQ(result.exitCode, 2) << setting;
        EXPECT_THAT(result.err, HasSubstr(std::string(setting).substr(0, 7)));
    }
    EXPECT_THAT(runCommand({"inspect", "--help"}).out, HasSubstr("TranslateHiddenEntities=true|false"));

    const std::string text = file;
    const std::pair<std::string, const char*> unreadable[] = {
        {folder.path("none.igs"), "missing"},
        {folder.write("prose.igs", "Not a CAD file at all.\n"), "not an IGES file"},
        {folder.write("cut.igs", text.substr(0, text.size() - 200)), "cut short"},
    };
    for (const auto& [path, cause] : unreadable) {
        const CommandResult result = runCommand({"inspect", path, "--json"});
        EXPECT_EQ(result.exitCode, 1) << path;
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, AllOf(HasSubstr(path), HasSubstr(cause)));
    }
}

TEST(Progress, ATerminalShowsTheStagesUnderWayAndIsLeftClean)
{
    const int screen = posix_openpt(O_RDWR | O_NOCTTY);
    if (screen < 0 || grantpt(screen) != 0 || unlockpt(screen) != 0)
        GTEST_SKIP() << "no pseudo-terminal";
    FILE* terminal = std::fopen(ptsname(screen), "w");
    ASSERT_NE(terminal, nullptr);

    std::string shown;
    // Reads one byte at a time and stops right at the ending, so the next call goes on from there.
    // The limits on bytes and time make a missing ending fail instead of hang.
    const auto waitFor = [&](std::string_view ending) {
        pollfd waiting{screen, POLLIN, 0};
        for (int bytes = 0; !shown.ends_with(ending); ++bytes) {
            char next = 0;
            if (bytes > 2000 || poll(&waiting, 1, 10'000) != 1 || read(screen, &next, 1) != 1)
                return false;
            shown += next;
        }
        return true;
    };
    {
        const host::Progress progress(terminal, std::chrono::milliseconds(0));
        // The stage event brings the total and the start event the number reached: 2 of 4 bodies,
        // and within that 7 of 9 faces.
        VEXCEventBus::Fire(VEXAConversionStageEvent("Body", 4, 1.0, false));
        VEXAStartTranslateEntityEvent::Fire("Body", "BRep", 2);
        VEXCEventBus::Fire(VEXAConversionStageEvent("Face", 9, 1.0, true));
        VEXAStartTranslateEntityEvent::Fire("Face", "BRep", 7);
        EXPECT_TRUE(waitFor("Body 2/4, Face 7/9 ...")) << shown;
    }
    // Written once the progress is destroyed. The expected text has the return and the erasing of
    // the line directly before it, so nothing of the display remains in front of a prompt.
    std::fputs("prompt", terminal);
    std::fflush(terminal);
    EXPECT_TRUE(waitFor("\r\033[Kprompt")) << shown;
    std::fclose(terminal);
    close(screen);
}

} // namespace
