#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>

#include <cstring>
#endif

namespace iges {

inline constexpr std::size_t kSearchWidth = 64;

/// Bit i is set where text[i] is the wanted character. It reads kSearchWidth bytes, which is just the
/// data of a parameter line.
[[nodiscard]] inline std::uint64_t positionsOf(char wanted, const char* text)
{
    std::uint64_t positions = 0;
#ifdef __SSE2__
#pragma GCC unroll 4
    for (std::size_t first = 0; first < kSearchWidth; first += sizeof(__m128i)) {
        __m128i bytes;
        std::memcpy(&bytes, text + first, sizeof bytes);
        positions |=
            static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(wanted))))
            << first;
    }
#else
    for (std::size_t i = 0; i < kSearchWidth; ++i)
        positions |= std::uint64_t{text[i] == wanted} << i;
#endif
    return positions;
}

} // namespace iges
