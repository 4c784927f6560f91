/*
 * Follows the library's events and redraws a status line from a second thread. The event handler
 * only updates a stack of stages and an activity text, and the drawing thread turns these into a
 * line until the destructor sets the end flag, wakes it and joins it. One mutex guards all that
 * the two sides share.
 */
#include "host/Progress.h"

#include "toolkit/base/ProgressEvents.h"
#include "toolkit/base/TaskEvents.h"

#include <unistd.h>

namespace host {
namespace {

constexpr std::chrono::milliseconds kRedrawInterval(100);
constexpr const char* kEraseLine = "\r\033[K";
/// A line that wraps could not be erased.
constexpr int kLongestLine = 72;

} // namespace

Progress::Progress(FILE* terminal, std::chrono::milliseconds delay) : terminal_(terminal)
{
    if (!isatty(fileno(terminal)))
        return;
    subscription_ = VEXCEventBus::GetEventBus().Subscribe([this](const VEXCEvent& event) { listen(event); });
    drawer_ = std::thread(&Progress::draw, this, delay);
}

Progress::~Progress()
{
    // For a stream that is no terminal the constructor started no thread, so there is nothing to
    // stop.
    if (!drawer_.joinable())
        return;
    {
        // Set under the mutex, so that the drawer cannot test the flag, miss the change and then
        // sleep through the notification.
        const std::lock_guard lock(mutex_);
        isOver_ = true;
    }
    ending_.notify_one();
    drawer_.join();
}

void Progress::listen(const VEXCEvent& event)
{
    const std::lock_guard lock(mutex_);
    if (const auto* item = dynamic_cast<const VEXAStartTranslateEntityEvent*>(&event)) {
        // An item moves only the innermost stage, and only when it carries that stage's name.
        if (!stages_.empty() && stages_.back().name == item->stageName)
            stages_.back().reached = item->itemNumber;
    } else if (const auto* stage = dynamic_cast<const VEXCConversionStageEvent*>(&event)) {
        if (!stage->IsFinished())
            stages_.push_back({stage->GetStageName(), stage->GetItemCount()});
        else if (!stages_.empty())
            stages_.pop_back();
        activity_ = "Working";
    } else if (dynamic_cast<const VEXAStartReadEntitiesTaskEvent*>(&event)) {
        activity_ = "Scanning";
    } else if (dynamic_cast<const VEXAEndReadEntitiesTaskEvent*>(&event)) {
        activity_ = "Reading entities";
    }
}

std::string Progress::describeStages() const
{
    std::string text;
    // A stage of at most one item says nothing about progress. Nested stages are joined from the
    // outside in, as in "Part 2/5, Body 3/10".
    for (const Stage& stage : stages_)
        if (stage.count > 1)
            text += (text.empty() ? "" : ", ") + stage.name + ' ' + std::to_string(stage.reached) + '/' +
                    std::to_string(stage.count);
    return text.empty() ? activity_ : text;
}

void Progress::draw(std::chrono::milliseconds delay)
{
    std::unique_lock lock(mutex_);
    const auto isOver = [this] { return isOver_; };
    // The wait releases the mutex, so events get through during the delay and between redraws. It
    // returns true as soon as the end flag is set, and then nothing has been drawn that needs
    // erasing.
    if (ending_.wait_for(lock, delay, isOver))
        return;
    do {
        std::fprintf(terminal_, "%s%.*s ...", kEraseLine, kLongestLine, describeStages().c_str());
        std::fflush(terminal_);
    } while (!ending_.wait_for(lock, kRedrawInterval, isOver));
    std::fputs(kEraseLine, terminal_);
    std::fflush(terminal_);
}

} // namespace host
