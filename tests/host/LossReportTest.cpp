/*
 * Checks which entities the commands report as lost, by the exit code and the DE number in the
 * error output. Samples given as bare parameter text are put into three surroundings and run
 * through both inspect and copy, which must agree. Structures such as groups and assemblies are
 * built one by one, as there the member or instance that fails has to be named.
 */
#include "support/Command.h"
#include "support/Files.h"
#include "support/Shapes.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

struct Sample {
    const char* parameters;
    int form = 0;
};

/// Files in which the sample, as DE 1, stands beside a line: free, in a group and in a subfigure.
std::vector<std::string> filesAround(const Sample& sample)
{
    // The sample is DE 1 and the line DE 3, the numbers that the group and the subfigure below
    // list as members. Both take the status that fits their surroundings.
    const auto pair = [&](const char* status) {
        IgesFile file;
        file.add(sample.parameters, {.form = sample.form, .status = status});
        file.add("110,0,0,0,1,0,0;", {.status = status});
        return file;
    };
    IgesFile group = pair(kLogicallyDependent);
    group.add("402,2,1,3;", {.form = 7});
    IgesFile subfigure = pair(kDependent);
    subfigure.add(record(408, subfigure.add("308,0,1HA,2,1,3;"), 0, 0, 0, 1));
    return {pair(kIndependent), group, subfigure};
}

void expectOutcome(std::initializer_list<Sample> samples, int exitCode, const Matcher<std::string>& errors)
{
    const ScratchFolder folder;
    for (const Sample& sample : samples) {
        for (const std::string& text : filesAround(sample)) {
            SCOPED_TRACE(text);
            const std::string path = folder.write("in.igs", text);
            // The fields are matched in order: exit code, output, which is left open, and errors.
            // Inspect goes first because copy then replaces the file.
            EXPECT_THAT(runCommand({"inspect", path}), FieldsAre(exitCode, _, errors));
            EXPECT_THAT(runCommand({"copy", path, path}), FieldsAre(exitCode, _, errors));
        }
    }
}

TEST(LossReport, AnUnsupportedTypeIsNamedByConvertButIsNoFailure)
{
    const ScratchFolder folder;
    const std::string path = folder.write("in.igs", filesAround({"158,5,0,0,0;"}).front());
    EXPECT_THAT(runCommand({"convert", path, path}),
                FieldsAre(0, _, HasSubstr("unsupported: 1 of type 158\n")));
}

TEST(LossReport, IsNotMadeForWhatHasNoShapeOfItsOwn)
{
    expectOutcome({{"0;"},
                   {"108,0,0,1,0,0,0,0,0,0;"},
                   {"110,1,1,1,1,1,1;"},
                   {"106,1,2,0,0,0,1,0;", 20},
                   {"106,1,2,0,0,0,1,0;", 31},
                   {"106,1,3,0,0,0,1,0,2,0;", 40},
                   {"214,1,1,1,0,0,0,5,5;", 1},
                   {"406,1,1HA;", 15},
                   {"410,1,1,0,0,0,0,0,0;"}},
                  0, IsEmpty());
}

TEST(LossReport, IsNotMadeForAConnectPointInACompositeCurve)
{
    IgesFile file;
    // Each child's number comes from the call that adds it, so the record is right in whichever
    // order the arguments are evaluated.
    file.add(record(102, 2, file.addChild("132,0,0,0;"), file.addChild("110,0,0,0,1,0,0;")));
    EXPECT_THAT(runCommand({"inspect", ScratchFolder().write("in.igs", file.text())}), FieldsAre(0, _, ""));
}

// With 0 in place of 1E400, the second line would run from (6, 0, 6) to (6, 0, 6), which the test
// of shapeless entities accepts without a report. So the overflow itself has to be noticed.
TEST(LossReport, NamesGeometryThatIsBroken)
{
    // A number too large for a double would read as 0, which can also make a line as short as a point.
    expectOutcome({{"110,0,0,0,1E30,0,0;"}, {"110,6,1E400,6,6,0,6;"}, {"100,0,0,0,1,-1E400,1,0;"}}, 3,
                  EndsWith("DE: 1\n"));
}

TEST(LossReport, NamesWhatAStructureFailsToDeliver)
{
    const ScratchFolder folder;
    const auto expectLost = [&](const IgesFile& file, int de) {
        // The pattern must match the whole error output, so exactly one line is allowed, with this
        // number.
        EXPECT_THAT(runCommand({"inspect", folder.write("in.igs", file.text())}),
                    FieldsAre(3, _, MatchesRegex("[^\n]* DE: " + std::to_string(de) + "\n")));
    };
    IgesFile group;
    // The pointer 0 is passed over in silence; 99 leads to no entry and is named.
    addGroup(group, {addLineFrom(group, 0, 0, 0), 0, 99});
    expectLost(group, 99);

    IgesFile subfigure;
    // Entries have odd numbers, so none starts at 2.
    addInstance(subfigure, addSubfigure(subfigure, {addLineFrom(subfigure, 0, 0, 0), 2}));
    expectLost(subfigure, 2);

    IgesFile assembly;
    const int member = addTetrahedronFrom(assembly, {}, {.status = kDependent});
    // The members differ only in status, and only the dependent one is named.
    assembly.add(record(184, 2, member, addTetrahedronFrom(assembly, {}), 0, 0), {.form = 1});
    expectLost(assembly, member);

    IgesFile scaled;
    const int part = addSubfigure(scaled, {addLineFrom(scaled, 0, 0, 0), 0});
    // A turn by 45 degrees with rounded figures, 2 * .707 * .707 = .9997, still passes as a
    // rotation, together with the instance's own scale of 2. The second matrix itself doubles all
    // lengths, and that instance is the one lost.
    addInstance(scaled, part, {}, 2, {.matrix = scaled.add("124,.707,-.707,0,0,.707,.707,0,0,0,0,1,0;")});
    expectLost(scaled,
               addInstance(scaled, part, {}, 1, {.matrix = scaled.add("124,2,0,0,0,0,2,0,0,0,0,2,0;")}));
}

} // namespace
