#include "toolkit/brep/GeometryIdentifiers.h"

#include "toolkit/brep/VEXAGeometryExporter.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"

namespace {

// The address of its class name proves that an identifier was made here. Other formats use the same
// identifier types for objects of their own.
constexpr char kPCurveClass[] = "VEXACurve2D";
constexpr char kCurveClass[] = "VEXACurve3D";
constexpr char kProfileClass[] = "VEXABaseCurve3D";
constexpr char kSurfaceClass[] = "Gk_Surface3";

} // namespace

template <int N>
VEXAIdentifier VEXABaseCurve<N>::GetIdentifier(VEXARepresentation* owner) const
{
    const char* type =
        N == 2 ? VEXAGeometryExporter::VEXAGeometryTypePCurve : VEXAGeometryExporter::VEXAGeometryTypeCurve;
    return {const_cast<VEXABaseCurve*>(this), type, owner, N == 2 ? kPCurveClass : kCurveClass};
}

template <int N>
const VEXABaseCurve<N>* VEXABaseCurve<N>::Get(const VEXAIdentifier& identifier)
{
    const char* name = identifier.GetClassName();
    const bool known = N == 2 ? name == kPCurveClass : name == kCurveClass || name == kProfileClass;
    return known ? static_cast<const VEXABaseCurve*>(identifier.GetNativePointer()) : nullptr;
}

template VEXAIdentifier VEXABaseCurve<2>::GetIdentifier(VEXARepresentation*) const;
template VEXAIdentifier VEXABaseCurve<3>::GetIdentifier(VEXARepresentation*) const;
template const VEXABaseCurve<2>* VEXABaseCurve<2>::Get(const VEXAIdentifier&);
template const VEXABaseCurve<3>* VEXABaseCurve<3>::Get(const VEXAIdentifier&);

VEXAIdentifier Gk_BaseSurface3::GetIdentifier(VEXARepresentation* owner) const
{
    return {const_cast<Gk_BaseSurface3*>(this), VEXAGeometryExporter::VEXAGeometryTypeSurface, owner,
            kSurfaceClass};
}

const Gk_BaseSurface3* Gk_BaseSurface3::Get(const VEXAIdentifier& identifier)
{
    const bool known = identifier.GetClassName() == kSurfaceClass;
    return known ? static_cast<const Gk_BaseSurface3*>(identifier.GetNativePointer()) : nullptr;
}

VEXAIdentifier vexa::identifyProfile(const VEXABaseCurve3D& profile, VEXARepresentation* owner)
{
    return {const_cast<VEXABaseCurve3D*>(&profile), VEXAGeometryExporter::VEXAGeometryTypeCurve, owner,
            kProfileClass};
}

bool vexa::isProfile(const VEXAIdentifier& curve)
{
    return curve.GetClassName() == kProfileClass;
}
