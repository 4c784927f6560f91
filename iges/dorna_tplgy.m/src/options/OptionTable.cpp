/*
 * Converts option text to typed values and hands the values a user has set to the setters of an
 * option table. HostOption::parse picks a conversion by the option's type and then lets
 * isMeaningful veto the result. applyAll takes the other route: it reads values already stored in
 * a representation and passes them to apply.
 */
#include "OptionTable.h"

#include "toolkit/document/VEXARepresentation.h"

#include <charconv>
#include <cmath>

namespace iges {
namespace {

template <class Number>
std::optional<VEXAValue> parseNumber(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that doesn't fit, so "12mm" is caught by the end
    // check. It also accepts "inf" and "nan" for a double, which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return VEXAValue(number);
}

std::optional<VEXAValue> parseAs(HostOption::Type type, std::string_view text)
{
    switch (type) {
    case HostOption::Type::Bool:
        if (text == "1" || vexa::equalsIgnoringCase(text, "true"))
            return VEXAValue(true);
        if (text == "0" || vexa::equalsIgnoringCase(text, "false"))
            return VEXAValue(false);
        break;
    case HostOption::Type::Int: return parseNumber<int>(text);
    case HostOption::Type::Real: return parseNumber<double>(text);
    case HostOption::Type::Text: return VEXAValue(VEXAString(text));
    }
    return std::nullopt;
}

std::optional<VEXAValue> userValue(const HostOption& option, const VEXARepresentation& representation)
{
    switch (option.type) {
    case HostOption::Type::Bool: return representation.GetUserValue<bool>(option.name);
    case HostOption::Type::Int: return representation.GetUserValue<int>(option.name);
    case HostOption::Type::Real: return representation.GetUserValue<double>(option.name);
    case HostOption::Type::Text: return representation.GetUserValue<VEXAString>(option.name);
    }
    return std::nullopt;
}

} // namespace

std::optional<VEXAValue> HostOption::parse(std::string_view text) const
{
    std::optional<VEXAValue> value = parseAs(type, text);
    // An option without a predicate keeps whatever parsed.
    if (value && isMeaningful && !isMeaningful(*value))
        value.reset();
    return value;
}

void option_table::applyAll(std::span<const HostOption> table, const VEXARepresentation& representation)
{
    for (const HostOption& option : table) {
        // Options without a setter, such as the masks, are passed over; their transfer functions
        // read them.
        if (const auto value = userValue(option, representation); value && option.apply)
            option.apply(*value);
    }
}

} // namespace iges
