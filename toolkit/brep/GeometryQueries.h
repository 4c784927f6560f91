#pragma once

#include "toolkit/brep/VEXAGeometryExporter.h"
#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/VEXABSplineNetDef3D.h"

// The data queries of a geometry exporter, answered as the toolkit's own values and in the item's own
// parameters. Each gives the query's result, leaves its output alone on a failure, and hands the
// exporter's arrays back.
namespace vexa {

/// The map from a curve's own parameter to the one that its edges use, with the exporter's sense.
struct CurveParameterization {
    Gk_LinMap map;
    bool sense = true;
};
[[nodiscard]] VEXA_TOOLKIT_API CurveParameterization
queryCurveParameterization(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve);

/// The map from a surface's own parameters to those that its faces use, with the exporter's sense.
struct SurfaceParameterization {
    Gk_BiLinMap map;
    bool sense = true;
};
[[nodiscard]] VEXA_TOOLKIT_API SurfaceParameterization
querySurfaceParameterization(VEXAGeometryExporter& exporter, const VEXAIdentifier& surface);

[[nodiscard]] VEXA_TOOLKIT_API VEXA3DCurveType queryCurveType(VEXAGeometryExporter& exporter,
                                                              const VEXAIdentifier& curve);
[[nodiscard]] VEXA_TOOLKIT_API VEXASurfaceType querySurfaceType(VEXAGeometryExporter& exporter,
                                                                const VEXAIdentifier& surface);

VEXA_TOOLKIT_API VEXAResult queryLine(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve,
                                      VEXALineDef3D& line);
/// Of a circle too.
VEXA_TOOLKIT_API VEXAResult queryEllipse(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve,
                                         VEXAEllipseDef3D& ellipse);
/// `closedIsPeriodic` makes a curve periodic that the exporter only calls closed.
VEXA_TOOLKIT_API VEXAResult querySpline(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve,
                                        bool closedIsPeriodic, VEXABSplineDef3D& spline);
VEXA_TOOLKIT_API VEXAResult queryPCurve(VEXAGeometryExporter& exporter, const VEXAIdentifier& pcurve,
                                        VEXABSplineDef2D& spline);
/// A closed direction counts as periodic.
VEXA_TOOLKIT_API VEXAResult queryNet(VEXAGeometryExporter& exporter, const VEXAIdentifier& surface,
                                     VEXABSplineNetDef3D& net);

/// The data of a cylinder, a cone, a sphere or a torus, as the exporter gives them.
struct RoundSurfaceData {
    VEXAPoint3D centre;
    VEXAPoint3D xDirection;
    VEXAPoint3D axis;
    double radius = 0;
    double halfAngle = 0; ///< This and the next, of a cone.
    double sineOfHalfAngle = 0;
    double minorRadius = 0; ///< This and the next, of a torus.
    VEXAToroidalSurfaceType torusType = VEXAToroidalSurfaceType::Unknown;
};
VEXA_TOOLKIT_API VEXAResult queryRoundSurface(VEXAGeometryExporter& exporter, const VEXAIdentifier& surface,
                                              VEXASurfaceType type, RoundSurfaceData& data);

} // namespace vexa
