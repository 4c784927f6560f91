#pragma once

#include "toolkit/base/VEXCEventBus.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

/// While it lives, shows on one line of a terminal how far the library has got, and erases that line
/// at the end. Work that ends within the delay shows nothing, nor does a stream that is no terminal.
class Progress {
public:
    explicit Progress(FILE* terminal = stderr,
                      std::chrono::milliseconds delay = std::chrono::milliseconds(400));
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

private:
    struct Stage {
        std::string name;
        int count;
        int reached = 0;
    };

    void listen(const VEXCEvent& event);
    void draw(std::chrono::milliseconds delay);
    [[nodiscard]] std::string describeStages() const;

    FILE* terminal_;
    std::mutex mutex_;
    std::condition_variable ending_;
    bool isOver_ = false;
    std::string activity_ = "Working"; ///< What is shown outside any stage.
    std::vector<Stage> stages_;        ///< Those under way, the outermost first.
    VEXCEventBus::Subscription subscription_;
    /// The library can work for long without an event, so the line is drawn on a thread of its own.
    std::thread drawer_;
};

} // namespace host
