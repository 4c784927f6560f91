#include "file/iges_pd_record.h"

#include "PrivateInterfaces/ByteSearch.h"
#include "PrivateInterfaces/ParameterLines.h"
#include "PrivateInterfaces/ReadAhead.h"
#include "PrivateInterfaces/TextFields.h"
#include "file/iges_scan.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/EightCharacters.h"
#include "toolkit/base/ShortDecimal.h"
#include "toolkit/base/VEXAFloatUtil.h"

#include <bit>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

using namespace iges;

/// Records nest and come by the million, so their buffers are used again.
struct VEXAIGES_LOCAL iges_pd_record::Buffers {
    /// The joined lines of a record that cannot be read where it lies, then room to search by blocks.
    std::string text;
    /// For the parameters of a record that has more than fit in the record itself.
    std::vector<Bounds> bounds;
    std::unique_ptr<Buffers> nextSpare;

    static std::unique_ptr<Buffers>& spares()
    {
        thread_local std::unique_ptr<Buffers> first;
        return first;
    }
};

namespace {

constexpr std::size_t kLongestString = 255;
constexpr std::size_t kLargestBufferKept = 1 << 20;
constexpr std::size_t kLetterColumn = iges_scan::textWidth;
/// The parameters' bounds are counted in 32 bits. No entity holds anything near 4 GiB of them.
constexpr std::size_t kLargestRecord = std::numeric_limits<std::uint32_t>::max() - kSearchWidth;

/// Cuts off the comment that may follow a record. False when there is no record delimiter.
bool endAtRecordDelimiter(std::string& text, const iges_scan& scan)
{
    if (text.ends_with(scan.record_delimitor()))
        return true;
    const std::string delimiters{scan.param_delimitor(), scan.record_delimitor()};
    for (std::size_t next = 0; next < text.size(); ++next) {
        const auto string = hollerithPrefix(std::string_view(text).substr(next));
        next = text.find_first_of(delimiters, next + (string ? string->stringEnd() : 0));
        if (next == std::string::npos)
            break;
        if (text[next] == scan.record_delimitor()) {
            text.resize(next + 1);
            return true;
        }
    }
    return false;
}

/// Nearly every integer is a few bare digits, converted at once where eight characters can be read.
/// Left to itself, GCC calls it, which costs half as much again.
[[gnu::always_inline]] inline std::optional<int> bareDigits(std::string_view text, const char* readableEnd)
{
    constexpr std::size_t width = 8;
    if (text.empty() || text.size() > width || readableEnd - text.data() < static_cast<std::ptrdiff_t>(width))
        return std::nullopt;
    const auto number = vexa::EightCharacters(text.data()).leadingNumber(text.size());
    return number ? std::optional(static_cast<int>(*number)) : std::nullopt;
}

/// Bits 0 to count - 1.
std::uint64_t lowBits(std::size_t count)
{
    return (std::uint64_t{1} << count) - 1;
}

} // namespace

// Called for every parameter, so it is defined ahead of its callers, to be inlined.
inline void iges_pd_record::addParameter(std::uint32_t start, std::uint32_t end)
{
    if (parametersFound_ == boundsCapacity_) [[unlikely]]
        growBounds();
    bounds_[parametersFound_++] = {start, end};
}

// A spare vector may be larger than needed already, and is taken as it is.
void iges_pd_record::growBounds()
{
    std::vector<Bounds>& room = buffers().bounds;
    const bool isInline = bounds_ != room.data();
    if (room.size() <= parametersFound_)
        room.resize(2 * parametersFound_);
    if (isInline)
        std::copy(bounds_, bounds_ + parametersFound_, room.begin());
    bounds_ = room.data();
    boundsCapacity_ = room.size();
}

// Once for every record, so it is defined ahead of its caller, to be inlined.
inline bool iges_pd_record::gather(iges_scan& scan, int first, int count, bool lenient)
{
    const std::optional<bool> inPlace = findInPlace(scan, first, count);
    if (inPlace ? *inPlace : findInText(scan, first, count, lenient))
        return true;
    verev_MesgMgr::PrintMesg(Message::NoRecordDelimiter, first);
    return false;
}

