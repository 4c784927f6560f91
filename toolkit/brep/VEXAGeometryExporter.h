#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAPoint.h"
#include "toolkit/document/VEXAIdentifier.h"
#include "toolkit/document/VEXARepresentation.h"

class VEXABSplineNetDef3D;

/// Every kind but a line, a circle and an ellipse is asked for as NURBS data.
enum class VEXA3DCurveType { Unknown = 0, Line = 1, Circle = 2, Ellipse = 3, Nurbs = 4, Other = 5 };

/// An unknown kind is asked for as NURBS data. These are not the numbers of Gk_SurfaceType3.
enum class VEXASurfaceType {
    Unknown = 0,
    Plane = 1,
    Cylinder = 2,
    Cone = 3,
    Sphere = 4,
    Torus = 5,
    Nurbs = 6,
    Revolved = 7,
    Extruded = 8,
    Offset = 9,
};

/// Where the tube cuts the axis, the apple is the outer sheet and the lemon the inner one.
enum class VEXAToroidalSurfaceType { Unknown = 0, Ring = 1, Apple = 2, Lemon = 3 };

enum class VEXAParamClosureType { Unknown = 0, Open = 1, Closed = 2, Periodic = 3 };

/// Describes the curves and surfaces whose identifiers a VEXABRepExporter hands out.
///
/// The caller presets the outputs; a query that a format does not supply answers
/// VEXAResult::NotImplemented. Angles are in radians.
///
/// NURBS data come as Cartesian control points, their weights (null when all are 1), and distinct
/// knots whose multiplicities add up to points + degree + 1. The arrays stay the exporter's: hand
/// them back with the matching Delete operation, which accepts null pointers.
class VEXA_TOOLKIT_API VEXAGeometryExporter : public VEXAExportRepresentation {
public:
    // Identifier types. They are compared by address.
    static const char VEXAGeometryTypePoint[];
    static const char VEXAGeometryTypeCurve[];
    static const char VEXAGeometryTypePCurve[];
    static const char VEXAGeometryTypeSurface[];

    using VEXAExportRepresentation::VEXAExportRepresentation;

    /// True for an identifier of one of the four types above. Inline, since exporters ask it of every
    /// identifier that they are given.
    [[nodiscard]] static bool IsGeometry(const VEXAIdentifier& item)
    {
        const char* type = item.GetType();
        return type == VEXAGeometryTypePoint || type == VEXAGeometryTypeCurve ||
               type == VEXAGeometryTypePCurve || type == VEXAGeometryTypeSurface;
    }

    /// "Geometry".
    const VEXARepType& GetType() const override;

    virtual VEXAResult GetCurveType(const VEXAIdentifier& curve, VEXA3DCurveType& type);
    /// The map t -> scale * t + shift from the curve's own parameter to the one its edges use.
    virtual VEXAResult GetCurveParameterization(const VEXAIdentifier& curve, double& scale, double& shift,
                                                bool& sense);
    /// origin + t * direction; the direction need not be a unit vector.
    virtual VEXAResult GetLinearCurveData(const VEXAIdentifier& curve, VEXAPoint3D& origin,
                                          VEXAPoint3D& direction);
    /// The angle runs from the unit vector `xAxis`, counter-clockwise about the unit `normal`.
    virtual VEXAResult GetCircularCurveData(const VEXAIdentifier& curve, double& radius, VEXAPoint3D& centre,
                                            VEXAPoint3D& xAxis, VEXAPoint3D& normal);
    /// The major axis is the one at angle 0; it may be the shorter of the two.
    virtual VEXAResult GetEllipticalCurveData(const VEXAIdentifier& curve, double& majorRadius,
                                              double& minorRadius, VEXAPoint3D& centre,
                                              VEXAPoint3D& majorAxis, VEXAPoint3D& normal);
    /// `points` holds three coordinates to a control point.
    virtual VEXAResult GetNurbsCurveData(const VEXAIdentifier& curve, int& degree, int& pointCount,
                                         const double*& points, int& knotCount, const double*& knots,
                                         const int*& multiplicities, const double*& weights,
                                         VEXAParamClosureType& closure);
    virtual VEXAResult DeleteNurbsCurveData(const double* points, const double* knots,
                                            const int* multiplicities, const double* weights);

