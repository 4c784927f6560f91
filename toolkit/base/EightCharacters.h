#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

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

    /// Their number, where a blank counts as 0.
    [[nodiscard]] std::uint32_t value() const
    {
        std::uint64_t groups = word_ & each(0x0f);
        groups = (groups * 10 + (groups >> 8)) & 0x00ff'00ff'00ff'00ff;
        groups = (groups * 100 + (groups >> 16)) & 0x0000'ffff'0000'ffff;
        return static_cast<std::uint32_t>(groups * 10'000 + (groups >> 32));
    }

private:
    static constexpr std::uint64_t each(std::uint8_t byte)
    {
        return std::uint64_t{0x0101'0101'0101'0101} * byte;
    }

    /// Adding 6 carries the characters after '9' out of the digits' row.
    static bool areDigits(std::uint64_t word)
    {
        return (((word ^ each('0')) | ((word + each(6)) ^ each('0'))) & each(0xf0)) == 0;
    }

    std::uint64_t word_;
};

} // namespace vexa
