#include "toolkit/base/VEXAFloatUtil.h"

#include "toolkit/base/EightCharacters.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isFortranExponent(char c)
{
    return c == 'D' || c == 'd';
}

/// `from_chars` stops at a D, so such a number is converted from a copy that has an E there.
std::from_chars_result convertWithFortranExponent(const char* first, const char* letter, const char* last,
                                                  double& value)
{
    const char* end = letter + 1;
    if (end != last && (*end == '+' || *end == '-'))
        ++end;
    end = std::find_if_not(end, last, isDigit);

    thread_local std::string copy;
    copy.assign(first, end);
    copy[static_cast<std::size_t>(letter - first)] = 'E';
    const auto result = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    return {first + (result.ptr - copy.data()), result.ec};
}

bool hasNegativeExponent(std::string_view number)
{
    return number.find('-') != std::string_view::npos;
}

/// A text that is wholly a plain decimal of few digits, as nearly all are. Its digits and its power of
/// ten are both exact as doubles, so their quotient is correctly rounded.
std::optional<double> convertShortDecimal(std::string_view text)
{
    static constexpr double powersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                             1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    static constexpr double signs[] = {1, -1};
    constexpr std::uint64_t largestExact = std::uint64_t{1} << 53;
    if (text.empty() || text.size() > std::size(powersOfTen))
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
    if (decimals >= 8 && vexa::EightCharacters(next).areDigits()) {
        digits = 100'000'000 * digits + vexa::EightCharacters(next).value();
        next += 8;
    }
    takeDigits();
    if (next != last || digits > largestExact)
        return std::nullopt;
    return signs[negative] * static_cast<double>(static_cast<std::int64_t>(digits)) / powersOfTen[decimals];
}

[[gnu::noinline]] double convertAnyNumber(std::string_view text, std::size_t* length)
{
    if (length)
        *length = 0;
    const char* first = text.data();
    const char* const last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    const bool negative = first != last && *first == '-';
    if (first != last && (negative || *first == '+'))
        ++first;
    if (first == last || !(isDigit(*first) || *first == '.'))
        return 0.0;

    double value = 0.0;
    auto result = std::from_chars(first, last, value);
    if (result.ptr != first && result.ptr != last && isFortranExponent(*result.ptr))
        result = convertWithFortranExponent(first, result.ptr, last, value);
    if (result.ec != std::errc{}) {
        if (!hasNegativeExponent({first, result.ptr}))
            return 0.0;
        value = 0.0;
    }
    if (length)
        *length = static_cast<std::size_t>(result.ptr - text.data());
    return negative ? -value : value;
}

} // namespace

double VEXAFloatUtil::vexastrtod(std::string_view text, std::size_t* length)
{
    const std::optional<double> value = convertShortDecimal(text);
    if (!value)
        return convertAnyNumber(text, length);
    if (length)
        *length = text.size();
    return *value;
}
