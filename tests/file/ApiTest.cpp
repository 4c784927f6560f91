#include "file/IGES_Def.h"
#include "file/IGES_System.h"
#include "file/dorna_Exception.h"
#include "file/iges_abort.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Reading.h"

using namespace testing;

namespace {

using Api = LibraryTest;

constexpr const char* kLine = "110,0,0,0,1,0,0;";
constexpr const char* kArc = "100,0,0,0,1,0,0,1;";

IgesFile oneLine()
{
    IgesFile file;
    file.add(kLine);
    return file;
}

TEST_F(Api, TheSenderDecidesTheTolerancesAndNeverLingers)
{
    struct Case {
        const char *system, *preprocessor;
        int code;
        double version, tolerance, geometric;
    };
    const Case cases[] = {
        {"KELDA V5", "UG/IGES", 1, 0, 0.1, 1e-3},
        {"Pro/ENGINEER", "", 2, 0, 0.01, 1e-3},
        {"VISI 16.0", "", 11, 16, 0.01, 1e-3},
        {"VISI 17", "Autodesk", 0, 0, 0.01, 1e-3},
        {"Tessorak 2015", "", 3, 2015, 1e-3, 1e-5},
        {"Tessorak", "", 3, 0, 1e-3, 1e-5},
        {"I-DEAS", "", 9, 0, 0.01, 1e-3},
        {"x", "Pariges", 4, 0, 1e-3, 1e-5},
        {"x", "3D Vandrix KORA/IGES", 6, 0, 1e-3, 1e-6},
        {"x", "Wendo GENERIC/IGES", 7, 0, 1e-3, 1e-5},
        {"x", "Autodesk", 8, 0, 1e-3, 1e-6},
        {"x", "UG/IGES", 10, 0, 1e-3, 1e-5},
        {"kora", "IGES writer", 5, 0, 1e-3, 1e-6},
        {"kora", "", 0, 0, 0.01, 1e-3},
    };
    for (const Case& c : cases) {
        readEntities(oneLine().setGlobal(5, hollerith(c.system)).setGlobal(6, hollerith(c.preprocessor)));
        EXPECT_THAT(std::tuple(IGES_Def::sending_system_id, IGES_Def::sending_system_version,
                               IGES_Def::tolerance, IGES_Def::geomtolerance),
                    FieldsAre(c.code, c.version, c.tolerance, c.geometric))
            << c.system << ' ' << c.preprocessor;
    }
}

TEST_F(Api, TolerancesAreInTheFilesUnitAndNeedAHeaderRecord)
{
    const std::tuple<int, const char*, int, double> cases[] = {
        {3, "cubit", 3, 1}, {77, "MM", 0, 1}, {0, "MM", 1, 25.4}, {3, "INCH", 1, 25.4}, {6, "MM", 6, 1000}};
    for (const auto& [flag, name, unit, millimetres] : cases) {
        readEntities(oneLine().setUnit(flag, name));
        EXPECT_EQ(iges_options::get_ir_unit_id(), unit);
        EXPECT_EQ(IGES_Def::surftolerance, 0.1 / millimetres);
    }
    Entities entities;
    EXPECT_EQ(api_iges_read(streamOf(oneLine().text()).get(), entities, nullptr), 1);
    EXPECT_EQ(IGES_Def::surftolerance, 0.1 / 1000);
}

TEST_F(Api, TellsPartsFromAssemblies)
{
    const std::tuple<std::vector<const char*>, const char*, std::size_t> cases[] = {
        {{"110;"}, "Part", 0},
        {{"308;", "408;"}, "Assembly", 0},
        {{"308;", "402;"}, "Part+Assembly", 1},
        {{"404;", "150;"}, "Undetermined", 0}};
    const ScratchFolder folder;
    for (const auto& [records, type, groupTypes] : cases) {
        IgesFile file;
        file.addChild(kArc);
        for (const char* text : records)
            file.add(text);
        VEXAIgesHeaderInfo header;
        EXPECT_EQ(api_iges_read_header_and_type(folder.write("in.igs", file.text()), &header), 1);
        EXPECT_STREQ(header.GetDocumentType(), type);
        EXPECT_THAT(header.GetGroupTypesArray(), SizeIs(groupTypes));
    }
}

TEST_F(Api, SettingsAndMasksSelectTheRoots)
{
    IgesFile file;
    file.add(kLine);
    file.add(kArc);
    file.add(kLine, {.status = kBlanked});
    file.add(kLine, {.status = kDependent});
    file.add(kLine, {.status = "00000100"});
    file.add(kLine, {.status = kParametric});
    const auto read = [&] { return desOf(readEntities(file)); };
    EXPECT_THAT(read(), ElementsAre(1, 3));
    EXPECT_EQ(iges_options::get_n_entities_hidden(), 1);

    iges_options::ir_read_HiddenEnt = 1;
    iges_options::ir_read_TranslateOnlyRootEntities = false;
    EXPECT_THAT(read(), ElementsAre(1, 3, 5, 7));

    const int type = 110, des[] = {3, 5};
    api_iges_mask_entities(1, &type);
    EXPECT_THAT(read(), ElementsAre(3));
    iges_options::ir_mask_inclusive = 1;
    EXPECT_THAT(read(), ElementsAre(1, 5, 7));
    api_iges_mask_entities_with_DE(2, des);
    EXPECT_THAT(read(), ElementsAre(5));

    int count = 0;
    int* copy = nullptr;
    api_iges_get_mask_entities_with_DE(count, copy);
    EXPECT_THAT(std::vector(copy, copy + count), ElementsAre(3, 5));
    VEXAMemoryManager::Free(copy);

    api_iges_close();
    iges_options::ir_read_Wires = 0;
    EXPECT_THAT(read(), ElementsAre(7));
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Api, AFileWithoutARootGivesTheDependentEntitiesThatNothingUses)
{
    // Each file starts with a dependent line that nothing uses, at DE 1.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Entry>> records;
        std::vector<int> des;
        bool hasNoRoot;
    };
    const Entry dependent{.status = kDependent};
    const Case cases[] = {
        {"every entity dependent", {{kLine, dependent}, {"102,1,3;", dependent}}, {1, 5}, true},
        {"independent descriptions of others",
         {{"124,1,0,0,0,0,1,0,0,0,0,1,0;", {}}, {"314,50,50,50;", {}}, {"406,1,3HTOP;", {.form = 15}}},
         {1},
         true},
        {"a root", {{kLine, {}}}, {3}, false},
        {"a blanked root", {{kLine, {.status = kBlanked}}}, {}, false},
        {"a masked root", {{kArc, {}}}, {}, false},
        {"a root that cannot be read", {{"144,0,0,0,0;", {}}}, {}, false},
        {"a root of annotation", {{kLine, {.status = "00000100"}}}, {}, false},
        {"a dependent group, which is taken",
         {{kLine, dependent}, {"402,1,3;", {.form = 1, .status = kDependent}}},
         {5},
         false},
    };
    const int maskedType = 100;
    api_iges_mask_entities(1, &maskedType);
    for (const auto& [what, records, des, hasNoRoot] : cases) {
        SCOPED_TRACE(what);
        IgesFile file;
        file.add(kLine, dependent);
        for (const auto& [text, entry] : records)
            file.add(text, entry);
        reports.clear();
        EXPECT_THAT(desOf(readEntities(file)), ElementsAreArray(des));
        const std::string& diagnostics = reports.diagnostics();
        constexpr std::string_view kNoRoot = "The file has no root entity";
        const std::size_t said = diagnostics.find(kNoRoot);
        EXPECT_EQ(said != std::string::npos, hasNoRoot) << diagnostics;
        EXPECT_EQ(diagnostics.find(kNoRoot, said + 1), std::string::npos) << "said once";
    }
}

