/*
 * Checks how the reader follows references to other files, and what it does when they are missing,
 * circular or too many. referringTo wraps each name in a reference, a definition and an instance
 * that shifts by 10 along y, so a point's y tells through how many files it came. The tests write
 * such files into one scratch folder, read the top one, and then look at the points or types that
 * arrived and at the losses and diagnostics reported.
 */
#include "Placed.h"

#include "entities/iges_externalref_416.h"
#include "entities/iges_subfiginst_408.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "support/Files.h"

#include <sys/stat.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

/// A line at `x`, and an instance, shifted along y, of each file that is named.
IgesFile referringTo(const std::vector<std::string>& names, double x = 0)
{
    IgesFile file;
    for (const std::string& name : names) {
        // The first reference gets DE 1, its definition 3 and its instance 5. With no names at
        // all, the line below gets DE 1 instead.
        const int reference = file.addChild(record(416, hollerith(name)), {.form = 1});
        file.add(instanceOf(file.addChild(definitionOf({reference})), 0, 10, 0));
    }
    file.add(lineFrom(x, 0, 0));
    return file;
}

struct ExternalReference : LibraryTest {
    std::string write(const std::string& name, const IgesFile& file)
    {
        return folder.write(name, file.text());
    }

    ScratchFolder folder;
};

TEST_F(ExternalReference, IsFoundBesideItsFileAndLeavesThatFilesStateAlone)
{
    // The part differs from the top file in its start section and in its line end of two
    // characters, so any state that leaks from one to the other can be seen.
    const std::string part = write("part.igs", referringTo({}, 7).setStart("Part").setLineEnd("\r\n"));
    const int partsLine = 1;
    // DE 1 is the line in part.igs. Its point must still arrive, so the mask may not reach into a
    // file that is referred to.
    api_iges_mask_entities_with_DE(1, &partsLine);

    const Entities entities =
        readEntitiesFromPath(write("top.igs", referringTo({"part.igs"}).setStart("Top")));
    // x = 7 comes from the part's line and y = 10 from the top file's instance.
    EXPECT_THAT(placedPoints(rewritten({entities.at(0)})), AreNear({{7, 10, 0}}));
    EXPECT_EQ(as<iges_subfiginst_408>(entities[0])->get_subfigdef()->GetExternalReferencePath(), part);

    readEntitiesFromPath(folder.path("top.igs"));
    EXPECT_THAT(iges_options::ir_start_section_str.value_or(""), StartsWith("Top"));
    EXPECT_EQ(iges_options::ir_eol_char_length, 1);
    EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
}

TEST_F(ExternalReference, ThatCannotBeFollowedIsReportedAndTheRestIsRead)
{
    // Opening a pipe in the usual way waits for a writer, and /dev/zero never ends, so a reader
    // that took either for a plain file would hang here.
    ASSERT_EQ(mkfifo(folder.path("pipe").c_str(), 0600), 0);
    folder.write("junk.igs", "not IGES");
    for (const char* name : {"missing.igs", "", "pipe", "/dev/zero", "junk.igs", "TOP.IGS", "./top.igs"}) {
        reports.lostDEs.clear();
        EXPECT_THAT(typesOf(readEntitiesFromPath(write("top.igs", referringTo({name})))), ElementsAre(110))
            << name;
        // DE 1 is the reference itself. The list is emptied for each name, so one loss per round
        // is expected.
        EXPECT_THAT(reports.lostDEs, ElementsAre(1)) << name;
    }
    EXPECT_THAT(reports.diagnostics(), HasSubstr("missing.igs\" was not found"));
}

TEST_F(ExternalReference, FilesThatNameEachOtherAreReadOnce)
{
    // The line of b.igs arrives through one instance, at y = 10. Following its reference back to
    // a.igs would add points at y = 20 and go on forever.
    write("b.igs", referringTo({"a.igs"}, 2));
    const Entities entities = readEntitiesFromPath(write("a.igs", referringTo({"b.igs"}, 1)));
    EXPECT_THAT(placedPoints(entities), AreNear({{2, 10, 0}, {1, 0, 0}}));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("a.igs\" is being read already"));
}

TEST_F(ExternalReference, FilesThatFanOutWithoutEndAreCut)
{
    const auto name = [](int level) { return std::to_string(level) + ".igs"; };
    // Each file names the next one twice, so 19.igs could be reached by 2^19 = 524,288 paths from
    // only twenty small files. It names 20.igs, which is not written.
    for (int level = 0; level < 20; ++level)
        write(name(level), referringTo({name(level + 1), name(level + 1)}));
    EXPECT_THAT(typesOf(readEntitiesFromPath(folder.path(name(0)))), testing::Contains(110));
    EXPECT_THAT(reports.diagnostics(), AllOf(HasSubstr("is nested too deeply"), HasSubstr("too often")));
}

TEST_F(ExternalReference, ThatManyDefinitionsListIsCut)
{
    IgesFile part;
    IgesFile top;
    // One reference is shared by 400 definitions, and the file behind it holds 400 lines: 160,000
    // lines if each definition got them all.
    const int reference = top.addChild(record(416, hollerith("part.igs")), {.form = 1});
    for (int i = 0; i < 400; ++i) {
        part.add(lineFrom(i, 0, 0));
        top.add(instanceOf(top.addChild(definitionOf({reference}))));
    }
    write("part.igs", part);
    EXPECT_THAT(readEntitiesFromPath(write("top.igs", top)).size(),
                testing::AllOf(testing::Gt(200u), testing::Lt(400u)));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("repeated too often"));
}

TEST_F(ExternalReference, IsWrittenAsItsNameWithoutTheSourcesPointers)
{
    const std::string part = write("part.igs", referringTo({}));
    IgesFile file;
    const int de =
        file.add(record(416, hollerith(part)),
                 {.form = 1, .matrix = file.addShift(1, 0, 0), .color = -file.addChild("314,1,2,3;")});
    const auto reference = ScannedFile(file).read<iges_externalref_416>(de);
    EXPECT_TRUE(reference->getEntity(0));
    // The new name holds a comma, which would end the field if the text were written without its
    // count, 7H.
    reference->setFileName("a,b.igs");

    const WrittenFile written(writeEntities({reference}));
    // The matrix, the colour and the geometry behind the reference must all stay out of the
    // written file.
    ASSERT_THAT(written.types(), ElementsAre(416));
    EXPECT_EQ(written.at(1).text, "416,7Ha,b.igs;");
    EXPECT_EQ(written.at(1).matrix, 0);
    EXPECT_EQ(written.at(1).color, 0);
}

} // namespace
