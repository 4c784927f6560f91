#pragma once

#include "host/Model.h"

/// What a model amounts to, in millimetres, with every instance placed and counted.
struct Measures {
    int solids = 0;
    int faces = 0;
    int points = 0; ///< Free points.
    double area = 0;
    double volume = 0;
    double wireLength = 0;
    /// Of the faces; without faces, of the wires; without wires, of the points.
    VEXAPoint3D centre;
    /// The integral of the faces' unit normal: zero over a closed shell, negated when faces turn over.
    VEXAPoint3D areaVector;
};

/// Integrates along each face's loops in parameter space, by Green's theorem, on grids that are made finer
/// until a face's area changes by less than 5e-6 of itself.
[[nodiscard]] Measures measure(const host::Model& model);
/// The same for one body in millimetres.
[[nodiscard]] Measures measure(const host::Body& body);
