/*
 * Checks the message table, the message file and the reader options, all of which are state shared
 * by the whole process. InScratchFolder therefore gives each test a current folder of its own and
 * saves the table before the test to load it again afterwards. Messages are observed in reports or
 * in the log file, options by setting, saving and reloading them. The death test does without the
 * fixture, because it needs a process in which the table has not been built yet.
 */
#include "file/iges_options.h"
#include "file/verev_MesgMgr.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Reading.h"

#include <filesystem>

using namespace testing;

namespace {

/// Runs in a folder of its own, and puts the message table back afterwards.
class InScratchFolder : public LibraryTest {
protected:
    InScratchFolder()
    {
        std::filesystem::current_path(folder.path());
        verev_MesgMgr::WriteDatMesgToFile("original");
    }
    ~InScratchFolder() override
    {
        // The table has to be read while the scratch folder is still current, as the name is
        // relative. The old folder must be current again before the member folder is destroyed,
        // which happens after this body.
        verev_MesgMgr::ReadDatMesgFromFile("original");
        std::filesystem::current_path(previous_);
    }

    ScratchFolder folder;

private:
    // Being a member initializer, this runs before the constructor's body changes the current
    // folder.
    std::filesystem::path previous_ = std::filesystem::current_path();
};

using Messages = InScratchFolder;
using Settings = InScratchFolder;

TEST_F(Messages, AreFormattedAndGoToTheFirstCallbackOnly)
{
    // Passing no callback here leaves the fixture's in place, as the messages below still arrive
    // in reports.
    verev_MesgMgr::InitDatMesg(nullptr);
    verev_MesgMgr::PrintMesg(829, 17);
    verev_MesgMgr::PrintMesg(999);
    verev_MesgMgr::PrintMesg(820, std::string(5000, 'x').c_str());
    const auto notFound = FieldsAre(1, 852, 1, "Message not found, id: 999");
    // Three calls give four messages, because an unknown id is delivered twice. The 5000
    // characters are cut so that the whole text has 2047.
    EXPECT_THAT(reports.messages,
                ElementsAre(FieldsAre(0, 829, 1, "No Parameter Delimitor found at PD Section Line: 17"),
                            notFound, notFound, FieldsAre(0, 820, 1, SizeIs(2047))));
    EXPECT_EQ(verev_MesgMgr::GetLastMesgId(), 820);
}

TEST(MessagesDeathTest, NeedTheTableWhichAnyManagerBuildsAndEmpties)
{
    // In this style the child process starts the test program afresh, so nothing that earlier
    // tests set up is there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto lifeCycle = [] {
        const auto print = [] {
            const int result = verev_MesgMgr::PrintMesg(856);
            std::fprintf(stderr, "%d %s;", result, verev_MesgMgr::GetLastMesg().text.c_str());
        };
        print();
        {
            const verev_MesgMgr manager(nullptr);
            print();
        }
        print();
        // Leaves at once, without running destructors of static objects, so that stderr holds just
        // the three results.
        std::_Exit(0);
    };
    EXPECT_EXIT(lifeCycle(), ExitedWithCode(0),
                Eq("0 Uninitialized message;1 Start Section Not Found.;1 Uninitialized message;"));
}

TEST_F(Messages, ReachTheMessageFileWithTheirType)
{
    init_verev_mesg_file("log");
    EXPECT_STREQ(getLogFileName(), "log");
    for (const int id : {801, 827, 856, 891})
        verev_MesgMgr::PrintMesg(id);
    close_verev_mesg_file(true);
    // After closing, a message still counts as printed, but the file compared below holds only the
    // four from before.
    EXPECT_EQ(verev_MesgMgr::PrintMesg(891), 1);
    EXPECT_EQ(contentOf("log"), "(FATAL ERROR): Binary IGES File, could not be handled.\n(ERROR): No "
                                "entities in Directory Entry section.\n"
                                "(Warning): Start Section Not Found.\nMorvane Corp.\n");

    init_verev_mesg_file("no/folder");
    EXPECT_EQ(reports.diagnostics(), "no/folder: Can't open DivuVED Message file\n");
    EXPECT_EQ(getLogFileName(), nullptr);
}

