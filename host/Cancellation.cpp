/*
 * Turns SIGINT into a lock-free flag that the library polls through two abort callbacks while a
 * Cancellation lives.
 */
#include "host/Cancellation.h"

#include "file/iges_abort.h"
#include "toolkit/base/Gk_ErrMgr.h"

#include <atomic>

namespace host {
namespace {

std::atomic<bool> requested{false};
static_assert(decltype(requested)::is_always_lock_free, "a signal handler sets it");

} // namespace

Cancellation::Cancellation()
{
    iges_set_callback_function([]() -> int { return isRequested(); });
    VEXACallbackShared::SetAbortCallback(isRequested);

    struct sigaction action {};
    action.sa_handler = [](int) { request(); };
    // SA_RESETHAND restores the default action as the first signal arrives, so request() runs for
    // that one only.
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
    sigaction(SIGINT, &action, &previous_);
}

Cancellation::~Cancellation()
{
    sigaction(SIGINT, &previous_, nullptr);
    iges_set_callback_function(nullptr);
    VEXACallbackShared::SetAbortCallback(nullptr);
    // Cleared after the handler is gone, so a late Ctrl-C cannot stop the next Cancellation's
    // work.
    requested = false;
}

void Cancellation::request()
{
    requested = true;
}

bool Cancellation::isRequested()
{
    return requested;
}

} // namespace host
