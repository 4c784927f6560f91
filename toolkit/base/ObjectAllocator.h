#pragma once

#include "toolkit/base/VEXAMemoryManager.h"

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace vexa {

/// A standard allocator that takes its memory where counted objects take theirs: small blocks from
/// the object pool, which frees them faster than malloc. For the shared data of values that a model
/// has by the thousand, through std::allocate_shared.
template <class T>
class ObjectAllocator {
public:
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool aligns no further");
    using value_type = T;

    ObjectAllocator() = default;
    template <class Other>
    explicit(false) ObjectAllocator(const ObjectAllocator<Other>& /*other*/) noexcept
    {}

    [[nodiscard]] T* allocate(std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(VEXAMemoryManager::AllocateObject(count * sizeof(T)));
    }

    void deallocate(T* memory, std::size_t count) noexcept
    {
        VEXAMemoryManager::FreeObject(memory, count * sizeof(T));
    }

    template <class Other>
    friend bool operator==(const ObjectAllocator& /*one*/, const ObjectAllocator<Other>& /*other*/) noexcept
    {
        return true;
    }
};

/// A vector for the short lists that a model holds by the thousand, such as a face's loops. Its small
/// blocks come from the object pool, so that freeing them leaves nothing in malloc's bins for a later
/// large allocation to visit again; blocks over the pool's largest cell go to malloc as before.
template <class T>
using PooledVector = std::vector<T, ObjectAllocator<T>>;

} // namespace vexa
