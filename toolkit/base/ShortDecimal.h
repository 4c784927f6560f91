#pragma once

#include "toolkit/base/EightCharacters.h"
#include "toolkit/base/VEXAFloatUtil.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The conversions of the plain short decimals that nearly every number is. They are inline so that a
// reader of millions of numbers converts each without a call into the library; anything else goes to
// VEXAFloatUtil::vexastrtod.

namespace vexa::decimal {

inline constexpr double kPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                          1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

[[gnu::always_inline]] inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// The number `digits` / 10^decimals, with its sign. When the digits and the power of ten are both
/// exact as doubles, their quotient is correctly rounded.
[[gnu::always_inline]] inline double decimalValue(bool negative, std::uint64_t digits, std::size_t decimals)
{
    constexpr double signs[] = {1, -1};
    return signs[negative] * static_cast<double>(static_cast<std::int64_t>(digits)) / kPowersOfTen[decimals];
}

/// A text that is wholly a plain decimal of few digits.
[[gnu::always_inline]] inline std::optional<double> shortDecimal(std::string_view text)
{
    constexpr std::uint64_t largestExact = std::uint64_t{1} << 53;
    if (text.empty() || text.size() > std::size(kPowersOfTen))
        return std::nullopt;

    const bool negative = text.front() == '-';
    const char* const first = text.data() + negative;
    const char* const last = text.data() + text.size();
    const char* next = first;
    std::uint64_t digits = 0;
    const auto takeDigits = [&] {
        for (; next != last && isDigit(*next); ++next)
            digits = 10 * digits + static_cast<unsigned>(*next - '0');
    };
    takeDigits();
    if (next == first)
        return std::nullopt;
    next += next != last && *next == '.';
    const std::ptrdiff_t decimals = last - next;
    if (decimals >= 8 && EightCharacters(next).areDigits()) {
        digits = 100'000'000 * digits + EightCharacters(next).value();
        next += 8;
    }
    takeDigits();
    if (next != last || digits > largestExact)
        return std::nullopt;
    return decimalValue(negative, digits, static_cast<std::size_t>(decimals));
}

#ifdef __SSE2__
/// The first `count` bytes set, 0 to 16.
[[gnu::always_inline]] inline __m128i firstBytes(std::size_t count)
{
    static constexpr std::array<unsigned char, 32> window = [] {
        std::array<unsigned char, 32> bytes{};
        for (std::size_t i = 0; i < 16; ++i)
            bytes[i] = 0xff;
        return bytes;
    }();
    __m128i bytes;
    std::memcpy(&bytes, window.data() + 16 - count, sizeof bytes);
    return bytes;
}

/// The number of 16 digit values, one to a byte, the first the most significant.
[[gnu::always_inline]] inline std::uint64_t sixteenDigitsValue(__m128i digits)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i tens = _mm_set1_epi32(0x0001'000a);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tens),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tens));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x0001'0064));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x0001'2710));
    return std::uint64_t{100'000'000} * static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights)) +
           static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
}

/// The same numbers as shortDecimal takes, of at most 16 digits, all at once: it reads the 16 bytes
/// that end where the text ends. A point takes one of them, and pushes the first digit before.
[[gnu::always_inline]] inline std::optional<double> shortDecimalInBuffer(std::string_view text)
{
    constexpr std::uint64_t largestExact = std::uint64_t{1} << 53;
    constexpr std::size_t width = 16;
    const bool negative = text.starts_with('-');
    const std::size_t size = text.size() - negative;
    const bool isLong = size > width;
    if (size == 0 || size > width + 1 || (isLong && !isDigit(text[negative])))
        return std::nullopt;

    // The text takes the last bytes, after whatever precedes it.
    const char* const window = text.data() + text.size() - width;
    __m128i bytes;
    std::memcpy(&bytes, window, sizeof bytes);
    const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
    const std::size_t start = width - size + isLong;
    const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(isDigit)) & (0xffffU << start) & 0xffffU;
    if (isLong && others == 0)
        return std::nullopt;

    __m128i digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    std::size_t decimals = 0;
    std::size_t leading = start;
    if (others != 0) {
        // One point, after a digit: the digits before it move up into its place.
        const auto point = static_cast<std::size_t>(std::countr_zero(others));
        if ((others & (others - 1)) != 0 || (point == start && !isLong) || window[point] != '.')
            return std::nullopt;
        const __m128i upToPoint = firstBytes(point + 1);
        digits = _mm_or_si128(_mm_and_si128(upToPoint, _mm_slli_si128(digits, 1)),
                              _mm_andnot_si128(upToPoint, digits));
        if (isLong)
            digits = _mm_or_si128(digits, _mm_cvtsi32_si128(text[negative] - '0'));
        else
            ++leading;
        decimals = width - 1 - point;
    }
    const std::uint64_t value = sixteenDigitsValue(_mm_andnot_si128(firstBytes(leading), digits));
    if (value > largestExact)
        return std::nullopt;
    return decimalValue(negative, value, decimals);
}
#endif

/// The numbers that VEXAFloatUtil::vexastrtodInBuffer converts by itself, the plain short decimals;
/// none for any other text.
[[gnu::always_inline]] inline std::optional<double>
shortDecimalOfBuffer([[maybe_unused]] std::string_view text)
{
#ifdef __SSE2__
    // Below this length, digit by digit takes fewer instructions.
    constexpr std::size_t shortest = 11;
    return text.size() >= shortest ? shortDecimalInBuffer(text) : shortDecimal(text);
#else
    return std::nullopt;
#endif
}

/// VEXAFloatUtil::vexastrtodInBuffer, whose definition this is.
[[gnu::always_inline]] inline double convertInBuffer(std::string_view text, std::size_t* length)
{
    if (const std::optional<double> value = shortDecimalOfBuffer(text)) {
        if (length)
            *length = text.size();
        return *value;
    }
    return VEXAFloatUtil::vexastrtod(text, length);
}

} // namespace vexa::decimal
