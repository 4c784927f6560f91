#include "toolkit/geometry/VEXACurve.h"

#include "toolkit/geometry/VEXACurveCallback.h"

template <int N>
VEXAHandle<VEXACurve<N>> VEXACurve<N>::Create(Handle base, const Gk_LinMap* map)
{
    return base ? vexa::make<VEXACurve>(std::move(base), map ? *map : Gk_LinMap()) : nullptr;
}

template <int N>
VEXABSplineDef<N> VEXACurve<N>::GetReversedBspline(const Gk_Domain& range, double tolerance,
                                                   double* error) const
{
    VEXABSplineDef<N> spline = bspline(range, tolerance, error);
    spline.reverse();
    return spline;
}

template <int N>
auto VEXACurve<N>::clone() const -> Handle
{
    return Create(base_->clone(), map_);
}

template <int N>
auto VEXACurve<N>::reversed() const -> Handle
{
    return Create(base_->reversed(), Gk_LinMap(map_.scale(), -map_.shift()));
}

template <int N>
bool VEXACurve<N>::GetParamScale(double& scale) const
{
    if (!base_->GetParamScale(scale))
        return false;
    scale *= std::abs(map_.scale());
    return true;
}

template <int N>
Gk_Domain VEXACurve<N>::principalRange() const
{
    return base_->principalRange().mapped(map_.inverse());
}

template <int N>
std::vector<double> VEXACurve<N>::breaks(const Gk_Domain& range) const
{
    std::vector<double> result = base_->breaks(range.mapped(map_));
    const Gk_LinMap back = map_.inverse();
    for (double& t : result)
        t = back.apply(t);
    if (back.isNegated())
        std::reverse(result.begin(), result.end());
    return result;
}

template <int N>
std::size_t VEXACurve<N>::breakCount(const Gk_Domain& range) const
{
    return base_->breakCount(range.mapped(map_));
}

template <int N>
void VEXACurve<N>::chain(Derivatives* derivatives) const
{
    if (!derivatives)
        return;
    derivatives->first *= map_.scale();
    derivatives->second *= map_.scale() * map_.scale();
}

template <int N>
auto VEXACurve<N>::eval(double t, Derivatives* derivatives) const -> Point
{
    const Point point = base_->eval(map_.apply(t), derivatives);
    chain(derivatives);
    return point;
}

template <int N>
double VEXACurve<N>::invert(const Point& point, Derivatives* derivatives) const
{
    const double t = base_->invert(point, derivatives);
    chain(derivatives);
    return map_.inverse().apply(t);
}

template <int N>
double VEXACurve<N>::invertWithin(const Point& point, const Gk_Domain& range) const
{
    return map_.inverse().apply(base_->invertWithin(point, range.mapped(map_)));
}

template <int N>
double VEXACurve<N>::length(const Gk_Domain& range) const
{
    return base_->length(range.mapped(map_));
}

template <int N>
VEXAResult VEXACurve<N>::GetBoundingBox(const Gk_Domain& range, VEXABox<N>& box) const
{
    return base_->GetBoundingBox(range.mapped(map_), box);
}

template <int N>
VEXABSplineDef<N> VEXACurve<N>::bspline(const Gk_Domain& range, double tolerance, double* error) const
{
    VEXABSplineDef<N> spline = base_->bspline(range.mapped(map_), tolerance, error);
    spline.apply(map_.inverse());
    return spline;
}

template <int N>
void VEXACurve<N>::apply(const VEXAMorph<N>& morph)
{
    if (base_->IsShared()) {
        // The copy may fail for want of memory: the allocation is held only once it is there.
        Handle copy = base_->clone();
        // The allocation must outlive this curve even when the base is another.
        if (base_.get() == allocation_)
            allocation_->RaiseReference();
        base_ = std::move(copy);
    }
    base_->apply(morph);
}

template <int N>
void VEXACurve<N>::destroy() const noexcept
{
    if (!allocation_) {
        VEXAReferenceCount::destroy();
        return;
    }
    // This curve is done, but its memory belongs to the allocation, which goes with its own last
    // reference, perhaps the very one let go of here: so nothing of this curve is touched after it.
    const VEXAReferenceCount* allocation = allocation_;
    const bool movedOn = base_.get() != allocation;
    // Dying, the curve is no longer a value that const protects.
    static_cast<void>(Handle(std::move(const_cast<VEXACurve*>(this)->base_)));
    if (movedOn)
        allocation->LowerReference();
}

template <int N>
void VEXACurve<N>::traverse(VEXACurveCallback<N>* callback) const
{
    if (!callback)
        return;
    Gk_LinMap toBase = map_;
    toBase.compose(callback->getMap());
    callback->setMap(toBase);
    base_->traverse(callback);
}

template class VEXACurve<2>;
template class VEXACurve<3>;
