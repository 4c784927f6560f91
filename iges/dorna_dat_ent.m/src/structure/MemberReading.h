#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/VEXAString.h"

namespace iges {

/// False for the curves and points that the read settings keep out of definitions and groups, and
/// for a degenerate curve.
[[nodiscard]] bool passesWireSettings(const iges_entityHandle& member);
/// True for an entity that is used as annotation while the read settings leave that out.
[[nodiscard]] bool isUnwantedAnnotation(const iges_entity& member);

/// Gives `name` the last name among the properties of a record whose own parameters end before
/// `index`. Without one it stays as it is.
void readNameProperty(const iges_pd_record& in, int index, iges_scan& scan, Gk_String& name);

/// The scale of an instance or array. IGES makes 1 the default, and 0 would collapse it.
[[nodiscard]] double readInstanceScale(const iges_pd_record& in, int index);

} // namespace iges
