#include "toolkit/geometry/VEXABSplineDef.h"

#include "toolkit/base/ObjectAllocator.h"
#include "toolkit/geometry/detail/NearestPoint.h"
#include "toolkit/geometry/detail/SplineRows.h"

#include <array>

using namespace vexa;

namespace {

template <int N>
VEXABox<N> boxOf(std::span<const VEXAWeightPoint<N>> points)
{
    VEXABox<N> box;
    for (const VEXAWeightPoint<N>& point : points)
        box.extend(point.GetCoords());
    return box;
}

/// With positive weights, a span lies in the box of these.
template <int N>
std::span<const VEXAWeightPoint<N>> pointsOfSpan(const SplineView<N>& spline, int span)
{
    return spline.points.subspan(span - spline.degree, spline.degree + 1);
}

/// Finds the box of Bezier segments, halving those whose control points stick out of what the curve is
/// known to reach.
template <int N>
class TightBox {
public:
    using Segment = std::span<const VEXAWeightPoint<N>>;

    explicit TightBox(const SplineView<N>& bezier)
    {
        const VEXABox<N> loose = boxOf(bezier.points);
        tolerance_ = 2e-8 * loose.diagonal() + 1e-14 * loose.maximum().Length();
        for (const bool refine : {false, true})
            for (int span = bezier.degree; span < bezier.rowCount(); ++span)
                if (bezier.knots[span] < bezier.knots[span + 1])
                    refine ? add(pointsOfSpan(bezier, span), 0) : reachEnds(pointsOfSpan(bezier, span));
    }

    [[nodiscard]] const VEXABox<N>& box() const { return result_; }

private:
    void reachEnds(Segment segment)
    {
        reached_.extend(segment.front().GetCoords());
        reached_.extend(segment.back().GetCoords());
    }

    void add(Segment segment, int depth)
    {
        constexpr int maxDepth = 18;
        const VEXABox<N> hull = boxOf(segment);
        const double excess =
            std::max(reached_.squaredDistanceTo(hull.minimum()), reached_.squaredDistanceTo(hull.maximum()));
        if (depth == maxDepth || !(excess > tolerance_ * tolerance_)) {
            result_.extend(hull);
            return;
        }
        // De Casteljau's scheme, in place: the halves share the middle point.
        const std::size_t degree = segment.size() - 1;
        VEXAPolygonWeight<N> halves(2 * degree + 1);
        for (std::size_t i = 0; i <= degree; ++i)
            halves[2 * i] = segment[i];
        for (std::size_t level = 1; level <= degree; ++level)
            for (std::size_t i = level; i <= 2 * degree - level; i += 2)
                halves[i] = 0.5 * (halves[i - 1] + halves[i + 1]);
        reached_.extend(halves[degree].GetCoords());
        add(Segment(halves).first(degree + 1), depth + 1);
        add(Segment(halves).last(degree + 1), depth + 1);
    }

