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

/// Whether any of the kSearchWidth bytes at `text` is the wanted character: positionsOf(wanted, text) != 0,
/// with the comparisons joined before their one mask is taken.
[[nodiscard]] inline bool containsAny(char wanted, const char* text)
{
#ifdef __SSE2__
    __m128i found = _mm_setzero_si128();
#pragma GCC unroll 4
    for (std::size_t first = 0; first < kSearchWidth; first += sizeof(__m128i)) {
        __m128i bytes;
        std::memcpy(&bytes, text + first, sizeof bytes);
        found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(wanted)));
    }
    return _mm_movemask_epi8(found) != 0;
#else
    return positionsOf(wanted, text) != 0;
#endif
}

} // namespace iges
