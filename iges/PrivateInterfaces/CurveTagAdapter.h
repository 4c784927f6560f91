#pragma once

#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/geometry/VEXABaseCurve.h"
#include "toolkit/geometry/VEXASequenceBaseCurve.h"

namespace iges {

/// Shows a curve tag of N dimensions to the host as a toolkit curve, and keeps the tag alive. It holds
/// no geometry of its own and never changes the tag. Without a tag it answers zeros and empty results.
template <class Tag, int N>
class CurveTagAdapter : public VEXABaseCurve<N> {
public:
    explicit CurveTagAdapter(VEXASequenceBaseCurveHandle tag)
        : owner_(std::move(tag)), tag_(Tag::getTagPointer(owner_))
    {}

    VEXAPoint<N> eval(double t, VEXACurveDerivatives<N>* derivatives = nullptr) const override
    {
        return tag_ ? tag_->eval(t, derivatives) : VEXAPoint<N>();
    }
    double invert(const VEXAPoint<N>& point, VEXACurveDerivatives<N>* derivatives = nullptr) const override
    {
        return tag_ ? tag_->invert(point, derivatives) : 0;
    }
    /// What the tag calls its length, which is no arc length.
    [[nodiscard]] double length(const Gk_Domain& range) const override
    {
        return tag_ ? tag_->length(range) : 0;
    }
    [[nodiscard]] Gk_Domain principalRange() const override
    {
        return tag_ ? tag_->principalRange() : Gk_Domain();
    }
    VEXAResult GetBoundingBox(const Gk_Domain& range, VEXABox<N>& box) const override
    {
        return tag_ ? tag_->GetBoundingBox(range, box) : VEXAResult::Failure;
    }
    [[nodiscard]] VEXABSplineDef<N> bspline(const Gk_Domain& range, double = 0,
                                            double* error = nullptr) const override
    {
        if (error)
            *error = 0;
        return tag_ ? tag_->bspline(range) : VEXABSplineDef<N>();
    }
    void traverse(VEXACurveCallback<N>* callback) const override
    {
        if (tag_)
            tag_->traverse(callback);
    }
    void apply(const VEXAMorph<N>&) override { VEXA_UNREACHABLE(); }
    void dump(VEXAStreamFormatter&) const override {}

protected:
    [[nodiscard]] const Tag* tag() const { return tag_; }

private:
    VEXASequenceBaseCurveHandle owner_;
    const Tag* tag_;
};

} // namespace iges
