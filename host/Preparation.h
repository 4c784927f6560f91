#pragma once

#include "host/Model.h"

#include <string>
#include <vector>

namespace host {

/// What the writer's options ask of its source.
struct Preparation {
    bool solidsAsFaces = false;  ///< Solids will be written as trimmed or bounded surfaces.
    bool splineSurfaces = false; ///< Every surface must be a B-spline.
    /// A face that is a whole sphere, torus or the like is to be written as its surface alone.
    bool bareClosedSurfaces = false;
};

/// Brings a model into the form that the importers assume, since they heal, split and project nothing:
///
/// - Every face has its true span and one outer loop, which comes first. Loops have the material on
///   the left of the face's normal. Planes have square axes. Free surfaces have become sheets.
/// - A face that will be written on its own lies within one period of its surface, and has edges of
///   its own that close in parameter space, each with a pcurve and, but for one at a pole, a curve.
/// - No edge runs across the seam of a periodic spline.
/// - A solid that stays one keeps its edges, and needs no pcurves. Its loops alone have the material on
///   the left of the surface's normal, as a 508 must. A body with an open shell does not stay one.
///
/// Gives one line for each face, loop or edge that had to be left out.
[[nodiscard]] std::vector<std::string> prepareForWriting(Model& model, const Preparation& preparation);

} // namespace host
