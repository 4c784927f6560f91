#pragma once

#include "PrivateInterfaces/EightDigits.h"
#include "PrivateInterfaces/TextBuffer.h"
#include "file/iges_options.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace iges {

/// Text on its way to one stream. A stream call for each entry costs more than making its text, so
/// while entities are written the text is handed on in blocks of a few kilobytes, small enough to
/// stay in the processor's nearest cache until the stream's own buffer takes them.
class PendingText {
public:
    /// The text to append to for `stream`. What waits for another stream is handed to that first.
    [[nodiscard]] TextBuffer& to(FILE* stream)
    {
        if (stream != stream_) [[unlikely]]
            switchTo(stream);
        return text_;
    }
    /// After an append: hands the text on once it makes a block, or at once outside the writing of
    /// entities, when no one would flush it later.
    void appended(bool moreToCome)
    {
        if (text_.size() >= kBlockSize || !moreToCome)
            handOn();
    }
    /// Hands all the text on, and gives its memory back.
    void flush();

private:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 12;

    void handOn();
    void switchTo(FILE* stream);

    FILE* stream_ = nullptr;
    TextBuffer text_;
};

/// The state of the one file that is being written.
struct OutputFile {
    /// Tells this file from all earlier ones; never 0.
    std::uint32_t serial = 1;
    /// True while entities may write themselves.
    bool takesEntities = false;
    /// Something has been written that IGES cannot hold.
    bool isSpoilt = false;

    int startLines = 0;
    int globalLines = 0;
    int entries = 0;
    int parameterLines = 0;
    /// The texts of the entities being written, each after that of the one that points to it.
    TextBuffer parameterText;
    /// The lines of the Directory section, and those of the Parameter section, not yet in their streams.
    PendingText directorySection;
    PendingText parameterSection;

    /// The DE number that the next entry will get.
    [[nodiscard]] int nextDE() const { return 2 * entries + 1; }
};

inline OutputFile& outputFile()
{
    static OutputFile file;
    return file;
}

/// The text of a real: 14 decimals less trailing zeros, or an exponent when that fits no line.
/// A value that is not finite spoils the file.
void appendReal(TextBuffer& text, double value);
void appendInteger(TextBuffer& text, int number);
/// A Hollerith string, marked for the functions that cut a text into lines.
void appendString(TextBuffer& text, std::string_view string);
/// appendNumber for a number that is negative or has too many digits.
[[gnu::noinline]] void appendAnyNumber(TextBuffer& line, int number, std::size_t width);
/// Any line end but the usual one.
[[gnu::noinline]] void appendOtherEol(TextBuffer& line, int length);

/// The line end that the options ask for.
inline void appendEol(TextBuffer& line)
{
    if (iges_options::iw_EndLineChar_Len == 2) [[likely]]
        std::memcpy(line.extend(2), "\r\n", 2);
    else
        appendOtherEol(line, iges_options::iw_EndLineChar_Len);
}

/// Right-aligned in at most eight columns. A number that is too wide spoils the file.
inline void appendNumber(TextBuffer& line, int number, std::size_t width)
{
    // Inline: each line of the file has two to nine of these.
    const std::size_t skipped = EightDigits::kCount - width;
    if (number < 0 || number >= static_cast<int>(EightDigits::kLimit)) [[unlikely]]
        return appendAnyNumber(line, number, width);
    const EightDigits digits(static_cast<std::uint32_t>(number));
    if (digits.leadingZeros() < skipped) [[unlikely]]
        return appendAnyNumber(line, number, width);
    digits.writeRightAligned(line.extend(EightDigits::kCount), skipped);
    line.dropLast(skipped);
}
/// Fills the eight columns of a field with a number that is negative or has too many digits.
[[gnu::noinline]] void writeAnyField(char* field, int number);

/// Fills the eight columns of a directory field, right-aligned.
inline void writeField(char* field, int number)
{
    // Forms, fonts, counts and most other fields have a single digit.
    if (number >= 0 && number < 10) {
        std::memcpy(field, "       0", EightDigits::kCount);
        field[EightDigits::kCount - 1] = static_cast<char>('0' + number);
    } else if (number > 0 && number < static_cast<int>(EightDigits::kLimit)) {
        EightDigits(static_cast<std::uint32_t>(number)).writeRightAligned(field, 0);
    } else {
        writeAnyField(field, number);
    }
}

/// A blank for a control character, which would break the columns.
[[nodiscard]] inline char printable(char c)
{
    return static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? ' ' : c;
}
/// With blanks for control characters.
void appendPrintable(TextBuffer& line, std::string_view text);
/// Closes the 72 columns of a line: its letter, its number and the line end.
inline void appendLineEnd(TextBuffer& line, char section, int number)
{
    line += section;
    appendNumber(line, number, EightDigits::kCount - 1);
    appendEol(line);
}

void writeText(FILE* out, std::string_view text);
/// `iges_write_pd_lines` for a text that need not be terminated.
void writeParameterLines(std::string_view text, FILE* parameters, int& pdPointer, int& lineCount);

} // namespace iges
