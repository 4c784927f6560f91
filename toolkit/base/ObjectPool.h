#pragma once

#include <cstddef>

// Memory for the small objects of which a model has millions; only VEXAMemoryManager uses it.
//
// Chunks of one huge page are cut into slabs, and each slab into cells of one size; a chunk's first
// slab holds the records of all its slabs. A slab goes back to its chunk with its last cell, and a
// chunk to the system with its last slab, so the pool shrinks with the model. Any thread may free
// what another has allocated.
namespace vexa::pool {

inline constexpr std::size_t kLargestObject = 512;

/// For 1 to kLargestObject bytes. Throws std::bad_alloc.
[[nodiscard]] void* allocate(std::size_t bytes);
/// With the size that was allocated.
void free(void* memory, std::size_t bytes) noexcept;

} // namespace vexa::pool
