#pragma once

#include "toolkit/geometry/detail/Basis.h"

// The knot algorithms, written once for curves and nets: a net is a spline in u whose every
// coefficient is a row of points, and a curve is one whose rows are a single point wide.
namespace vexa {

template <int N>
struct SplineRows;

/// A borrowed spline that is known to be valid. A result is "clamped" when it has exactly degree + 1
/// equal knots at each end.
template <int N>
struct SplineView {
    int degree;
    Knots knots;
    std::span<const VEXAWeightPoint<N>> points;
    std::size_t width = 1;

    [[nodiscard]] int rowCount() const { return static_cast<int>(knots.size()) - degree - 1; }
    [[nodiscard]] Gk_Domain domain() const { return {knots[degree], knots[rowCount()]}; }
    [[nodiscard]] bool isClamped() const;

    /// The same spline over finer knots, whose domain lies within this one's.
    [[nodiscard]] SplineRows<N> resampled(std::vector<double> finer) const;
    /// Nothing when the knot is outside the domain or has that multiplicity already.
    [[nodiscard]] std::optional<SplineRows<N>> withKnot(double t, int multiplicity) const;
    /// Clamped, over [low, high] inside the domain.
    [[nodiscard]] SplineRows<N> cut(double low, double high) const;
    [[nodiscard]] SplineRows<N> clamped() const { return cut(domain().low(), domain().high()); }
    /// Clamped, with every span split into equal parts that are Bezier segments: the k-th span of the
    /// domain into partsOfSpans[k] parts, or whole when there are no parts given.
    [[nodiscard]] SplineRows<N> bezierForm(std::span<const int> partsOfSpans = {}) const;
    /// False when the Bezier form would take memory or time out of all proportion, as it does for a
    /// long spline of very high degree.
    [[nodiscard]] bool canAffordBezierForm(std::span<const int> partsOfSpans = {}) const;
    [[nodiscard]] int spanCount() const;
    /// See VEXABSplineDef::subset. The range is bounded.
    [[nodiscard]] std::optional<SplineRows<N>> subset(const Gk_Domain& range, bool periodic) const;
    /// Clamped, and of the given degree, which is not lower.
    [[nodiscard]] SplineRows<N> elevatedTo(int target) const;
    [[nodiscard]] SplineRows<N> mapped(const Gk_LinMap& map) const;
};

template <int N>
struct SplineRows {
    int degree = 0;
    std::vector<double> knots;
    VEXAPolygonWeight<N> points;
    std::size_t width = 1;

    [[nodiscard]] SplineView<N> view() const { return {degree, knots, points, width}; }
    /// Continues this clamped spline with a clamped one of the same degree and width.
    void append(const SplineView<N>& next);
};

extern template struct SplineView<2>;
extern template struct SplineView<3>;
extern template struct SplineRows<2>;
extern template struct SplineRows<3>;

template <int N>
SplineView<N> viewOf(const VEXABSplineDef<N>& spline)
{
    return {spline.degree(), spline.knots().knotList(), spline.controlPoints()};
}

template <int N>
VEXABSplineDef<N> curveOf(SplineRows<N> rows, bool periodic)
{
    return {Gk_Partition(rows.degree, std::move(rows.knots)), std::move(rows.points), periodic};
}

/// Pads a short knot vector. False when the knots then describe no spline of that many points.
[[nodiscard]] bool completeKnots(Gk_Partition& knots, std::size_t pointCount);
/// True when the knots may be those of a spline of that many points: full or short by up to two,
/// finite and not falling, of a degree from 1 to kMaxSplineDegree.
[[nodiscard]] bool isPossibleKnotVector(std::span<const double> knots, int degree, std::size_t pointCount);
/// True when the knots are a full vector that describes a spline of that many points.
[[nodiscard]] bool isFullKnotVector(std::span<const double> knots, int degree, std::size_t pointCount);

enum class Weights { Invalid, AllOne, Rational };

/// Classifies control points, after making their weights positive and those that differ from 1 only
/// by rounding exactly 1.
template <int N>
[[nodiscard]] Weights normalizeWeights(std::span<VEXAWeightPoint<N>> points);

/// Control points from Cartesian coordinates and weights or null.
template <int N>
[[nodiscard]] VEXAPolygonWeight<N> polygonOf(std::size_t count, const double* coordinates,
                                             const double* weights);

/// The stretches of a spline's domain that a range covers, in order. There are several when the range
/// crosses the seam of a periodic spline.
class DomainPieces {
public:
    struct Piece {
        double low, high;
        double shift; ///< What to add to a parameter of the piece to get that of the range.
    };

    DomainPieces(const Gk_Domain& domain, bool periodic, const Gk_Domain& range);

    [[nodiscard]] const Piece* begin() const { return pieces_.data(); }
    [[nodiscard]] const Piece* end() const { return pieces_.data() + count_; }
    /// True when the range holds so many periods that the last were left out.
    [[nodiscard]] bool isCutShort() const { return cutShort_; }

private:
    std::array<Piece, 8> pieces_;
    std::size_t count_ = 0;
    bool cutShort_ = false;
};

/// True when the part of a periodic spline over the range is closed.
inline bool isOnePeriod(const Gk_Domain& domain, const Gk_Domain& range)
{
    return Gk_Func::equal(range.length(), domain.length(), Gk_Def::FuzzReal * domain.length());
}

} // namespace vexa
