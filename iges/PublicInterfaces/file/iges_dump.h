#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <string>
#include <string_view>

// A diagnostic aid: chosen entities, with all that they refer to, as small IGES files of their own.
// A dump of "part.igs" is called "part_DE25.igs", and has the source's unit and header values. Only
// what api_iges_read returns can be chosen; a face of a solid is dumped with its solid.

/// Dumps the entities whose DE numbers lie from `first` to `last` into one file named after `first`;
/// when `last` is 0 or below `first`, the one entity at `first`. True also when nothing
/// matched; false when the source cannot be read or the dump cannot be written.
[[nodiscard]] VEXAIGES_API bool api_iges_dump(const char* path, int first, int last);

/// Dumps each entity into a file of its own. Gives an iges::ReadResult; 0 also when a write failed.
[[nodiscard]] VEXAIGES_API int api_iges_dump_all_entity(const char* path);

/// Writes entities to `path` under the current write header and unit. Gives an iges::WriteResult.
/// The last argument has no meaning.
[[nodiscard]] VEXAIGES_API int api_iges_dump_entity(const char* path,
                                                    const VEXADynamicArray<iges_entityHandle>& entities,
                                                    int& written, int = 0);

namespace iges {

/// The name of the dump of `path` for a DE number. Empty when `path` is too short to have an
/// extension, or the name would be longer than 259 characters.
[[nodiscard]] VEXAIGES_API std::string dumpFileName(std::string_view path, int de);

} // namespace iges
