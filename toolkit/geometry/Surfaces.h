/*
 * Gives each kind of surface definition the common Gk_BaseSurface3 interface through a single
 * final class template. Short queries are answered inline by the definition, while the longer
 * methods are compiled once, in the source file, for the kinds listed below. Callers that hold
 * only a base surface get back to the concrete definition with definitionOf, and the aliases at
 * the end name the instantiations outside the namespace.
 */
#pragma once

#include "toolkit/base/DownCast.h"
#include "toolkit/geometry/AnalyticSurfaceDefinitions.h"
#include "toolkit/geometry/DerivedSurfaceDefinitions.h"

namespace vexa {

/// The counted surface of a definition. It is made from the definition, or from what that is made from.
template <class Definition>
class VEXA_TOOLKIT_API DefinedSurface final : public Gk_BaseSurface3 {
public:
    // The constraint tests the definition itself, so arguments that fit none of its constructors
    // drop out at overload resolution instead of failing inside the initializer.
    template <class... Arguments>
    requires std::constructible_from<Definition, Arguments...>
    explicit DefinedSurface(Arguments&&... arguments) : definition_(std::forward<Arguments>(arguments)...) {}

    [[nodiscard]] const Definition& definition() const { return definition_; }

    // getPoles, isCollapsed, isoCurve and bspline ask this first and return an empty, false or
    // null result; eval and the two inversions go to the definition without asking.
    [[nodiscard]] bool isDefined() const override { return definition_.isDefined(); }
    [[nodiscard]] Gk_BaseSurface3Handle clone() const override;
    [[nodiscard]] Gk_SurfaceType3::Enum GetGkSurfaceType3() const override { return definition_.kind(); }
    [[nodiscard]] Gk_Domain uPrincipalRange() const override { return definition_.principalSpan().u(); }
    [[nodiscard]] Gk_Domain vPrincipalRange() const override { return definition_.principalSpan().v(); }
    [[nodiscard]] bool isUPeriodic() const override { return definition_.isUPeriodic(); }
    [[nodiscard]] bool isVPeriodic() const override { return definition_.isVPeriodic(); }
    [[nodiscard]] std::vector<Gk_SurfacePole> getPoles() const override;
    [[nodiscard]] bool isCollapsed(bool alongU, double fixed, const Gk_Domain& range,
                                   double tolerance = Gk_Def::FuzzPos) const override;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const override;
    VEXAPoint2D invert(const VEXAPoint3D& point, Gk_Flat3* flat = nullptr) const override;
    VEXAPoint2D invertNewton(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                             Gk_Flat3* flat = nullptr) const override;
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed,
                                                 const Gk_Domain& range) const override;
    // Of info only the tolerance is read, and only for an offset surface; null means a default
    // Gk_ApproxInfo. achieved may be null.
    [[nodiscard]] VEXABSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* info = nullptr,
                                              Gk_SurfApproxInfoHandle* achieved = nullptr) const override;
    // Changes the definition in place, so a reference taken earlier from definition() sees the new
    // shape.
    void apply(const VEXAMorph3D& morph) override { definition_.apply(morph); }
    void traverse(Gk_SurfaceCallback3* callback) const override;

private:
    // The only state this class adds. Nothing derived from it is kept, so apply has nothing to
    // refresh.
    Definition definition_;
};

// Keeps other translation units from instantiating the longer methods, whose bodies they cannot
// see; the matching definitions are in Surfaces.cpp.
extern template class DefinedSurface<Gk_Plane3Def>;
extern template class DefinedSurface<Gk_Cone3Def>;
extern template class DefinedSurface<Gk_Ellipsoid3Def>;
extern template class DefinedSurface<Gk_Torus3Def>;
extern template class DefinedSurface<Gk_SpunSurface3Def>;
extern template class DefinedSurface<Gk_SweptSurface3Def>;
extern template class DefinedSurface<Gk_OffsetSurface3Def>;
extern template class DefinedSurface<Gk_BSSurface3Def>;

/// The definition of the toolkit surface behind any adapters and wrappers, without their maps and
/// senses; null when that surface is of another kind.
template <class Definition>
[[nodiscard]] const Definition* definitionOf(const Gk_BaseSurface3& surface)
{
    // The class is final, so comparing the type is enough.
    const auto* defined = downCast<const DefinedSurface<Definition>>(surface.geometry().surface);
    // The pointer leads into the surface that was found and must not outlive it.
    return defined ? &defined->definition() : nullptr;
}

} // namespace vexa

using Gk_Plane3 = vexa::DefinedSurface<Gk_Plane3Def>;
using Gk_Cone3 = vexa::DefinedSurface<Gk_Cone3Def>;
using Gk_Ellipsoid3 = vexa::DefinedSurface<Gk_Ellipsoid3Def>;
using Gk_Torus3 = vexa::DefinedSurface<Gk_Torus3Def>;
using Gk_SpunSurface3 = vexa::DefinedSurface<Gk_SpunSurface3Def>;
using Gk_SweptSurface3 = vexa::DefinedSurface<Gk_SweptSurface3Def>;
using Gk_OffsetSurface3 = vexa::DefinedSurface<Gk_OffsetSurface3Def>;
using Gk_BSSurface3 = vexa::DefinedSurface<Gk_BSSurface3Def>;
