/*
 * Cuts, refines, joins and elevates splines stored as a knot vector plus rows of weighted points,
 * and checks raw knots, weights and coordinates. cut and bezierForm build a new knot vector and
 * let resampled compute its rows through addBlossom, while withKnot inserts knots one at a time.
 * subset splits a range with DomainPieces, cuts each piece and joins them with append; elevatedTo
 * raises the degree by one per pass. Views only borrow, and results own their data. Throughout,
 * the knots must not fall, and must number rows + degree + 1.
 */
#include "toolkit/geometry/detail/SplineRows.h"

#include <algorithm>
#include <limits>

namespace vexa {
namespace {

/// Up to this degree, elevation keeps a spline's continuity in its knots. The cost of that grows with
/// the fifth power of the degree, so beyond it the spline is elevated segment by segment.
constexpr int kMaxSmoothElevation = 15;

/// t, or the knot that it differs from only by rounding: a cut there would leave a sliver of a span.
double snapToKnot(Knots knots, double t)
{
    // The fixed part covers parameters near zero; the relative part grows with t, as the rounding
    // of a double does.
    const double tolerance = Gk_Def::FuzzKnot + 4 * std::numeric_limits<double>::epsilon() * std::abs(t);
    // When several knots lie within the tolerance, the lowest is taken, not the nearest.
    const auto knot = std::lower_bound(knots.begin(), knots.end(), t - tolerance);
    return knot != knots.end() && *knot <= t + tolerance ? *knot : t;
}

/// The knots strictly between two parameters.
Knots knotsBetween(Knots knots, double low, double high)
{
    // The first search steps over all copies of low and the second stops before the first copy of
    // high, so inner knots keep their multiplicity.
    const auto first = std::upper_bound(knots.begin(), knots.end(), low);
    return {first, std::lower_bound(first, knots.end(), high)};
}

/// Calls visit(value, multiplicity) for every run of equal knots.
template <class Visit>
void forEachBreak(Knots knots, const Visit& visit)
{
    for (auto run = knots.begin(); run != knots.end();) {
        const auto next = std::upper_bound(run, knots.end(), *run);
        visit(*run, static_cast<int>(next - run));
        run = next;
    }
}

/// Adds to `row` the spline's blossom at `degree` arguments, taken on one span and times `scale`.
template <int N, class Argument>
void addBlossom(const SplineView<N>& spline, int span, const Argument& argument, double scale,
                VEXAWeightPoint<N>* row)
{
    SpanFactors factors;
    factors[0] = scale;
    for (int level = 1; level <= spline.degree; ++level)
        raiseFactors(factors, spline.knots, span, level, argument(level));
    for (int i = 0; i <= spline.degree; ++i) {
        if (factors[i] == 0)
            continue;
        // Only the degree + 1 rows from span - degree on act on a span. They are added to what the
        // row holds, so it must start at zero; elevatedSmoothly sums several blossoms this way.
        const VEXAWeightPoint<N>* source = &spline.points[(span - spline.degree + i) * spline.width];
        for (std::size_t j = 0; j < spline.width; ++j)
            row[j] += factors[i] * source[j];
    }
}

template <int N>
SplineRows<N> zeroRows(int degree, std::vector<double> knots, std::size_t width)
{
    // Counted before the knots are moved away on the next line.
    const std::size_t count = (knots.size() - degree - 1) * width;
    return {degree, std::move(knots), VEXAPolygonWeight<N>(count, VEXAWeightPoint<N>::zero()), width};
}

/// Boehm's insertion. Unlike resampling it also holds for the rows of an unclamped spline that reach
/// outside the domain, where a blossom would extrapolate and could give weights of either sign.
template <int N>
void insertOnce(SplineRows<N>& spline, double t)
{
    const int span = findSpan(spline.knots, spline.degree, t);
    const std::size_t width = spline.width;
    spline.points.resize(spline.points.size() + width);
    // Moves row span and those after it up by one. Row span keeps its old values too, which the
    // blending below reads.
    std::copy_backward(spline.points.begin() + span * width, spline.points.end() - width,
                       spline.points.end());
    // Goes downwards because each row is blended with the old row below it. With degree 1, knots 0
    // 0 1 1 and t = 0.25, span is 1, share is 0.25 and row 1 becomes 0.25 of old row 1 plus 0.75
    // of row 0.
    for (int i = span; i > span - spline.degree; --i) {
        const double share = (t - spline.knots[i]) / (spline.knots[i + spline.degree] - spline.knots[i]);
        for (std::size_t j = i * width; j < (i + 1) * width; ++j)
            spline.points[j] = share * spline.points[j] + (1 - share) * spline.points[j - width];
    }
    spline.knots.insert(spline.knots.begin() + span + 1, t);
}

// Each degree step adds one copy of every distinct knot, which keeps the continuity there: 0 0 1 2
// 2 becomes 0 0 0 1 1 2 2 2.
std::vector<double> withRaisedMultiplicities(Knots knots)
{
    std::vector<double> result;
    forEachBreak(
        knots, [&](double value, int multiplicity) { result.insert(result.end(), multiplicity + 1, value); });
    return result;
}

/// The blossom of one degree more is the mean of the blossoms that each leave out one argument.
template <int N>
SplineRows<N> elevatedSmoothly(const SplineView<N>& clamped)
{
    const int degree = clamped.degree + 1;
    auto result = zeroRows<N>(degree, withRaisedMultiplicities(clamped.knots), clamped.width);
    for (int i = 0; i < result.view().rowCount(); ++i) {
        const int span = findSpan(clamped.knots, clamped.degree, result.knots[i]);
        // Row i has the arguments knots[i + 1] to knots[i + degree], one more than the old blossom
        // takes. From the omitted one on, the index skips ahead: with degree 3 and omitted 2,
        // levels 1 and 2 read knots i + 1 and i + 3.
        for (int omitted = 1; omitted <= degree; ++omitted) {
            const auto argument = [&](int level) { return result.knots[i + level + (level >= omitted)]; };
            addBlossom(clamped, span, argument, 1.0 / degree, &result.points[i * clamped.width]);
        }
    }
    return result;
}

// Needs Bezier segments, as bezierForm gives them. The raised knots make the result Bezier again,
// so elevatedTo can repeat the step.
template <int N>
SplineRows<N> elevatedSegments(const SplineView<N>& bezier)
{
    const int degree = bezier.degree + 1;
    const std::size_t width = bezier.width;
    auto result = zeroRows<N>(degree, withRaisedMultiplicities(bezier.knots), width);
    // Each segment gains one row, so a segment's new rows start `added` places later than its old
    // ones. Where two segments share a row, both write the same value to it.
    int added = 0;
    for (int span = bezier.degree; span < bezier.rowCount(); ++span) {
        if (bezier.knots[span] == bezier.knots[span + 1])
            continue;
        const int first = span - bezier.degree;
        for (int i = 0; i <= degree; ++i) {
            // From degree 2 to 3, row 1 is 1/3 of old row 0 plus 2/3 of old row 1. At both ends
            // the clamped index below has share zero, so the end rows are kept.
            const double share = static_cast<double>(i) / degree;
            const auto* before = &bezier.points[(first + std::max(i - 1, 0)) * width];
            const auto* after = &bezier.points[(first + std::min(i, bezier.degree)) * width];
            for (std::size_t j = 0; j < width; ++j)
                result.points[(first + added + i) * width + j] = share * before[j] + (1 - share) * after[j];
        }
        ++added;
    }
    return result;
}

} // namespace

template <int N>
bool SplineView<N>::isClamped() const
{
    // Both strict comparisons matter: an end knot repeated more than degree + 1 times does not
    // count as clamped.
    const int last = rowCount();
    return knots.front() == knots[degree] && knots[degree] < knots[degree + 1] &&
           knots.back() == knots[last] && knots[last - 1] < knots[last];
}

// The Oslo algorithm: each new control point is the old spline's blossom at its new knots.
template <int N>
SplineRows<N> SplineView<N>::resampled(std::vector<double> finer) const
{
    // The new knots must repeat every old knot inside the new domain at least as often as before;
    // otherwise the result could not follow the old spline there.
    auto result = zeroRows<N>(degree, std::move(finer), width);
    for (int i = 0; i < result.view().rowCount(); ++i) {
        const auto argument = [&](int level) { return result.knots[i + level]; };
        addBlossom(*this, findSpan(knots, degree, result.knots[i]), argument, 1, &result.points[i * width]);
    }
    return result;
}

template <int N>
std::optional<SplineRows<N>> SplineView<N>::withKnot(double t, int multiplicity) const
{
    if (!domain().isInside(t))
        return std::nullopt;
    // Snapping may pick a knot just outside the domain of an unclamped spline, so the result is
    // clamped back.
    t = domain().clamp(snapToKnot(knots, t));
    const auto [first, last] = std::equal_range(knots.begin(), knots.end(), t);
    // Capped at the degree, where the curve already passes through a control point. At degree 3,
    // asking for 5 copies of a knot present once inserts 2.
    const auto missing = std::min(multiplicity, degree) - (last - first);
    if (missing <= 0)
        return std::nullopt;
    SplineRows<N> finer{degree, {knots.begin(), knots.end()}, {points.begin(), points.end()}, width};
    for (auto i = missing; i > 0; --i)
        insertOnce(finer, t);
    return finer;
}

template <int N>
SplineRows<N> SplineView<N>::cut(double low, double high) const
{
    // Copying keeps the points exactly, where resampling would add rounding.
    if (low == knots.front() && high == knots.back() && isClamped())
        return {degree, {knots.begin(), knots.end()}, {points.begin(), points.end()}, width};
    const Knots inner = knotsBetween(knots, low, high);
    // Filled with high throughout, then overwritten from the front, so the last degree + 1 stay
    // high. Degree 2 from 0 to 2 with an inner knot 1 gives 0 0 0 1 2 2 2.
    std::vector<double> finer(inner.size() + std::size_t{2} * (degree + 1), high);
    std::copy(inner.begin(), inner.end(), std::fill_n(finer.begin(), degree + 1, low));
    return resampled(std::move(finer));
}

template <int N>
SplineRows<N> SplineView<N>::bezierForm(std::span<const int> partsOfSpans) const
{
    const Gk_Domain whole = domain();
    std::vector<double> finer(degree + 1, whole.low());
    std::size_t spanIndex = 0;
    // Extends the knots from the last one added to `end`. Degree 2 over a single span from 0 to 1
    // in two parts gives 0 0 0 0.5 0.5 1 1 1.
    const auto addSpanUpTo = [&](double end, int multiplicity) {
        const Gk_Domain span(finer.back(), end);
        const int partsOfSpan = spanIndex < partsOfSpans.size() ? partsOfSpans[spanIndex] : 1;
        ++spanIndex;
        for (int part = 1; part < partsOfSpan; ++part) {
            const double t = span.at(static_cast<double>(part) / partsOfSpan);
            // In a very short span, rounding can put a division on an end or on the one before it;
            // adding it would raise the multiplicity too far.
            if (t > finer.back() && t < end)
                finer.insert(finer.end(), degree, t);
        }
        // A knot that already has more than degree copies keeps them, since the spline may jump
        // there.
        finer.insert(finer.end(), std::max(multiplicity, degree), end);
    };
    forEachBreak(knotsBetween(knots, whole.low(), whole.high()), addSpanUpTo);
    addSpanUpTo(whole.high(), degree + 1);
    return resampled(std::move(finer));
}

template <int N>
int SplineView<N>::spanCount() const
{
    int count = 0;
    for (int span = degree; span < rowCount(); ++span)
        count += knots[span] < knots[span + 1];
    return count;
}

template <int N>
bool SplineView<N>::canAffordBezierForm(std::span<const int> partsOfSpans) const
{
    constexpr double mostPoints = 1 << 21;
    constexpr double mostOperations = 1 << 27;
    const int spans = spanCount();
    // Counted in double so that large part counts cannot overflow an int.
    double segments = spans;
    for (std::size_t span = 0; span < partsOfSpans.size() && span < static_cast<std::size_t>(spans); ++span)
        segments += partsOfSpans[span] - 1;
    // Neighbouring segments share a row, so each adds about degree rows. A row costs about degree
    // steps over degree factors, plus degree times width for its points: 10 spans of degree 3 and
    // width 1 give 30 rows and 360 operations.
    const double rows = segments * degree;
    return rows * width <= mostPoints && rows * degree * (degree + width) <= mostOperations;
}

template <int N>
std::optional<SplineRows<N>> SplineView<N>::subset(const Gk_Domain& range, bool periodic) const
{
    const DomainPieces pieces(domain(), periodic, range);
    if (pieces.isCutShort())
        return std::nullopt;
    std::optional<SplineRows<N>> result;
    for (const DomainPieces::Piece& piece : pieces) {
        // Snapping both ends may leave a piece without length, which is skipped. If that happens
        // to all of them, the result is empty.
        const double low = domain().clamp(snapToKnot(knots, piece.low));
        const double high = domain().clamp(snapToKnot(knots, piece.high));
        if (!(low < high))
            continue;
        if (result) {
            // The view borrows from a temporary that lives until append returns.
            result->append(cut(low, high).view());
        } else {
            // Only the first piece is shifted here, as append lines up the later ones with its
            // end. For a periodic domain 0 to 1 and the range 0.75 to 1.25, the knots run on from
            // 0.75 to 1.25.
            result = cut(low, high);
            for (double& knot : result->knots)
                knot += piece.shift;
        }
    }
    return result;
}

template <int N>
SplineRows<N> SplineView<N>::elevatedTo(int target) const
{
    // A polyline has no continuity to keep.
    const bool smoothly = degree > 1 && target <= kMaxSmoothElevation;
    // Both forms are clamped, which the elevation steps rely on.
    SplineRows<N> result = smoothly || target == degree ? clamped() : bezierForm();
    while (result.degree < target)
        result = smoothly ? elevatedSmoothly(result.view()) : elevatedSegments(result.view());
    return result;
}

template <int N>
SplineRows<N> SplineView<N>::mapped(const Gk_LinMap& map) const
{
    SplineRows<N> result{degree, {knots.begin(), knots.end()}, {points.begin(), points.end()}, width};
    for (double& knot : result.knots)
        knot = map.apply(knot);
    // A negated map leaves the knots falling, so knots and rows are both reversed. Points within a
    // row keep their order.
    if (map.isNegated()) {
        std::reverse(result.knots.begin(), result.knots.end());
        for (int i = 0; i < rowCount(); ++i)
            std::copy_n(&points[i * width], width, &result.points[(rowCount() - 1 - i) * width]);
    }
    return result;
}

template <int N>
void SplineRows<N>::append(const SplineView<N>& next)
{
    // Scaling all the weights of a spline alike leaves it as it is.
    VEXAWeightPoint<N>* joint = &points[points.size() - width];
    // Brings the first point of next's first row to the weight of the joint. The two rows are then
    // averaged to even out rounding. `next` must not borrow from this spline, whose vectors change
    // below.
    const double scale = joint->GetWeight() / next.points[0].GetWeight();
    for (std::size_t j = 0; j < width; ++j)
        joint[j] = 0.5 * (joint[j] + scale * next.points[j]);
    for (const VEXAWeightPoint<N>& point : next.points.subspan(width))
        points.push_back(scale * point);

    const double end = knots.back();
    const double shift = end - next.knots.front();
    // The joint keeps degree copies of its knot, matching the one shared row: for degree 2, 0 0 0
    // 1 1 1 and 0 0 0 2 2 2 join to 0 0 0 1 1 3 3 3.
    knots.pop_back();
    for (const double knot : next.knots.subspan(degree + 1))
        knots.push_back(std::max(knot + shift, end));
}

bool isPossibleKnotVector(std::span<const double> list, int degree, std::size_t pointCount)
{
    if (degree < 1 || degree > kMaxSplineDegree || pointCount <= static_cast<std::size_t>(degree))
        return false;
    const std::size_t fullCount = pointCount + degree + 1;
    if (list.size() + 2 < fullCount || list.size() > fullCount)
        return false;
    // Written as a negation so that a NaN is rejected as well as a falling pair.
    if (std::adjacent_find(list.begin(), list.end(), [](double a, double b) { return !(a <= b); }) !=
        list.end())
        return false;
    // As the list does not fall, finite ends mean finite knots between them. The difference also
    // rejects a range too wide for a double.
    return std::isfinite(list.back() - list.front());
}

bool completeKnots(Gk_Partition& knots, std::size_t pointCount)
{
    const int degree = knots.degree();
    const std::vector<double>& list = knots.knotList();
    if (!isPossibleKnotVector(list, degree, pointCount))
        return false;
    const std::size_t fullCount = pointCount + degree + 1;
    // Two missing knots are taken as one at each end: 0 0 1 1 with degree 2 and 3 points becomes 0
    // 0 0 1 1 1. A single one goes to the end with fewer copies, or to the back on a tie.
    if (list.size() + 2 == fullCount) {
        knots.insert(list.front());
        knots.insert(list.back());
    } else if (list.size() + 1 == fullCount) {
        const bool frontIsShort = knots.multiplicityAt(list.front()) < knots.multiplicityAt(list.back());
        knots.insert(frontIsShort ? list.front() : list.back());
    }
    // The knots may have been padded already when this returns false.
    return knots.domain().length() > 0;
}

bool isFullKnotVector(std::span<const double> knots, int degree, std::size_t pointCount)
{
    return knots.size() == pointCount + degree + 1 && isPossibleKnotVector(knots, degree, pointCount) &&
           Gk_PartitionView(degree, knots, Gk_Def::FuzzKnot).domain().length() > 0;
}

template <int N>
Weights normalizeWeights(std::span<VEXAWeightPoint<N>> points)
{
    constexpr double rounding = 1e-13;
    // The first weight sets the sign for all, so mixed signs end as Invalid. Weights -2 and -1
    // become 2 and 1, hence Rational. No points at all count as AllOne.
    const double sign = !points.empty() && points.front().GetWeight() < 0 ? -1 : 1;
    Weights result = Weights::AllOne;
    for (VEXAWeightPoint<N>& point : points) {
        // A weight of exactly 1, the usual one, leaves nothing to change: the steps below would multiply
        // the point by 1.
        if (sign == 1 && point.GetWeight() == 1) {
            if (!point.weighted().IsFinite())
                return Weights::Invalid;
            continue;
        }
        point = sign * point;
        const VEXAPoint<N> position = point.GetCoords();
        // The negated comparison also catches a NaN weight. Points before the bad one stay
        // changed.
        if (!(point.GetWeight() > 0) || !std::isfinite(point.GetWeight()) || !position.IsFinite())
            return Weights::Invalid;
        if (Gk_Func::equal(point.GetWeight(), 1, rounding))
            point = VEXAWeightPoint<N>(position);
        else
            result = Weights::Rational;
    }
    return result;
}

template <int N>
VEXAPolygonWeight<N> polygonOf(std::size_t count, const double* coordinates, const double* weights)
{
    if (!coordinates)
        return {};
    VEXAPolygonWeight<N> polygon(count);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        VEXAPoint<N> position;
        for (int axis = 0; axis < N; ++axis)
            position[axis] = coordinates[i * N + axis];
        polygon[i] = VEXAWeightPoint<N>(position, weights ? weights[i] : 1);
    }
    return polygon;
}