iges_pd_record::iges_pd_record(iges_scan& scan, int pdPointer, int lineCount, int de, int* ok, int lenient)
    : delimiter_(scan.param_delimitor())
{
    bounds_ = inlineBounds_.data();
    bool isOpen = gather(scan, pdPointer, lineCount, lenient != 0);
    if (!isOpen) {
        const int counted = iges_find_pd_line_count(scan, pdPointer, lineCount, de);
        isOpen = counted != 0 && counted != lineCount && gather(scan, pdPointer, counted, false);
    }
    if (isOpen) {
        lastIndex_ =
            static_cast<int>(std::min<std::size_t>(parametersFound_, std::numeric_limits<int>::max())) - 1;
        // An entry whose pointer names the record of another type would take that entity's numbers
        // for its own.
        if (!namesType(scan.entryType(de))) {
            isOpen = false;
            lastIndex_ = -1;
        }
    }
    if (ok)
        *ok = isOpen;
}

iges_pd_record::~iges_pd_record()
{
    if (!buffers_ || buffers_->text.capacity() > kLargestBufferKept ||
        buffers_->bounds.capacity() * sizeof(Bounds) > kLargestBufferKept)
        return;
    std::unique_ptr<Buffers>& spares = Buffers::spares();
    buffers_->nextSpare = std::move(spares);
    spares = std::move(buffers_);
}

// Nearly every record lies on ordinary lines that each end with a delimiter. Joining such lines
// gives nothing but their data one after another, with no parameter split between two of them; so
// the parameters are found where they lie, and the record takes the same lines as it would joined.
std::optional<bool> iges_pd_record::findInPlace(iges_scan& scan, int first, int count)
{
    const char recordDelimiter = scan.record_delimitor();
    if (first < 1 || count < 1 || count - 1 > scan.section_line_count(iges_scan::Parameter) - first ||
        recordDelimiter == delimiter_)
        return std::nullopt;
    parametersFound_ = 0;
    joinedSize_ = 0;
    const std::size_t firstLine = scan.lineOffset(iges_scan::Parameter, first);
    const std::size_t stride = scan.lineStride();
    std::uint32_t start = 0;
    for (std::size_t line = 0, offset = 0; line < static_cast<std::size_t>(count); ++line, offset += stride) {
        if (offset > kLargestRecord - stride)
            return std::nullopt;
        readAhead(scan, firstLine + offset);
        const std::string_view bytes = scan.bytesAt(firstLine + offset, kLetterColumn + 1);
        const std::size_t length = bytes.size() > kLetterColumn && bytes[kLetterColumn] == 'P'
                                       ? ordinaryDataLength(bytes.substr(0, kLetterColumn))
                                       : 0;
        if (length == 0)
            return std::nullopt;
        const char last = bytes[length - 1];
        if (last != delimiter_ && last != recordDelimiter)
            return std::nullopt;

        const auto lineStart = static_cast<std::uint32_t>(offset);
        // The bounds go through locals, which stay in registers; through the members, each would be
        // stored and loaded again for every parameter, as the rare call that makes room reads them.
        Bounds* next = bounds_ + parametersFound_;
        Bounds* room = bounds_ + boundsCapacity_;
        const auto append = [&](std::uint32_t from, std::uint32_t to) {
            if (next == room) [[unlikely]] {
                parametersFound_ = static_cast<std::size_t>(next - bounds_);
                growBounds();
                next = bounds_ + parametersFound_;
                room = bounds_ + boundsCapacity_;
            }
            *next++ = {from, to};
        };
        for (std::uint64_t ends = positionsOf(delimiter_, bytes.data()) & lowBits(length - 1); ends != 0;
             ends &= ends - 1) {
            const auto end = lineStart + static_cast<std::uint32_t>(std::countr_zero(ends));
            append(start, end);
            start = end + 1;
        }
        append(start, lineStart + static_cast<std::uint32_t>(length - 1));
        parametersFound_ = static_cast<std::size_t>(next - bounds_);
        start = lineStart + static_cast<std::uint32_t>(stride);

        if (last == recordDelimiter) {
            if (!scan.admitParameterLines(static_cast<int>(line + 1)))
                return false;
            base_ = scan.text().data() + firstLine;
            readableStart_ = scan.text().data();
            readableEnd_ = scan.text().data() + scan.text().size();
            return true;
        }
    }
    return std::nullopt;
}

