#include "PrivateInterfaces/ParameterLines.h"

#include "PrivateInterfaces/ReadAhead.h"
#include "PrivateInterfaces/TextFields.h"

using namespace iges;

namespace {

constexpr std::size_t kDataWidth = 64;
static_assert(kDataWidth == kSearchWidth);
constexpr std::size_t kLetterColumn = iges_scan::textWidth;
constexpr auto kNowhere = std::string_view::npos;

/// Joins the data of a record's lines. Where a line's data end has to be guessed, because many
/// writers run past column 64; only inside a string do the columns count.
class RecordText {
public:
    RecordText(std::string& text, const iges_scan& scan, bool lenient)
        : text_(text), parameterDelimiter_(scan.param_delimitor()), recordDelimiter_(scan.record_delimitor()),
          lenient_(lenient)
    {}

    /// Takes columns 1 to 72.
    void addLine(std::string_view line, bool isLast)
    {
        std::size_t length = isInString() ? 0 : ordinaryDataLength(line);
        if (length > 0)
            text_.append(line.data(), length);
        else
            length = addAnyLine(line, isLast);
        if (lenient_ && length > 0 && !isInString() && !isDelimiter(text_.back()))
            text_ += parameterDelimiter_;
    }

    [[nodiscard]] bool isComplete() const
    {
        return text_.ends_with(recordDelimiter_) && text_.size() > stringEnd_;
    }

private:
    [[nodiscard]] bool isDelimiter(char c) const { return c == parameterDelimiter_ || c == recordDelimiter_; }
    [[nodiscard]] bool isInString() const { return stringEnd_ > text_.size(); }

    /// Gives the length of the line's data.
    std::size_t addAnyLine(std::string_view line, bool isLast)
    {
        const std::size_t start = text_.size();
        std::size_t length = dataLength(line);
        text_ += line.substr(0, std::max(length, kDataWidth));
        followStrings(start);
        if (!isInString())
            length = std::max(length, std::min(stringEnd_ - std::min(stringEnd_, start), kDataWidth));
        else if (!isLast)
            length = kDataWidth;
        text_.resize(std::min(text_.size(), start + length));
        return length;
    }

    /// Going left from the back pointer: up to the first delimiter, or to what precedes a blank.
    [[nodiscard]] std::size_t dataLength(std::string_view line) const
    {
        if (line.starts_with(' ') && withoutLeadingBlanks(line.substr(0, kDataWidth)).empty())
            return 0;
        std::size_t length = line.size();
        while (length > 0 && line[length - 1] != ' ' && !isDelimiter(line[length - 1]))
            --length;
        while (length > 0 && line[length - 1] == ' ')
            --length;
        return length > 0 ? length : line.size();
    }

    /// Finds the end of the last string that begins in the text, looking at what lies after `from`.
    void followStrings(std::size_t from)
    {
        for (std::size_t letter = from; (letter = text_.find('H', std::max(letter, stringEnd_))) != kNowhere;
             ++letter) {
            std::size_t start = letter;
            while (start > stringEnd_ && (isDigit(text_[start - 1]) || text_[start - 1] == ' '))
                --start;
            if (start == stringEnd_ || text_[start - 1] != parameterDelimiter_)
                continue;
            if (const auto prefix = hollerithPrefix(std::string_view(text_).substr(start)))
                stringEnd_ = start + prefix->stringEnd();
        }
    }

    std::string& text_;
    char parameterDelimiter_;
    char recordDelimiter_;
    bool lenient_;
    std::size_t stringEnd_ = 0;
};

/// Whether the line before `offset` ends with its section letter and sequence number right in front of
/// it. Then a line starts there, however long it is itself.
bool followsALineEnd(std::size_t offset, const iges_scan& scan)
{
    const std::size_t back = scan.lineStride() - kLetterColumn;
    if (offset < back)
        return false;
    const std::string_view letter = scan.bytesAt(offset - back, 1);
    return letter == "D" || letter == "P";
}

/// Where the line that should start at `offset` does start. After a line that is too short or too
/// long, the letter P shows by how much the rest has moved; a line that is too short or too long
/// itself has not moved.
std::size_t realigned(std::size_t offset, const iges_scan& scan)
{
    const std::string_view line = scan.bytesAt(offset, scan.lineStride());
    if (from(line, kLetterColumn).starts_with('P') || followsALineEnd(offset, scan))
        return offset;
    const std::size_t letter = line.find('P');
    return letter != kNowhere && letter > 0 && offset + letter >= kLetterColumn
               ? offset + letter - kLetterColumn
               : offset;
}

} // namespace

void iges_read_pd_lines(int first, int count, std::string& text, iges_scan& scan, bool lenient)
{
    text.clear();
    if (first < 1 || count < 1 || count - 1 > scan.section_line_count(iges_scan::Parameter) - first)
        return;
    RecordText record(text, scan, lenient);
    std::size_t offset = scan.lineOffset(iges_scan::Parameter, first);
    for (; count > 0 && !record.isComplete(); --count, offset += scan.lineStride()) {
        if (!scan.admitParameterLine())
            return text.clear();
        readAhead(scan, offset);
        offset = realigned(offset, scan);
        record.addLine(scan.bytesAt(offset, iges_scan::textWidth), count == 1);
    }
}

std::string_view iges_read_pd_line(int line, const iges_scan& scan)
{
    if (line < 1 || line > scan.section_line_count(iges_scan::Parameter))
        return {};
    const std::string_view bytes =
        scan.bytesAt(scan.lineOffset(iges_scan::Parameter, line), scan.lineStride());
    const std::size_t letter = from(bytes, kLetterColumn).starts_with('P') ? kLetterColumn : bytes.find('P');
    return letter == kNowhere ? std::string_view() : bytes.substr(0, letter + 1);
}

int iges_find_pd_line_count(const iges_scan& scan, int first, int stated, int de)
{
    const std::string backPointer = std::to_string(de) + 'P';
    for (int count = 0;; ++count) {
        const std::string_view line = iges_read_pd_line(first + count, scan);
        if (line.empty())
            return stated;
        if (!contains(line, backPointer))
            return count;
    }
}
