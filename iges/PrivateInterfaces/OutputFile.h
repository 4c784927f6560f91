#pragma once

#include "PrivateInterfaces/TextBuffer.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace iges {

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
/// Right-aligned in at most eight columns. A number that is too wide spoils the file.
void appendNumber(TextBuffer& line, int number, std::size_t width);
/// Fields of a directory entry, each right-aligned in eight columns.
void appendFields(TextBuffer& line, std::initializer_list<int> fields);
/// Eight digits, with leading zeros.
void appendZeroPadded(TextBuffer& line, int number);
/// With blanks for control characters, which would break the columns.
void appendPrintable(TextBuffer& line, std::string_view text);
/// Closes the 72 columns of a line: its letter, its number and the line end.
void appendLineEnd(TextBuffer& line, char section, int number);

void writeText(FILE* out, std::string_view text);
/// `iges_write_pd_lines` for a text that need not be terminated.
void writeParameterLines(std::string_view text, FILE* parameters, int& pdPointer, int& lineCount);

} // namespace iges