bool iges_pd_record::findInText(iges_scan& scan, int first, int count, bool lenient)
{
    parametersFound_ = 0;
    joinedSize_ = 0;
    std::string& text = buffers().text;
    iges_read_pd_lines(first, count, text, scan, lenient);
    if (!endAtRecordDelimiter(text, scan) || text.size() > kLargestRecord)
        return false;
    text.back() = delimiter_;
    joinedSize_ = text.size();
    // The search goes by whole blocks.
    text.append(kSearchWidth, static_cast<char>(~delimiter_));
    base_ = text.data();
    readableStart_ = text.data();
    readableEnd_ = text.data() + text.size();

    std::uint32_t start = 0;
    for (std::size_t block = 0; block < joinedSize_; block += kSearchWidth) {
        for (std::uint64_t left = positionsOf(delimiter_, &text[block]); left != 0; left &= left - 1) {
            const auto end = static_cast<std::uint32_t>(block + std::countr_zero(left));
            addParameter(start, end);
            start = end + 1;
        }
    }
    return true;
}

iges_pd_record::Buffers& iges_pd_record::buffers()
{
    if (!buffers_) {
        // The address of a thread's own variable costs a call in a shared library, so it is found once.
        std::unique_ptr<Buffers>& spares = Buffers::spares();
        if (spares) {
            buffers_ = std::move(spares);
            spares = std::move(buffers_->nextSpare);
        } else {
            buffers_ = std::make_unique<Buffers>();
        }
    }
    return *buffers_;
}

std::string iges_pd_record::text() const
{
    std::string whole;
    for (int index = 0; index <= lastIndex_; ++index)
        whole.append(parameter(index)) += delimiter_;
    return whole;
}

std::string_view iges_pd_record::textFrom(int index) const
{
    if (index < 0 || index > lastIndex_)
        return {};
    // The lines of a record read in place hold no string, which is all that looks past a parameter.
    if (joinedSize_ == 0)
        return parameter(index);
    return {base_ + bounds_[index].start, joinedSize_ - bounds_[index].start};
}

bool iges_pd_record::holds(std::int64_t first, std::int64_t count, std::int64_t width) const
{
    if (count <= 0)
        return count == 0;
    return first >= 0 && first <= lastIndex_ && width > 0 && count <= (lastIndex_ - first + 1) / width;
}

bool iges_pd_record::isEmpty(int index) const
{
    return withoutLeadingBlanks(parameter(index)).empty();
}

bool iges_pd_record::namesType(int type) const
{
    // Every type number has three digits, and nearly every record writes them bare.
    const std::string_view text = parameter(0);
    if (text.size() == 3 && isDigit(text[0]) && isDigit(text[1]) && isDigit(text[2]))
        return 100 * (text[0] - '0') + 10 * (text[1] - '0') + (text[2] - '0') == type;
    return toReal(text).value == static_cast<double>(type);
}

// What follows the integer that a parameter begins with is not noted: the count of a string and a
// real written for an integer, such as 2., read as the integers that they begin with.
[[gnu::always_inline]] inline std::optional<int> iges_pd_record::takeInteger(std::string_view text) const
{
    const std::optional<int> number = leadingInteger(text);
    if (!number && !text.empty()) [[unlikely]]
        noteUntakenInteger(text);
    return number;
}

[[gnu::cold]] void iges_pd_record::noteUntakenInteger(std::string_view text) const
{
    foundTextForNumber_ |= !withoutLeadingBlanks(text).empty();
}

int iges_pd_record::toLongerInteger(std::string_view text) const
{
    const std::optional<int> number = bareDigits(text, readableEnd_);
    return number ? *number : takeInteger(text).value_or(0);
}

[[gnu::always_inline]] inline std::optional<double>
iges_pd_record::shortDecimalInRecord(std::string_view text) const
{
    // A parameter lies between the readable bounds, unless it is an empty one of no record.
    if (text.empty() || std::cmp_less(text.data() + text.size() - readableStart_, VEXAFloatUtil::bufferReach))
        return std::nullopt;
    return vexa::decimal::shortDecimalOfBuffer(text);
}

