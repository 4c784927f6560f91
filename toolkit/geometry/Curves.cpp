/*
 * Forwards the calls of a counted curve to the definition it holds by value, and builds conic arcs
 * as rational quadratics. A curve and its adapter can share one block: adapted() lays them out and
 * flags the curve, and destroy() reads that flag to choose how to free. Both take offset and size
 * from AdaptedLayout, so they must change together.
 */
#include "toolkit/geometry/Curves.h"

#include "toolkit/geometry/VEXACurveCallback.h"

#include <memory>
#include <new>

namespace vexa {
namespace {

/// An adapted curve's allocation: the definition's curve first, then its adapter.
template <class Definition>
struct AdaptedLayout {
    using Adapter = VEXACurve<Definition::dimension>;
    // Rounds the curve's size up to the adapter's alignment: size 100 with alignment 8 gives (100
    // + 7) / 8 * 8 = 104.
    static constexpr std::size_t adapterAt =
        (sizeof(DefinedCurve<Definition>) + alignof(Adapter) - 1) / alignof(Adapter) * alignof(Adapter);
    static constexpr std::size_t bytes = adapterAt + sizeof(Adapter);

    static void* adapterIn(void* memory) { return static_cast<char*>(memory) + adapterAt; }
};

} // namespace

template <class Definition>
auto DefinedCurve<Definition>::adapted(Definition definition) -> VEXAHandle<VEXACurve<N>>
{
    if (!definition.isDefined())
        return nullptr;
    using Layout = AdaptedLayout<Definition>;
    struct Free {
        void operator()(void* memory) const noexcept { VEXAMemoryManager::FreeObject(memory, Layout::bytes); }
    };
    std::unique_ptr<void, Free> memory(VEXAMemoryManager::AllocateObject(Layout::bytes));
    // If moving the definition throws, `memory` still owns the block and frees it. The curve sits
    // at offset 0, so destroy() can use its own address as the block's.
    auto* curve = ::new (memory.get()) DefinedCurve(std::move(definition));
    // Nothing from here on throws.
    auto* adapter = ::new (Layout::adapterIn(memory.release())) VEXACurve<N>(Handle(curve), *curve);
    Adoption::adopt(*curve);
    // Without this flag destroy() would take the base class's path, as if the curve had an
    // allocation of its own.
    curve->setSharesAllocation();
    Adoption::adopt(*adapter);
    return adapter;
}

template <class Definition>
void DefinedCurve<Definition>::destroy() const noexcept
{
    if (!this->sharesAllocation()) {
        VEXAReferenceCount::destroy();
        return;
    }
    // The adapter let go of this curve when it died, so both are done.
    using Layout = AdaptedLayout<Definition>;
    void* memory = const_cast<DefinedCurve*>(this);
    // Launders the pointer because it is computed from raw memory. The block is freed only after
    // both destructors have run.
    std::launder(static_cast<typename Layout::Adapter*>(Layout::adapterIn(memory)))->~VEXACurve();
    this->~DefinedCurve();
    VEXAMemoryManager::FreeObject(memory, Layout::bytes);
}

template <class Definition>
auto DefinedCurve<Definition>::clone() const -> Handle
{
    return make<DefinedCurve>(definition_);
}

template <class Definition>
auto DefinedCurve<Definition>::reversed() const -> Handle
{
    // Other holders may share this curve, so a copy is reversed. A line's point at t = 3 is then
    // found at t = -3.
    Definition backwards = definition_;
    backwards.reverse();
    return make<DefinedCurve>(std::move(backwards));
}

template <class Definition>
std::vector<double> DefinedCurve<Definition>::breaks(const Gk_Domain& range) const
{
    return definition_.breaks(range);
}

template <class Definition>
std::size_t DefinedCurve<Definition>::breakCount(const Gk_Domain& range) const
{
    // The B-spline definition has no count of its own, so its breaks are built and counted.
    if constexpr (requires { definition_.breakCount(range); })
        return definition_.breakCount(range);
    else
        return definition_.breaks(range).size();
}

template <class Definition>
double DefinedCurve<Definition>::invert(const Point& point, Derivatives* derivatives) const
{
    const double t = definition_.invert(point);
    if (derivatives)
        definition_.eval(t, derivatives);
    return t;
}

template <class Definition>
double DefinedCurve<Definition>::invertWithin(const Point& point, const Gk_Domain& range) const
{
    return definition_.invert(point, range);
}

template <class Definition>
VEXAResult DefinedCurve<Definition>::GetBoundingBox(const Gk_Domain& range, VEXABox<N>& box) const
{
    const VEXABox<N> found = definition_.boundingBox(range);
    // An infinite or NaN diagonal also fails, and `box` then keeps its old value.
    if (found.isEmpty() || !std::isfinite(found.diagonal()))
        return VEXAResult::Failure;
    box = found;
    return VEXAResult::Success;
}

template <class Definition>
auto DefinedCurve<Definition>::bspline(const Gk_Domain& range, double, double* error) const
    -> VEXABSplineDef<N>
{
    if (error)
        *error = 0;
    return definition_.bspline(range);
}

template <class Definition>
void DefinedCurve<Definition>::traverse(VEXACurveCallback<N>* callback) const
{
    if (!callback)
        return;
    callback->setCurve(this);
    callback->doCallback(definition_);
}

template class DefinedCurve<VEXALineDef3D>;
template class DefinedCurve<VEXAEllipseDef3D>;
template class DefinedCurve<VEXABSCurveDef2D>;
template class DefinedCurve<VEXABSCurveDef3D>;

} // namespace vexa

