#include "toolkit/base/LargeBlock.h"

#include <sys/mman.h>

#include <new>

vexa::LargeBlock vexa::allocateLargeBlock(std::size_t bytes)
{
    const bool isHuge = bytes >= kHugePageSize / 2;
    void* block = nullptr;
    if (posix_memalign(&block, isHuge ? kHugePageSize : alignof(std::max_align_t), bytes ? bytes : 1) != 0)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only advice, which changes no content: the block serves as well when it is not taken.
    if (isHuge)
        madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return LargeBlock(static_cast<char*>(block));
}
