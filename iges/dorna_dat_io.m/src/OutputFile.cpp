#include "PrivateInterfaces/OutputFile.h"

#include "PrivateInterfaces/EightDigits.h"
#include "file/Diagnostics.h"
#include "file/iges_file_writer.h"
#include "file/iges_options.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXALocalNumericLocaleOverride.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace iges {
namespace {

constexpr int kDecimals = 14;
constexpr double kSmallestWritten = 1e-24;
/// The 64 columns of a parameter line, less the delimiter.
constexpr std::size_t kLongestReal = 63;
constexpr double kUnitsInOne = 1e14; ///< A unit is the last of the decimals.

void spoil(std::string_view reason)
{
    if (!std::exchange(outputFile().isSpoilt, true))
        reportDiagnostic(std::string(reason) + " DE: " + std::to_string(outputFile().nextDE()));
}

void appendWithExponent(TextBuffer& text, double value)
{
    std::array<char, 32> buffer{};
    const std::string_view number(
        buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::scientific).ptr);
    const std::string_view mantissa = number.substr(0, number.find('e'));
    text += mantissa;
    text += mantissa.find('.') == std::string_view::npos ? ".E" : "E";
    text += number.substr(mantissa.size() + 1);
}

[[gnu::noinline]] void appendAnyReal(TextBuffer& text, double value)
{
    if (!std::isfinite(value)) {
        spoil("A number to be written is not finite.");
        value = 0;
    }
    std::array<char, kLongestReal + kDecimals> buffer;
    const auto [end, error] =
        std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed, kDecimals);
    if (error != std::errc{})
        return appendWithExponent(text, value);
    const std::string_view number(buffer.data(), end);
    text += number.substr(0, number.find_last_not_of('0') + 1);
}

bool hasEightDigitsAtMost(int number)
{
    return number >= 0 && number < static_cast<int>(EightDigits::kLimit);
}

void appendDigits(TextBuffer& text, EightDigits digits, std::size_t skipped)
{
    digits.write(text.extend(EightDigits::kCount), skipped);
    text.dropLast(skipped);
}

void appendWhole(TextBuffer& text, std::uint32_t number)
{
    const EightDigits digits(number);
    appendDigits(text, digits, digits.leadingZeros());
}

/// The text of a real: a sign, a whole number below kLimit, a point and the decimals of `units` up to
/// the last that is not zero. Each part is stored at once into room made for the longest text, and
/// what is left of that room is given back.
void appendRealText(TextBuffer& text, bool negative, std::uint32_t whole, std::int64_t units)
{
    constexpr std::size_t kWholeDigits = EightDigits::kCount;
    constexpr std::size_t kLongest = 1 + kWholeDigits + 1 + 2 * EightDigits::kCount;
    char* const start = text.extend(kLongest);
    char* end = start;
    if (negative)
        *end++ = '-';
    // Directions, matrices and parameters mostly have a single digit before the point.
    if (whole < 10) {
        *end++ = static_cast<char>('0' + whole);
    } else {
        const EightDigits digits(whole);
        const std::size_t skipped = digits.leadingZeros();
        digits.write(end, skipped);
        end += kWholeDigits - skipped;
    }
    *end++ = '.';
    if (units > 0) {
        constexpr std::size_t kFirstSkipped = 2 * EightDigits::kCount - kDecimals;
        const EightDigits first(static_cast<std::uint32_t>(units / EightDigits::kLimit));
        const EightDigits last(static_cast<std::uint32_t>(units % EightDigits::kLimit));
        first.write(end, kFirstSkipped);
        end += EightDigits::kCount - kFirstSkipped;
        last.write(end);
        end += EightDigits::kCount;
        const std::size_t zeros = last.trailingZeros();
        end -= zeros < EightDigits::kCount ? zeros : zeros + first.trailingZeros();
    }
    text.dropLast(kLongest - static_cast<std::size_t>(end - start));
}

/// Whether a fraction in [0, 1), in units, lies above or below the half unit after `units`; empty when
/// exactly on it, where the rounding is printf's to decide.
std::optional<bool> isAboveHalf(double fraction, std::int64_t units)
{
    // The fraction is a whole number of 2^-shift, and times 10^14 that needs at most 100 bits: in 128
    // bits the product is exact. A fraction whose product came out at half a unit is at least 5e-15,
    // far from the numbers without a hidden bit.
    constexpr int kMantissaBits = 52;
    constexpr int kExponentBias = 1023 + kMantissaBits;
    using Wide = unsigned __int128;
    const auto bits = std::bit_cast<std::uint64_t>(fraction);
    const int shift = kExponentBias - static_cast<int>(bits >> kMantissaBits);
    constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kMantissaBits;
    const std::uint64_t mantissa = (bits & (kHiddenBit - 1)) | kHiddenBit;
    const Wide product = Wide{mantissa} * static_cast<std::uint64_t>(kUnitsInOne);
    const Wide half = (Wide{static_cast<std::uint64_t>(units)} << 1 | 1) << (shift - 1);
    if (product == half)
        return std::nullopt;
    return product > half;
}

