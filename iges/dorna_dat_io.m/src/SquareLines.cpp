#include "PrivateInterfaces/SquareLines.h"

#include "PrivateInterfaces/DirectoryFields.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace iges {
namespace {

constexpr std::size_t kTextWidth = iges_scan::textWidth;
constexpr std::size_t kLineWidth = iges_scan::lineWidth;
constexpr std::size_t kTagWidth = kLineWidth - kTextWidth;
constexpr std::size_t kFieldWidth = kDirectoryFieldWidth;
constexpr std::size_t kStatusColumn = kFieldWidth * (DirectoryField::Status - 1);
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kDigits = "0123456789";

constexpr bool isSectionLetter(char c)
{
    // One bit for each letter, counted from the first of them.
    constexpr unsigned first = 'D';
    constexpr std::uint32_t letters = 1U << ('D' - first) | 1U << ('G' - first) | 1U << ('P' - first) |
                                      1U << ('S' - first) | 1U << ('T' - first);
    const unsigned offset = static_cast<unsigned char>(c) - first;
    return offset < 32 && (letters >> offset & 1U) != 0;
}

std::string_view withoutTrailing(std::string_view text, std::string_view characters)
{
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

bool isBlank(std::string_view text)
{
    return withoutLeadingBlanks(text).empty();
}

/// Also true for a blank field.
bool isRightAlignedNumber(std::string_view field)
{
    return isBlank(withoutTrailing(withoutTrailing(field, kDigits), "+-"));
}

/// A section letter and a sequence number.
bool isTag(std::string_view text)
{
    return text.size() == kTagWidth && isSectionLetter(text[0]) && isRightAlignedNumber(text.substr(1));
}

/// Removes the next line that is not blank from `file`, and gives it without its end.
std::string_view takeLine(std::string_view& file)
{
    std::string_view line;
    while (!file.empty() && isBlank(line)) {
        line = file.substr(0, file.find_first_of(kLineEnds));
        file = from(file, file.find_first_not_of(kLineEnds, line.size()));
    }
    return line;
}

/// Where the line's tag starts: at its end or, with something after it, in the usual column.
std::optional<std::size_t> findTag(std::string_view line)
{
    const std::size_t length = withoutTrailing(line, " \t").size();
    if (length >= kTagWidth && isTag(line.substr(length - kTagWidth, kTagWidth)))
        return length - kTagWidth;
    if (line.size() > kTextWidth && isSectionLetter(line[kTextWidth]))
        return kTextWidth;
    return std::nullopt;
}

std::string resized(std::string_view text, std::size_t width)
{
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

/// Finds the field in which blanks were lost or gained: the last that puts all numbers in place.
std::optional<std::string> squareDirectoryText(std::string_view text)
{
    // The label, the last field but one, may hold anything.
    constexpr std::size_t labelColumn = kTextWidth - 2 * kFieldWidth;
    for (std::size_t back = 0; back <= labelColumn; back += kFieldWidth) {
        const std::size_t column = std::min(labelColumn - back, text.size());
        std::string candidate(text);
        if (text.size() < kTextWidth)
            candidate.insert(column, kTextWidth - text.size(), ' ');
        else if (isBlank(text.substr(column, text.size() - kTextWidth)))
            candidate.erase(column, text.size() - kTextWidth);

        bool fits = candidate.size() == kTextWidth && isDigit(candidate[kFieldWidth - 1]);
        for (std::size_t field = 0; fits && field < labelColumn; field += kFieldWidth)
            fits = isRightAlignedNumber(std::string_view(candidate).substr(field, kFieldWidth));
        if (fits)
            return candidate;
    }
    return std::nullopt;
}

/// Changes the gap between the data and the back pointer, which goes when there is no room for it.
std::optional<std::string> squareParameterText(std::string_view text)
{
    text = withoutTrailing(text, " ");
    const std::string_view pointer = text.substr(withoutTrailing(text, kDigits).size());
    const std::string_view data = withoutTrailing(withoutTrailing(text, kDigits), " ");
    if (data.size() + pointer.size() < kTextWidth)
        return resized(data, kTextWidth - pointer.size()).append(pointer);
    return data.size() < kTextWidth ? std::optional(resized(data, kTextWidth)) : std::nullopt;
}

std::optional<std::string> squareText(std::string_view text, char section)
{
    if (text.size() == kTextWidth)
        return std::string(text);
    // The writer has counted characters, so the counts of its strings need one byte for each.
    if (std::string ascii = VEXAStringAsciiCharUtil(text).str(); ascii.size() == kTextWidth)
        return ascii;
    switch (section) {
    case 'D': return squareDirectoryText(text);
    case 'P': return squareParameterText(text);
    default: return resized(text, kTextWidth);
    }
}

/// The Global section is one running text that nothing points into, so it is simply cut anew.
void appendGlobalLines(std::string& square, std::string_view text)
{
    for (int number = 1; !text.empty(); ++number, text = from(text, kTextWidth))
        square += resized(text, kTextWidth) + vexa::printed("G%7d\n", number);
}

} // namespace

SquareLineCheck::SquareLineCheck(int lineEndLength, std::size_t expectedSize)
    : stride_(kLineWidth + static_cast<std::size_t>(lineEndLength)), comparesLineEnds_(lineEndLength > 0),
      expectedSize_(expectedSize)
{}

void SquareLineCheck::advance(std::string_view loaded)
{
    // Every line must end as the first does.
    const char lineEnd = comparesLineEnds_ && loaded.size() >= stride_ ? loaded[stride_ - 1] : '\0';
    for (; !isDone_ && next_ + stride_ <= loaded.size(); next_ += stride_) {
        const char letter = loaded[next_ + kTextWidth];
        if (letter == 'T') {
            isDone_ = true;
        } else if (!isSectionLetter(letter) ||
                   (comparesLineEnds_ && loaded[next_ + stride_ - 1] != lineEnd)) {
            isDone_ = true;
            isSquare_ = false;
        }
    }
    // Indexing takes an entry whose lines end in anything but a line break as damaged.
    isPastDirectory_ |= !isSquare_ || (comparesLineEnds_ && lineEnd != '\n' && lineEnd != '\r');
    if (!isPastDirectory_)
        copyDirectoryFields(loaded);
}

void SquareLineCheck::copyDirectoryFields(std::string_view loaded)
{
    if (!inDirectory_) {
        for (; copyNext_ < next_; copyNext_ += stride_) {
            if (loaded[copyNext_ + kTextWidth] == 'D') {
                inDirectory_ = true;
                directory_.firstLine = copyNext_;
                if (expectedSize_ > copyNext_)
                    directory_.entries.reserve((expectedSize_ - copyNext_) / (2 * stride_) + 1);
                break;
            }
        }
    }
    if (!inDirectory_)
        return;
    // An entry is copied once both its lines have passed; the second may be the first of the next
    // section, though not the Terminate line, whose end is not checked.
    for (; copyNext_ + 2 * stride_ <= next_; copyNext_ += 2 * stride_) {
        const char* const first = loaded.data() + copyNext_;
        const char secondLetter = first[stride_ + kTextWidth];
        if (first[kTextWidth] != 'D' || secondLetter == 'T') {
            isPastDirectory_ = true;
            return;
        }
        const std::string_view status(first + kStatusColumn, kFieldWidth);
        const std::optional<std::uint32_t> type = vexa::EightCharacters(first).blankPaddedNumber();
        constexpr std::uint32_t largestType = std::numeric_limits<std::uint16_t>::max();
        directory_.entries.push_back(
            {.type = static_cast<std::uint16_t>(type && *type <= largestType ? *type : 0),
             .isRoot = iges_scan::isRoot(status),
             .isHidden = iges_scan::ishidden(status),
             .isIndependent = iges_scan::isIndependent(status)});
        if (secondLetter != 'D') {
            isPastDirectory_ = true;
            return;
        }
    }
}

std::optional<std::string> squareLines(std::string_view file)
{
    if (file.starts_with(kByteOrderMark))
        file.remove_prefix(kByteOrderMark.size());
    if (file.find_first_of(kLineEnds) == std::string_view::npos)
        return std::nullopt;

    std::string square;
    square.reserve(file.size());
    std::string global;
    for (char section = ' '; !file.empty() && section != 'T';) {
        const std::string_view line = takeLine(file);
        const std::optional<std::size_t> tag = findTag(line);
        if (!tag && file.empty() && section != ' ')
            break;
        if (!tag)
            return std::nullopt;

        section = line[*tag];
        if (section == 'G') {
            global += line.substr(0, *tag);
            continue;
        }
        appendGlobalLines(square, std::exchange(global, {}));
        const std::optional<std::string> text = squareText(line.substr(0, *tag), section);
        if (!text && section != 'D')
            return std::nullopt;
        square += text.value_or(std::string(kTextWidth, ' '));
        square += resized(line.substr(*tag), kTagWidth);
        square += text ? '\n' : '?';
    }
    appendGlobalLines(square, global);
    return square;
}

} // namespace iges
