#pragma once

#include "host/Model.h"

#include <span>

namespace host {

void reverse(Loop& loop);

/// Changes between the two ways to direct a shell's loops: by the normals of its faces, as the model
/// does, and by those of their surfaces, as the standard does.
void reverseLoopsOfReversedFaces(Shell& shell);

/// Files direct their loops either way, and the library settles which only for a closed shell. Takes
/// them to follow the standard, unless the edges that the faces share say otherwise.
void directLoopsByFaces(Shell& shell);

/// A file gives the vertices of a shell's edge apart from its curve, and loops go by the vertices. Turns
/// a curve that clearly runs from the end vertex to the start vertex, and cuts one that runs beyond them.
/// The edge's vertices index `vertices`.
void fitEdgeToVertices(Edge& edge, std::span<const VEXAPoint3D> vertices);

} // namespace host
