#pragma once

#include "entities/iges_curve.h"
#include "toolkit/geometry/CurveDefinitions.h"

// Toolkit curves as IGES entities, for the curve translators and the curve importers alike.
//
// `map` takes the definition's own parameter to the one that `range` is given in; the entity runs
// along the range. Null when the definition, or its piece, describes no curve.
namespace iges {

/// A line 110; under the spline options a 126 over [0, 1].
[[nodiscard]] iges_curveHandle writeLine(const VEXALineDef3D& line, const Gk_LinMap& map,
                                         const Gk_Domain& range);
/// An arc 100 for a circle, unless a spline option is on; otherwise a 126. A range of no length is a
/// full turn.
[[nodiscard]] iges_curveHandle writeEllipse(const VEXAEllipseDef3D& ellipse, const Gk_LinMap& map,
                                            const Gk_Domain& range);
/// An arc 100 of the major radius, whatever the options.
[[nodiscard]] iges_curveHandle writeArc(VEXAEllipseDef3D circle, const Gk_LinMap& map,
                                        const Gk_Domain& range);
/// A conic arc 104.
[[nodiscard]] iges_curveHandle writeConic(VEXAEllipseDef3D ellipse, const Gk_LinMap& map,
                                          const Gk_Domain& range);
/// A 126 of the whole spline, limited to as much of the range as it covers.
[[nodiscard]] iges_curveHandle writeSpline(VEXABSplineDef3D spline, const Gk_LinMap& map,
                                           const Gk_Domain& range);
/// A planar 126 in the parameter plane that `planeMap` leads to, limited to the range.
[[nodiscard]] iges_curveHandle writeTrimmingCurve(VEXABSplineDef2D spline, const Gk_LinMap& map,
                                                  const Gk_Domain& range, const Gk_BiLinMap& planeMap);

/// The parameter range that one of these entities has for a reader of the file.
[[nodiscard]] Gk_Domain writtenRange(const iges_curve& curve);

} // namespace iges
