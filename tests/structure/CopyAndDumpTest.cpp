/*
 * Runs dump and copy, through the library and through the command, on a small file that the
 * fixture writes anew for each test, and runs copy on the corpus as well. A dump takes a first and
 * a last DE and lands beside its source under a name made from the first. The tests read the
 * results back and compare types and placed points, and they count the folder's entries, so that
 * an unexpected file shows up. The corpus test also compares the written text itself, through two
 * helpers that cut away what may differ.
 */
#include "Placed.h"

#include "file/iges_api.h"
#include "file/iges_dump.h"
#include "file/iges_options.h"
#include "support/Command.h"
#include "support/Corpus.h"
#include "support/Files.h"

#include <filesystem>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Files : LibraryTest {
    /// In inches: lines at DE 1 and 3, and at DE 9 an instance of a definition of the line at 5.
    Files()
    {
        IgesFile file;
        file.setUnit(1, "IN").setGlobal(21, hollerith("Ada"));
        file.add(lineFrom(1, 0, 0));
        file.add(lineFrom(2, 0, 0));
        file.add(instanceOf(file.addChild(definitionOf({file.addChild(lineFrom(3, 0, 0))}))));
        source = folder.write("part.igs", file.text());
    }

    std::string dumpOf(int de) const
    {
        return contentOf(folder.path("part_DE" + std::to_string(de) + ".igs"));
    }
    // Counts subfolders as well as files, but does not look inside them.
    long fileCount() const { return std::distance(std::filesystem::directory_iterator(folder.path()), {}); }

    ScratchFolder folder;
    std::string source;
};

using Dump = Files;
using Copy = Files;

TEST_F(Dump, WritesTheChosenEntitiesUnderTheSourcesHeaderAndUnit)
{
    // The dumps must keep the source's unit, 1, in spite of this option, and must leave the option
    // as it was.
    iges_options::iw_write_unit = 6;
    // The range 2 to 9 takes in the top entities 3 and 9 but not 1. In the next call the last DE,
    // 1, lies below the first, and only entity 3 is written.
    ASSERT_TRUE(api_iges_dump(source.c_str(), 2, 9));
    ASSERT_TRUE(api_iges_dump(source.c_str(), 3, 1));
    EXPECT_EQ(iges_options::iw_write_unit, 6);

    EXPECT_THAT(placedPoints(readEntities(dumpOf(2))), AreNear({{3, 0, 0}, {2, 0, 0}}));
    EXPECT_THAT(placedPoints(readEntities(dumpOf(3))), AreNear({{2, 0, 0}}));
    EXPECT_TRUE(isWellFormed(dumpOf(2)));
    EXPECT_EQ(WrittenFile(dumpOf(2)).global.at(14), "1");
    EXPECT_EQ(WrittenFile(dumpOf(2)).global.at(21), "3HAda");
}

TEST_F(Dump, OfAllEntitiesGivesEachItsOwnFile)
{
    ASSERT_EQ(api_iges_dump_all_entity(source.c_str()), 1);
    // The source and one dump each for DE 1, 3 and 9. The definition and its line get no file of
    // their own but travel with the instance.
    EXPECT_EQ(fileCount(), 4);
    EXPECT_THAT(WrittenFile(dumpOf(9)).types(), ElementsAre(110, 308, 408));
}

TEST_F(Dump, FailsOnlyWhenItCannotReadOrWrite)
{
    // Choosing nothing counts as success, yet no file appears: the count below is still 1.
    EXPECT_TRUE(api_iges_dump(source.c_str(), 5, 0)) << "a member is no top entity";
    EXPECT_FALSE(api_iges_dump(source.c_str(), 0, 9));
    EXPECT_FALSE(api_iges_dump(nullptr, 1, 0));
    EXPECT_FALSE(api_iges_dump(folder.path("missing.igs").c_str(), 1, 0));
    EXPECT_EQ(fileCount(), 1);
    // The joined text is empty only if both names are refused.
    EXPECT_EQ(iges::dumpFileName("a.b", 1) + iges::dumpFileName(std::string(260, 'a'), 1), "");

    // A folder that already has the dump's name makes the write fail, even for the user who owns
    // everything here.
    std::filesystem::create_directory(folder.path("part_DE1.igs"));
    EXPECT_FALSE(api_iges_dump(source.c_str(), 1, 0));
    EXPECT_EQ(api_iges_dump_all_entity(source.c_str()), 0);
}

TEST_F(Dump, TheCommandNamesTheFileOrSaysWhyThereIsNone)
{
    EXPECT_EQ(runCommand({"dump", source, "1", "3"}).out, folder.path("part_DE1.igs") + "\n");
    EXPECT_THAT(WrittenFile(dumpOf(1)).types(), ElementsAre(110, 110));
    // Exit code 2 answers a DE that cannot be valid, while 1 below answers a write that failed.
    EXPECT_EQ(runCommand({"dump", source, "0"}).exitCode, 2);
    EXPECT_THAT(runCommand({"dump", source, "5"}).err, HasSubstr("no top entity"));

    std::filesystem::create_directory(folder.path("part_DE3.igs"));
    const CommandResult blocked = runCommand({"dump", source, "3"});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_THAT(blocked.err, HasSubstr("part_DE3.igs: cannot be written"));
}

