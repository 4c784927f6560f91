#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vexa {

/// Eight characters in one word, to test and convert as decimal digits all at once.
class EightCharacters {
public:
    explicit EightCharacters(const char* text)
    {
        std::memcpy(&word_, text, sizeof word_);
        if constexpr (std::endian::native == std::endian::big)
            word_ = __builtin_bswap64(word_);
    }

    [[nodiscard]] bool areDigits() const { return areDigits(word_); }

    /// True for any number of blanks followed by nothing but digits.
    [[nodiscard]] bool areBlanksThenDigits() const
    {
        // Bit 4 tells a digit from a blank, and the first character is the lowest byte.
        const std::uint64_t digitBits = word_ & each(0x10);
        const std::uint64_t beforeDigits = ((digitBits >> 4) - 1) & ~(digitBits >> 4);
        return ((word_ ^ each(' ')) & beforeDigits) == 0 && areDigits(word_ | (each(0x10) & beforeDigits));
    }

    /// Their number when they are blanks followed by digits, as areBlanksThenDigits tells; else none.
    /// The same as those two, in half the instructions where the processor has 16-byte vectors.
    [[nodiscard]] std::optional<std::uint32_t> blankPaddedNumber() const
    {
#ifdef __SSE2__
        const __m128i text = _mm_cvtsi64_si128(static_cast<long long>(word_));
        const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(text, _mm_set1_epi8('0' - 1)),
                                              _mm_cmplt_epi8(text, _mm_set1_epi8('9' + 1)));
        const auto digits = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
        const auto blanks =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8(' '))));
        // The first character is the lowest bit: blanks, if any, take the low bits and digits the rest.
        if ((digits | blanks) != 0xff || (blanks & (blanks + 1)) != 0)
            return std::nullopt;
        // Digit by digit, then in pairs and in fours, the first the most significant.
        const __m128i values = _mm_and_si128(_mm_sub_epi8(text, _mm_set1_epi8('0')), isDigit);
        const __m128i pairs =
            _mm_madd_epi16(_mm_unpacklo_epi8(values, _mm_setzero_si128()), _mm_set1_epi32(0x0001'000a));
        const __m128i fours = _mm_madd_epi16(_mm_packs_epi32(pairs, pairs), _mm_set1_epi32(0x0001'0064));
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(fours)) * 10'000 +
               static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(fours, 4)));
#else
        return areBlanksThenDigits() ? std::optional(value()) : std::nullopt;
#endif
    }

    /// The number of the first `count` characters, 1 to 8, when they are all digits; else none.
    [[nodiscard]] std::optional<std::uint32_t> leadingNumber(std::size_t count) const
    {
        const EightCharacters digits(leading(count));
        return areDigits(digits.word_) ? std::optional(digits.value()) : std::nullopt;
    }
    /// True when the first `count` characters, 1 to 8, are all digits.
    [[nodiscard]] bool startsWithDigits(std::size_t count) const
    {
        return areDigits(leading(count));
    }

    /// Their number, where a blank counts as 0.
    [[nodiscard]] std::uint32_t value() const
    {
        const std::uint64_t pairs = pairValues();
        const std::uint64_t groups = (pairs * 100 + (pairs >> 16)) & 0x0000'ffff'0000'ffff;
        return static_cast<std::uint32_t>(groups * 10'000 + (groups >> 32));
    }
    /// The numbers of the four pairs of characters, where a blank counts as 0: that of characters 2k
    /// and 2k + 1 in bits 16k to 16k + 7.
    [[nodiscard]] std::uint64_t pairValues() const
    {
        const std::uint64_t digits = word_ & each(0x0f);
        return (digits * 10 + (digits >> 8)) & 0x00ff'00ff'00ff'00ff;
    }

private:
    explicit EightCharacters(std::uint64_t word) : word_(word) {}

    static constexpr std::uint64_t each(std::uint8_t byte)
    {
        return std::uint64_t{0x0101'0101'0101'0101} * byte;
    }

    /// The first `count` characters moved to the end, after as many zeros as there were others.
    [[nodiscard]] std::uint64_t leading(std::size_t count) const
    {
        const std::uint64_t zeros = count < 8 ? each('0') >> (8 * count) : 0;
        return (word_ << (8 * (8 - count))) | zeros;
    }

    /// Adding 6 carries the characters after '9' out of the digits' row.
    static bool areDigits(std::uint64_t word)
    {
        return (((word ^ each('0')) | ((word + each(6)) ^ each('0'))) & each(0xf0)) == 0;
    }

    std::uint64_t word_;
};

} // namespace vexa
