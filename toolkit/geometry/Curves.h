#pragma once

#include "toolkit/base/DownCast.h"
#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/VEXACurve.h"

namespace vexa {

/// The counted curve of a definition. It is made from the definition, or from what that is made from.
template <class Definition>
class VEXA_TOOLKIT_API DefinedCurve final : public VEXABaseCurve<Definition::dimension> {
    static constexpr int N = Definition::dimension;

public:
    using Base = VEXABaseCurve<N>;
    using typename Base::Derivatives;
    using typename Base::Handle;
    using typename Base::Point;

    template <class... Arguments>
    requires std::constructible_from<Definition, Arguments...>
    explicit DefinedCurve(Arguments&&... arguments) : definition_(std::forward<Arguments>(arguments)...) {}

    /// What VEXACurve::Create(make<DefinedCurve>(definition)) gives, but with both curves in one
    /// allocation: one to make, visit and free in place of two. Each keeps its own count, and the
    /// allocation goes with the last reference to either, so it suits curves that are let go of
    /// together: one kept alone keeps the memory of both. Null for an undefined definition.
    [[nodiscard]] static VEXAHandle<VEXACurve<N>> adapted(Definition definition);

    [[nodiscard]] const Definition& definition() const { return definition_; }
    /// For the one holder of the curve: others would see it change.
    [[nodiscard]] Definition& editDefinition() { return definition_; }

    [[nodiscard]] bool isDefined() const override { return definition_.isDefined(); }
    [[nodiscard]] Handle clone() const override;
    [[nodiscard]] Handle reversed() const override;
    [[nodiscard]] VEXACurveType::Enum GetVEXACurveType() const override { return Definition::kind; }
    [[nodiscard]] Gk_Domain principalRange() const override { return definition_.principalRange(); }
    [[nodiscard]] bool isPeriodic() const override { return definition_.isPeriodic(); }
    [[nodiscard]] std::vector<double> breaks(const Gk_Domain& range) const override;
    [[nodiscard]] std::size_t breakCount(const Gk_Domain& range) const override;
    Point eval(double t, Derivatives* derivatives = nullptr) const override
    {
        return definition_.eval(t, derivatives);
    }
    double invert(const Point& point, Derivatives* derivatives = nullptr) const override;
    [[nodiscard]] double invertWithin(const Point& point, const Gk_Domain& range) const override;
    VEXAResult GetBoundingBox(const Gk_Domain& range, VEXABox<N>& box) const override;
    [[nodiscard]] VEXABSplineDef<N> bspline(const Gk_Domain& range, double tolerance = 0,
                                            double* error = nullptr) const override;
    void apply(const VEXAMorph<N>& morph) override { definition_.apply(morph); }
    void traverse(VEXACurveCallback<N>* callback) const override;

protected:
    void destroy() const noexcept override;

private:
    Definition definition_;
};

extern template class DefinedCurve<VEXALineDef3D>;
extern template class DefinedCurve<VEXAEllipseDef3D>;
extern template class DefinedCurve<VEXABSCurveDef2D>;
extern template class DefinedCurve<VEXABSCurveDef3D>;

/// The definition of the toolkit curve behind any adapters and wrappers, without their parameter
/// maps; null when that curve is of another kind.
template <class Definition>
[[nodiscard]] const Definition* definitionOf(const VEXABaseCurve<Definition::dimension>& curve)
{
    // The class is final, so comparing the type is enough.
    const auto* defined = downCast<const DefinedCurve<Definition>>(curve.geometry().curve);
    return defined ? &defined->definition() : nullptr;
}

} // namespace vexa

using VEXALine3D = vexa::DefinedCurve<VEXALineDef3D>;
using VEXAEllipse3D = vexa::DefinedCurve<VEXAEllipseDef3D>;
using VEXABSCurve2D = vexa::DefinedCurve<VEXABSCurveDef2D>;
using VEXABSCurve3D = vexa::DefinedCurve<VEXABSCurveDef3D>;

/// The conic arc from start to end, as an exact rational quadratic over [0, 1]. The tangents are
/// lines, of any length and sense; the shoulder is any other point of the arc, which must turn by
/// less than half a circle. Never null, but undefined when no such arc exists.
[[nodiscard]] VEXA_TOOLKIT_API VEXAHandle<VEXABSCurve3D>
Bola_2_Spline(const VEXAPoint3D& start, const VEXAPoint3D& startTangent, const VEXAPoint3D& end,
              const VEXAPoint3D& endTangent, const VEXAPoint3D& shoulder);
