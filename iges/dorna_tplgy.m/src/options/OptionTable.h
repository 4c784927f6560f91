#pragma once

// What the tables of read and write options are made of.

#include "document/HostOptions.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"

class VEXARepresentation;

namespace iges::option_table {

template <auto Set>
constexpr HostOption flag(const char* name, const char* summary)
{
    return {name, HostOption::Type::Bool, summary, [](const VEXAValue& value) { Set(value.ValueOr(false)); }};
}

/// An int that the setter takes as an `Argument`, with a meaning from `Lowest` to `Highest`.
template <auto Set, class Argument, int Lowest, int Highest>
constexpr HostOption number(const char* name, const char* summary)
{
    return {name, HostOption::Type::Int, summary,
            [](const VEXAValue& value) { Set(static_cast<Argument>(value.ValueOr(0))); },
            [](const VEXAValue& value) { return value.ValueOr(0) >= Lowest && value.ValueOr(0) <= Highest; }};
}

/// One of the enumerators up to `Last`.
template <auto Set, auto Last>
constexpr HostOption choice(const char* name, const char* summary)
{
    return number<Set, decltype(Last), 0, static_cast<int>(Last)>(name, summary);
}

template <auto Set>
constexpr HostOption length(const char* name, const char* summary)
{
    return {name, HostOption::Type::Real, summary, [](const VEXAValue& value) { Set(value.ValueOr(0.0)); },
            [](const VEXAValue& value) { return value.ValueOr(0.0) >= 0.0; }};
}

template <auto Set>
constexpr HostOption text(const char* name, const char* summary,
                          bool (*isMeaningful)(const VEXAValue&) = nullptr)
{
    return {name, HostOption::Type::Text, summary,
            [](const VEXAValue& value) { Set(VEXAStringAsciiCharUtil(value.ValueOr(VEXAString())).c_str()); },
            isMeaningful};
}

/// Applies, in order, each option of the table that the user has set to a value of its type.
void applyAll(std::span<const HostOption> table, const VEXARepresentation& representation);

} // namespace iges::option_table
