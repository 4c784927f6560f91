#include "toolkit/base/VEXAFloatUtil.h"

#include "toolkit/base/ShortDecimal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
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

/// Where the digits of a number begin, after blanks and a sign.
struct UnsignedNumber {
    const char* first;
    bool isNegative;
};

/// None when no number stands at the start of `text`.
std::optional<UnsignedNumber> unsignedNumberOf(std::string_view text)
{
    const char* first = text.data();
    const char* const last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    const bool negative = first != last && *first == '-';
    if (first != last && (negative || *first == '+'))
        ++first;
    if (first == last || !(isDigit(*first) || *first == '.'))
        return std::nullopt;
    return UnsignedNumber{first, negative};
}

/// `from_chars`, which also takes D before the exponent.
std::from_chars_result convertUnsigned(const char* first, const char* last, double& value)
{
    const auto result = std::from_chars(first, last, value);
    if (result.ptr != first && result.ptr != last && isFortranExponent(*result.ptr))
        return convertWithFortranExponent(first, result.ptr, last, value);
    return result;
}

/// Whether a number that lies beyond the doubles lies below the smallest rather than above the
/// largest: the power of ten of its first significant digit tells, whatever the exponent says.
bool isTooSmall(std::string_view number)
{
    constexpr std::int64_t farBeyondAnyDouble = 1'000'000'000;
    const std::size_t mantissaEnd = std::min(number.find_first_of("EeDd"), number.size());
    const std::string_view mantissa = number.substr(0, mantissaEnd);
    const auto point = static_cast<std::int64_t>(std::min(mantissa.find('.'), mantissa.size()));
    const std::size_t significant = mantissa.find_first_not_of("0.");
    if (significant == std::string_view::npos)
        return true;
    const auto first = static_cast<std::int64_t>(significant);
    const std::int64_t power = first < point ? point - first - 1 : point - first;

    std::string_view exponentText = number.substr(std::min(mantissaEnd + 1, number.size()));
    const bool isNegative = exponentText.starts_with('-');
    if (isNegative || exponentText.starts_with('+'))
        exponentText.remove_prefix(1);
    std::int64_t exponent = 0;
    for (const char digit : exponentText)
        exponent = std::min(10 * exponent + (digit - '0'), farBeyondAnyDouble);
    return power + (isNegative ? -exponent : exponent) < 0;
}

/// The conversion of a number that is not a plain short decimal.
struct Conversion {
    double value = 0.0;
    /// Of the text, from its start; 0 when the number is refused.
    std::size_t length = 0;
    bool isTooLarge = false;
};

Conversion converted(std::string_view text)
{
    const std::optional<UnsignedNumber> number = unsignedNumberOf(text);
    if (!number)
        return {};
    double value = 0.0;
    const auto result = convertUnsigned(number->first, text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return {};
    if (result.ec == std::errc::result_out_of_range) {
        if (!isTooSmall({number->first, result.ptr}))
            return {.isTooLarge = true};
        value = 0.0;
    }
    return {number->isNegative ? -value : value, static_cast<std::size_t>(result.ptr - text.data())};
}

[[gnu::noinline]] double convertAnyNumber(std::string_view text, std::size_t* length)
{
    const Conversion conversion = converted(text);
    if (length)
        *length = conversion.length;
    return conversion.value;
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

bool VEXAFloatUtil::isTooLarge(std::string_view text)
{
    return converted(text).isTooLarge;
}
