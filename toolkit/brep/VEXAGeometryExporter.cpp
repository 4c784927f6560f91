/*
 * Gives the geometry side of an exporter its defaults: the queries about curves, pcurves and
 * surfaces answer NotImplemented and write none of their outputs, so a caller has to test the
 * result before it reads one. The object is reached through VEXABRepExporter::GetGeometryExporter
 * and describes the curves and surfaces that exporter names. The NURBS queries that hand out
 * arrays are paired with Delete functions that take them back.
 */
#include "toolkit/brep/VEXAGeometryExporter.h"

// Each array has one definition and so one address throughout the program, which lets a type be
// told by its pointer as well as by its text.
const char VEXAGeometryExporter::VEXAGeometryTypePoint[] = "VEXAGeometryTypePoint";
const char VEXAGeometryExporter::VEXAGeometryTypeCurve[] = "VEXAGeometryTypeCurve";
const char VEXAGeometryExporter::VEXAGeometryTypePCurve[] = "VEXAGeometryTypePCurve";
const char VEXAGeometryExporter::VEXAGeometryTypeSurface[] = "VEXAGeometryTypeSurface";

const VEXARepType& VEXAGeometryExporter::GetType() const
{
    return VEXARepType::Geometry;
}

VEXAResult VEXAGeometryExporter::GetCurveType(const VEXAIdentifier&, VEXA3DCurveType&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetCurveParameterization(const VEXAIdentifier&, double&, double&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetLinearCurveData(const VEXAIdentifier&, VEXAPoint3D&, VEXAPoint3D&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetCircularCurveData(const VEXAIdentifier&, double&, VEXAPoint3D&,
                                                      VEXAPoint3D&, VEXAPoint3D&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetEllipticalCurveData(const VEXAIdentifier&, double&, double&, VEXAPoint3D&,
                                                        VEXAPoint3D&, VEXAPoint3D&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetNurbsCurveData(const VEXAIdentifier&, int&, int&, const double*&, int&,
                                                   const double*&, const int*&, const double*&,
                                                   VEXAParamClosureType&)
{
    return VEXAResult::NotImplemented;
}

// Takes the same run of pointer types as GetNurbsCurveData gives out, three arrays of doubles and
// one of ints. The default getter gives out none, so there is nothing to free; an override that
// allocates its arrays needs an override here as well, or they are not released.
VEXAResult VEXAGeometryExporter::DeleteNurbsCurveData(const double*, const double*, const int*, const double*)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetPCurveParameterization(const VEXAIdentifier&, double&, double&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetNurbsPCurveData(const VEXAIdentifier&, int&, int&, const double*&, int&,
                                                    const double*&, const int*&, const double*&,
                                                    VEXAParamClosureType&)
{
    return VEXAResult::NotImplemented;
}

// The parameters match DeleteNurbsCurveData's, so the compiler does not notice arrays handed to
// the wrong one of the two. What GetNurbsPCurveData gave out comes back here.
VEXAResult VEXAGeometryExporter::DeleteNurbsPCurveData(const double*, const double*, const int*,
                                                       const double*)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetSurfaceType(const VEXAIdentifier&, VEXASurfaceType&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetSurfaceParameterization(const VEXAIdentifier&, double&, double&, double&,
                                                            double&, double&, double&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetPlanarSurfaceData(const VEXAIdentifier&, VEXAPoint3D&, VEXAPoint3D&,
                                                      VEXAPoint3D&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetCylindricalSurfaceData(const VEXAIdentifier&, double&, VEXAPoint3D&,
                                                           VEXAPoint3D&, VEXAPoint3D&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetConicalSurfaceData(const VEXAIdentifier&, double&, double&, double&,
                                                       VEXAPoint3D&, VEXAPoint3D&, VEXAPoint3D&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetSphericalSurfaceData(const VEXAIdentifier&, double&, VEXAPoint3D&,
                                                         VEXAPoint3D&, VEXAPoint3D&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetToroidalSurfaceData(const VEXAIdentifier&, double&, double&,
                                                        VEXAToroidalSurfaceType&, VEXAPoint3D&, VEXAPoint3D&,
                                                        VEXAPoint3D&)
{
    return VEXAResult::NotImplemented;
}

// This query and the two after it give an identifier besides their numbers, so the surface is not
// described in full until that item has been queried in its turn.
VEXAResult VEXAGeometryExporter::GetRevolvedSurfaceData(const VEXAIdentifier&, VEXAPoint3D&, VEXAPoint3D&,
                                                        VEXAPoint3D&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetExtrudedSurfaceData(const VEXAIdentifier&, VEXAPoint3D&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetOffsetSurfaceData(const VEXAIdentifier&, double&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAGeometryExporter::GetNurbsSurfaceData(const VEXAIdentifier&, int&, int&, int&, int&,
                                                     const double*&, const double*&, int&, const double*&,
                                                     const int*&, int&, const double*&, const int*&,
                                                     VEXAParamClosureType&, VEXAParamClosureType&)
{
    return VEXAResult::NotImplemented;
}

// Six pointers, as GetNurbsSurfaceData gives out: four arrays of doubles and two of ints, in the
// same sequence of types. Arrays of one type are interchangeable to the compiler, so a swapped
// pair goes unnoticed.
VEXAResult VEXAGeometryExporter::DeleteNurbsSurfaceData(const double*, const double*, const double*,
                                                        const int*, const double*, const int*)
{
    return VEXAResult::NotImplemented;
}

// Fills one VEXABSplineNetDef3D in place of separate arrays. The default does not fall back on
// GetNurbsSurfaceData, so a format that overrides one has not thereby answered the other.
VEXAResult VEXAGeometryExporter::GetNurbsSurface(const VEXAIdentifier&, VEXABSplineNetDef3D&)
{
    return VEXAResult::NotImplemented;
}