namespace {

/// The middle control point of a conic arc: where the tangents cross, with the weight that takes the
/// arc through the shoulder. Its weight is not a positive number when there is no such arc.
VEXAWeightPoint3D middleOfConic(const VEXAPoint3D& start, const VEXAPoint3D& startTangent,
                                const VEXAPoint3D& end, const VEXAPoint3D& endTangent,
                                const VEXAPoint3D& shoulder)
{
    const VEXAPoint3D chord = end - start;
    // Compares the sine of the angle with the tolerance, whatever the lengths. A zero vector
    // passes, so a shoulder equal to the start counts as straight.
    const auto followsChord = [&](const VEXAPoint3D& vector) {
        return vector.VectorProduct(chord).Length() <= Gk_Def::FuzzReal * vector.Length() * chord.Length();
    };
    if (followsChord(shoulder - start))
        return VEXAWeightPoint3D(start + chord / 2);

    // Splits end - start into a part along each tangent and walks only the first. From (1, 0)
    // along (0, 1) to (0, 1) along (1, 0), x is 1 and the crossing is (1, 1).
    const VEXAPoint3D crossing =
        start + VEXAEllipseDef3D(start, startTangent, endTangent).coordinatesOf(end).x() * startTangent;
    const VEXAPoint2D barycentric =
        VEXAEllipseDef3D(crossing, start - crossing, end - crossing).coordinatesOf(shoulder);
    // Written as a negated test so that NaN is refused too.
    if (!(barycentric.x() > 0 && barycentric.y() > 0))
        return VEXAWeightPoint3D::zero();
    // For that quarter circle with its shoulder at 45 degrees, x and y are both 0.293, and the
    // weight is 0.414 / 0.586 = 0.707. A shoulder beyond the chord has x + y > 1 and gets a
    // negative weight.
    return VEXAWeightPoint3D(crossing, (1 - barycentric.x() - barycentric.y()) /
                                           (2 * std::sqrt(barycentric.x() * barycentric.y())));
}

} // namespace

VEXAHandle<VEXABSCurve3D> Bola_2_Spline(const VEXAPoint3D& start, const VEXAPoint3D& startTangent,
                                        const VEXAPoint3D& end, const VEXAPoint3D& endTangent,
                                        const VEXAPoint3D& shoulder)
{
    if (start == end)
        return vexa::make<VEXABSCurve3D>();
    const VEXAWeightPoint3D middle = middleOfConic(start, startTangent, end, endTangent, shoulder);
    // Three equal knots at each end make one quadratic span that starts and ends exactly on the
    // outer control points.
    return vexa::make<VEXABSCurve3D>(VEXABSplineDef3D(
        Gk_Partition(2, {0, 0, 0, 1, 1, 1}), {VEXAWeightPoint3D(start), middle, VEXAWeightPoint3D(end)}));
}
