#pragma once

#include "host/outline/Trace.h"

namespace host {

/// Cuts a face's loops where they leave the cell, which is one period wide wherever the surface is
/// closed; brings all the pieces into it; and joins them along its sides, which thereby become seams.
/// The loops have the material on their left. Those returned are all closed in the plane.
[[nodiscard]] std::vector<TracedLoop> cutAtSeams(const std::vector<TracedLoop>& loops, const Gk_Span& cell,
                                                 const SurfaceChart& chart);

} // namespace host