    double tolerance_;
    VEXABox<N> reached_;
    VEXABox<N> result_;
};

/// The nearest point over [low, high] inside the domain. Most calls are for an end, so the ends come
/// first; then the most promising span, which leaves few others that could hold something nearer.
template <int N>
Probe nearestBetween(const VEXABSplineDef<N>& curve, const VEXAPoint<N>& point, double low, double high)
{
    const auto probe = probeOf(curve, point);
    CurveSearch search(probe, resolutionAt(point), low);
    if (!search.isDone())
        search.lookAt(high);
    if (search.isDone())
        return search.nearest();

    const SplineView<N> spline = viewOf(curve);
    const auto lowerBound = [&](int span) {
        return spline.knots[span] < spline.knots[span + 1]
                   ? boxOf(pointsOfSpan(spline, span)).squaredDistanceTo(point)
                   : std::numeric_limits<double>::infinity();
    };
    const auto searchSpan = [&](int span) {
        search.search(std::max(spline.knots[span], low), std::min(spline.knots[span + 1], high),
                      2 * spline.degree - 1);
    };
    const int first = findSpan(spline.knots, spline.degree, low);
    const int last = findSpan(spline.knots, spline.degree, high);

    int promising = first;
    double least = std::numeric_limits<double>::infinity();
    for (int span = first; span <= last && least > 0; ++span) {
        if (const double bound = lowerBound(span); bound < least) {
            least = bound;
            promising = span;
        }
    }
    searchSpan(promising);
    for (int span = first; span <= last && !search.isDone(); ++span)
        if (span != promising && lowerBound(span) < search.nearest().squaredDistance)
            searchSpan(span);
    return search.nearest();
}

/// The knots of `own`, with those inner ones of `other` that have no partner among them.
std::vector<double> unitedKnots(const Gk_PartitionView& own, const Gk_PartitionView& other)
{
    const Gk_Domain domain = own.domain();
    const double fuzz = std::max(own.fuzz(), other.fuzz());
    std::vector<double> united;
    auto next = own.knotList().begin();
    for (const double knot : other.knotList()) {
        if (!(knot > domain.low() + fuzz && knot < domain.high() - fuzz))
            continue;
        while (*next < knot - fuzz)
            united.push_back(*next++);
        if (*next <= knot + fuzz)
            united.push_back(*next++);
        else
            united.push_back(knot <= united.back() + fuzz ? united.back() : knot);
    }
    united.insert(united.end(), next, own.knotList().end());
    return united;
}

/// A point of a polyline inside its domain; nothing for a curve of a higher degree or a parameter outside.
/// The two control points of the span are blended as Basis and combine blend them, step for step, so that
/// the point is the same to the last bit: Basis raises the factor 1 of degree 0, and 1 u is u and
/// 0 + (1 - u) is 1 - u exactly.
template <int N>
std::optional<VEXAPoint<N>> polylinePoint(const Gk_PartitionView& knots,
                                          std::span<const VEXAWeightPoint<N>> points, double t)
{
    const std::span<const double> list = knots.knotList();
    if (knots.degree() != 1 || !(t >= list[1] && t <= list[list.size() - 2]))
        return std::nullopt;
    // A single segment has one span of length, which findSpan would find.
    const int span = list.size() == 4 ? 1 : findSpan(list, 1, t);
    const double low = list[span];
    const double upper = (t - low) / (list[span + 1] - low);
    VEXAWeightPoint<N> sum = (1 - upper) * points[span - 1];
    sum += upper * points[span];
    return sum.GetCoords();
}

/// Makes the ends of the domain, which a map has moved near the target's, exactly those.
void snapEnds(std::span<double> knots, const Gk_Domain& rounded, const Gk_Domain& target)
{
    for (double& knot : knots)
        knot = knot == rounded.low() ? target.low() : knot == rounded.high() ? target.high() : knot;
}

/// A block of the knots and points of a valid spline, with room for as many as given.
template <int N>
SplineStore<N> storeOf(const Gk_PartitionView& knots, std::span<const VEXAWeightPoint<N>> points,
                       bool rational, std::size_t pointRoom = 0, std::size_t knotRoom = 0)
{
    SplineStore<N> store = SplineStore<N>::copyOf(points, knots.knotList(), pointRoom, knotRoom);
    store->degree = knots.degree();
    store->fuzz = knots.fuzz();
    store->rational = rational;
    return store;
}

/// What SplineRows::append does to a curve, in a block with room for the result.
template <int N>
void appendClamped(typename SplineStore<N>::Block& data, const SplineView<N>& next)
{
    // Scaling all the weights of a spline alike leaves it as it is.
    VEXAWeightPoint<N>& joint = data.points[data.pointCount - 1];
    const double scale = joint.GetWeight() / next.points[0].GetWeight();
    joint = 0.5 * (joint + scale * next.points[0]);
    for (const VEXAWeightPoint<N>& point : next.points.subspan(1))
        data.points[data.pointCount++] = scale * point;

    const double end = data.knots[data.knotCount - 1];
    const double shift = end - next.knots.front();
    --data.knotCount;
    for (const double knot : next.knots.subspan(next.degree + 1))
        data.knots[data.knotCount++] = std::max(knot + shift, end);
}

/// Gives a short knot vector, which has room for the full one, the knots it lacks at its ends, as
/// completeKnots does a partition. False when the full vector has a domain of no length.
template <int N>
bool padToFull(typename SplineStore<N>::Block& data, std::size_t fullCount)
{
    const auto multiplicityAt = [&](double t) {
        return Gk_PartitionView(data.degree, data.knotList(), data.fuzz).multiplicityAt(t);
    };
    const double front = data.knots[0];
    const double back = data.knots[data.knotCount - 1];
    const std::size_t missing = fullCount - data.knotCount;
    const bool atFront = missing == 2 || (missing == 1 && multiplicityAt(front) < multiplicityAt(back));
    if (atFront) {
        std::copy_backward(data.knots, data.knots + data.knotCount, data.knots + data.knotCount + 1);
        ++data.knotCount;
    }
    if (missing == 2 || (missing == 1 && !atFront))
        data.knots[data.knotCount++] = back;
    return Gk_PartitionView(data.degree, data.knotList(), data.fuzz).domain().length() > 0;
}

} // namespace