TEST_F(Messages, TheTableFileReadsBackUnchanged)
{
    EXPECT_EQ(verev_MesgMgr::ReadDatMesgFromFile("original"), 0);
    EXPECT_EQ(verev_MesgMgr::WriteDatMesgToFile("again"), 0);
    EXPECT_EQ(contentOf("again"), contentOf("original"));
    EXPECT_THAT(contentOf("again"),
                HasSubstr("\n          856                1         Start Section Not Found.\n"));
    EXPECT_THAT(reports.messages, IsEmpty());
    EXPECT_EQ(verev_MesgMgr::ReadDatMesgFromFile("missing"), 850);
}

TEST_F(Messages, AReplacementTextMayOnlyUseTheArgumentsThatArePassed)
{
    // Message 830 is passed two integers. A text may use fewer, but one with a third conversion, a
    // pointer, a width taken from an argument, a numbered argument or an enormous width is not
    // taken.
    const std::pair<const char*, bool> cases[] = {{"%5d at %-3d, 100%%", true},
                                                  {"only %d", true},
                                                  {"%s", false},
                                                  {"%d %d %d", false},
                                                  {"%n", false},
                                                  {"%*d", false},
                                                  {"%2$d", false},
                                                  {"%999999999d", false},
                                                  {"50%", false}};
    for (const auto& [text, isTaken] : cases) {
        verev_MesgMgr::ReadDatMesgFromFile(
            folder.write("table", std::string("// comment\n830 2 ") + text + "\n"));
        EXPECT_EQ(verev_MesgMgr::GetMesg(830).text == text, isTaken) << text;
        EXPECT_EQ(verev_MesgMgr::GetMesg(830).type, verevMesg::Error);
    }
}

TEST_F(Messages, ProbingALogNameHarmsNoFile)
{
    folder.write("part.log", "precious");
    std::string name;
    EXPECT_EQ(make_iges_logfile_name("C:\\data\\part.igs", name), 1);
    EXPECT_EQ(contentOf(name), "precious");
    // The folder is dropped and the ending replaced, and working out the name must not create the
    // file.
    EXPECT_EQ(make_iges_logfile_name("/tmp/model.iges", name), 1);
    EXPECT_EQ(name, "model.ilog");
    EXPECT_FALSE(fileExists(name));
}

TEST_F(Settings, TheOptionFileIsReadByPosition)
{
    iges_options::iw_write_unit = 4;
    iges_options::iw_write_FreePoint = 0;
    iges_options::iw_EndLineChar_Len = 1;
    iges_options::ir_mask_inclusive = -7;
    iges_options::write_default_to_file(VEXAFilePath("saved").OpenFile("w").get());
    EXPECT_THAT(contentOf("saved"), StartsWith("iw_write_unit4\niw_EndLineChar_Len 1\n"));

    const auto state = [] {
        using O = iges_options;
        return std::array{O::iw_write_unit, O::iw_write_FreePoint, O::iw_EndLineChar_Len,
                          O::ir_mask_inclusive, O::ir_read_HiddenEnt};
    };
    iges_options::iw_write_unit = 6;
    iges_options::initialize_all_options();
    // iw_write_unit keeps the 6 through both calls, even though the saved file holds 4 for it. The
    // line end length and the mask go to 2 and 0 first, and come back as 1 and -7 once the option
    // file exists.
    EXPECT_THAT(state(), ElementsAre(6, 1, 2, 0, 1));
    folder.write("iges_opt.opt", contentOf("saved"));
    iges_options::initialize_all_options();
    EXPECT_THAT(state(), ElementsAre(6, 1, 1, -7, 0));

    // The word in front is not matched against option names, so this 3 lands in
    // iw_EndLineChar_Len. The 9 on the line without an end reaches neither option.
    iges_options::read_default_from_file(streamOf("anything 3\nunfinished 9").get());
    EXPECT_THAT(std::pair(iges_options::iw_EndLineChar_Len, iges_options::iw_TrimCrv_Pref), Pair(3, 3));
}

TEST_F(Settings, TextsAreCopied)
{
    const std::string text(40, 'p');
    iges_options::set_ir_processor(text.c_str());
    EXPECT_EQ(iges_options::get_ir_processor(), text.substr(0, 31));
    iges_options::set_iw_temp_path(text.c_str());
    // The argument is the stored text itself, so the setter must not release or overwrite it
    // before copying it.
    iges_options::set_iw_temp_path(iges_options::get_iw_temp_path());
    EXPECT_EQ(iges_options::get_iw_temp_path(), text);
    iges_options::set_iw_temp_path("");
    EXPECT_EQ(iges_options::get_iw_temp_path(), nullptr);
}

} // namespace
