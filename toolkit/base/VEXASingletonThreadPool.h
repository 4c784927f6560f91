#pragma once

#include "toolkit/base/Export.h"

/// Tells the main thread from workers. The threads themselves belong to the host.
class VEXA_TOOLKIT_API VEXASingletonThreadPool {
public:
    static constexpr int MainThreadID = 0;

    /// MainThreadID on the thread that loaded the toolkit; elsewhere a positive number that stays
    /// the same for the life of the calling thread.
    [[nodiscard]] static int GetCurrentThreadID();
};
