/*
 * Finds out how many lines each section of a file has. The quick way takes the Directory and
 * Parameter counts from the Terminate line, counts only Start and Global by walking, and accepts
 * the result if the section borders fall where the counts put them. Otherwise every line is
 * walked, and the stated counts serve only as a fallback, cut to the length of the file.
 */
#include "PrivateInterfaces/SectionCounts.h"

#include "PrivateInterfaces/TextFields.h"
#include "file/iges_abort.h"
#include "file/iges_options.h"
#include "file/iges_scan.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/base/VEXAWarningEvent.h"

namespace iges {
namespace {

using LineCounts = std::array<int, 4>;
using enum iges_scan::Section;

// A letter's position here is also its index in LineCounts, so this order must agree with the
// Section enumerators. T comes last and has no count.
constexpr std::string_view kSectionLetters = "SGDPT";
constexpr std::size_t kLetterColumn = iges_scan::textWidth;
constexpr std::size_t kNumberWidth = 7;

/// The section letter of the line at `offset`; '?' for one that cannot be printed or is not there.
char letterAt(std::string_view file, std::size_t offset)
{
    const std::string_view rest = from(file, offset + kLetterColumn);
    return !rest.empty() && rest[0] >= ' ' && rest[0] <= '~' ? rest[0] : '?';
}

LineCounts statedCounts(std::string_view terminateLine)
{
    // Each field is a letter and seven digits, so the number of section 2 starts at 2 * 8 + 1 =
    // 17. "S0000001G0000003D0000012P0000008" gives 1, 3, 12 and 8.
    LineCounts counts{};
    for (std::size_t section = 0; section < counts.size(); ++section)
        counts[section] =
            toInteger(from(terminateLine, section * (kNumberWidth + 1) + 1).substr(0, kNumberWidth));
    return counts;
}

/// Goes from line to line, counting the sections and checking their order and numbering.
class LineWalk {
public:
    LineWalk(std::string_view file, std::size_t stride) : file_(file), stride_(stride) {}

    [[nodiscard]] char letter() const { return letterAt(file_, offset_); }
    [[nodiscard]] std::string_view rest() const { return from(file_, offset_); }
    [[nodiscard]] const LineCounts& counts() const { return counts_; }
    [[nodiscard]] int lineNumber() const { return lineNumber_; }

    void checkOrder()
    {
        if (letter() == kSectionLetters[expected_])
            return;
        // Only the very next letter moves the expectation on. Going from S straight to D is
        // reported and leaves S expected; a wrong order never stops the walk by itself.
        if (from(kSectionLetters, expected_ + 1).starts_with(letter()))
            ++expected_;
        else
            reportLetter();
    }

    /// Counts the line and goes to the next. False, with a message, unless its letter is `allowed`.
    bool take(std::string_view allowed)
    {
        // This test must come first. It guarantees that the line reaches its letter column, so the
        // substr below cannot throw, and it keeps out letters without a counter, provided that
        // `allowed` holds no T.
        if (allowed.find(letter()) == std::string_view::npos) {
            reportLetter();
            return false;
        }
        // The count after the increment is the line's number within its section, starting at 1. A
        // different number in the file only causes a message.
        const int position = ++counts_[kSectionLetters.find(letter())];
        if (toInteger(rest().substr(kLetterColumn + 1, kNumberWidth)) != position)
            verev_MesgMgr::PrintMesg(Message::WrongSequenceNumber, lineNumber_);
        offset_ += stride_;
        ++lineNumber_;
        return true;
    }

    /// An empty line shifts what follows by its line end, which puts a blank in the letter's column.
    void skipBlankLines()
    {
        // Moves one byte at a time, seven at most, until a letter column without a blank is found.
        // The line number does not change.
        for (std::size_t tries = 0; tries < kNumberWidth && letter() == ' '; ++tries, ++offset_)
            VEXAWarning::Printf("Skipping the blank lines");
    }

private:
    void reportLetter() const { verev_MesgMgr::PrintMesg(Message::UnknownSection, letter(), lineNumber_); }