/// The same text as appendAnyReal, several times as fast; false for the few values that it cannot do.
bool appendOrdinaryReal(TextBuffer& text, double value)
{
    const double size = std::abs(value);
    if (!(size < EightDigits::kLimit - 1))
        return false;
    auto whole = static_cast<std::uint32_t>(size);
    // Only this product is inexact. Its rounding can bring it onto half a unit, but never across; there,
    // which happens for a few values in a hundred, the exact product decides.
    const double fraction = size - whole;
    const double scaled = fraction * kUnitsInOne;
    auto units = static_cast<std::int64_t>(scaled);
    const double rest = scaled - static_cast<double>(units);
    if (rest == 0.5) {
        const std::optional<bool> above = isAboveHalf(fraction, units);
        if (!above)
            return false;
        units += *above ? 1 : 0;
    } else {
        units += rest > 0.5 ? 1 : 0;
    }
    if (units == static_cast<std::int64_t>(kUnitsInOne)) {
        units = 0;
        ++whole;
    }

    appendRealText(text, value < -kSmallestWritten, whole, units);
    return true;
}

/// The text of `iges_pd_printf`, kept apart from that of the library's own entities.
std::string& printedText()
{
    static std::string text;
    return text;
}

int appendAtCursor(char** cursor, const std::string& more)
{
    std::string& text = printedText();
    text += more;
    *cursor = text.data() + text.size();
    return static_cast<int>(more.size());
}

/// A negative number, or one too long for EightDigits. Apart, so that the usual numbers need no frame
/// that holds a string.
[[gnu::noinline]] void appendAnyInteger(TextBuffer& text, int number)
{
    text += std::to_string(number);
}

std::string realParameter(double value)
{
    TextBuffer text;
    appendReal(text += ',', value);
    return std::string(text.view());
}

} // namespace

void WrittenMark::set()
{
    file_ = outputFile().serial;
}

bool WrittenMark::isSet() const
{
    return file_ == outputFile().serial;
}

void appendReal(TextBuffer& text, double value)
{
    if (!appendOrdinaryReal(text, value))
        appendAnyReal(text, value);
}

void appendInteger(TextBuffer& text, int number)
{
    // Flags, forms and small counts: about half of all integers written.
    if (number >= 0 && number < 10)
        text += static_cast<char>('0' + number);
    else if (hasEightDigitsAtMost(number))
        appendWhole(text, number);
    else
        appendAnyInteger(text, number);
}

void appendString(TextBuffer& text, std::string_view string)
{
    text += '*' + std::to_string(string.size()) + 'H';
    text += string;
}

void appendAnyNumber(TextBuffer& line, int number, std::size_t width)
{
    const std::string digits = std::to_string(number);
    if (digits.size() > width)
        spoil("The file has more lines than IGES can number.");
    line.addBlanks(width - std::min(width, digits.size()));
    line += digits.substr(0, width);
}

void appendOtherEol(TextBuffer& line, int length)
{
    for (int returns = length < 1 ? 1 : length - 1; returns > 0; --returns)
        line += '\r';
    line += '\n';
}

void writeAnyField(char* field, int number)
{
    TextBuffer text;
    appendAnyNumber(text, number, EightDigits::kCount);
    text.view().copy(field, EightDigits::kCount);
}

void appendPrintable(TextBuffer& line, std::string_view text)
{
    for (const char c : text)
        line += printable(c);
}

void writeText(FILE* out, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), out);
}

void PendingText::flush()
{
    handOn();
    text_ = TextBuffer();
}

void PendingText::handOn()
{
    if (stream_ && text_.size() > 0)
        writeText(stream_, text_.view());
    text_.clear();
}

void PendingText::switchTo(FILE* stream)
{
    handOn();
    stream_ = stream;
}

} // namespace iges

void iges_write_eol(FILE* out)
{
    iges::TextBuffer end;
    iges::appendEol(end);
    iges::writeText(out, end.view());
}

char* iges_pd_begin()
{
    iges::printedText().clear();
    return iges::outputFile().takesEntities ? iges::printedText().data() : nullptr;
}

const char* iges_pd_text()
{
    return iges::printedText().c_str();
}

int iges_pd_printf(char** cursor, const char* format, ...)
{
    if (!cursor || !format)
        return -1;
    const VEXALocalNumericLocaleOverride locale;
    va_list arguments;
    va_start(arguments, format);
    const std::string text = vexa::printedList(format, arguments);
    va_end(arguments);
    return iges::appendAtCursor(cursor, text);
}

int iges_pd_write_real(char** cursor, double value)
{
    return cursor ? iges::appendAtCursor(cursor, iges::realParameter(value)) : -1;
}

void iges_write_real(FILE* file, double value)
{
    iges::writeText(file, iges::realParameter(value));
}
