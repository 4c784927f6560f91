#pragma once

#include <mutex>

/// A mutex that is not recursive. Hold it through `VEXAMutex::LockGuard_t guard(mutex)`.
class VEXAMutex : public std::mutex {
public:
    using LockGuard_t = std::lock_guard<VEXAMutex>;
};