TEST_F(Api, ACancelAtAnyPollFailsThatReadAndNoLaterOne)
{
    static int pollsLeft = 0;
    int result = 0;
    for (int cancelAt = 0; result != 1; ++cancelAt) {
        pollsLeft = cancelAt;
        iges_set_callback_function([] { return static_cast<int>(pollsLeft-- == 0); });
        Entities entities;
        result = api_iges_read(streamOf(oneLine().text()).get(), entities, nullptr);
        iges_set_callback_function(nullptr);
        ASSERT_EQ(result, pollsLeft < 0 ? 0 : 1);
        EXPECT_EQ(iges_check_abort(), result == 0);
        EXPECT_THAT(readEntities(oneLine()), SizeIs(1));
    }
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Api, RunningOutOfMemoryIsAFailedRead)
{
    static int allocationsLeft = 0;
    VEXAMemoryManager::SetGate([](std::size_t) { return allocationsLeft-- > 0; });
    int result = 0;
    for (int allowed = 0; result != 1; ++allowed) {
        allocationsLeft = allowed;
        Entities entities;
        result = api_iges_read(streamOf(oneLine().text()).get(), entities, nullptr);
        ASSERT_EQ(result, std::ssize(entities));
    }
    EXPECT_THAT(reports.diagnostics(), HasSubstr("Out of memory"));
}

