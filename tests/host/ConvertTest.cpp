/*
 * Runs the convert command from end to end and checks its exit code, its messages and what is then
 * on the disk. The output starts as "precious" in a folder of its own, so a failed run can be seen
 * to have neither touched it nor left anything beside it. Successful runs are judged by reading
 * the written file back. The last test calls the writer directly, to interrupt it at a known
 * moment.
 */
#include "host/Cancellation.h"
#include "host/Writer.h"
#include "support/Command.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Measure.h"
#include "support/RoundTrip.h"
#include "support/Shapes.h"
#include "support/WrittenShapes.h"
#include "toolkit/base/ProgressEvents.h"

#include <filesystem>
#include <sys/resource.h>

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

const std::string kExample = "examples/drilled-plate.igs";

class Convert : public LibraryTest {
protected:
    /// The command must fail with the cause, and leave the folder as it was.
    void expectFailure(const CommandResult& result, int exitCode, const std::string& cause) const
    {
        EXPECT_EQ(result.exitCode, exitCode);
        EXPECT_THAT(result.err, HasSubstr(cause));
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(contentOf(out), "precious");
        // Counts the folder's entries: a temporary file left beside out.igs fails here.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }

    // Must hold nothing but the output, as expectFailure counts its entries, so made inputs go
    // into the other folder. It stands before `out`, whose initialiser writes into it.
    ScratchFolder folder;
    ScratchFolder inputs;
    std::string out = folder.write("out.igs", "precious");
};

TEST_F(Convert, KeepsTheExampleASolidAndPrintsTheSummary)
{
    // Only asking for sheets or wires gives up solids.
    const CommandResult result =
        runCommand({"convert", kExample, out, "-w", "WriteUnit=INCH", "-w", "TranslateSolidAsSolid=false"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, ContainsRegex("Solid Bodies +1\n +Sheet Bodies +0\n"));
    WrittenShapes written(contentOf(out));
    EXPECT_THAT(written.faults(1e-9), testing::IsEmpty());
    EXPECT_EQ(written.file.global.at(4), "7Hout.igs");
    // A plate of 60 by 40 by 8 with a hole of radius 8: 8 * (2400 - 201.06), about 17591.5.
    EXPECT_NEAR(measure(modelIn(contentOf(out))).volume, 8 * (60 * 40 - Gk_Def::VEXAPI * 8 * 8), 1e-2);
}

TEST_F(Convert, KeepsTheTwoSidesOptionsApartAndMayReplaceItsInput)
{
    IgesFile file;
    addTetrahedronFrom(file, {});
    addLineFrom(file, 5, 0, 0);
    const std::string path = inputs.write("in.igs", file.text());
    EXPECT_EQ(runCommand({"convert", path, path, "-r", "TranslateFreeCurves=false", "-w",
                          "TranslateSolidAsWires=true"})
                  .exitCode,
              0);
    // The tetrahedron's six edges; the free line would be a seventh if the read option had not
    // dropped it.
    EXPECT_EQ(WrittenFile(contentOf(path)).types(), std::vector(6, 110));
}

TEST_F(Convert, NamesWhatWasLostOnEitherSideAndStillWritesTheRest)
{
    IgesFile unreadable;
    unreadable.add(record(144, 999, 0, 0, 0));
    // An outline that goes there and back reads well, but encloses nothing that could be written.
    IgesFile unwritable;
    // The face takes DE 1 and each entry two numbers, so the square is 3, its boundary 5 and the
    // outline's curve 7.
    const int square = unwritable.nextDE() + 2;
    unwritable.add(record(144, square, 1, 0, square + 2));
    addSquareFrom(unwritable, 0, 0, 0, {.status = kDependent});
    unwritable.addChild(record(142, 0, square, 0, square + 4, 2));
    unwritable.addChild("106,2,4,0.,.5,0.,.5,.5,0.,1.,.5,0.,0.,.5,0.;", {.form = 12});
    // std::ref keeps the loop on the two files themselves, which the address comparison below
    // needs. The line is added last, so the face stays DE 1.
    for (IgesFile& file : {std::ref(unreadable), std::ref(unwritable)}) {
        addLineFrom(file, 0, 0, 0);
        const CommandResult result = runCommand({"convert", inputs.write("in.igs", file.text()), out});
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_THAT(result.err,
                    ContainsRegex(&file == &unwritable ? "left out: Face .*DE: 1\n" : "left out: .*DE: 1\n"));
        EXPECT_EQ(WrittenFile(contentOf(out)).types(), std::vector{110});
    }
}

TEST_F(Convert, NamesWhatWasLostWhenNothingIsLeftToWrite)
{
    IgesFile unreadable;
    unreadable.add(record(144, 999, 0, 0, 0));
    const CommandResult result = runCommand({"convert", inputs.write("in.igs", unreadable.text()), out});
    expectFailure(result, 1, "no geometry");
    // The loss is told before the error that ends the run. The exit code is 1, not 3, as no file
    // is written.
    EXPECT_THAT(result.err, ContainsRegex("left out: .*DE: 1\n.*no geometry"));
}

TEST_F(Convert, LeavesTheOutputAsItWasAfterAnyFailure)
{
    IgesFile empty;
    empty.addShift(1, 2, 3);
    expectFailure(runCommand({"convert", inputs.path("none.igs"), out}), 1, "missing");
    expectFailure(runCommand({"convert", inputs.write("empty.igs", empty.text()), out}), 1, "no geometry");
    expectFailure(runCommand({"convert", kExample, out, "-w", "WriteUnit=YARD"}), 2, "WriteUnit");
    expectFailure(runCommand({"convert", kExample, folder.path("none/out.igs")}), 1,
                  "No such file or directory");
    expectFailure(runCommand({"convert", kExample, "/dev/full"}), 1, "No space left");

    // A disk that fills up while the library writes.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit goes down, since an ordinary process cannot raise its hard limit again.
    // SIGXFSZ would by default end the process; ignored, it lets the write fail with EFBIG, "File
    // too large".
    const rlimit small{2000, before.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const CommandResult result = runCommand({"convert", kExample, out});
    // The limit goes back before the signal's handler, so that no write meets the small limit with
    // the signal in force.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    expectFailure(result, 1, "File too large");
}

TEST_F(Convert, CtrlCStopsAWriteBeforeItsFileIsMadeAndDoesNotSpoilTheNext)
{
    // Read before subscribing, so that only the write's events can request the stop.
    const host::Model model = modelIn(contentOf(kExample));
    {
        const host::Cancellation cancellation;
        const auto interrupt = VEXCEventBus::GetEventBus().SubscribeTo<VEXAStartTranslateEntityEvent>(
            [](auto&) { host::Cancellation::request(); });
        EXPECT_THROW((void)host::writeModel(model, out), vexa::Aborted);
    }
    EXPECT_EQ(contentOf(out), "precious");
    // Seven faces: the plate's six sides and the wall of its hole.
    EXPECT_EQ(WrittenFile(writtenText(model)).ofType(510).size(), 7u);
}

} // namespace
