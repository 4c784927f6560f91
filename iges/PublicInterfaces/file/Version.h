#pragma once

#include "file/Export.h"

namespace iges {

/// The version of the library that is loaded, as "major.minor.patch".
[[nodiscard]] VEXAIGES_API const char* version();

} // namespace iges
