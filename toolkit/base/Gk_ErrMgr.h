#pragma once

#include "toolkit/base/Export.h"

#include <new>
#include <stdexcept>

/// One operation failed; its caller may leave that piece out and go on.
class VEXA_TOOLKIT_API Gk_Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Nothing can go on. It is never caught below the host.
class VEXA_TOOLKIT_API VEXAUnrecoverableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace vexa {

/// The host has asked to stop; see Gk_ErrMgr::checkAbort.
class VEXA_TOOLKIT_API Aborted : public std::runtime_error {
public:
    Aborted() : std::runtime_error("aborted") {}
};

} // namespace vexa

/// The host's way to stop long work in the toolkit.
class VEXA_TOOLKIT_API VEXACallbackShared {
public:
    /// May be called on any thread that the host runs the toolkit on.
    using AbortCallback = bool (*)();

    static void SetAbortCallback(AbortCallback callback);
    [[nodiscard]] static bool IsAborted();
};

class VEXA_TOOLKIT_API Gk_ErrMgr {
public:
    using AssertHandler = void (*)(const char* file, int line);

    /// Throws vexa::Aborted when the host has asked to stop.
    static void checkAbort();
    /// Reports a state that should be impossible, and returns: the caller goes on as best it can.
    static void doAssert(const char* file, int line);
    /// Throws a Gk_Exception with this text.
    [[noreturn]] static void raise(const char* what);

    /// Gives the previous handler. Null restores the default, which prints one line to stderr.
    static AssertHandler setAssertHandler(AssertHandler handler);
};

#define VEXA_UNREACHABLE() (Gk_ErrMgr::checkAbort(), Gk_ErrMgr::doAssert(__FILE_NAME__, __LINE__))
#define VEXA_ASSERT(condition) ((condition) ? void() : VEXA_UNREACHABLE())

namespace vexa {

/// Runs one optional piece of work, and answers false if it threw. What ends all work passes
/// through: an unrecoverable error, exhausted memory and the host's abort.
template <class Work>
[[nodiscard]] bool attempt(Work&& work)
{
    try {
        work();
        return true;
    } catch (const VEXAUnrecoverableError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const Aborted&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vexa
