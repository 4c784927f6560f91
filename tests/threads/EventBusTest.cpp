// Run under ThreadSanitizer too: listeners come and go on one thread while others fire.

#include "toolkit/base/ProgressEvents.h"
#include "toolkit/base/VEXAWarningEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The first listener stays subscribed throughout and must count all 4 * 2000 = 8000 warnings while
// others around it appear and vanish. How many warnings reach the passing listener depends on
// timing, so that count is not tested.
TEST(EventBus, FiresOnManyThreadsWhileListenersComeAndGo)
{
    auto& bus = VEXCEventBus::GetEventBus();
    std::atomic<int> warnings = 0;
    std::atomic<int> held = 0;
    const auto always = bus.SubscribeTo<VEXAWarningEvent>([&](const VEXAWarningEvent&) { ++warnings; });

    constexpr int threadCount = 4;
    constexpr int eventCount = 2000;
    std::atomic<bool> done = false;
    std::thread changing([&] {
        while (!done) {
            const auto passing = bus.SubscribeTo<VEXAWarningEvent>([&](const VEXAWarningEvent&) { ++held; });
            const auto every = bus.Subscribe([](const VEXCEvent&) {});
        }
    });
    std::vector<std::thread> firing;
    for (int thread = 0; thread < threadCount; ++thread)
        firing.emplace_back([] {
            for (int number = 0; number < eventCount; ++number) {
                VEXAStartTranslateEntityEvent::Fire("stage", "BRep", number);
                VEXAWarning::Printf("DE %d", number);
            }
        });
    for (std::thread& thread : firing)
        thread.join();
    // Set only after the firing threads have ended, so that the listeners keep changing for as
    // long as events are fired.
    done = true;
    changing.join();
    EXPECT_EQ(warnings, threadCount * eventCount);
}

} // namespace
