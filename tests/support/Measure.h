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
    /// Faces whose area still changed by more than 5e-6 of itself on the finest grid: their share of
    /// `area` is only an estimate.
    int unsettledFaces = 0;
};

/// Integrates along each face's loops in parameter space, by Green's theorem, on grids that are made finer
/// until a face's area changes by less than 5e-6 of itself, up to 32 times as fine as the grid of the
/// surface's knots; a face that is still changing there is counted in `unsettledFaces`.
[[nodiscard]] Measures measure(const host::Model& model);
/// The same for one body in millimetres.
[[nodiscard]] Measures measure(const host::Body& body);
