/*
 * Turns "Name=Value" settings into typed values and hands them to a converter. Parsing checks a
 * setting against the caller's table of known options and appends the result to a list, which is
 * later replayed into the converter in the order given. The usage text made from the same kind of
 * table serves both the error messages and the help.
 */
#include "host/Options.h"

#include "toolkit/document/VEXAConverter.h"

#include <algorithm>
#include <stdexcept>

namespace host {
namespace {

std::string usageOf(const iges::HostOption& option)
{
    const std::string name = option.name;
    switch (option.type) {
    case iges::HostOption::Type::Bool: return name + "=true|false";
    case iges::HostOption::Type::Int: return name + "=INTEGER";
    case iges::HostOption::Type::Real: return name + "=NUMBER";
    default: return name + "=TEXT";
    }
}

} // namespace

void Options::parse(std::span<const iges::HostOption> known, std::string_view setting)
{
    // The first '=' splits, so "A=b=c" gives the value "b=c". Without one, substr(0, npos) takes
    // the whole setting as the name, and a known option is then reported as a bad value, not as an
    // unknown name.
    const std::size_t equals = setting.find('=');
    const std::string name(setting.substr(0, equals));
    const auto option = std::ranges::find(known, name, &iges::HostOption::name);
    if (option == known.end())
        throw std::invalid_argument("there is no option \"" + name + '"');

    const auto value = equals == setting.npos ? std::nullopt : option->parse(setting.substr(equals + 1));
    if (!value)
        throw std::invalid_argument("bad value in \"" + std::string(setting) + "\"; expected " +
                                    usageOf(*option) + " (" + option->summary + ")");
    values.emplace_back(name, *value);
}

void Options::addTo(VEXAConverter& converter) const
{
    for (const auto& [name, value] : values)
        converter.AddUserOption(name, value);
}

std::string describeOptions(std::span<const iges::HostOption> known)
{
    std::string text;
    for (const iges::HostOption& option : known)
        text += "  " + usageOf(option) + "\n      " + option.summary + '\n';
    return text;
}

} // namespace host
