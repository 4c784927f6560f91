#include "PrivateInterfaces/TextFields.h"
#include "file/IGES_Def.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_abort.h"
#include "file/iges_options.h"
#include "file/iges_scan.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/VEXAFloatUtil.h"

#include <bit>

using namespace iges;

namespace {

using Header = VEXAIgesHeaderInfo;

struct Delimiters {
    char parameter;
    char record;
};

/// Each of the first two parameters is either empty or the one-character string of a delimiter.
std::optional<Delimiters> findDelimiters(std::string_view global)
{
    std::optional<char> parameter;
    while (!global.empty()) {
        const bool isString = global.size() > 2 && global.starts_with("1H");
        if (isString || global.front() == ',' || global.front() == parameter) {
            if (parameter)
                return Delimiters{*parameter, isString ? global[2] : ';'};
            parameter = isString ? global[2] : ',';
        }
        global = from(global, isString ? 4 : 1);
    }
    return std::nullopt;
}

/// Where a string ends if its writer has counted UTF-8 characters rather than bytes.
std::size_t endInCharacters(std::string_view text, HollerithPrefix prefix)
{
    std::size_t end = prefix.stringEnd();
    for (std::size_t i = prefix.length; i <= end && i < text.size(); ++i)
        end += std::countl_one(static_cast<unsigned char>(text[i])) == 1;
    return end;
}

/// The Global parameters by number, from 3 on, without the blanks before them.
class GlobalParameters {
public:
    GlobalParameters(std::string_view text, Delimiters delimiters)
        : delimiters_{delimiters.parameter, delimiters.record}
    {
        for (std::size_t number = 3; number < values_.size(); ++number) {
            text = withoutLeadingBlanks(text);
            values_[number] = text.substr(0, lengthOfFirst(text));
            text = withoutLeadingBlanks(text.substr(values_[number].size()));
            if (!text.starts_with(delimiters.parameter))
                break;
            text.remove_prefix(1);
        }
    }

    /// The text without its count; nothing for a parameter that is empty or missing.
    [[nodiscard]] std::optional<std::string> text(std::size_t number) const
    {
        const std::string_view value = values_.at(number);
        if (value.empty())
            return std::nullopt;
        const auto prefix = hollerithPrefix(value);
        return std::string(value.substr(prefix ? prefix->length : 0));
    }

    /// Prints `messageWhenAbsent` for a parameter that is empty or missing.
    [[nodiscard]] std::optional<std::string_view> number(std::size_t number, int messageWhenAbsent) const
    {
        if (!values_.at(number).empty())
            return values_[number];
        verev_MesgMgr::PrintMesg(messageWhenAbsent);
        return std::nullopt;
    }

    /// Empty for a parameter that is empty or missing.
    [[nodiscard]] std::string_view parameter(std::size_t number) const { return values_.at(number); }

private:
    /// A string's count is believed only when a delimiter follows where it says.
    [[nodiscard]] std::size_t lengthOfFirst(std::string_view text) const
    {
        if (const auto prefix = hollerithPrefix(text)) {
            for (const std::size_t end : {prefix->stringEnd(), endInCharacters(text, *prefix)}) {
                if (withoutLeadingBlanks(from(text, end)).substr(0, 1).find_first_of(delimiters_) == 0)
                    return end;
            }
        }
        return text.find_first_of(delimiters_);
    }

    std::string delimiters_;
    std::array<std::string_view, 24> values_{};
};

void readTexts(const GlobalParameters& global, Header& header)
{
    constexpr std::pair<std::size_t, void (Header::*)(const char*)> setters[] = {
        {3, &Header::SetProductId},           {4, &Header::SetFileName},
        {5, &Header::SetSendingSystem},       {6, &Header::SetPreprocessorVersion},
        {12, &Header::SetReceivingSystem},    {15, &Header::SetUnitString},
        {18, &Header::SetCreateTime},         {21, &Header::SetAuthor},
        {22, &Header::SetAuthorOrganisation},
    };
    for (const auto& [number, set] : setters) {
        if (const auto text = global.text(number))
            (header.*set)(text->c_str());
    }
}

/// A real as far as it is a number, as an entity's are read. A parameter that is more than a number,
/// or none that a double holds, is said, as its value then stands where the file gives another.
double readReal(std::string_view text, const char* name)
{
    std::size_t length = 0;
    const double value = VEXAFloatUtil::vexastrtod(text, &length);
    if (!withoutLeadingBlanks(from(text, length)).empty())
        verev_MesgMgr::PrintMesg(Message::UnreadableGlobalNumber, name, value);
    return value;
}

/// An integer as an entity's are read: what follows the integer that a parameter begins with is not
/// looked at, and a parameter that begins with none is said.
int readInteger(std::string_view text, const char* name)
{
    const std::optional<int> number = leadingInteger(text);
    if (!number && !withoutLeadingBlanks(text).empty())
        verev_MesgMgr::PrintMesg(Message::UnreadableGlobalNumber, name, 0.0);
    return number.value_or(0);
}

void readNumbers(const GlobalParameters& global, Header& header)
{
    if (const auto scale = global.number(13, Message::NoModelScale))
        header.SetModelScale(readReal(*scale, "Model Scale"));
    header.SetUnitId(readInteger(global.parameter(14), "Units Flag"));
    if (const auto resolution = global.number(19, Message::NoResolution))
        header.SetResolution(readReal(*resolution, "Minimum Resolution"));
    if (const auto coordinate = global.number(20, Message::NoMaximumCoordinate))
        header.SetMaxCoord(readReal(*coordinate, "Maximum Coordinate"));
    if (const auto version = global.number(23, Message::NoVersionFlag))
        header.SetSpecVersion(readInteger(*version, "IGES Specifications Version"));
}

} // namespace

int iges_scan::read_header(VEXAIgesHeaderInfo& header)
{
    if (iges_check_abort())
        return ReadResult::Failed;
    iges_options::ir_start_section_str = sectionText(Start);

    const std::string text = sectionText(Global);
    const std::optional<Delimiters> delimiters = findDelimiters(text);
    if (!delimiters || iges_check_abort())
        return ReadResult::Failed;
    file_.parameterDelimiter = delimiters->parameter;
    file_.recordDelimiter = delimiters->record;

    iges_set_header_defaults(header);
    const GlobalParameters global(ignoreDelimitors(text), *delimiters);
    readTexts(global, header);
    readNumbers(global, header);
    if (header.GetUnitId() == IGES_Def::UnitNotGiven) {
        header.SetUnitId(IGES_Def::Inch);
        header.SetUnitString("IN");
    }
    return ReadResult::Success;
}

std::string iges_scan::sectionText(Section section) const
{
    std::string text;
    for (int line = 1; line <= section_line_count(section); ++line)
        text += bytesAt(lineOffset(section, line), textWidth);
    return text;
}

std::string_view iges_scan::ignoreDelimitors(std::string_view global) const
{
    int closed = 0;
    std::size_t next = 0;
    for (; next < global.size() && closed < 2; ++next)
        closed += global[next] == param_delimitor() && (next == 0 || global[next - 1] != 'H');
    return global.substr(next);
}
