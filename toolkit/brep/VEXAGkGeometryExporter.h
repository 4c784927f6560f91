#pragma once

#include "toolkit/brep/VEXAGeometryExporter.h"

/// The geometry exporter of every format that keeps its geometry as toolkit objects. It answers for
/// the identifiers made by VEXACurve3D::GetIdentifier, VEXACurve2D::GetIdentifier and
/// Gk_Surface3::GetIdentifier, and fails for any other, as it does when asked for data of the wrong
/// kind. It keeps no state, so any number of threads may ask at once.
///
/// The curve of an edge is described without its negation, of which the edge's sense tells; a 2D
/// curve and a surface's profile are described as they run. Parameterisations are identities, except
/// that a plane gives the lengths of its two axes as scales, a cone the scale of its u, a mirrored
/// cone, sphere or torus a full turn less its angle, and a Gk_Surface3 its map and sense. A skew
/// plane comes with the right points but other parameters.
class VEXA_TOOLKIT_API VEXAGkGeometryExporter : public VEXAGeometryExporter {
public:
    explicit VEXAGkGeometryExporter(VEXADocument* document) : VEXAGeometryExporter(document) {}

    VEXAResult GetCurveType(const VEXAIdentifier& curve, VEXA3DCurveType& type) override;
    VEXAResult GetCurveParameterization(const VEXAIdentifier& curve, double& scale, double& shift,
                                        bool& sense) override;
    VEXAResult GetLinearCurveData(const VEXAIdentifier& curve, VEXAPoint3D& origin,
                                  VEXAPoint3D& direction) override;
    VEXAResult GetCircularCurveData(const VEXAIdentifier& curve, double& radius, VEXAPoint3D& centre,
                                    VEXAPoint3D& xAxis, VEXAPoint3D& normal) override;
    VEXAResult GetEllipticalCurveData(const VEXAIdentifier& curve, double& majorRadius, double& minorRadius,
                                      VEXAPoint3D& centre, VEXAPoint3D& majorAxis,
                                      VEXAPoint3D& normal) override;
    VEXAResult GetNurbsCurveData(const VEXAIdentifier& curve, int& degree, int& pointCount,
                                 const double*& points, int& knotCount, const double*& knots,
                                 const int*& multiplicities, const double*& weights,
                                 VEXAParamClosureType& closure) override;
    VEXAResult DeleteNurbsCurveData(const double* points, const double* knots, const int* multiplicities,
                                    const double* weights) override;

    VEXAResult GetPCurveParameterization(const VEXAIdentifier& pcurve, double& scale, double& shift,
                                         bool& sense) override;
    VEXAResult GetNurbsPCurveData(const VEXAIdentifier& pcurve, int& degree, int& pointCount,
                                  const double*& points, int& knotCount, const double*& knots,
                                  const int*& multiplicities, const double*& weights,
                                  VEXAParamClosureType& closure) override;
    VEXAResult DeleteNurbsPCurveData(const double* points, const double* knots, const int* multiplicities,
                                     const double* weights) override;

    VEXAResult GetSurfaceType(const VEXAIdentifier& surface, VEXASurfaceType& type) override;
    VEXAResult GetSurfaceParameterization(const VEXAIdentifier& surface, double& uFromU, double& uFromV,
                                          double& uShift, double& vFromU, double& vFromV, double& vShift,
                                          bool& sense) override;
    VEXAResult GetPlanarSurfaceData(const VEXAIdentifier& surface, VEXAPoint3D& origin,
                                    VEXAPoint3D& xDirection, VEXAPoint3D& normal) override;
    VEXAResult GetCylindricalSurfaceData(const VEXAIdentifier& surface, double& radius, VEXAPoint3D& location,
                                         VEXAPoint3D& xDirection, VEXAPoint3D& axis) override;
    VEXAResult GetConicalSurfaceData(const VEXAIdentifier& surface, double& radius, double& halfAngle,
                                     double& sineOfHalfAngle, VEXAPoint3D& location, VEXAPoint3D& xDirection,
                                     VEXAPoint3D& axis) override;
    VEXAResult GetSphericalSurfaceData(const VEXAIdentifier& surface, double& radius, VEXAPoint3D& centre,
                                       VEXAPoint3D& xDirection, VEXAPoint3D& pole) override;
    VEXAResult GetToroidalSurfaceData(const VEXAIdentifier& surface, double& majorRadius, double& minorRadius,
                                      VEXAToroidalSurfaceType& type, VEXAPoint3D& centre,
                                      VEXAPoint3D& xDirection, VEXAPoint3D& axis) override;
    VEXAResult GetRevolvedSurfaceData(const VEXAIdentifier& surface, VEXAPoint3D& axisPoint,
                                      VEXAPoint3D& axisDirection, VEXAPoint3D& xDirection,
                                      VEXAIdentifier& profile) override;
    VEXAResult GetExtrudedSurfaceData(const VEXAIdentifier& surface, VEXAPoint3D& direction,
                                      VEXAIdentifier& profile) override;
    VEXAResult GetOffsetSurfaceData(const VEXAIdentifier& surface, double& distance,
                                    VEXAIdentifier& base) override;
    VEXAResult GetNurbsSurfaceData(const VEXAIdentifier& surface, int& uDegree, int& vDegree, int& uCount,
                                   int& vCount, const double*& points, const double*& weights,
                                   int& uKnotCount, const double*& uKnots, const int*& uMultiplicities,
                                   int& vKnotCount, const double*& vKnots, const int*& vMultiplicities,
                                   VEXAParamClosureType& uClosure, VEXAParamClosureType& vClosure) override;
    VEXAResult DeleteNurbsSurfaceData(const double* points, const double* weights, const double* uKnots,
                                      const int* uMultiplicities, const double* vKnots,
                                      const int* vMultiplicities) override;
    VEXAResult GetNurbsSurface(const VEXAIdentifier& surface, VEXABSplineNetDef3D& net) override;
};
