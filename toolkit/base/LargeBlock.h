#pragma once

#include "toolkit/base/Export.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace vexa {

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

struct FreeLargeBlock {
    void operator()(void* block) const noexcept { std::free(block); }
};
using LargeBlock = std::unique_ptr<char[], FreeLargeBlock>;

/// Uninitialised memory that is going to be filled. A block of half a huge page or more starts at a
/// multiple of kHugePageSize, and the system is asked to back it with such pages: faulting in small
/// ones can take longer than all the work done in them. Throws std::bad_alloc.
[[nodiscard]] VEXA_TOOLKIT_API LargeBlock allocateLargeBlock(std::size_t bytes);

} // namespace vexa
