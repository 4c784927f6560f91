#pragma once

#include "entities/iges_entity.h"
#include "topology/Handles.h"

namespace iges {

/// No tag reads the matrix of a 143, 144 or 186, so it goes into their data before a body takes them.
void bakeMatrixForBody(iges_entity& entity);

/// The body of a top entity, or of a member of a group or subfigure; null when the entity holds
/// nothing that a body takes. A shell gives its faces, as a sheet.
[[nodiscard]] IGES_BodyTagHandle makeBody(const iges_entityHandle& entity, bool groupChild);

} // namespace iges
