#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAMorph.h"
#include "toolkit/geometry/VEXABSplineDef.h"

#include <memory>

class GLIB_PP_Crv;
class GLIB_PP_Surf;
class VEXABSplineNetDef3D;
class iges_parsplcrv_112;
class iges_point_116;

/// The entity's own matrix with its rotation made orthonormal. False, with the morph untouched, for an
/// entity without one; false, with the identity, for a matrix that flattens space.
VEXAIGES_API bool entityMorph(const iges_entityHandle& entity, VEXAMorph3D& morph);
/// A new matrix 124 that also carries the morph's scale.
[[nodiscard]] VEXAIGES_API iges_xform_124Handle morphToXform(const VEXAMorph3D& morph);

/// The placed ends of a curve; the origin for one without geometry. Each call converts the curve.
[[nodiscard]] VEXAIGES_API iges_genpoint3 curveStartPoint(const iges_curveHandle& curve);
[[nodiscard]] VEXAIGES_API iges_genpoint3 curveEndPoint(const iges_curveHandle& curve);

/// True for copious data of form 1, 2, 11, 12, 13 or 63 with at least two distinct points.
[[nodiscard]] VEXAIGES_API bool checkCopiousData(const iges_entityHandle& copiousData);
/// A new 126 of degree 1 through the distinct points, parametrised by their index, with the attributes
/// and the matrix of the 106. Null for fewer than two points, and, with a diagnostic, for other forms.
[[nodiscard]] VEXAIGES_API iges_curveHandle copiousToBSpline(const iges_curveHandle& copiousData);

/// The breakpoints of a 112, moved so that they rise by more than Gk_Def::FuzzReal; none without segments.
[[nodiscard]] VEXAIGES_API std::vector<double>
parSplineBreakpoints(const VEXAHandle<iges_parsplcrv_112>& curve);
/// The polynomials of a 112, or of a 114, before its matrix; null when it has none.
[[nodiscard]] VEXAIGES_API std::unique_ptr<GLIB_PP_Crv> parSplineToPPCurve(const iges_curveHandle& curve);
[[nodiscard]] VEXAIGES_API std::unique_ptr<GLIB_PP_Surf>
parSplineToPPSurface(const iges_surfaceHandle& surface);

/// A new 126 with the knots and weights of the curve that stays at the point, whose matrix is not read.
/// Null for a curve without geometry.
[[nodiscard]] VEXAIGES_API iges_curveHandle curveToBSpline(const iges_curveHandle& curve,
                                                           const VEXAHandle<iges_point_116>& point);

/// Appends the members of a composite 102 and of those nested in it, the 126 of a 106, or any other curve
/// itself.
VEXAIGES_API void flattenCompositeCurve(const iges_curveHandle& curve,
                                        VEXADynamicArray<iges_curveHandle>& curves);

/// True for a net that is undefined or has collapsed onto a curve.
[[nodiscard]] VEXAIGES_API bool isDegenerateNet(const VEXABSplineNetDef3D& net);

namespace iges {

/// Any curve as one placed B-spline over its domain. As in IGES, a composite's starts at 0 and is as long
/// as those of its members together. Undefined when the curve, or a member, has no geometry.
[[nodiscard]] VEXAIGES_API VEXABSplineDef3D mergedBSpline(const iges_curveHandle& curve);

} // namespace iges