template <int N>
VEXABSplineDef<N>::VEXABSplineDef(Gk_Partition knots, Polygon controlPoints, bool periodic)
    : VEXABSplineDef(knots.view(), controlPoints, periodic)
{}

template <int N>
VEXABSplineDef<N>::VEXABSplineDef(const Gk_PartitionView& knots,
                                  std::span<const VEXAWeightPoint<N>> controlPoints, bool periodic)
{
    // The block is sized once, for the full knot vector, and only after the counts are known to fit
    // together, so that no count drives an allocation beyond the lists given.
    if (isPossibleKnotVector(knots.knotList(), knots.degree(), controlPoints.size()))
        adopt(storeOf<N>(knots, controlPoints, false, 0, controlPoints.size() + knots.degree() + 1),
              periodic);
}

template <int N>
VEXABSplineDef<N> VEXABSplineDef<N>::filledIn(const Gk_PartitionView& knots, std::size_t pointCount,
                                              vexa::FunctionRef<void(std::span<VEXAWeightPoint<N>>)> fill,
                                              bool periodic)
{
    VEXABSplineDef spline;
    if (!isPossibleKnotVector(knots.knotList(), knots.degree(), pointCount))
        return spline;
    Store store = storeOf<N>(knots, {}, false, pointCount, pointCount + knots.degree() + 1);
    std::uninitialized_default_construct_n(store->points, pointCount);
    store->pointCount = static_cast<std::uint32_t>(pointCount);
    fill(store->pointList());
    spline.adopt(std::move(store), periodic);
    return spline;
}

namespace {

/// The knots of a straight segment over [0, 1]. At namespace scope, not in the template, whose static
/// would be a symbol that the library exports.
constexpr std::array<double, 4> kUnitSegment{0, 0, 1, 1};

} // namespace

template <int N>
VEXABSplineDef<N> VEXABSplineDef<N>::segment(const Point& start, const Point& end)
{
    VEXABSplineDef spline;
    if (!start.IsFinite() || !end.IsFinite())
        return spline;
    const std::array<VEXAWeightPoint<N>, 2> points{VEXAWeightPoint<N>(start), VEXAWeightPoint<N>(end)};
    spline.data_ = storeOf<N>(Gk_PartitionView(1, kUnitSegment, Gk_Def::FuzzKnot), points, false);
    return spline;
}

template <int N>
void VEXABSplineDef<N>::adopt(Store store, bool periodic)
{
    const Weights weights = normalizeWeights<N>(store->pointList());
    if (weights == Weights::Invalid || !padToFull<N>(*store, store->pointCount + store->degree + 1))
        return;
    store->rational = weights == Weights::Rational;
    data_ = std::move(store);
    periodic_ = periodic;
}

template <int N>
VEXABSplineDef<N>::VEXABSplineDef(int degree, int pointCount, const double* coordinates, int breakCount,
                                  const double* breaks, const int* multiplicities, const double* weights,
                                  bool periodic)
    : VEXABSplineDef(
          Gk_Partition(degree, breaks, breakCount, multiplicities, breakCount, false, Gk_Def::FuzzKnot),
          polygonOf<N>(std::max(pointCount, 0), coordinates, weights), periodic)
{}

template <int N>
bool VEXABSplineDef<N>::isClampedEnds() const
{
    const Gk_PartitionView list = knots();
    const int last = list.knotCount() - 1;
    return data_ && list[1] == list[degree()] && list[last - 1] == list[last - degree()];
}

template <int N>
auto VEXABSplineDef<N>::eval(double t, VEXACurveDerivatives<N>* derivatives) const -> Point
{
    // Joining curves up asks for their ends again and again.
    if (!derivatives && data_) {
        const std::span<const double> list = data_->knotList();
        const int degree = data_->degree;
        if (t == list.front() && t == list[degree] && t < list[degree + 1])
            return data_->points[0].GetCoords();
        if (const std::size_t end = data_->pointCount;
            t == list.back() && t == list[end] && t > list[end - 1])
            return data_->points[end - 1].GetCoords();
    }

    VEXACurveDerivatives<N> result(derivatives ? derivatives->order : 0);
    if (const std::optional<Point> point =
            data_ && result.order == 0 ? polylinePoint<N>(knots(), controlPoints(), t) : std::nullopt) {
        result.location = *point;
        if (derivatives)
            *derivatives = result;
        return result.location;
    }
    if (data_) {
        const Basis basis(knots(), periodic_, t, result.order);
        const auto sum = [&](const SpanFactors& factors) {
            return combine(factors, basis.degree, &data_->points[basis.firstPoint]);
        };
        const VEXAWeightPoint<N> value = sum(basis.value);
        const double scale = 1 / value.GetWeight();
        result.location = value.GetCoords();
        if (result.order >= 1 || basis.overshoot != 0) {
            const VEXAWeightPoint<N> first = sum(basis.first);
            result.first = scale * (first.weighted() - first.GetWeight() * result.location);
            if (basis.overshoot != 0) {
                result.location += basis.overshoot * result.first;
            } else if (result.order >= 2) {
                const VEXAWeightPoint<N> second = sum(basis.second);
                result.second = scale * (second.weighted() - 2 * first.GetWeight() * result.first -
                                         second.GetWeight() * result.location);
            }
        }
    }
    if (derivatives)
        *derivatives = result;
    return result.location;
}

