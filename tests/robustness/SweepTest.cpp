// One fault at a time, at every place where it can happen. Each run ends in a reported failure or in
// the right result. A sanitizer build also shows that none of them leaks.

#include "VariedFile.h"

#include "entities/iges_entity.h"
#include "file/Diagnostics.h"
#include "file/iges_api.h"
#include "support/Command.h"
#include "support/Reading.h"
#include "support/WellFormed.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXAMemoryManager.h"

#include <sys/resource.h>

#include <cerrno>
#include <csignal>

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using Sweep = VariedFileTest;

// Eighty columns and the newline.
constexpr std::size_t kLineLength = 81;

TEST_F(Sweep, TheVariedFileHoldsAllThatItShould)
{
    // The sweeps below meet only the code that this file's contents reach, so these counts guard
    // what they cover.
    const std::string summary = summaryOf(read().model);
    EXPECT_THAT(summary, testing::StartsWith("1 solids, 9 faces, "));
    EXPECT_THAT(summary, HasSubstr("1 points, 3 instances, 1 groups, 3 coloured"));
    ASSERT_TRUE(convert());
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Sweep, AFileThatIsCutOffAnywhereIsNeverTakenForWhole)
{
    const std::string whole = contentOf(input);
    bool isCutShort = false;
    const auto subscription = VEXCEventBus::GetEventBus().SubscribeTo<iges::FileCutShortEvent>(
        [&](const iges::FileCutShortEvent&) { isCutShort = true; });

    for (const Road& road : kRoads) {
        replace(input, whole);
        ASSERT_TRUE((this->*road.run)());
        const std::string expected = writtenEntities();
        int partlyRead = 0;
        // At the end of each line, and once inside each.
        for (std::size_t cut = 0; cut < 2 * whole.size() / kLineLength; ++cut) {
            // Even cuts end after whole lines and odd ones 1 to 80 bytes into the next: cut 3
            // gives 81 + 22 = 103 bytes. Cut 0 is an empty file.
            const std::size_t length = cut / 2 * kLineLength + (cut % 2 ? 1 + cut * 7 % 80 : 0);
            SCOPED_TRACE(std::string(road.name) + " of " + std::to_string(length) + " bytes");
            replace(input, whole.substr(0, length));
            restoreOlderFile();
            isCutShort = false;
            const bool succeeded = (this->*road.run)();
            expectTidyFolder(succeeded);
            // A run that succeeds must either have reported the cut, and then its output may hold
            // less but is well formed, or have written the same as from the whole file.
            if (succeeded && isCutShort) {
                ++partlyRead;
                EXPECT_TRUE(isWellFormed(contentOf(output)));
            } else if (succeeded) {
                EXPECT_TRUE(writtenEntities() == expected);
            }
        }
        EXPECT_GT(partlyRead, 0) << "the sound part of a cut file is still read";
    }
}

/// Refuses the allocation of one number, counted from 0, and if asked all those after it.
class FailingMemory {
public:
    // The state is static because the gate is a lambda without captures, so one object may be in
    // use at a time.
    FailingMemory(int number, bool forGood)
    {
        left_ = number;
        forGood_ = forGood;
        // True lets an allocation through. With number 2 both kinds pass two and refuse the third.
        // After that one keeps refusing, while the other finds left_ below 0 and passes the rest.
        VEXAMemoryManager::SetGate([](std::size_t) { return forGood_ ? left_-- > 0 : left_-- != 0; });
    }
    ~FailingMemory() { VEXAMemoryManager::SetGate(nullptr); }

    // Can still be asked after the destructor, which takes the gate away but leaves the count.
    [[nodiscard]] static bool hasFailed() { return left_ < 0; }

private:
    static inline int left_ = 0;
    static inline bool forGood_ = false;
};

