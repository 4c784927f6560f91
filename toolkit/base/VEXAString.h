#pragma once

#include <algorithm>
#include <string>
#include <string_view>

/// Text as bytes; UTF-8 where it matters.
using VEXAString = std::string;
using Gk_String = std::string;

namespace vexa {

/// Only ASCII letters have a case here, whatever the locale.
[[nodiscard]] constexpr char toLower(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

[[nodiscard]] constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, toLower, toLower);
}

} // namespace vexa