    std::string_view file_;
    std::size_t stride_;
    std::size_t offset_ = 0;
    std::size_t expected_ = 0;
    int lineNumber_ = 1;
    LineCounts counts_{};
};

/// The offset of the Terminate line, when it is the last line or nearly so.
std::optional<std::size_t> findTerminateLine(std::string_view file, std::size_t stride)
{
    // Besides keeping the subtraction below from wrapping, this leaves at least kLetterColumn
    // bytes before the last line, so stepping back from a T found at its very start stays inside
    // the file.
    if (file.size() < stride + kLetterColumn)
        return std::nullopt;
    const std::size_t lastLine = file.size() - stride;
    if (letterAt(file, lastLine) == 'T')
        return lastLine;
    // If the final line end is missing, the last stride begins too early. With a stride of 81 the
    // T is then found at 73 instead of 72, and the line starts one byte later.
    const std::size_t letter = file.substr(lastLine, iges_scan::lineWidth).find('T');
    if (letter == std::string_view::npos)
        return std::nullopt;
    // A T in the data of a file that is cut short does not make a Terminate line.
    const std::size_t line = lastLine + letter - kLetterColumn;
    return toUpper(file[line]) == 'S' ? std::optional(line) : std::nullopt;
}

std::optional<LineCounts> walkStartAndGlobal(std::string_view file, std::size_t stride)
{
    for (LineWalk walk(file, stride);;) {
        walk.checkOrder();
        if (walk.letter() == 'D' || walk.letter() == 'T')
            return walk.counts();
        if (!walk.take("SG"))
            return std::nullopt;
    }
}

bool leadToTerminateLine(const LineCounts& counts, std::string_view file, std::size_t stride,
                         std::size_t terminateLine)
{
    if (counts[Directory] <= 0 || counts[Parameter] <= 0)
        return false;
    // The leading std::size_t makes the whole sum unsigned and wide, so large stated counts do not
    // overflow an int. With a stride of 81 and counts 1, 3, 12 and 8, parameters start at 1296 and
    // the Terminate line must be at 1944.
    const std::size_t parameters =
        stride * (std::size_t{0} + counts[Start] + counts[Global] + counts[Directory]);
    return parameters + stride * counts[Parameter] == terminateLine &&
           letterAt(file, parameters - stride) == 'D' && letterAt(file, parameters) == 'P';
}

LineCounts cutToFile(LineCounts counts, std::size_t linesLeft)
{
    // Earlier sections are served first and negative counts become 0. With 10 lines left, 1, 3, 12
    // and 8 become 1, 3, 6 and 0.
    for (int& count : counts) {
        count = static_cast<int>(std::min<std::size_t>(std::max(count, 0), linesLeft));
        linesLeft -= count;
    }
    return counts;
}

} // namespace

SectionCounts walkSections(std::string_view file, std::size_t stride)
{
    LineWalk walk(file, stride);
    if (iges_check_abort())
        return {};
    for (;; walk.skipBlankLines()) {
        static_cast<void>(VEXACallbackShared::IsAborted());
        iges_options::ir_no_lines_scanned = walk.lineNumber();
        walk.checkOrder();
        if (walk.letter() == 'T')
            break;
        if (!walk.take("SGDP"))
            return {walk.counts(), false};
    }
    // The walked counts win; a difference is only reported, once for each section that differs.
    const LineCounts stated = statedCounts(walk.rest());
    for (std::size_t section = 0; section < stated.size(); ++section) {
        if (stated[section] != walk.counts()[section])
            verev_MesgMgr::PrintMesg(Message::TerminateCountsIgnored);
    }
    return {walk.counts(), true};
}

std::optional<SectionCounts> countSections(std::string_view file, std::size_t stride)
{
    const std::optional<std::size_t> terminateLine = findTerminateLine(file, stride);
    if (!terminateLine)
        return walkSections(file, stride);

    LineCounts counts = statedCounts(file.substr(*terminateLine));
    // An entry takes two directory lines, so an odd count cannot be right and the walked counts
    // replace all the stated ones.
    if (counts[Directory] % 2 != 0) {
        VEXAWarning::Printf(
            "Terminate section is incorrect as the line-count in DE and terminator section do not match. "
            "Ignoring the Terminate Section data");
        verev_MesgMgr::PrintMesg(Message::TerminateCountsIgnored);
        return SectionCounts{walkSections(file, stride).lines, true};
    }

    const std::optional<LineCounts> head = walkStartAndGlobal(file, stride);
    if (!head)
        return std::nullopt;
    counts[Start] = (*head)[Start];
    counts[Global] = (*head)[Global];
    if (leadToTerminateLine(counts, file, stride, *terminateLine))
        return SectionCounts{counts, true};

    // Either the counts are wrong, or a line is of the wrong length, which stops a walk.
    const SectionCounts walked = walkSections(file, stride);
    // The walk is believed if it got as far as a T, or if the stated counts lack a section and so
    // offer nothing better.
    if (walked.hasTerminateLine || counts[Directory] == 0 || counts[Parameter] == 0)
        return SectionCounts{walked.lines, true};
    // Rounds up, so that a last line of the wrong length still counts: a Terminate line at 1950
    // with a stride of 81 leaves room for 25 lines.
    return SectionCounts{cutToFile(counts, (*terminateLine + stride - 1) / stride), true};
}

} // namespace iges