TEST_F(Api, TheTypeMaskIsHandedBackAsACopyUntilTheClose)
{
    const int types[] = {144, 110};
    api_iges_mask_entities(2, types);
    int count = 0;
    int* copy = nullptr;
    api_iges_get_mask_entities(count, copy);
    EXPECT_THAT(std::vector(copy, copy + count), ElementsAre(144, 110));
    VEXAMemoryManager::Free(copy);
    api_iges_close();
    api_iges_get_mask_entities(count, copy);
    EXPECT_EQ(count, 0);
}

TEST_F(Api, NamesWhatItCannotOpen)
{
    iges_scan_infoHandle list;
    int count = 0;
    EXPECT_EQ(api_iges_scan_file("/no/such.igs", list, count), 0);
    EXPECT_EQ(api_iges_read_header(static_cast<FILE*>(nullptr), nullptr), 0);
    EXPECT_EQ(reports.log(),
              "Not a valid IGES file: /no/such.igs\nNot a valid IGES file: \"Name not known\"\n");
}

TEST_F(Api, TheStartTextCanBeHandedBack)
{
    const char* text = "unchanged";
    EXPECT_EQ(api_get_iges_start_section(text), 0);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_EQ(api_define_iges_start_section(nullptr), 0);
    api_get_iges_start_section(text);
    api_define_iges_start_section(text);
    api_get_iges_start_section(text);
    EXPECT_STREQ(text, "KORA data in IGES format");
}

TEST_F(Api, EveryStartResetsTheOptionsAndTheLastStopReleasesTheStream)
{
    const auto stream = std::make_shared<VEXAStringOutputStream>();
    IGES_System::Instance.adoptOutputStream(stream);
    iges_options::ir_read_MSBO = 0;
    EXPECT_EQ(VEXAIgesLoader(), 0);
    EXPECT_EQ(iges_options::ir_read_MSBO, 1);
    for (const char* line : {"kept", "released"}) {
        EXPECT_EQ(VEXAIgesUnloader(), 0);
        IGES_System::getSink() << line << VEXAStreamFormatter::endl;
    }
    EXPECT_EQ(stream->GetText(), "kept\n");
    EXPECT_EQ(stream.use_count(), 1);
}

TEST_F(Api, TheSharedAbortThrowsWithOrWithoutAMessageManager)
{
    struct Manager : dorna_Mesg_Mngr {
        int PrintMesg(int id) override { return printed = id; }
        verevMesg GetLastMesg() const override { return {verevMesg::Error, printed, "Stopped"}; }
        int printed = 0;
    } manager;
    const auto check = [] { dorna_Shared::IsAborted(); };
    EXPECT_FALSE(dorna_Shared::IsAborted());
    dorna_Shared::_abortCallback = [] { return true; };
    EXPECT_THAT(check, Throws<dorna_Exception>(Property(&dorna_Exception::code, -1)));
    dorna_Shared::_pMesgMngr = &manager;
    EXPECT_THAT(check, ThrowsMessage<dorna_Exception>("Stopped"));
    EXPECT_EQ(manager.printed, -1);
    EXPECT_EQ(reports.diagnostics(), "Stopped\n");
}

} // namespace