TEST_F(Copy, MayReplaceItsInputAndKeepsTheUnit)
{
    ASSERT_EQ(runCommand({"copy", source, source}).exitCode, 0);
    const WrittenFile written(contentOf(source));
    // The instance comes first, after the line and the definition it needs; the two plain lines
    // follow.
    EXPECT_THAT(written.types(), ElementsAre(110, 308, 408, 110, 110));
    EXPECT_EQ(written.global.at(4), "8Hpart.igs");
    EXPECT_EQ(written.global.at(14), "1");
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(Copy, AFailureLeavesAnExistingFileAsItWas)
{
    // A file with nothing but a property can be opened, so it fails later than the missing one
    // does.
    IgesFile withoutGeometry;
    withoutGeometry.add("406,0;");
    const std::string output = folder.write("out.igs", "precious");
    for (const std::string& input :
         {folder.path("missing.igs"), folder.write("empty.igs", withoutGeometry.text())}) {
        const CommandResult result = runCommand({"copy", input, output});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err, HasSubstr(input));
        EXPECT_EQ(contentOf(output), "precious");
    }
    // The source, out.igs and empty.igs; a fourth entry would be a leftover of a failed copy.
    EXPECT_EQ(fileCount(), 3);

    // On Linux /dev/full can be opened, but writing to it reports a full disk, so this reaches an
    // error that comes late.
    EXPECT_THAT(runCommand({"copy", source, "/dev/full"}).err, HasSubstr("No space left"));
    EXPECT_THAT(runCommand({"copy", source, folder.path("none/out.igs")}).err, HasSubstr("No such file"));
}

/// The Directory and Parameter sections that `copy` makes of these entities.
std::string sectionsOf(const Entities& entities)
{
    for (const iges_entityHandle& entity : entities)
        entity->set_root(true);
    const vexa::OwnedFile stream = streamOf("");
    int written = 0;
    EXPECT_EQ(api_iges_write(stream.get(), "copy.igs", entities, written), 1);
    const std::string text = contentOf(stream.get());
    const std::size_t directory = text.find("D      1\r\n");
    // The last S in the text opens the terminate line, so the cut ends just before it. The start
    // and global sections are dropped at the front.
    return text.substr(directory, text.rfind('S') - directory);
}

/// All records in a row. A tiny negative number is written as "-0.", and then reads as zero.
std::string recordsIn(const std::string& sections)
{
    // 80 columns and the two characters of the line end.
    constexpr std::size_t kLine = 82;
    std::string records;
    // The marker sits in column 73, so 72 characters back is the start of its line. The first 64
    // columns are data; the pointer back to the directory after them is left out. Without a marker
    // the loop does not run.
    for (std::size_t end = sections.find("P      1\r\n"); end < sections.size(); end += kLine) {
        const std::string_view data = std::string_view(sections).substr(end - 72, 64);
        // For a blank line the search gives npos, and adding 1 wraps it to 0, so nothing is
        // appended.
        records += data.substr(0, data.find_last_not_of(' ') + 1);
    }
    // Only a whole number "-0." loses its sign, so "-0.," becomes "0.," while "-0.5," stays.
    // Marking first and erasing later keeps the positions valid during the search.
    for (std::size_t at = 0; (at = records.find("-0.", at)) != std::string::npos; ++at)
        if (records[at + 3] == ',' || records[at + 3] == ';')
            records[at] = '~';
    std::erase(records, '~');
    return records;
}

TEST_F(Copy, EveryCorpusFileReadsBackToTheSameEntities)
{
    SKIP_WITHOUT_CORPUS();
    for (const std::string& name : corpusFiles()) {
        SCOPED_TRACE(name);
        const Entities original = readEntitiesFromPath(corpusPath(name));
        if (original.empty()) {
            EXPECT_FALSE(expectedValue(name, "size")) << "it holds geometry";
            continue;
        }
        const std::string output = folder.path("copy.igs");
        const CommandResult result = runCommand({"copy", corpusPath(name), output});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string copy = contentOf(output);
        EXPECT_TRUE(isWellFormed(copy));

        const Entities readBack = readEntitiesFromPath(output);
        ASSERT_EQ(typesOf(readBack), typesOf(original));
        EXPECT_THAT(placedPoints(readBack), AreNear(placedPoints(original)));
        // Written twice from the same objects, the text must not change, so writing may not alter
        // what it writes. The entities that were read back are held to their parameter records
        // only.
        const std::string sections = sectionsOf(original);
        EXPECT_TRUE(copy.find(sections) != std::string::npos);
        EXPECT_TRUE(sectionsOf(original) == sections) << "the same objects, written again";
        EXPECT_TRUE(recordsIn(sectionsOf(readBack)) == recordsIn(sections))
            << "what was read back, written again";
    }
}

} // namespace
