#pragma once

#include "entities/iges_curve.h"
#include "toolkit/base/VEXADynamicArray.h"

// These turn a sequence of points into simple curves, and leave their argument as it is. A segment
// shorter than Gk_Def::FuzzPos is left out. Each segment gets its own copy of the source's matrix, and
// the composite holds none. A source of another type or form, or without a segment, gives nothing.

/// Copious data of form 1, 2, 11, 12, 13 or 63 as a composite of lines. The composite and its members,
/// which are physically dependent, take the source's attributes.
[[nodiscard]] VEXAIGES_API iges_curveHandle iges_copious_to_line_composite(const iges_curveHandle& copious);
/// The same with B-splines of degree 1 for the lines.
[[nodiscard]] VEXAIGES_API iges_curveHandle iges_copious_to_spline_composite(const iges_curveHandle& copious);

/// The separate lines of copious data of form 20, 21, 31 to 38 or 40, with the source's attributes.
[[nodiscard]] VEXAIGES_API VEXADynamicArray<iges_entityHandle>
iges_copious_to_lines(const iges_curveHandle& copious);

/// The chords of the segments of a parametric spline 112. Only the composite takes the attributes.
[[nodiscard]] VEXAIGES_API iges_curveHandle iges_parspline_to_line_composite(const iges_entityHandle& spline);
