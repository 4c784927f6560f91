#pragma once

#include "topology/IGES_BodyTag.h"

#include <string>
#include <vector>

/// The faces that a built body presents: those of its solid, or else of its sheet.
const std::vector<IGES_FaceTagHandle>& facesOf(const IGES_BodyTag& body);

/// What is wrong with a built body, a line each; nothing for a sound one. The tolerance is a distance.
///
/// In a sound body the links between the tags agree with each other, every loop closes head to tail,
/// every edge ends at its vertices and lies on the surface of its face, every trimming curve follows
/// its edge over the coedge's domain, and a solid uses each edge once in each direction.
std::vector<std::string> faultsOf(const IGES_BodyTag& body, double tolerance = 1e-7);
