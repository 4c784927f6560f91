#pragma once

#include "entities/iges_entity.h"

namespace iges {

/// Builds the entity of a directory entry, without the cache. Null for an unsupported form.
using EntityReader = iges_entityHandle (*)(int de, iges_scan& scan);

/// Null for a type that is not supported.
[[nodiscard]] EntityReader readerOfType(int type);

} // namespace iges
