#include "support/Files.h"
#include "toolkit/base/TaskEvents.h"
#include "toolkit/base/VEXAFloatUtil.h"
#include "toolkit/base/VEXAStreamFormatter.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"
#include "toolkit/base/VEXATemporaryFile.h"
#include "toolkit/base/VEXAWarningEvent.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

using namespace testing;

namespace {

TEST(Reals, TakeEveryIgesSpellingAndNothingThatIsNotFinite)
{
    const std::tuple<const char*, double, std::size_t> cases[] = {
        {"1.5D3,", 1500, 5}, {"  -2.5d-1", -0.25, 9},
        {"+1.", 1, 3},       {".5E+1;", 5, 5},
        {"1.D2", 100, 4},    {"7D", 7, 1},
        {"0x10", 0, 1},      {"1E-999", 0, 6},
        {"1D-999", 0, 6},    {"0.1D0", 0.1, 5},
        {"1E999", 0, 0},     {"1D999", 0, 0},
        {"inf", 0, 0},       {"-nan", 0, 0},
        {".", 0, 0},         {"+-1", 0, 0},
        {"", 0, 0},
    };
    for (const auto& [text, value, length] : cases) {
        std::size_t taken = 99;
        EXPECT_EQ(VEXAFloatUtil::vexastrtod(text, &taken), value) << text;
        EXPECT_EQ(taken, length) << text;
    }
}

TEST(Reals, AreTooLargeOnlyBeyondTheLargestDouble)
{
    // Those too small read as 0 and are taken whole; those too large are refused. The first digit
    // that is not 0 tells which, whatever the sign of the exponent.
    const std::string ones(400, '1');
    const std::string zeros(400, '0');
    const std::pair<std::string, bool> cases[] = {
        {"1E400", true},
        {" -1.5D+309", true},
        {"1.8E308", true},
        {ones, true},
        {ones + ".5E-80", true},
        {"0." + zeros + "1E800", true},
        {"1.79E308", false},
        {"1E-400", false},
        {"0." + zeros + "1E+10", false},
        {"." + ones + "E-800", false},
        {"0" + zeros + "E999", false},
        {"1E", false},
        {"inf", false},
        {"x", false},
        {"", false},
    };
    for (const auto& [text, isTooLarge] : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_EQ(VEXAFloatUtil::isTooLarge(text), isTooLarge);
        std::size_t length = 99;
        const double value = VEXAFloatUtil::vexastrtod(text, &length);
        if (isTooLarge)
            EXPECT_EQ(std::pair(value, length), std::pair(0.0, std::size_t{0}));
    }
    std::size_t length = 0;
    EXPECT_EQ(VEXAFloatUtil::vexastrtod("0." + zeros + "1E+10", &length), 0.0);
    EXPECT_EQ(length, zeros.size() + 7);
}

TEST(AsciiText, ReplacesEachForeignCharacterOnce)
{
    EXPECT_EQ(VEXAStringAsciiCharUtil("Gr\xc3\xb6\xc3\x9f"
                                      "e \xe2\x82\xac \xe9x\x80\t")
                  .str(),
              "Gr__e _ _x_\t");
    EXPECT_EQ(VEXAStringAsciiCharUtil("a\nb", true, '?').str(), "a?b");
}

TEST(StreamFormatter, KeepsTheLinesOfThreadsWhole)
{
    VEXAStreamFormatter sink;
    sink << "swallowed" << sink.endl;
    VEXAStringOutputStream stream;
    sink.installOutputStream(&stream);
    {
        std::vector<std::jthread> threads;
        for (int id = 0; id < 4; ++id) {
            threads.emplace_back([&sink, id] {
                for (int line = 0; line < 500; ++line)
                    sink << id << sink.space << 0.5 << " of " << id << sink.endl;
            });
        }
    }
    std::istringstream text(stream.GetText());
    int count = 0;
    for (std::string line; std::getline(text, line); ++count)
        ASSERT_EQ(line, line[0] + std::string(" 0.5 of ") + line[0]);
    EXPECT_EQ(count, 2000);
}

TEST(StreamFormatter, ACopyWritesToTheSameStreamAndAnOpenLineSurvivesSelfAssignment)
{
    VEXAStringOutputStream stream;
    VEXAStreamFormatter sink(&stream);
    VEXAStreamFormatter copy;
    copy = sink;
    sink << "open ";
    const VEXAStreamFormatter& same = sink;
    sink = same;
    sink << "line" << sink.endl;
    copy << "copied" << copy.endl;
    EXPECT_EQ(stream.GetText(), "open line\ncopied\n");
}

TEST(EventBus, CallsAListenerForItsEventsUntilItsSubscriptionIsDropped)
{
    std::vector<std::string> heard;
    VEXCEventBus::Subscription subscription;
    subscription =
        VEXCEventBus::GetEventBus().SubscribeTo<VEXAWarningEvent>([&](const VEXAWarningEvent& event) {
            heard.push_back(event.GetText());
            if (heard.size() == 2)
                subscription.reset();
        });
    VEXAEndTranslationTaskEvent::Fire(VEXAResult::Success, true);
    for (int number = 1; number <= 3; ++number)
        VEXAWarning::Printf("DE %d", number);
    EXPECT_THAT(heard, ElementsAre("DE 1", "DE 2"));
}

struct StageEvent : VEXCEvent {};
struct FinerStageEvent : StageEvent {};
struct OtherEvent : VEXCEvent {};
/// Holds the event's base twice, once out of the public's sight: which of the two is fired decides
/// what a listener hears.
struct StageWithOtherInsideEvent : StageEvent, protected OtherEvent {
    [[nodiscard]] const VEXCEvent& asOther() const { return static_cast<const OtherEvent&>(*this); }
};

TEST(EventBus, DeliversInOrderOfSubscriptionByClassAndBaseObject)
{
    auto& bus = VEXCEventBus::GetEventBus();
    std::string heard;
    VEXCEventBus::Subscription late;
    const auto every = bus.Subscribe([&](const VEXCEvent&) {
        heard += 'e';
        if (!late)
            late = bus.Subscribe([&](const VEXCEvent&) { heard += 'l'; });
    });
    const auto stages = bus.SubscribeTo<StageEvent>([&](const StageEvent&) { heard += 's'; });
    const auto others = bus.SubscribeTo<OtherEvent>([&](const OtherEvent&) { heard += 'o'; });

    const StageWithOtherInsideEvent both;
    const std::pair<const VEXCEvent*, const char*> cases[] = {
        {nullptr, "es"}, // a listener subscribed while firing hears only the next event
        {nullptr, "esl"},
        {&static_cast<const StageEvent&>(both), "esl"},
        {&both.asOther(), "eol"},
    };
    const FinerStageEvent finer;
    for (const auto& [event, expected] : cases) {
        heard.clear();
        VEXCEventBus::Fire(event ? *event : finer);
        EXPECT_EQ(heard, expected);
    }
}

TEST(TemporaryFile, NeverShowsInItsFolder)
{
    const ScratchFolder folder;
    VEXATemporaryFile file(folder.path());
    ASSERT_NE(file.Open(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_FALSE(VEXATemporaryFile(folder.path("missing")).GetFolder().IsValid());
}

TEST(FilePath, TakesAnyBytesAndRemovesOnlyRegularFiles)
{
    const ScratchFolder folder;
    const VEXAFilePath path = folder.write("\xff\xfe \n.igs", "x");
    EXPECT_EQ(path.GetFileName(), "\xff\xfe \n.igs");
    EXPECT_EQ(path.GetDirectory(), folder.path());
    EXPECT_FALSE(VEXAFilePath(path.GetPath() + '\0' + "more").OpenFile("rb"));

    const VEXAFilePath link = folder.path("link");
    std::filesystem::create_symlink(path.GetPath(), link.GetPath());
    link.RemoveFile();
    EXPECT_TRUE(link.DoesFileExist());
    path.RemoveFile();
    EXPECT_FALSE(path.DoesFileExist());
}

} // namespace
