#pragma once

#include "toolkit/base/FunctionRef.h"
#include "toolkit/base/VEXABox.h"
#include "toolkit/base/VEXAMorph.h"
#include "toolkit/geometry/Derivatives.h"
#include "toolkit/geometry/Gk_Partition.h"
#include "toolkit/geometry/SplineStore.h"
#include "toolkit/geometry/VEXAWeightPoint.h"

#include <span>

namespace vexa {
/// Splines of a higher degree are undefined. The limit lets evaluation work on the stack.
inline constexpr int kMaxSplineDegree = 127;
} // namespace vexa

/// A rational B-spline curve. Copies are cheap: they share their data until one of them changes.
///
/// It always holds all its control points and the full knot vector, clamped or not; "periodic" only
/// says that a parameter outside the domain is wrapped into it. Otherwise the curve goes on along
/// its end tangent, for at most the length of the domain.
///
/// Data that describe no curve give an undefined spline, which has no knots and no points,
/// evaluates to the origin and ignores every change. Such data are: a degree outside 1 to
/// kMaxSplineDegree, too few points, a wrong number of knots, falling knots, a domain of no length,
/// weights of 0 or of both signs, and numbers that are not finite.
template <int N>
class VEXA_TOOLKIT_API VEXABSplineDef {
public:
    using Point = VEXAPoint<N>;
    using Polygon = VEXAPolygonWeight<N>;

    VEXABSplineDef() = default;
    /// The knot vector may be full or short.
    VEXABSplineDef(Gk_Partition knots, Polygon controlPoints, bool periodic = false);
    /// The same from borrowed lists, which are copied. The knots are as a partition holds them: each
    /// within the fuzz of the one before it is exactly that one.
    VEXABSplineDef(const Gk_PartitionView& knots, std::span<const VEXAWeightPoint<N>> controlPoints,
                   bool periodic = false);
    /// The same, with control points that `fill` writes straight into the spline's own storage: it is
    /// given room for exactly `pointCount` of them, and only when the counts fit together.
    [[nodiscard]] static VEXABSplineDef filledIn(const Gk_PartitionView& knots, std::size_t pointCount,
                                                 vexa::FunctionRef<void(std::span<VEXAWeightPoint<N>>)> fill,
                                                 bool periodic = false);
    /// The straight segment from `start`, at 0, to `end`, at 1: what the constructor above gives for the
    /// knots {0, 0, 1, 1} and the two points of weight 1, without testing those lists. Undefined for a
    /// point that is not finite. Trimming curves are mostly such lines.
    [[nodiscard]] static VEXABSplineDef segment(const Point& start, const Point& end);
    /// From a host's arrays: N Cartesian coordinates a point, breaks with their multiplicities, and
    /// weights or null.
    VEXABSplineDef(int degree, int pointCount, const double* coordinates, int breakCount,
                   const double* breaks, const int* multiplicities, const double* weights, bool periodic);

    [[nodiscard]] bool isDefined() const { return static_cast<bool>(data_); }
    [[nodiscard]] int degree() const { return data_ ? data_->degree : 0; }
    /// Valid while the spline holds these data: until it changes or goes.
    [[nodiscard]] Gk_PartitionView knots() const
    {
        return data_ ? Gk_PartitionView(data_->degree, data_->knotList(), data_->fuzz) : Gk_PartitionView();
    }
    /// Valid as the knots are.
    [[nodiscard]] std::span<const VEXAWeightPoint<N>> controlPoints() const
    {
        return data_ ? data_->pointList() : std::span<const VEXAWeightPoint<N>>();
    }
    [[nodiscard]] Gk_Domain domain() const { return knots().domain(); }
    [[nodiscard]] bool isPeriodic() const { return periodic_; }
    /// True when some weight is not 1.
    [[nodiscard]] bool isRational() const { return data_ && data_->rational; }
    /// True when the curve starts at its first control point and ends at its last.
    [[nodiscard]] bool isClampedEnds() const;
    [[nodiscard]] VEXABSplineDef Copy() const { return *this; }

    /// At a knot the derivatives are those of the span that follows it.
    Point eval(double t, VEXACurveDerivatives<N>* derivatives = nullptr) const;
    /// The parameter of the nearest point over the part that `subset` would give. Where a closed
    /// curve's ends are nearest, it is the start.
    [[nodiscard]] double invert(const Point& point, const Gk_Domain& range = {}) const;
    /// Never too small. Tight to 1e-7 of its own size, unless the spline is huge and of high degree.
    [[nodiscard]] VEXABox<N> boundingBox() const;

    /// The part over the range, clamped, with the same parameterisation; the whole when the range is
    /// unbounded. A periodic spline is continued across its seam, and the part stays periodic only
    /// if it is one period long. Any other is cut to the part of the range inside its domain.
    /// Undefined when that has no length.
    [[nodiscard]] VEXABSplineDef subset(const Gk_Domain& range) const;
    /// True when subset(range) is this spline itself, sharing its data.
    [[nodiscard]] bool isWholeOver(const Gk_Domain& range) const;

    void setPeriodic(bool periodic) { periodic_ = periodic && isDefined(); }
    /// The flag has no effect.
    void Transform(const VEXAMorph<N>& morph, bool = false);
    /// Carries a curve in a parameter plane through the map.
    void Transform(const Gk_BiLinMap& map) requires(N == 2);
    /// The point that was at t is then at map(t).
    void apply(const Gk_LinMap& map);
    /// The point that was at t is then at -t.
    void reverse() { apply({-1, 0}); }
    /// Stretches the knots so that the domain is exactly the given one.
    void reparametrize(const Gk_Domain& target)
    {
        if (!tryReparametrize(target))
            *this = {};
    }
    /// The same, but knots that would then describe no curve leave the spline as it is, and give false.
    /// Data that no other spline shares are changed in place.
    [[nodiscard]] bool tryReparametrize(const Gk_Domain& target);

    /// Raises the multiplicity at t, which lies in the domain, to the given one but not beyond the
    /// degree. False when nothing was inserted. This and the next two keep the curve as it is.
    bool insertKnot(double t, int multiplicity);
    bool insertPeriodicKnots(double t, int multiplicity) { return insertKnot(t, multiplicity); }
    /// Clamps the spline, and inserts those inner knots of `other` that it lacks.
    void refineKnotVector(const Gk_PartitionView& other);
    /// Raises the degree by the given amount, which also clamps the spline.
    void degreeElevate(int increase);

    /// Continues the curve with another, whose parameter length is added to the domain. The two meet
    /// halfway across any gap; the result has the higher degree and is not periodic. Appending to an
    /// undefined spline gives the other. The cost is that of the appended part.
    void append(const VEXABSplineDef& next);

    /// Where the spline's data lie, for a caller that asks for them to be fetched into the cache before
    /// it reads or frees them; null without data. Asking reads the spline itself only.
    [[nodiscard]] const void* dataAddress() const { return data_.operator->(); }

private:
    using Store = vexa::SplineStore<N>;
    /// Takes data whose counts fit together, when their weights and knots describe a curve.
    void adopt(Store store, bool periodic);
    /// Data that no other spline holds, copied first where another does.
    typename Store::Block& edit();

    Store data_;
    bool periodic_ = false;
};

extern template class VEXABSplineDef<2>;
extern template class VEXABSplineDef<3>;

using VEXABSplineDef2D = VEXABSplineDef<2>;
using VEXABSplineDef3D = VEXABSplineDef<3>;
using VEXABSpline2D = VEXABSplineDef<2>;
using VEXABSpline3D = VEXABSplineDef<3>;
