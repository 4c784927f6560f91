#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace iges {

/// The decimal digits of a number below kLimit, with leading zeros. They are found all at once, each
/// in a byte of one word, the first in the lowest.
class EightDigits {
public:
    static constexpr std::size_t kCount = 8;
    static constexpr std::uint32_t kLimit = 100'000'000;

    explicit EightDigits(std::uint32_t number)
    {
        // Each step halves every group of digits. The products and shifts divide by 100 and by 10.
        const std::uint64_t fours = number / 10'000 | std::uint64_t{number % 10'000} << 32;
        const std::uint64_t hundreds = (fours * 10'486 >> 20) & 0x0000'007f'0000'007f;
        const std::uint64_t pairs = hundreds | (fours - 100 * hundreds) << 16;
        const std::uint64_t tens = (pairs * 103 >> 10) & 0x000f'000f'000f'000f;
        digits_ = tens | (pairs - 10 * tens) << 8;
    }

    /// At most 7: the last digit is needed even for 0.
    [[nodiscard]] std::size_t leadingZeros() const { return std::countr_zero(digits_ | kLastDigit) / 8; }
    [[nodiscard]] std::size_t trailingZeros() const { return std::countl_zero(digits_) / 8; }

    /// Fills eight characters: the digits after the first `skipped`, then zeros.
    void write(char* text, std::size_t skipped = 0) const { store(text, digits_ >> 8 * skipped | kZeros); }
    /// The same, with blanks for the leading zeros that are not skipped.
    void writeRightAligned(char* text, std::size_t skipped) const
    {
        store(text, (digits_ | kBlanks | kZeros << 8 * leadingZeros()) >> 8 * skipped);
    }

private:
    static constexpr std::uint64_t kLastDigit = std::uint64_t{1} << 56;
    static constexpr std::uint64_t kZeros = 0x0101'0101'0101'0101 * '0';
    static constexpr std::uint64_t kBlanks = 0x0101'0101'0101'0101 * ' ';

    static void store(char* text, std::uint64_t characters)
    {
        if constexpr (std::endian::native == std::endian::big)
            characters = __builtin_bswap64(characters);
        std::memcpy(text, &characters, sizeof characters);
    }

    std::uint64_t digits_;
};

} // namespace iges
