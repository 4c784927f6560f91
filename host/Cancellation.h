#pragma once

#include <csignal>

namespace host {

/// While it lives, Ctrl-C stops the library's work through the abort callbacks. A second Ctrl-C ends
/// the process at once. One at a time.
class Cancellation {
public:
    Cancellation();
    ~Cancellation();
    Cancellation(const Cancellation&) = delete;
    Cancellation& operator=(const Cancellation&) = delete;

    /// Does what Ctrl-C does. Any thread may call it.
    static void request();
    [[nodiscard]] static bool isRequested();

private:
    struct sigaction previous_ {};
};

} // namespace host
