#include "file/iges_pd_record.h"

#include "PrivateInterfaces/ByteSearch.h"
#include "PrivateInterfaces/ParameterLines.h"
#include "PrivateInterfaces/TextFields.h"
#include "file/iges_scan.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/EightCharacters.h"
#include "toolkit/base/VEXAFloatUtil.h"

#include <bit>
#include <vector>

using namespace iges;

/// Records nest and come by the million, so their buffers are used again.
struct VEXAIGES_LOCAL iges_pd_record::Buffers {
    std::string text;
    /// Where each parameter starts, and where one more would. The rest of the vector is spare room.
    std::vector<std::size_t> starts;
    std::unique_ptr<Buffers> nextSpare;

    static std::unique_ptr<Buffers>& spares()
    {
        thread_local std::unique_ptr<Buffers> first;
        return first;
    }
};

namespace {

constexpr std::size_t kLongestString = 255;
constexpr std::size_t kLargestTextKept = 1 << 20;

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

bool gather(std::string& text, iges_scan& scan, int first, int count, bool lenient)
{
    iges_read_pd_lines(first, count, text, scan, lenient);
    if (endAtRecordDelimiter(text, scan))
        return true;
    verev_MesgMgr::PrintMesg(Message::NoRecordDelimiter, first);
    return false;
}

/// Fills `starts`, and gives the number of delimiters.
std::size_t findParameters(std::string& text, char delimiter, std::vector<std::size_t>& starts)
{
    const std::size_t size = text.size();
    // The search goes by whole blocks.
    text.append(kSearchWidth, static_cast<char>(~delimiter));
    std::size_t found = 0;
    for (std::size_t block = 0; block < size; block += kSearchWidth) {
        if (starts.size() <= found + kSearchWidth)
            starts.resize(2 * (found + kSearchWidth));
        for (std::uint64_t left = positionsOf(delimiter, &text[block]); left != 0; left &= left - 1)
            starts[++found] = block + std::countr_zero(left) + 1;
    }
    text.erase(size);
    return found;
}

} // namespace

iges_pd_record::iges_pd_record(iges_scan& scan, int pdPointer, int lineCount, int de, int* ok, int lenient)
    : delimiter_(scan.param_delimitor())
{
    // The address of a thread's own variable costs a call in a shared library, so it is found once.
    std::unique_ptr<Buffers>& spares = Buffers::spares();
    if (spares) {
        buffers_ = std::move(spares);
        spares = std::move(buffers_->nextSpare);
    } else {
        buffers_ = std::make_unique<Buffers>();
    }

    std::string& text = buffers_->text;
    bool isOpen = gather(text, scan, pdPointer, lineCount, lenient != 0);
    if (!isOpen) {
        const int counted = iges_find_pd_line_count(scan, pdPointer, lineCount, de);
        isOpen = counted != 0 && counted != lineCount && gather(text, scan, pdPointer, counted, false);
    }
    if (isOpen) {
        text.back() = delimiter_;
        const std::size_t parameters = findParameters(text, delimiter_, buffers_->starts);
        lastIndex_ = static_cast<int>(std::min<std::size_t>(parameters, std::numeric_limits<int>::max())) - 1;
        // An entry whose pointer names the record of another type would take that entity's numbers
        // for its own.
        if (getReal(0) != static_cast<double>(scan.entryType(de))) {
            isOpen = false;
            lastIndex_ = -1;
        }
    }
    if (ok)
        *ok = isOpen;
}

iges_pd_record::~iges_pd_record()
{
    if (buffers_->text.capacity() > kLargestTextKept)
        return;
    std::unique_ptr<Buffers>& spares = Buffers::spares();
    buffers_->nextSpare = std::move(spares);
    spares = std::move(buffers_);
}

std::string_view iges_pd_record::parameter(std::int64_t index) const
{
    if (index < 0 || index > lastIndex_)
        return {};
    const std::size_t* start = buffers_->starts.data() + index;
    return {buffers_->text.data() + start[0], start[1] - start[0] - 1};
}

std::string_view iges_pd_record::textFrom(int index) const
{
    return index < 0 || index > lastIndex_ ? std::string_view()
                                           : std::string_view(buffers_->text).substr(buffers_->starts[index]);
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

int iges_pd_record::getInt(int index) const
{
    const std::string_view text = parameter(index);
    // Nearly every integer is a few bare digits, converted at once where eight characters can be read.
    constexpr std::size_t width = 8;
    const std::string& record = buffers_->text;
    if (!text.empty() && text.size() <= width && text.data() + width <= record.data() + record.size()) {
        if (const auto number = vexa::EightCharacters(text.data()).leadingNumber(text.size()))
            return static_cast<int>(*number);
    }
    return toInteger(text);
}

double iges_pd_record::getReal(int index) const
{
    return VEXAFloatUtil::vexastrtod(parameter(index));
}

bool iges_pd_record::getInt(int index, int& value) const
{
    const std::optional<int> number = leadingInteger(parameter(index));
    value = number.value_or(0);
    return number.has_value();
}

bool iges_pd_record::getReal(int index, double& value) const
{
    return getReals(index, {&value, 1});
}

bool iges_pd_record::getReals(int first, std::span<double> values) const
{
    bool allPass = true;
    std::int64_t index = first;
    for (double& value : values) {
        const std::string_view text = parameter(index);
        std::size_t length = 0;
        value = VEXAFloatUtil::vexastrtod(text, &length);
        if (length == 0) {
            const bool isPresent = index >= 0 && index <= lastIndex_;
            allPass &=
                isPresent && (withoutLeadingBlanks(text).empty() || (index == lastIndex_ && text == "."));
        }
        ++index;
    }
    return allPass;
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
