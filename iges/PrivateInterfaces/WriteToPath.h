#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <cstdio>

namespace iges {

/// `iges_write_file` or `iges_write_file_for_dump`.
using FileWriter = int (*)(FILE*, const char*, const VEXADynamicArray<iges_entityHandle>&, int*);

/// All of `api_iges_write` around a writer: opens the path (or prints that it cannot), prints the
/// settings and the count, checks the close, and removes a file that holds no entity.
[[nodiscard]] int writeToPath(FileWriter writer, const char* path,
                              const VEXADynamicArray<iges_entityHandle>& entities, int& written);

} // namespace iges