    virtual VEXAResult GetPCurveParameterization(const VEXAIdentifier& pcurve, double& scale, double& shift,
                                                 bool& sense);
    /// `points` holds two coordinates to a control point.
    virtual VEXAResult GetNurbsPCurveData(const VEXAIdentifier& pcurve, int& degree, int& pointCount,
                                          const double*& points, int& knotCount, const double*& knots,
                                          const int*& multiplicities, const double*& weights,
                                          VEXAParamClosureType& closure);
    virtual VEXAResult DeleteNurbsPCurveData(const double* points, const double* knots,
                                             const int* multiplicities, const double* weights);

    virtual VEXAResult GetSurfaceType(const VEXAIdentifier& surface, VEXASurfaceType& type);
    /// The map from the surface's own parameters to those its faces use. Each of the two triples is
    /// (coefficient of u, coefficient of v, shift).
    virtual VEXAResult GetSurfaceParameterization(const VEXAIdentifier& surface, double& uFromU,
                                                  double& uFromV, double& uShift, double& vFromU,
                                                  double& vFromV, double& vShift, bool& sense);
    /// Own parameters: origin + u * xDirection + v * (normal x xDirection), with unit vectors.
    virtual VEXAResult GetPlanarSurfaceData(const VEXAIdentifier& surface, VEXAPoint3D& origin,
                                            VEXAPoint3D& xDirection, VEXAPoint3D& normal);
    /// u is the distance along minus `axis`; v the angle from `xDirection` about `axis`.
    virtual VEXAResult GetCylindricalSurfaceData(const VEXAIdentifier& surface, double& radius,
                                                 VEXAPoint3D& location, VEXAPoint3D& xDirection,
                                                 VEXAPoint3D& axis);
    /// As for a cylinder, with u along the ruling: the cone widens along minus `axis`.
    virtual VEXAResult GetConicalSurfaceData(const VEXAIdentifier& surface, double& radius, double& halfAngle,
                                             double& sineOfHalfAngle, VEXAPoint3D& location,
                                             VEXAPoint3D& xDirection, VEXAPoint3D& axis);
    /// u is the longitude from `xDirection` about `pole`, v the latitude.
    virtual VEXAResult GetSphericalSurfaceData(const VEXAIdentifier& surface, double& radius,
                                               VEXAPoint3D& centre, VEXAPoint3D& xDirection,
                                               VEXAPoint3D& pole);
    /// u is the angle from `xDirection` about `axis`, v the angle around the tube.
    virtual VEXAResult GetToroidalSurfaceData(const VEXAIdentifier& surface, double& majorRadius,
                                              double& minorRadius, VEXAToroidalSurfaceType& type,
                                              VEXAPoint3D& centre, VEXAPoint3D& xDirection,
                                              VEXAPoint3D& axis);
    /// u is the profile's parameter, v the angle about `axisDirection`. `xDirection` may be zero.
    virtual VEXAResult GetRevolvedSurfaceData(const VEXAIdentifier& surface, VEXAPoint3D& axisPoint,
                                              VEXAPoint3D& axisDirection, VEXAPoint3D& xDirection,
                                              VEXAIdentifier& profile);
    /// profile(u) + v * direction.
    virtual VEXAResult GetExtrudedSurfaceData(const VEXAIdentifier& surface, VEXAPoint3D& direction,
                                              VEXAIdentifier& profile);
    virtual VEXAResult GetOffsetSurfaceData(const VEXAIdentifier& surface, double& distance,
                                            VEXAIdentifier& base);
    /// Control point (i, j), with i counting in u, has the index i * vCount + j.
    virtual VEXAResult GetNurbsSurfaceData(const VEXAIdentifier& surface, int& uDegree, int& vDegree,
                                           int& uCount, int& vCount, const double*& points,
                                           const double*& weights, int& uKnotCount, const double*& uKnots,
                                           const int*& uMultiplicities, int& vKnotCount,
                                           const double*& vKnots, const int*& vMultiplicities,
                                           VEXAParamClosureType& uClosure, VEXAParamClosureType& vClosure);
    virtual VEXAResult DeleteNurbsSurfaceData(const double* points, const double* weights,
                                              const double* uKnots, const int* uMultiplicities,
                                              const double* vKnots, const int* vMultiplicities);
    /// The same net as the arrays, for a source that holds one. Other copies of it share its data, so a
    /// caller can tell the surfaces that share a net. NotImplemented where the source offers only arrays.
    virtual VEXAResult GetNurbsSurface(const VEXAIdentifier& surface, VEXABSplineNetDef3D& net);
};