template <int N>
double VEXABSplineDef<N>::invert(const Point& point, const Gk_Domain& range) const
{
    if (!data_)
        return 0;
    std::optional<Probe> nearest;
    for (const DomainPieces::Piece& piece : DomainPieces(domain(), periodic_, range)) {
        const Probe found = nearestBetween(*this, point, piece.low, piece.high);
        if (!nearest || found.squaredDistance < nearest->squaredDistance) {
            nearest = found;
            nearest->t += piece.shift;
        }
    }
    return nearest ? range.clamp(nearest->t) : domain().low();
}

template <int N>
VEXABox<N> VEXABSplineDef<N>::boundingBox() const
{
    if (!data_)
        return {};
    const SplineView<N> spline = viewOf(*this);
    const VEXABox<N> loose = boxOf(spline.points);
    const VEXABox<N> ends(spline.points.front().GetCoords(), spline.points.back().GetCoords());
    if (spline.isClamped() && (spline.degree == 1 || ends.isContained(loose)))
        return loose;
    return spline.canAffordBezierForm() ? TightBox<N>(spline.bezierForm().view()).box() : loose;
}

template <int N>
VEXABSplineDef<N> VEXABSplineDef<N>::subset(const Gk_Domain& range) const
{
    if (!data_)
        return {};
    if (isWholeOver(range))
        return *this;
    const Gk_Domain wanted = range.isFinite() ? range : domain();
    auto part = viewOf(*this).subset(wanted, periodic_);
    return part ? curveOf(std::move(*part), periodic_ && isOnePeriod(domain(), wanted)) : VEXABSplineDef();
}

template <int N>
bool VEXABSplineDef<N>::isWholeOver(const Gk_Domain& range) const
{
    // Any other part is made anew, in data of its own. Asked without making the part, since even a copy
    // of the whole counts the shared data up and down, which takes two atomic operations.
    if (!data_)
        return false;
    const Gk_Domain wanted = range.isFinite() ? range : domain();
    const bool whole = periodic_ ? domain().isSame(wanted) : wanted.isContained(domain());
    return whole && viewOf(*this).isClamped();
}

template <int N>
auto VEXABSplineDef<N>::edit() -> typename Store::Block&
{
    if (data_.isShared())
        data_ = storeOf<N>(knots(), controlPoints(), data_->rational);
    return *data_;
}

template <int N>
void VEXABSplineDef<N>::Transform(const VEXAMorph<N>& morph, bool)
{
    if (!data_)
        return;
    bool finite = true;
    for (VEXAWeightPoint<N>& point : edit().pointList()) {
        point.SetCoords(morph.mapPoint(point.GetCoords()));
        finite = finite && point.weighted().IsFinite();
    }
    if (!finite)
        *this = {};
}

template <int N>
void VEXABSplineDef<N>::Transform(const Gk_BiLinMap& map) requires(N == 2)
{
    if (!data_ || map.isIdentity())
        return;
    bool finite = true;
    for (VEXAWeightPoint<N>& point : edit().pointList()) {
        Point position = point.GetCoords();
        const VEXAPoint2D uv = map.apply({position.x(), position.y()});
        position[0] = uv.x();
        position[1] = uv.y();
        point.SetCoords(position);
        finite = finite && point.weighted().IsFinite();
    }
    if (!finite)
        *this = {};
}

template <int N>
void VEXABSplineDef<N>::apply(const Gk_LinMap& map)
{
    if (data_ && !map.isIdentity())
        *this = curveOf(viewOf(*this).mapped(map), periodic_);
}

