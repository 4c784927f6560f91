#pragma once

#include <bit>
#include <string_view>

namespace vexa {

/// The address of an exported name in "lib<library>.so", which is loaded when the process does not
/// hold it yet and then stays loaded. Null when the library or the name is missing.
[[nodiscard]] void* findSymbol(std::string_view library, const char* name);

template <class FunctionPointer>
[[nodiscard]] FunctionPointer findFunction(std::string_view library, const char* name)
{
    return std::bit_cast<FunctionPointer>(findSymbol(library, name));
}

} // namespace vexa
