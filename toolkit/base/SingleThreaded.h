#pragma once

#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#endif

namespace vexa {

/// True only while the process has no second thread, when locks and atomic updates can be saved.
/// The standard library's shared_ptr and malloc ask the same.
[[nodiscard]] inline bool isSingleThreaded() noexcept
{
#if __has_include(<sys/single_threaded.h>)
    return __libc_single_threaded;
#else
    return false;
#endif
}

} // namespace vexa
