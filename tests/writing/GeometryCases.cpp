/*
 * Builds the sample curves and surfaces that the writing tests loop over, each with a parameter
 * range and the entity types expected for it. They are laid out in the frame kX, kY, kZ at kC,
 * whose axes are tilted against the coordinate axes. Every call makes new objects, but within one
 * list some cases share a handle: the cone also serves as the base of an offset, and the net is a
 * spline taken from that cone.
 */
#include "GeometryCases.h"

#include "entities/iges_entity.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Interpolation.h"
#include "toolkit/geometry/Surfaces.h"

using Point = VEXAPoint3D;
using iges::EntityType;

VEXABaseCurve3DHandle wave()
{
    // Parameter 0 falls on kC + 2.5 * kX + 2 * kZ. The points keep 2 to 4 away from the line
    // through kC along kZ, about which this curve is spun below.
    const std::vector<Point> points{kC + 2 * kX, kC + 3 * kX + kZ, kC + 2.5 * kX + 2 * kZ,
                                    kC + 4 * kX + 3 * kZ, kC + 3 * kX + 5 * kZ};
    return vexa::make<VEXABSCurve3D>(vexa::interpolateCubic<3>(points, {-2, -1, 0, 1, 2}));
}

// Equal axes make an ellipse a circular arc, once for part of a turn and once for a whole turn
// that starts at 1; axes of 2 and 1 call for a spline instead. The range of wave() ends inside its
// [-2, 2], so the written curve must be cut at both ends.
std::vector<CurveCase> curveCases()
{
    return {
        {vexa::make<VEXALine3D>(kC, 2 * kX), {2, 5}, EntityType::Line},
        {vexa::make<VEXAEllipse3D>(kC, 2 * kX, 2 * kY), {-1, 4}, EntityType::CircularArc},
        {vexa::make<VEXAEllipse3D>(kC, 2 * kX, 2 * kY), {1, 1 + 2 * kPi}, EntityType::CircularArc},
        {vexa::make<VEXAEllipse3D>(kC, 2 * kX, kY), {5, 8}, EntityType::BSplineCurve},
        {wave(), {-1.5, 0.5}, EntityType::BSplineCurve},
    };
}

std::vector<SurfaceCase> surfaceCases()
{
    using E = EntityType;
    const VEXAEllipseDef3D circle(kC, 2 * kX, 2 * kY);
    // A circle of radius 1 whose centre is 3 from the axis, so it stays 2 to 4 away from it when
    // spun.
    const VEXABaseCurve3DHandle tube = vexa::make<VEXAEllipse3D>(kC + 3 * kX, kX, kZ);
    const Gk_BaseSurface3Handle cone = vexa::make<Gk_Cone3>(circle, 0.8, 0.6, 1.0, false);
    // The spline is taken over the same span that the net's own case uses below, so the case stays
    // within its domain.
    const Gk_BaseSurface3Handle net = vexa::make<Gk_BSSurface3>(cone->bspline({{1, 3}, {0, 2}}));
    const Gk_Span angles({0.5, 2}, {-0.4, 0.6});
    return {
        {"plane",
         vexa::make<Gk_Plane3>(kC, kX, kY),
         {{-1, 2}, {3, 5}},
         E::PlaneSurface,
         E::TabulatedCylinder},
        {"cylinder",
         vexa::make<Gk_Cone3>(circle, 1.0, 0.0, 2.0, true),
         {{-1, 2}, {1, 3}},
         E::CylindricalSurface,
         E::SurfaceOfRevolution},
        {"cone", cone, {{-1, 2}, {1, 3}}, E::ConicalSurface, E::SurfaceOfRevolution},
        {"sphere", vexa::make<Gk_Ellipsoid3>(kC, 2 * kX, 2 * kY, 2 * kZ), angles, E::SphericalSurface,
         E::SurfaceOfRevolution},
        {"ring", vexa::make<Gk_Torus3>(kC, kZ, 3 * kX, 1.0, true), angles, E::ToroidalSurface,
         E::SurfaceOfRevolution},
        {"apple", vexa::make<Gk_Torus3>(kC, kZ, kX, 2.0, true), angles, E::ToroidalSurface,
         E::SurfaceOfRevolution},
        {"lemon", vexa::make<Gk_Torus3>(kC, kZ, kX, 2.0, false), angles, E::ToroidalSurface,
         E::SurfaceOfRevolution},
        {"spun line",
         vexa::make<Gk_SpunSurface3>(vexa::make<VEXALine3D>(kC + kX, kY + kZ), kC, kZ),
         {{2, 5}, {1, 3}},
         E::SurfaceOfRevolution,
         E::SurfaceOfRevolution},
        {"spun arc",
         vexa::make<Gk_SpunSurface3>(tube, kC, 2 * kZ),
         {{-2, 1}, {1, 3}},
         E::SurfaceOfRevolution,
         E::SurfaceOfRevolution},
        {"spun spline",
         vexa::make<Gk_SpunSurface3>(wave(), kC, kZ),
         {{-1, 1}, {1, 3}},
         E::SurfaceOfRevolution,
         E::SurfaceOfRevolution},
        {"swept arc",
         vexa::make<Gk_SweptSurface3>(tube, 2 * kY + kX),
         {{-2, 1}, {1, 3}},
         E::TabulatedCylinder,
         E::TabulatedCylinder},
        {"swept spline",
         vexa::make<Gk_SweptSurface3>(wave(), kY),
         {{-1, 1}, {-3, -1}},
         E::TabulatedCylinder,
         E::TabulatedCylinder},
        {"net", net, {{1, 3}, {0, 2}}, E::BSplineSurface, E::BSplineSurface},
        {"offset net",
         vexa::make<Gk_OffsetSurface3>(net, 0.5),
         {{1, 3}, {0, 2}},
         E::OffsetSurface,
         E::OffsetSurface},
        {"offset cone",
         vexa::make<Gk_OffsetSurface3>(cone, -0.5),
         {{1, 3}, {0, 2}},
         E::OffsetSurface,
         E::OffsetSurface},
    };
}
