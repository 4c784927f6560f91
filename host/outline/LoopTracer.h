#pragma once

#include "host/outline/Trace.h"

namespace host {

/// What is known of the direction of a face's loops.
enum class LoopSense {
    Unknown,      ///< A sheet: files direct its loops as they please.
    MaterialLeft, ///< Seen from the side that the face's normal points to.
    MaterialRight,
};

/// The extent in space of a face, roughly.
[[nodiscard]] double sizeOf(const Body& body, const Face& face);

/// Follows one loop of a face through its surface's parameters, across seams and poles, and bridges
/// what the loop leaves out. Where the sense is right, the result has the material on its left in the
/// parameter plane. It has no traces when the loop has no usable curve.
[[nodiscard]] TracedLoop traceLoop(const Body& body, const Face& face, const Loop& loop,
                                   const SurfaceChart& chart, LoopSense sense);

} // namespace host
