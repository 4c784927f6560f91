#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Small pieces of text handling that do not depend on the locale.
namespace iges {

[[nodiscard]] constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
[[nodiscard]] constexpr char toUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// `text` from `offset` on; empty when that lies beyond its end.
[[nodiscard]] constexpr std::string_view from(std::string_view text, std::size_t offset)
{
    return text.substr(std::min(offset, text.size()));
}

[[nodiscard]] constexpr std::string_view withoutLeadingBlanks(std::string_view text)
{
    std::size_t blanks = 0;
    while (blanks < text.size() && (text[blanks] == ' ' || text[blanks] == '\t'))
        ++blanks;
    return from(text, blanks);
}

[[nodiscard]] constexpr std::string_view orEmpty(const char* text)
{
    return text ? text : "";
}

[[nodiscard]] constexpr bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

/// The decimal integer at the start of `text`, after any blanks. One that is too large is cut to
/// +-INT_MAX, so it can be negated. Inline, as it serves every integer of a record that is not a few
/// bare digits, whose reader then keeps nothing across a call.
[[nodiscard]] [[gnu::always_inline]] constexpr std::optional<int> leadingInteger(std::string_view text)
{
    // Nearly every integer of a file is a few bare digits, which cannot overflow.
    constexpr std::size_t mostSafeDigits = std::numeric_limits<int>::digits10;
    if (!text.empty() && text.size() <= mostSafeDigits && isDigit(text.front())) {
        int value = 0;
        for (std::size_t i = 0; i < text.size() && isDigit(text[i]); ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    }

    text = withoutLeadingBlanks(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || !isDigit(text.front()))
        return std::nullopt;

    std::int64_t value = 0;
    for (std::size_t i = 0; i < text.size() && isDigit(text[i]); ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::numeric_limits<int>::max());
    return static_cast<int>(negative ? -value : value);
}

/// As `atoi`: 0 when no number stands there.
[[nodiscard]] constexpr int toInteger(std::string_view text)
{
    return leadingInteger(text).value_or(0);
}

/// The "nH" that begins a Hollerith string.
struct HollerithPrefix {
    std::size_t length; ///< Of the prefix, with the blanks before it.
    std::size_t count;  ///< The number of characters that it announces.

    [[nodiscard]] constexpr std::size_t stringEnd() const { return length + count; }
};

[[nodiscard]] constexpr std::optional<HollerithPrefix> hollerithPrefix(std::string_view text)
{
    constexpr std::size_t mostDigits = 15;
    const std::string_view number = withoutLeadingBlanks(text);
    std::size_t digits = 0;
    while (digits < number.size() && digits < mostDigits && isDigit(number[digits]))
        ++digits;
    if (digits == 0 || !from(number, digits).starts_with('H'))
        return std::nullopt;
    return HollerithPrefix{text.size() - number.size() + digits + 1,
                           static_cast<std::size_t>(toInteger(number))};
}

/// Reads up to and including the next newline; false at the end of the stream.
inline bool readLine(FILE* file, std::string& line)
{
    line.clear();
    for (int c = 0; c != '\n' && (c = std::getc(file)) != EOF;)
        line += static_cast<char>(c);
    return !line.empty();
}

} // namespace iges
