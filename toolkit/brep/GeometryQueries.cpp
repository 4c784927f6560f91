#include "toolkit/brep/GeometryQueries.h"

#include "toolkit/base/ScopeExit.h"

namespace vexa {
namespace {

struct Knots {
    int count = 0;
    const double* values = nullptr;
    const int* multiplicities = nullptr;
    VEXAParamClosureType closure = VEXAParamClosureType::Unknown;

    [[nodiscard]] bool isPeriodic(bool closedIsPeriodic) const
    {
        return closure == VEXAParamClosureType::Periodic ||
               (closedIsPeriodic && closure == VEXAParamClosureType::Closed);
    }
};

template <int N>
VEXAResult querySplineWith(VEXAGeometryExporter& exporter, auto get, auto release,
                           const VEXAIdentifier& curve, bool closedIsPeriodic, VEXABSplineDef<N>& spline)
{
    int degree = 0;
    int count = 0;
    const double* points = nullptr;
    const double* weights = nullptr;
    Knots knots;
    const VEXAResult result = (exporter.*get)(curve, degree, count, points, knots.count, knots.values,
                                              knots.multiplicities, weights, knots.closure);
    if (result.IsFailure())
        return result;
    const ScopeExit handBack(
        [&] { static_cast<void>((exporter.*release)(points, knots.values, knots.multiplicities, weights)); });
    spline = {degree,       count,
              points,       knots.count,
              knots.values, knots.multiplicities,
              weights,      knots.isPeriodic(closedIsPeriodic)};
    return result;
}

} // namespace

CurveParameterization queryCurveParameterization(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve)
{
    double scale = 1;
    double shift = 0;
    bool sense = true;
    static_cast<void>(exporter.GetCurveParameterization(curve, scale, shift, sense));
    return {{scale, shift}, sense};
}

SurfaceParameterization querySurfaceParameterization(VEXAGeometryExporter& exporter,
                                                     const VEXAIdentifier& surface)
{
    double u[3] = {1, 1, 0};
    double v[3] = {1, 1, 0};
    bool sense = true;
    static_cast<void>(
        exporter.GetSurfaceParameterization(surface, u[0], u[1], u[2], v[0], v[1], v[2], sense));
    return {{Gk_LinMapExt(u[0], u[1], u[2]), Gk_LinMapExt(v[0], v[1], v[2])}, sense};
}

VEXA3DCurveType queryCurveType(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve)
{
    auto type = VEXA3DCurveType::Unknown;
    static_cast<void>(exporter.GetCurveType(curve, type));
    return type;
}

VEXASurfaceType querySurfaceType(VEXAGeometryExporter& exporter, const VEXAIdentifier& surface)
{
    auto type = VEXASurfaceType::Unknown;
    static_cast<void>(exporter.GetSurfaceType(surface, type));
    return type;
}

VEXAResult queryLine(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve, VEXALineDef3D& line)
{
    VEXAPoint3D origin;
    VEXAPoint3D direction;
    const VEXAResult result = exporter.GetLinearCurveData(curve, origin, direction);
    if (result.IsSuccess())
        line = {origin, direction};
    return result;
}

VEXAResult queryEllipse(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve,
                        VEXAEllipseDef3D& ellipse)
{
    double major = 0;
    double minor = 0;
    VEXAPoint3D centre;
    VEXAPoint3D xAxis;
    VEXAPoint3D normal;
    const bool round = queryCurveType(exporter, curve) == VEXA3DCurveType::Circle;
    const VEXAResult result =
        round ? exporter.GetCircularCurveData(curve, major, centre, xAxis, normal)
              : exporter.GetEllipticalCurveData(curve, major, minor, centre, xAxis, normal);
    if (result.IsSuccess())
        ellipse = {centre, xAxis * major, normal.VectorProduct(xAxis) * (round ? major : minor)};
    return result;
}

VEXAResult querySpline(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve, bool closedIsPeriodic,
                       VEXABSplineDef3D& spline)
{
    return querySplineWith(exporter, &VEXAGeometryExporter::GetNurbsCurveData,
                           &VEXAGeometryExporter::DeleteNurbsCurveData, curve, closedIsPeriodic, spline);
}

VEXAResult queryPCurve(VEXAGeometryExporter& exporter, const VEXAIdentifier& pcurve, VEXABSplineDef2D& spline)
{
    return querySplineWith(exporter, &VEXAGeometryExporter::GetNurbsPCurveData,
                           &VEXAGeometryExporter::DeleteNurbsPCurveData, pcurve, false, spline);
}

VEXAResult queryNet(VEXAGeometryExporter& exporter, const VEXAIdentifier& surface, VEXABSplineNetDef3D& net)
{
    if (const VEXAResult direct = exporter.GetNurbsSurface(surface, net);
        direct != VEXAResult::NotImplemented)
        return direct;
    int uDegree = 0;
    int vDegree = 0;
    int uCount = 0;
    int vCount = 0;
    const double* points = nullptr;
    const double* weights = nullptr;
    Knots u;
    Knots v;
    // A query that fails halfway may have handed out some of the arrays.
    const ScopeExit handBack([&] {
        static_cast<void>(exporter.DeleteNurbsSurfaceData(points, weights, u.values, u.multiplicities,
                                                          v.values, v.multiplicities));
    });
    const VEXAResult result = exporter.GetNurbsSurfaceData(
        surface, uDegree, vDegree, uCount, vCount, points, weights, u.count, u.values, u.multiplicities,
        v.count, v.values, v.multiplicities, u.closure, v.closure);
    if (result.IsSuccess())
        net = VEXABSplineNetDef3D(uDegree, vDegree, uCount, vCount, points, weights, u.count, u.values,
                                  u.multiplicities, v.count, v.values, v.multiplicities, u.isPeriodic(true),
                                  v.isPeriodic(true));
    return result;
}

VEXAResult queryRoundSurface(VEXAGeometryExporter& exporter, const VEXAIdentifier& surface,
                             VEXASurfaceType type, RoundSurfaceData& data)
{
    switch (type) {
    case VEXASurfaceType::Cylinder:
        return exporter.GetCylindricalSurfaceData(surface, data.radius, data.centre, data.xDirection,
                                                  data.axis);
    case VEXASurfaceType::Cone:
        return exporter.GetConicalSurfaceData(surface, data.radius, data.halfAngle, data.sineOfHalfAngle,
                                              data.centre, data.xDirection, data.axis);
    case VEXASurfaceType::Sphere:
        return exporter.GetSphericalSurfaceData(surface, data.radius, data.centre, data.xDirection,
                                                data.axis);
    case VEXASurfaceType::Torus:
        return exporter.GetToroidalSurfaceData(surface, data.radius, data.minorRadius, data.torusType,
                                               data.centre, data.xDirection, data.axis);
    default: return VEXAResult::Unsupported;
    }
}

} // namespace vexa