// What a conversion leaves of a parameter is looked at only where it leaves something. The checking
// form asks that anyway; this one converts a short decimal as toReal does, without asking, and the
// rest apart, so that the short ones need no room on the stack.
double iges_pd_record::getReal(int index) const
{
    const std::string_view text = parameter(index);
    const std::optional<double> value = shortDecimalInRecord(text);
    return value ? *value : toRarerReal(text);
}

iges_pd_record::Conversion iges_pd_record::toReal(std::string_view text) const
{
    if (const std::optional<double> value = shortDecimalInRecord(text))
        return {*value, text.size()};
    std::size_t length = 0;
    const double value = VEXAFloatUtil::vexastrtod(text, &length);
    return {value, length};
}

[[gnu::noinline]] double iges_pd_record::toRarerReal(std::string_view text) const
{
    std::size_t length = 0;
    const double value = VEXAFloatUtil::vexastrtod(text, &length);
    if (length != text.size())
        noteUntakenReal(text, length);
    return value;
}

// Blanks may follow a number. Nothing is taken of a number too large for a double either, but that
// is a value lost rather than text; both are rare, so they are told apart only here.
[[gnu::cold]] void iges_pd_record::noteUntakenReal(std::string_view text, std::size_t taken) const
{
    if (withoutLeadingBlanks(from(text, taken)).empty() || isFinalPoint(text))
        return;
    if (taken == 0 && VEXAFloatUtil::isTooLarge(text))
        foundNumberTooLarge_ = true;
    else
        foundTextForNumber_ = true;
}

bool iges_pd_record::isFinalPoint(std::string_view text) const
{
    return text == "." && lastIndex_ >= 0 && text.data() == base_ + bounds_[lastIndex_].start;
}

bool iges_pd_record::getInt(int index, int& value) const
{
    const std::optional<int> number = takeInteger(parameter(index));
    value = number.value_or(0);
    return number.has_value();
}

bool iges_pd_record::getReal(int index, double& value) const
{
    return getReals(index, {&value, 1});
}

// An absent parameter reads as an empty one, which passes, so the range is asked after the loop,
// which then keeps nothing but what converting takes.
bool iges_pd_record::getReals(int first, std::span<double> values) const
{
    bool allPass = true;
    std::int64_t index = first;
    for (double& value : values) {
        const std::string_view text = parameter(index);
        const Conversion conversion = toReal(text);
        value = conversion.value;
        if (conversion.length != text.size() || conversion.length == 0) [[unlikely]]
            allPass &= passesUntaken(index, conversion.length);
        ++index;
    }
    return allPass;
}

// A number followed by text passes, as far as it is one; a parameter of which nothing is taken passes
// only as blanks or as the point that may end a record.
[[gnu::cold]] bool iges_pd_record::passesUntaken(std::int64_t index, std::size_t taken) const
{
    const std::string_view text = parameter(index);
    noteUntakenReal(text, taken);
    const bool isPresent = index >= 0 && index <= lastIndex_;
    return isPresent && (taken > 0 || withoutLeadingBlanks(text).empty() || isFinalPoint(text));
}

std::string iges_pd_record::getString(int index) const
{
    const std::string_view text = textFrom(index);
    const auto prefix = hollerithPrefix(text);
    return prefix ? std::string(text.substr(prefix->length, std::min(prefix->count, kLongestString)))
                  : std::string();
}

int iges_pd_record::getStringShift(int index) const
{
    const std::string_view text = textFrom(index);
    const auto prefix = hollerithPrefix(text);
    if (!prefix)
        return 0;
    const std::string_view string = text.substr(prefix->length, prefix->count);
    const auto inside = static_cast<int>(std::count(string.begin(), string.end(), delimiter_));
    // A count that is too large has swallowed the delimiter that closes the string.
    const bool isClosed = withoutLeadingBlanks(from(text, prefix->stringEnd())).starts_with(delimiter_);
    return inside > 0 && !isClosed ? inside - 1 : inside;
}
