/*
 * Cuts the texts of the Start, Global and Parameter sections into fixed-width lines, each padded
 * with blanks and closed by a section letter and a running number. The Global and Parameter texts
 * go through LineCutter, which takes them apart at their delimiters and avoids breaking a
 * parameter across lines. The line counts live in outputFile(), so numbering continues from one
 * call to the next.
 */
#include "PrivateInterfaces/OutputFile.h"
#include "PrivateInterfaces/TextFields.h"
#include "file/iges_file_writer.h"

#include <array>

using namespace iges;

namespace {

constexpr std::size_t kTextWidth = 72;
constexpr std::size_t kParameterWidth = 64;
constexpr std::size_t kBackPointerWidth = kTextWidth - kParameterWidth;

/// One parameter, or a run of numbers, with the closing delimiter.
struct Token {
    std::string_view text;
    std::size_t prefixLength = 0; ///< Of a string's "nH"; 0 for any other parameter.
};

bool isDelimiter(char c)
{
    return c == ',' || c == ';';
}

Token takeToken(std::string_view& text)
{
    // appendString puts the asterisk before a string; it is not part of the file.
    if (text.starts_with('*'))
        text.remove_prefix(1);
    Token token;
    if (const auto prefix = hollerithPrefix(text)) {
        // The count decides the length, so delimiters inside a string do not end it: "3Ha,b," is
        // one token. The extra character is the closing delimiter.
        token = {text.substr(0, prefix->stringEnd() + 1), prefix->length};
    } else {
        const auto delimiter = std::find_if(text.begin(), text.end(), isDelimiter);
        // Without a delimiter the iterator is at the end, and substr clamps the length to the rest
        // of the text.
        token.text = text.substr(0, static_cast<std::size_t>(delimiter - text.begin()) + 1);
    }
    text.remove_prefix(token.text.size());
    return token;
}

/// As many parameters as fit one line, from a text without strings.
Token takeNumbers(std::string_view& text, std::size_t width)
{
    std::size_t length = std::min(text.size(), width);
    // Steps back to the last delimiter that fits: "10,20,30;" at width 7 gives "10,20,".
    while (length > 0 && !isDelimiter(text[length - 1]))
        --length;
    // The first parameter alone is wider than the line; it is taken whole, and place() breaks it.
    if (length == 0)
        return takeToken(text);
    return {std::exchange(text, text.substr(length)).substr(0, length)};
}

/// Lays the parameters of one text out in the lines of the Global or the Parameter section.
class LineCutter {
public:
    enum class Section { Global, Parameter };

    /// Appends the lines to `lines`.
    LineCutter(Section section, TextBuffer& lines)
        : section_(section), width_(section == Section::Global ? kTextWidth : kParameterWidth), lines_(lines)
    {
        // The DE number is read here, so nextDE() must already be that of the entity whose text
        // follows.
        if (section == Section::Parameter)
            keepBackPointer(outputFile().nextDE());
    }

    void write(std::string_view text)
    {
        // Without an H there can be no string, and whole runs of numbers are taken at a time
        // instead of single parameters.
        const bool hasStrings = contains(text, "H");
        while (!text.empty())
            place(hasStrings ? takeToken(text) : takeNumbers(text, width_));
        // A line that is exactly full is still open at this point, as place() closes one only when
        // more text follows; this avoids an empty last line.
        if (column_ > 0)
            endLine();
    }

private:
    /// How much of a token must fit for it to start on the current line.
    [[nodiscard]] std::size_t unbreakableLength(const Token& token) const
    {
        if (token.prefixLength == 0)
            return token.text.size();
        // In the Global section the count and its H must stay on one line, while in the Parameter
        // section a string may start in any free column.
        return section_ == Section::Global ? token.prefixLength : 1;
    }

