/*
 * Keeps the host's two callbacks in atomics and turns its wish to stop into an exception that
 * vexa::attempt lets through.
 */
#include "toolkit/base/Gk_ErrMgr.h"

#include <atomic>
#include <cstdio>

namespace {
// Constant initialisation makes both null before any static constructor runs.
constinit std::atomic<VEXACallbackShared::AbortCallback> abortCallback{nullptr};
constinit std::atomic<Gk_ErrMgr::AssertHandler> assertHandler{nullptr};
} // namespace

void VEXACallbackShared::SetAbortCallback(AbortCallback callback)
{
    abortCallback = callback;
}

bool VEXACallbackShared::IsAborted()
{
    // Read once, so that a callback cleared meanwhile cannot pass the null test and then be called
    // as null.
    const AbortCallback callback = abortCallback.load(std::memory_order_relaxed);
    return callback && callback();
}

void Gk_ErrMgr::checkAbort()
{
    if (VEXACallbackShared::IsAborted())
        throw vexa::Aborted();
}

void Gk_ErrMgr::doAssert(const char* file, int line)
{
    if (const AssertHandler handler = assertHandler)
        handler(file, line);
    else
        std::fprintf(stderr, "Assertion failed at %s:%d\n", file, line);
}

void Gk_ErrMgr::raise(const char* what)
{
    throw Gk_Exception(what);
}

Gk_ErrMgr::AssertHandler Gk_ErrMgr::setAssertHandler(AssertHandler handler)
{
    // One atomic step, so a handler set concurrently is not lost between read and write.
    return assertHandler.exchange(handler);
}