TEST_F(Sweep, AnyAllocationMayFail)
{
    for (const Road& road : kRoads) {
        ASSERT_TRUE((this->*road.run)());
        const std::string expected = writtenEntities();
        int number = 0;
        do {
            SCOPED_TRACE(std::string(road.name) + ", allocation " + std::to_string(number));
            restoreOlderFile();
            reports.clear();
            bool succeeded = false;
            try {
                // The one kind finds failures that are swallowed, the other cleaning up that needs memory.
                const FailingMemory memory(number, /*forGood=*/number % 4 == 0);
                // Cleared so that an ENOMEM from an earlier run cannot count as this run's reason.
                errno = 0;
                succeeded = (this->*road.run)();
                EXPECT_TRUE(succeeded || errno == ENOMEM) << "the host cannot tell why it failed";
            } catch (const std::bad_alloc&) {
            }
            expectTidyFolder(succeeded);
            // A run may succeed and report entities as lost. Its output then need not match, but
            // an allocation must have been refused.
            const bool isComplete = succeeded && reports.lostDEs.empty();
            ASSERT_TRUE(!isComplete || writtenEntities() == expected) << reports.diagnostics();
            ASSERT_TRUE(isComplete || FailingMemory::hasFailed()) << "an earlier failure has spoilt this run";
            ++number;
        } while (FailingMemory::hasFailed());
        // The loop ends with the first number that no allocation reaches. A low count would mean
        // that the gate is hardly asked.
        EXPECT_GT(number, 100);
    }
}

TEST_F(Sweep, AnyOneWriteToAStreamMayFail)
{
    const Entities entities = readEntitiesFromPath(input);
    const auto failOnce = [](void* left, const char*, std::size_t size) -> ssize_t {
        // Zero tells stdio that the write failed. Later writes succeed again, so the writer must
        // remember the failure to report it.
        return (*static_cast<int*>(left))-- == 0 ? 0 : static_cast<ssize_t>(size);
    };
    for (int number = 0;; ++number) {
        int left = number;
        const vexa::OwnedFile stream(fopencookie(&left, "w", {nullptr, failOnce, nullptr, nullptr}));
        // Without a buffer the writes reach failOnce() directly and are not gathered into a few
        // large blocks, so there are more places to fail.
        std::setvbuf(stream.get(), nullptr, _IONBF, 0);
        int written = 0;
        const int result = api_iges_write(stream.get(), "out.igs", entities, written);
        ASSERT_EQ(result, left < 0 ? iges::WriteResult::Failed : iges::WriteResult::Success) << number;
        if (left >= 0) {
            EXPECT_GT(number, 2);
            break;
        }
    }
}

/// Until the scope ends, no file of this process or of a new child grows beyond a size.
auto limitFileSize(std::size_t bytes, void (*onExcess)(int))
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limit{bytes, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The new handler is installed while the lambda is made, and the old one is kept in it. Only
    // the soft limit was lowered, so it can be raised again. The caller must hold the result in a
    // variable, or the limit ends at once.
    return vexa::ScopeExit([before, handler = std::signal(SIGXFSZ, onExcess)] {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    });
}

TEST_F(Sweep, TheDiskMayFillUpAnywhereInTheOutputOrTheTemporaryFile)
{
    for (const Road& road : kRoads) {
        ASSERT_TRUE((this->*road.run)());
        const std::size_t size = contentOf(output).size();
        restoreOlderFile();
        // Files are written in blocks, so a step of a few lines still meets every write.
        for (std::size_t missing = 1; missing <= size; missing += 5 * kLineLength) {
            SCOPED_TRACE(std::string(road.name) + " into " + std::to_string(size - missing) + " bytes");
            const bool succeeded = [&] {
                // SIG_IGN makes the write fail with an error instead of ending the process. The
                // limit ends with the lambda, before the folder is checked.
                const auto limit = limitFileSize(size - missing, SIG_IGN);
                return (this->*road.run)();
            }();
            EXPECT_FALSE(succeeded);
            expectTidyFolder(false);
        }
    }
}

TEST_F(Sweep, TheCommandSaysInOneLineThatTheOutputDoesNotFit)
{
    for (const Road& road : kRoads) {
        const CommandResult result = [&] {
            // The default action of the signal would kill the command, so exit code 1 and the
            // message show that it deals with the signal itself.
            const auto limit = limitFileSize(5000, SIG_DFL);
            return runCommand({road.name, input, output});
        }();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "vexa-iges: " + output + ": cannot be written: File too large\n");
        expectTidyFolder(false);
    }
}

} // namespace
