#pragma once

#include "file/verevMesg.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/base/VEXAOutputStream.h"
#include "toolkit/base/VEXCEventBus.h"

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <vector>

/// Gathers all that the library reports while it lives, from any thread. One at a time.
class Reports {
public:
    Reports();
    ~Reports();
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    /// The text of the diagnostics sink.
    [[nodiscard]] const std::string& diagnostics() const { return sink_.GetText(); }
    /// The ids of the numbered errors and warnings, without the informative messages.
    [[nodiscard]] std::vector<int> problemIds() const;
    /// The text of all numbered messages, a line each.
    [[nodiscard]] std::string log() const;
    /// Forgets all but the assertions.
    void clear();
    /// Gives the assertions raised so far, as "file:line", and excuses them.
    std::vector<std::string> takeAssertions() { return std::exchange(assertions_, {}); }

    std::vector<verevMesg> messages;
    std::vector<int> lostDEs;          ///< Of each `iges::GeometryLostEvent`.
    std::vector<std::string> warnings; ///< Of each `VEXAWarningEvent`.
    /// The entity number beside each warning, in the same order; 0 for none.
    std::vector<int> warnedEntities;

private:
    static inline Reports* current_ = nullptr;

    std::mutex mutex_;
    VEXAStringOutputStream sink_;
    std::vector<std::string> assertions_;
    VEXCEventBus::Subscription subscription_;
    Gk_ErrMgr::AssertHandler previousHandler_;
};

/// Puts the library's process-wide state back to what it is after loading and one start.
void resetLibrary();

/// The fixture of every test that uses the library: it starts from `resetLibrary`, gathers the
/// reports, and fails when an assertion was raised that the test did not take.
class LibraryTest : public testing::Test {
protected:
    LibraryTest();
    ~LibraryTest() override;

    Reports reports;
};
