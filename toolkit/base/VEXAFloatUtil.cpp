#include "toolkit/base/VEXAFloatUtil.h"

#include "toolkit/base/ShortDecimal.h"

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
    const std::optional<double> value = vexa::decimal::shortDecimal(text);
    if (!value)
        return convertAnyNumber(text, length);
    if (length)
        *length = text.size();
    return *value;
}

double VEXAFloatUtil::vexastrtodInBuffer(std::string_view text, std::size_t* length)
{
    return vexa::decimal::convertInBuffer(text, length);
}
