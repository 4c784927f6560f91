#include "VariedFile.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

/// Exists only under a sanitizer, whose heap is its own.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

using Memory = VariedFileTest;

const bool isSanitized = &__sanitizer_get_current_allocated_bytes != nullptr;

std::size_t bytesOnTheHeap()
{
    return isSanitized ? __sanitizer_get_current_allocated_bytes() : mallinfo2().uordblks;
}

/// This also sees what is taken from the system directly.
std::size_t bytesMapped()
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(getpagesize());
}

TEST_F(Memory, DoesNotGrowOverAThousandConversions)
{
    const auto convertTimes = [&](int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(convert());
            reports.clear();
        }
    };
    convertTimes(20);
    const std::size_t onTheHeap = bytesOnTheHeap();
    const std::size_t mapped = bytesMapped();

    // A sanitizer is slow, but counts exactly. The C library counts the blocks in its caches too.
    convertTimes(isSanitized ? 50 : 1000);
    EXPECT_LE(bytesOnTheHeap(), onTheHeap + (isSanitized ? 0 : 16'000));
    if (!isSanitized) {
        EXPECT_LE(bytesMapped(), mapped + 500'000);
    }
}

} // namespace