DomainPieces::DomainPieces(const Gk_Domain& domain, bool periodic, const Gk_Domain& range)
{
    // A range that is not finite in this sense stands for the whole domain, while one with an
    // infinite or NaN end gives no pieces.
    if (!range.isFinite()) {
        pieces_[count_++] = {domain.low(), domain.high(), 0};
        return;
    }
    if (!std::isfinite(range.start()) || !std::isfinite(range.end()))
        return;
    // The whole periods that bring the start of the range into the domain. With domain 0 to 1 and
    // range 0.75 to 1.25, the pieces are 0.75 to 1 with shift 0 and 0 to 0.25 with shift 1.
    double shift = periodic ? range.low() - domain.principalParam(range.low()) : 0;
    do {
        cutShort_ = count_ == pieces_.size();
        if (cutShort_)
            return;
        pieces_[count_++] = {domain.clamp(range.low() - shift), domain.clamp(range.high() - shift), shift};
        // The fuzz keeps a range that ends on the seam, give or take rounding, from adding a
        // sliver.
        shift += domain.length();
    } while (periodic && range.high() - shift > domain.low() + domain.fuzz());
}

// The templates are defined here and not in the header, so any other dimension would need its own
// lines here to link.
template struct SplineView<2>;
template struct SplineView<3>;
template struct SplineRows<2>;
template struct SplineRows<3>;
template Weights normalizeWeights(std::span<VEXAWeightPoint2D>);
template Weights normalizeWeights(std::span<VEXAWeightPoint3D>);
template VEXAPolygonWeight2D polygonOf(std::size_t, const double*, const double*);
template VEXAPolygonWeight3D polygonOf(std::size_t, const double*, const double*);

} // namespace vexa
