#pragma once

#include "host/Model.h"
#include "host/outline/SurfaceChart.h"
#include "toolkit/base/VEXABox.h"

#include <vector>

namespace host {

/// A stretch of a face's boundary, in parameter space and in space. Both curves run along the loop,
/// over the domain of the pcurve.
struct Trace {
    VEXABSplineDef2D pcurve;
    VEXABaseCurve3DHandle curve = {}; ///< Null until completeCurve has run, and at a pole.
    int edge = kNone;                 ///< The model's edge that it stands for, if any.

    [[nodiscard]] VEXAPoint2D at(double fraction) const { return pcurve.eval(pcurve.domain().at(fraction)); }
    [[nodiscard]] VEXAPoint2D start() const { return at(0); }
    [[nodiscard]] VEXAPoint2D end() const { return at(1); }
    void reverse();
    /// The part between two parameters of the pcurve.
    [[nodiscard]] Trace part(const Gk_Domain& range, const SurfaceChart& chart) const;
    /// Gives the trace its curve in space, unless it has one or is a single point there.
    void completeCurve(const SurfaceChart& chart);
};

/// A loop as one continuous curve in an unrolled parameter plane.
struct TracedLoop {
    std::vector<Trace> traces;
    /// From its start to its end: whole periods for a loop round the surface, otherwise zero.
    VEXAPoint2D winding = {};
    int source = kNone;    ///< Its place among the loops of the model's face, if any.
    bool reversed = false; ///< True when it has been turned round since it was traced.

    [[nodiscard]] bool winds() const { return winding != VEXAPoint2D(); }
    /// Positive for a loop that runs counter-clockwise.
    [[nodiscard]] double signedArea() const;
    [[nodiscard]] VEXABox2D box() const;
    void reverse();
    void transform(const Gk_BiLinMap& map);
};

[[nodiscard]] inline VEXAPoint2D centreOf(const VEXABox2D& box)
{
    return (box.minimum() + box.maximum()) / 2;
}

/// The boundary of a rectangle, counter-clockwise.
[[nodiscard]] TracedLoop rectangleLoop(const Gk_Span& span);

} // namespace host
