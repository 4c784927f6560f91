#pragma once

#include "file/iges_entity_factory.h"
#include "file/iges_read_passes.h"
#include "file/iges_scan.h"
#include "toolkit/base/FunctionRef.h"

// What the read passes share.
namespace iges {

/// Calls `read` with the DE pointer of each entry whose type is wanted, in the file's order. An
/// entry whose reading throws is reported as lost, and the pass goes on. `isWanted` is asked once
/// for each type.
void forEachEntry(iges_scan& scan, vexa::FunctionRef<bool(int type)> isWanted,
                  vexa::FunctionRef<void(int de)> read);
/// The same, without the entries that are marked read by then.
void forEachUnreadEntry(iges_scan& scan, vexa::FunctionRef<bool(int type)> isWanted,
                        vexa::FunctionRef<void(int de)> read);

/// Whether a pass with this setting runs. Where dependent entities are asked for, it must run even
/// when it appends nothing, so that they are known as parts of others.
[[nodiscard]] bool passRuns(int setting);

[[nodiscard]] bool isMaskedOut(const iges_scan& scan, int de);
/// A root that is selectable and not masked out.
[[nodiscard]] bool isWantedRoot(const iges_entity& entity, const iges_scan& scan, int de);
void countIfBlanked(const iges_entity& entity);
/// Also marks the entity as being in the result.
void append(EntityList& result, iges_entityHandle entity);
/// For a shell that no solid wraps: nothing else would apply its matrix.
[[nodiscard]] iges_entityHandle withMatrixBaked(const iges_entityHandle& shell);
/// Appends a group or, where the settings ask for that, an instance made from it.
void appendGroup(EntityList& result, const iges_associate_402Handle& group);
/// Reports an entity that was wanted and is invalid, unless a cancel has made it so.
void reportUnreadable(int de);
/// The same for a cached entity, which is no loss when it was refused for having no extent, or for
/// being an unbounded plane that the settings leave out.
void reportRefused(int de, iges_scan& scan);

} // namespace iges
