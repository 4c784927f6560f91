#pragma once

#include "toolkit/geometry/VEXABSplineNetDef3D.h"
#include "toolkit/geometry/detail/SplineRows.h"

namespace vexa {

/// A defined net as a spline in u.
inline SplineView<3> rowsOf(const VEXABSplineNetDef3D& net)
{
    return {net.uDegree(), net.uKnots().knotList(), net.controlPoints().points(),
            static_cast<std::size_t>(net.vSize())};
}

/// The net that has these rows in u and is like `net` in v.
inline VEXABSplineNetDef3D withRows(const VEXABSplineNetDef3D& net, SplineRows<3> rows, bool uPeriodic)
{
    return {Gk_Partition(rows.degree, std::move(rows.knots)), net.vKnots(),
            VEXAPolygonNetWeight3D(std::move(rows.points), net.vSize()), uPeriodic, net.isVPeriodic()};
}

} // namespace vexa
