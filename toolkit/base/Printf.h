#pragma once

#include "toolkit/base/Export.h"

#include <cstdarg>
#include <string>

namespace vexa {

/// What `printf` would print, of any length.
[[nodiscard, gnu::format(printf, 1, 2)]] VEXA_TOOLKIT_API std::string printed(const char* format, ...);
[[nodiscard, gnu::format(printf, 1, 0)]] VEXA_TOOLKIT_API std::string printedList(const char* format,
                                                                                  va_list arguments);

} // namespace vexa
