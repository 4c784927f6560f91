#pragma once

#include "entities/iges_curve.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/geometry/VEXABSplineNetDef3D.h"
#include "toolkit/geometry/VEXABaseCurve.h"

#include <functional>
#include <optional>

// The steps from curves to the surfaces that they sweep, for whole surfaces and for their pieces.

class IGES_SurfaceTag;
class Gk_SweptSurface3Def;
class iges_conicarc_104;
class iges_ruledsurf_118;
class iges_tabcyl_122;

/// The straight lines between the points of equal relative parameter, over [0, 1]^2: v = 0 is the first
/// rail. Undefined when a rail is.
[[nodiscard]] VEXABSplineNetDef3D ruledNetFromBSplines(VEXABSpline3D first, VEXABSpline3D second);
/// The net of a 118, before its matrix. A direction flag of 1 reverses the second rail.
[[nodiscard]] VEXABSplineNetDef3D makeRuledNet(const iges_ruledsurf_118& ruled);

/// Appends the B-spline of each curve; for a direction other than 0 from last to first, each reversed.
void curvesToBSplines(const VEXADynamicArray<iges_curveHandle>& curves, int direction,
                      VEXADynamicArray<VEXABSpline3D>& splines);

namespace iges {

/// The placed point of a rail that is a 116.
[[nodiscard]] std::optional<VEXAPoint3D> railPoint(const iges_entityHandle& rail);

/// A generatrix or a directrix. Lines and composites become B-splines; the curve is null without geometry.
struct Profile {
    explicit Profile(const iges_curveHandle& entity);

    [[nodiscard]] VEXAPoint3D start() const { return curve->eval(domain.low()); }

    VEXABaseCurve3DHandle curve;
    Gk_Domain domain;
};

/// How IGES runs along a curve whose toolkit curve runs otherwise. `toolkitAt` gives the toolkit curve's
/// parameter at the IGES parameter t, and `domain` runs from t at the start to t at the end.
struct CurveParameters {
    std::function<double(double)> toolkitAt;
    Gk_Domain domain;
};

/// True for a parabola, a hyperbola or a degenerate conic: for any 104 that the toolkit holds as a spline.
[[nodiscard]] bool isGeneralConic(const iges_conicarc_104& conic);

/// A parabola's or a hyperbola's toolkit curve is a rational quadratic arc. In the conic's principal frame,
/// whose x axis is the parabola's axis or crosses both branches of the hyperbola, IGES runs along it as
/// (A t^2, t) from the vertex and (a sec t, b tan t) from the centre. Exact. An ellipse as
/// `ellipseParametersOf` has it. Nothing for an arc that has no curve.
[[nodiscard]] std::optional<CurveParameters> conicParametersOf(const iges_conicarc_104& conic);

/// IGES runs along an ellipse as (a cos t, b sin t) on its principal axes, with t from 0 to 2 pi at the
/// start; the toolkit from the longer axis, a quarter turn behind that where b > a. Nothing for an
/// ellipse that is not taller than wide, whose toolkit curve runs as IGES does, and for a conic that is
/// no ellipse.
[[nodiscard]] std::optional<CurveParameters> ellipseParametersOf(const iges_conicarc_104& conic);

/// An offset curve 130 runs along its base curve's parameter, while its toolkit curve, where the base is
/// neither a line nor an arc, is a cubic spaced by its chords. The toolkit parameter at t is that of the
/// nearest point to the offset of the base curve's point at t, so that it is as close as the cubic is to
/// the offset. Nothing for any other curve, and for a base curve whose own parameters are not known here:
/// a composite curve, a copious data curve or another offset.
[[nodiscard]] std::optional<CurveParameters> offsetParametersOf(const iges_curveHandle& curve);

/// A curve as IGES runs along it: the placed point at each t of `domain`.
struct CurvePoints {
    std::function<VEXAPoint3D(double)> at;
    Gk_Domain domain;
    /// The rising parameters inside the domain where the curve may be less smooth than between them.
    std::vector<double> corners = {};
};

/// The points of a conic arc 104, or of an offset curve 130 whose base is neither a line nor an arc, at
/// IGES's parameters: exact on a conic, and on an offset as exact as its base curve. The toolkit's B-splines
/// of these run otherwise, even on an ellipse, whose rational arcs follow the angle only at their knots.
/// Nothing for any other curve, for a base curve whose own parameters are not known here, and for a curve
/// without geometry.
[[nodiscard]] std::optional<CurvePoints> igesPointsOf(const iges_curveHandle& curve);

/// The points of a rail of a ruled surface that joins its rails at equal parameters, where its toolkit
/// B-spline runs otherwise than IGES: the surface is built from these. Nothing for any other rail, and for
/// every rail of a surface that joins them at equal arc lengths or has a composite rail: those are joined
/// at their B-splines' own parameters.
[[nodiscard]] std::optional<CurvePoints> railPointsOf(const iges_curveHandle& rail,
                                                      const iges_ruledsurf_118& ruled);

/// The profile moved along the vector and placed by the 122's matrix. Gives the tag the span of the
/// result, and the maps that carry [0, 1]^2 onto it.
[[nodiscard]] Gk_SweptSurface3Def sweep(const Profile& profile, const VEXAPoint3D& vector,
                                        const iges_tabcyl_122& entity, IGES_SurfaceTag& tag);

} // namespace iges
