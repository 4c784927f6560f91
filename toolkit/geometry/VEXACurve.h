#pragma once

#include "toolkit/geometry/VEXABaseCurve.h"

namespace vexa {
template <class Definition>
class DefinedCurve;
}

/// A curve seen through a parameter map: its point at t is the base curve's at map(t).
template <int N>
class VEXA_TOOLKIT_API VEXACurve final : public VEXABaseCurve<N> {
public:
    using Base = VEXABaseCurve<N>;
    using typename Base::Derivatives;
    using typename Base::Handle;
    using typename Base::Point;

    /// Null for a null base. Without a map, the identity.
    [[nodiscard]] static VEXAHandle<VEXACurve> Create(Handle base, const Gk_LinMap* map = nullptr);
    [[nodiscard]] static VEXAHandle<VEXACurve> Create(Handle base, const Gk_LinMap& map)
    {
        return Create(std::move(base), &map);
    }
    /// The base is not null, and the map's scale not 0.
    VEXACurve(Handle base, const Gk_LinMap& map) : base_(std::move(base)), map_(map) {}
    /// A copy would take itself for a part of the original's allocation.
    VEXACurve(const VEXACurve&) = delete;
    VEXACurve& operator=(const VEXACurve&) = delete;

    [[nodiscard]] const Handle& getBase() const { return base_; }
    [[nodiscard]] const Gk_LinMap& getMap() const { return map_; }
    /// The point that was at t is then at -t. Only the map changes.
    void negate() { map_.negate(); }
    /// `bspline` run backwards: over [-b, -a] for the range [a, b].
    [[nodiscard]] VEXABSplineDef<N> GetReversedBspline(const Gk_Domain& range, double tolerance = 0,
                                                       double* error = nullptr) const;

    [[nodiscard]] bool isDefined() const override { return base_->isDefined(); }
    [[nodiscard]] Handle clone() const override;
    [[nodiscard]] Handle reversed() const override;
    [[nodiscard]] VEXACurveType::Enum GetVEXACurveType() const override { return base_->GetVEXACurveType(); }
    bool GetParamScale(double& scale) const override;
    [[nodiscard]] Gk_Domain principalRange() const override;
    [[nodiscard]] bool isPeriodic() const override { return base_->isPeriodic(); }
    [[nodiscard]] std::vector<double> breaks(const Gk_Domain& range) const override;
    [[nodiscard]] std::size_t breakCount(const Gk_Domain& range) const override;
    Point eval(double t, Derivatives* derivatives = nullptr) const override;
    double invert(const Point& point, Derivatives* derivatives = nullptr) const override;
    [[nodiscard]] double invertWithin(const Point& point, const Gk_Domain& range) const override;
    [[nodiscard]] double length(const Gk_Domain& range) const override;
    VEXAResult GetBoundingBox(const Gk_Domain& range, VEXABox<N>& box) const override;
    [[nodiscard]] VEXABSplineDef<N> bspline(const Gk_Domain& range, double tolerance = 0,
                                            double* error = nullptr) const override;
    /// A base curve that others hold too stays where it is: this curve moves a copy.
    void apply(const VEXAMorph<N>& morph) override;
    /// Adds the map to the callback's, and shows it the base curve's definition as that stands.
    void traverse(VEXACurveCallback<N>* callback) const override;

protected:
    void destroy() const noexcept override;

private:
    template <class Definition>
    friend class vexa::DefinedCurve;

    /// For vexa::DefinedCurve::adapted: the curve of the base under the identity map, living in the
    /// allocation of the base, which it keeps alive for as long as it lives, whatever base it moves on to.
    VEXACurve(Handle base, const VEXAReferenceCount& allocation)
        : base_(std::move(base)), allocation_(&allocation)
    {}

    void chain(Derivatives* derivatives) const;

    Handle base_;
    Gk_LinMap map_;
    /// The curve in whose allocation this one lives; null for a curve of its own.
    const VEXAReferenceCount* allocation_ = nullptr;
};

extern template class VEXACurve<2>;
extern template class VEXACurve<3>;

using VEXACurve2D = VEXACurve<2>;
using VEXACurve3D = VEXACurve<3>;
using VEXACurve2DHandle = VEXAHandle<VEXACurve2D>;
using VEXACurve3DHandle = VEXAHandle<VEXACurve3D>;