template <int N>
bool VEXABSplineDef<N>::tryReparametrize(const Gk_Domain& target)
{
    if (!data_ || domain().isSame(target, 0))
        return true;
    const Gk_LinMap map = domain().mapTo(target);
    const SplineView<N> spline = viewOf(*this);
    if (map.isNegated()) {
        // The control points turn round with the knots.
        SplineRows<N> rows = spline.mapped(map);
        snapEnds(rows.knots, rows.view().domain(), target);
        VEXABSplineDef turned = curveOf(std::move(rows), periodic_);
        if (!turned.isDefined())
            return false;
        *this = std::move(turned);
        return true;
    }
    // Only the knots move: the control points, which made a valid spline, stay as they are. A few knots
    // are worked out on the stack, which spares stretching each trimming curve to its edge a new vector;
    // the old ones stay in case the new ones describe no curve.
    constexpr std::size_t kKnotsOnStack = 16;
    std::array<double, kKnotsOnStack> onStack;
    std::vector<double> onHeap;
    std::span<double> moved;
    if (spline.knots.size() <= kKnotsOnStack) {
        moved = std::span(onStack).first(spline.knots.size());
    } else {
        onHeap.resize(spline.knots.size());
        moved = onHeap;
    }
    std::ranges::transform(spline.knots, moved.begin(), [&](double knot) { return map.apply(knot); });
    snapEnds(moved, Gk_Domain(moved[spline.degree], moved[spline.rowCount()]), target);
    // As a new partition would hold them.
    Gk_Partition::snapRuns(moved, Gk_Def::FuzzKnot);
    if (!isFullKnotVector(moved, spline.degree, spline.points.size()))
        return false;
    if (data_.isShared())
        data_ = storeOf<N>(knots(), controlPoints(), data_->rational);
    std::ranges::copy(moved, data_->knots);
    data_->fuzz = Gk_Def::FuzzKnot;
    return true;
}

template <int N>
bool VEXABSplineDef<N>::insertKnot(double t, int multiplicity)
{
    auto finer = data_ ? viewOf(*this).withKnot(t, multiplicity) : std::nullopt;
    if (finer)
        *this = curveOf(std::move(*finer), periodic_);
    return finer.has_value();
}

template <int N>
void VEXABSplineDef<N>::refineKnotVector(const Gk_PartitionView& other)
{
    *this = subset({});
    if (!data_)
        return;
    std::vector<double> united = unitedKnots(knots(), other);
    if (united.size() > knots().knotList().size())
        *this = curveOf(viewOf(*this).resampled(std::move(united)), periodic_);
}

template <int N>
void VEXABSplineDef<N>::degreeElevate(int increase)
{
    if (increase > kMaxSplineDegree - degree())
        *this = {};
    else if (data_ && increase > 0)
        *this = curveOf(viewOf(*this).elevatedTo(degree() + increase), periodic_);
}

template <int N>
void VEXABSplineDef<N>::append(const VEXABSplineDef& next)
{
    if (!next.data_)
        return;
    if (!data_) {
        *this = next;
        periodic_ = false;
        return;
    }
    const int common = std::max(degree(), next.degree());
    const SplineRows<N> tail = viewOf(next).elevatedTo(common);
    if (degree() < common || !viewOf(*this).isClamped())
        *this = curveOf(viewOf(*this).elevatedTo(common), false);
    if (!data_)
        return;

    // Only the joint and what follows it are new, so only they are looked at. The room grows as a
    // vector's does, so that a long chain of appends costs no more than its parts.
    const std::size_t pointCount = data_->pointCount + tail.points.size() - 1;
    const std::size_t knotCount = data_->knotCount + tail.knots.size() - common - 2;
    if (data_.isShared() || pointCount > data_->pointCapacity || knotCount > data_->knotCapacity)
        data_ = storeOf<N>(knots(), controlPoints(), data_->rational,
                           std::max<std::size_t>(pointCount, 2 * data_->pointCount),
                           std::max<std::size_t>(knotCount, 2 * data_->knotCount));
    typename Store::Block& data = *data_;
    const std::size_t joint = data.pointCount - 1;
    const double end = data.knots[data.knotCount - 1];
    appendClamped(data, tail.view());
    const Weights weights = normalizeWeights<N>(data.pointList().subspan(joint));
    const bool valid = weights != Weights::Invalid && data.knots[data.knotCount - 1] > end &&
                       std::isfinite(data.knots[data.knotCount - 1] - data.knots[0]);
    data.rational = data.rational || weights == Weights::Rational;
    periodic_ = false;
    if (!valid)
        *this = {};
}

template class VEXABSplineDef<2>;
template class VEXABSplineDef<3>;
