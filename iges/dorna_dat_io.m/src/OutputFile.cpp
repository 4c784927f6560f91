#include "PrivateInterfaces/OutputFile.h"

#include "file/Diagnostics.h"
#include "file/iges_file_writer.h"
#include "file/iges_options.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXALocalNumericLocaleOverride.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace iges {
namespace {

constexpr int kDecimals = 14;
constexpr double kSmallestWritten = 1e-24;
/// The 64 columns of a parameter line, less the delimiter.
constexpr std::size_t kLongestReal = 63;
/// Below this, a whole number goes through an integer, which is much faster.
constexpr double kLargestQuickInteger = 1e15;

void spoil(std::string_view reason)
{
    if (!std::exchange(outputFile().isSpoilt, true))
        reportDiagnostic(std::string(reason) + " DE: " + std::to_string(outputFile().nextDE()));
}

void appendWithExponent(std::string& text, double value)
{
    std::array<char, 32> buffer{};
    const std::string_view number(
        buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::scientific).ptr);
    const std::string_view mantissa = number.substr(0, number.find('e'));
    text.append(mantissa).append(mantissa.find('.') == std::string_view::npos ? ".E" : "E");
    text += number.substr(mantissa.size() + 1);
}

void appendEol(std::string& line)
{
    const int length = iges_options::iw_EndLineChar_Len;
    for (int returns = length < 1 ? 1 : length - 1; returns > 0; --returns)
        line += '\r';
    line += '\n';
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

std::string realParameter(double value)
{
    std::string text = ",";
    appendReal(text, value);
    return text;
}

} // namespace

OutputFile& outputFile()
{
    static OutputFile file;
    return file;
}

void WrittenMark::set()
{
    file_ = outputFile().serial;
}

bool WrittenMark::isSet() const
{
    return file_ == outputFile().serial;
}

void appendReal(std::string& text, double value)
{
    if (!std::isfinite(value)) {
        spoil("A number to be written is not finite.");
        value = 0;
    }
    if (std::abs(value) <= kSmallestWritten)
        value = 0;

    std::array<char, kLongestReal + kDecimals> buffer;
    if (std::abs(value) < kLargestQuickInteger && value == std::trunc(value)) {
        text.append(buffer.data(),
                    std::to_chars(buffer.begin(), buffer.end(), static_cast<std::int64_t>(value)).ptr);
        text += '.';
        return;
    }
    const auto [end, error] =
        std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed, kDecimals);
    if (error != std::errc{})
        return appendWithExponent(text, value);
    const std::string_view number(buffer.data(), end);
    text += number.substr(0, number.find_last_not_of('0') + 1);
}

void appendString(std::string& text, std::string_view string)
{
    text.append("*").append(std::to_string(string.size())).append("H").append(string);
}

void appendNumber(std::string& line, int number, std::size_t width, char padding)
{
    std::array<char, 12> buffer;
    const std::string_view digits(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), number).ptr);
    if (digits.size() > width)
        spoil("The file has more lines than IGES can number.");
    line.append(width - std::min(width, digits.size()), padding).append(digits.substr(0, width));
}

void appendPrintable(std::string& line, std::string_view text)
{
    for (const char c : text)
        line += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? ' ' : c;
}

void appendLineEnd(std::string& line, char section, int number)
{
    line += section;
    appendNumber(line, number, 7);
    appendEol(line);
}

void writeText(FILE* out, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), out);
}

} // namespace iges

void iges_write_eol(FILE* out)
{
    std::string end;
    iges::appendEol(end);
    iges::writeText(out, end);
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