    void place(const Token& token)
    {
        // At column 60 of 64, a number of 7 characters starts a new line. On an empty line nothing
        // is gained by that, so a longer token is broken in the loop below.
        if (column_ > 0 && column_ + unbreakableLength(token) > width_)
            endLine();
        for (std::string_view rest = token.text; !rest.empty();) {
            if (column_ == width_)
                endLine();
            const std::string_view piece = rest.substr(0, width_ - column_);
            if (token.prefixLength > 0)
                appendPrintable(lines_, piece);
            else
                lines_ += piece;
            column_ += piece.size();
            rest.remove_prefix(piece.size());
        }
    }

    /// Columns 65 to 72 of each of the entity's Parameter lines, a blank and its DE number, made once.
    void keepBackPointer(int de)
    {
        // The end of the line buffer serves as scratch space and is dropped again. DE 13 gives six
        // blanks and "13".
        appendNumber(lines_ += ' ', de, kBackPointerWidth - 1);
        lines_.view().substr(lines_.size() - kBackPointerWidth).copy(backPointer_.data(), kBackPointerWidth);
        lines_.dropLast(kBackPointerWidth);
    }

    void endLine()
    {
        OutputFile& file = outputFile();
        // Pads by the columns left and resets the column for the next line in one step.
        lines_.addBlanks(width_ - std::exchange(column_, 0));
        if (section_ == Section::Global) {
            appendLineEnd(lines_, 'G', ++file.globalLines);
        } else {
            lines_ += std::string_view(backPointer_.data(), kBackPointerWidth);
            appendLineEnd(lines_, 'P', ++file.parameterLines);
        }
    }

    Section section_;
    std::size_t width_;
    TextBuffer& lines_;
    std::size_t column_ = 0;
    std::array<char, kBackPointerWidth> backPointer_{};
};

} // namespace

void iges::writeParameterLines(std::string_view text, FILE* parameters, int& pdPointer, int& lineCount)
{
    OutputFile& file = outputFile();
    const int linesBefore = file.parameterLines;
    LineCutter(LineCutter::Section::Parameter, file.parameterSection.to(parameters)).write(text);
    file.parameterSection.appended(file.takesEntities);
    // With 10 lines before and 3 added, the pointer is 11 and the count 3. An empty text adds no
    // line and gives a count of 0.
    pdPointer = linesBefore + 1;
    lineCount = file.parameterLines - linesBefore;
}

void iges_write_pd_lines(const char* text, FILE* parameters, int* pdPointer, int* lineCount)
{
    writeParameterLines(orEmpty(text), parameters, *pdPointer, *lineCount);
}

void iges_write_pd_lines_from_file(FILE* text, FILE* parameters, int* pdPointer, int* lineCount)
{
    // The text was just written, so the stream may stand at its end. Only its first line is used.
    std::rewind(text);
    std::string line;
    readLine(text, line);
    writeParameterLines(line.substr(0, line.find_first_of("\r\n")), parameters, *pdPointer, *lineCount);
}

void iges_write_global_lines(const char* text, FILE* out)
{
    TextBuffer lines;
    LineCutter(LineCutter::Section::Global, lines).write(orEmpty(text));
    writeText(out, lines.view());
}

int iges_write_start_section(const char* text, FILE* out)
{
    if (!text)
        return -1;
    for (std::string_view rest = text; !rest.empty();) {
        // A piece ends at a newline or after 72 characters, whichever comes first, even inside a
        // word.
        const std::string_view piece =
            rest.substr(0, std::min(rest.substr(0, kTextWidth).find('\n'), kTextWidth));
        TextBuffer line;
        appendPrintable(line, piece);
        line.addBlanks(kTextWidth - line.size());
        appendLineEnd(line, 'S', ++outputFile().startLines);
        writeText(out, line.view());
        // Skips blanks, tabs and newlines before the next piece, so "ab\n\n  cd" gives the two
        // lines "ab" and "cd".
        rest = from(rest, rest.find_first_not_of(" \t\n", piece.size()));
    }
    return 0;
}
