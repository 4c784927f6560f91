#pragma once

#include "file/iges_scan.h"

namespace iges {

/// Brings into the cache the line that lies some way beyond this one. Entries and records are mostly
/// wanted in the order of the file, but parents before their children, which the processor cannot follow.
///
/// Unless it is inlined at once, GCC finds that it has no effect and drops the call.
[[gnu::always_inline]] inline void readAhead(const iges_scan& scan, std::size_t offset)
{
    constexpr std::size_t distance = 8192;
    constexpr std::size_t cacheLine = 64;
    if (offset + distance + cacheLine < scan.text().size()) {
        __builtin_prefetch(scan.text().data() + offset + distance);
        __builtin_prefetch(scan.text().data() + offset + distance + cacheLine);
    }
}

} // namespace iges
