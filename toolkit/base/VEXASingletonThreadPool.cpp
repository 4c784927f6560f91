#include "toolkit/base/VEXASingletonThreadPool.h"

#include <atomic>

namespace {

std::atomic<int> nextThreadId{VEXASingletonThreadPool::MainThreadID};

// Asking while the library loads hands the first number to the loading thread.
[[maybe_unused]] const int loadingThreadId = VEXASingletonThreadPool::GetCurrentThreadID();

} // namespace

int VEXASingletonThreadPool::GetCurrentThreadID()
{
    thread_local const int id = nextThreadId++;
    return id;
}
