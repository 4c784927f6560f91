#pragma once

#include "host/Model.h"

// A solid's cones, spheres and tori are written as the entities 192 to 198, which say less than the
// toolkit's surfaces: their normals point outwards, a torus has a hole, and a sphere gets the global axes.
namespace host {

/// True for a face without edges, which a 510 cannot be, and for a whole sphere, whose seam must be where the
/// written sphere has it.
[[nodiscard]] bool needsSeams(const Body& body, const Face& face);

/// A sphere as it will be written, about the global axes and with its normal outwards. The face keeps its own
/// normal; its span and pcurves are stale then. Any other face stays as it is.
void alignSphere(Face& face);

/// Makes the face's surface one of revolution where such an entity would misstate it, or would put poles
/// and a seam where the face's edges do not expect them. The loops have the material on their left.
void spinUnlessElementary(const Body& body, Face& face);

} // namespace host
