#include "support/Command.h"
#include "support/Corpus.h"
#include "support/Files.h"
#include "support/Shapes.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string_view>

using namespace testing;

namespace {

constexpr std::size_t kLetterColumn = 72;
constexpr std::size_t kLineWidth = 80;
constexpr const char* kUnstitching = "vexa-iges: note: Unstitching faces of solid body due to bad topology";

/// The lines of a file's section, by the letter in column 73.
std::vector<std::string_view> sectionOf(std::string_view text, char letter)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (line.size() >= kLineWidth && line[kLetterColumn] == letter)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

/// The DE numbers of the entities of one type, in the file's order.
std::vector<int> desOfType(std::string_view text, int type)
{
    std::vector<int> des;
    const std::vector<std::string_view> entries = sectionOf(text, 'D');
    for (std::size_t line = 0; line < entries.size(); line += 2) {
        if (std::stoi(std::string(entries[line].substr(0, 8))) == type)
            des.push_back(std::stoi(std::string(entries[line].substr(kLetterColumn + 1))));
    }
    return des;
}

/// Turns round the orientation flag of the first edge use of the loop 508 whose parameters come
/// `loop`-th in the file, from 0. That edge then runs the same way in both of its faces, so that the
/// solid does not close.
std::string withOneEdgeUseTurned(std::string text, int loop)
{
    int seen = 0;
    for (const std::string_view line : sectionOf(text, 'P')) {
        if (!line.starts_with("508,") || seen++ != loop)
            continue;
        // 508, the number of edges, then for each: its type, list, index and orientation flag.
        std::size_t flag = 0;
        for (int comma = 0; comma < 5; ++comma)
            flag = line.find(',', flag) + 1;
        const std::size_t at = static_cast<std::size_t>(line.data() - text.data()) + flag;
        if (text[at] != '0' && text[at] != '1')
            throw std::runtime_error("the loop's first flag is not on its first line");
        text[at] = text[at] == '0' ? '1' : '0';
        return text;
    }
    throw std::runtime_error("the file has too few loops");
}

std::string noteAbout(int de)
{
    return std::string(kUnstitching) + " (DE " + std::to_string(de) + ")\n";
}

TEST(WarningNote, ASolidThatDoesNotCloseIsNotedWithItsDeByInspectAndConvert)
{
    SKIP_WITHOUT_CORPUS();
    const std::string intact = contentOf(corpusPath("shapes/box-solid.igs"));
    const std::vector<int> solids = desOfType(intact, 186);
    ASSERT_THAT(solids, SizeIs(1));
    const ScratchFolder folder;
    const std::string broken = folder.write("broken.igs", withOneEdgeUseTurned(intact, 0));
    const std::string whole = folder.write("whole.igs", intact);
    const std::string out = folder.path("out.igs");

    EXPECT_THAT(runCommand({"inspect", broken}), FieldsAre(0, _, noteAbout(solids[0])));
    EXPECT_THAT(runCommand({"convert", broken, out}),
                FieldsAre(0, HasSubstr("Sheet Bodies"), noteAbout(solids[0])));
    EXPECT_THAT(runCommand({"inspect", "--json", broken}),
                FieldsAre(0, StartsWith("{"), noteAbout(solids[0])));
    EXPECT_THAT(runCommand({"inspect", whole}), FieldsAre(0, _, ""));
    EXPECT_THAT(runCommand({"convert", whole, out}), FieldsAre(0, _, ""));
}

TEST(WarningNote, EachWarningIsNotedOnceInItsOrderAndBeforeTheLostGeometry)
{
    IgesFile file;
    addTetrahedronFrom(file, {0, 0, 0});
    addTetrahedronFrom(file, {5, 0, 0});
    addTetrahedronFrom(file, {10, 0, 0});
    // Its columns are single points: a warning that names its entity in its text.
    const std::vector<VEXAPoint3D> corners{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    const int net =
        file.addChild(record(128, "1,1,1,1,0,0,1,0,0", "0,0,1,1", "0,0,1,1", "1,1,1,1", corners, "0,1,0,1"));
    file.add(record(144, net, 0, 0, 0));
    file.add(record(144, net, 0, 0, 0));
    // The first loop of the first solid, and of the third.
    const std::string text = withOneEdgeUseTurned(withOneEdgeUseTurned(file.text(), 0), 8);
    const std::vector<int> solids = desOfType(text, 186);
    ASSERT_THAT(solids, SizeIs(3));

    const ScratchFolder folder;
    const std::string path = folder.write("in.igs", text);
    // Both faces warn of the net, which is noted once; each is lost, and the warning of that is left to
    // its line of lost geometry.
    const std::vector<int> faces = desOfType(text, 144);
    const auto lost = [](int face) {
        return "vexa-iges: left out: Entity failed to get converted. DE: " + std::to_string(face) + "\n";
    };
    const std::string expected = noteAbout(solids[0]) + noteAbout(solids[2]) +
                                 "vexa-iges: note: Ignoring degenerate surface data (DE " +
                                 std::to_string(net) + ")\n" + lost(faces[0]) + lost(faces[1]);
    const CommandResult result = runCommand({"inspect", path});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, expected);
}

TEST(WarningNote, TextWhereANumberBelongsIsNotedAndTheLineKept)
{
    IgesFile file;
    file.add("110,0,0,0,1,x,0;");
    const ScratchFolder folder;
    EXPECT_THAT(runCommand({"inspect", folder.write("in.igs", file.text())}),
                FieldsAre(0, HasSubstr("wire_edges              1\n"),
                          "vexa-iges: note: Entity holds text where a number belongs, read as far as it is a "
                          "number. DE: 1\n"));
}

} // namespace
