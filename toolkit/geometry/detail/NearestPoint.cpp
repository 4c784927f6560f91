/*
 * Minimises the distance from a point by Newton steps, guarded so that an iteration ends even
 * where the derivatives mislead. On a curve, CurveSearch probes an interval, drops or halves
 * pieces, and solves for the minimum in those where the slope rises through zero; nearest_ holds
 * the best probe so far and prunes the rest. The two descend functions instead follow one guess
 * downhill, shortening a step to fit its Freedom and halving it while it leads uphill. LocalModel
 * supplies the step on a surface. The counters add up the cost per thread.
 */
#include "toolkit/geometry/detail/NearestPoint.h"

namespace vexa {
namespace {

constexpr int kMaxIterations = 60;
constexpr int kMaxHalvings = 16;

// Each thread has its own total, which only grows here, so the cost of a search is the difference
// of two readings on the same thread.
thread_local std::uint64_t work = 0;
/// What a point of a surface with its second derivatives costs, in points without derivatives.
constexpr std::uint64_t kSurfacePointCost = 2;

/// True when a step has not led uphill by more than the rounding of the positions explains.
bool isNoFurther(double squaredAfter, double squaredBefore, double resolution)
{
    // The slack amounts to about 5e-4 of the resolution in distance. At distance 10 and resolution
    // 1e-10 the square may grow by 1e-12. A NaN compares false and so counts as uphill.
    return squaredAfter <= squaredBefore + 1e-3 * resolution * std::sqrt(squaredBefore);
}

/// Two slopes of one sign may hide a minimum and a maximum. They cannot if the cubic with these ends is
/// sure to be monotonic.
bool mayTurnBack(const Probe& low, const Probe& high)
{
    const double meanSlope = (high.squaredDistance - low.squaredDistance) / (2 * (high.t - low.t));
    const double steeper = std::abs(low.slope) > std::abs(high.slope) ? low.slope : high.slope;
    // The cubic is monotonic if neither end slope exceeds three times the mean. Slopes 1 and 4
    // with mean 1 give 3/4, so it may turn; slopes 1 and 2 with mean 1.5 give 2.25, so it cannot.
    // The product is tested first, which keeps a zero slope out of the division.
    return low.slope * high.slope > 0 && 3 * meanSlope / steeper < 1;
}

/// Half the squared distance near a point of a surface, to second order.
class LocalModel {
public:
    LocalModel(const Gk_Flat3& flat, const VEXAPoint3D& point)
    {
        const VEXAPoint3D offset = flat.location - point;
        gradient_ = {offset.Dot(flat.du), offset.Dot(flat.dv)};
        squaredSpeed_ = {flat.du.SquaredLength(), flat.dv.SquaredLength()};
        shear_ = flat.du.Dot(flat.dv);
        // The speeds and the shear alone describe the tangent plane; the second derivatives,
        // weighted by the offset, add the curvature.
        bend_ = squaredSpeed_ + VEXAPoint2D(offset.Dot(flat.duu), offset.Dot(flat.dvv));
        twist_ = shear_ + offset.Dot(flat.duv);
    }

    /// The step to the minimum, along the boundary where that is in the way.
    [[nodiscard]] VEXAPoint2D step(const VEXAPoint2D& uv, const std::array<Freedom, 2>& freedom) const
    {
        const auto canMove = [&](int axis, double change) {
            const Gk_Domain& bounds = freedom[axis].bounds;
            const bool blocked =
                bounds.isFinite() && (change < 0 ? uv[axis] <= bounds.low() : uv[axis] >= bounds.high());
            // These are squares, so an axis is given up when its speed is at most 1e-12 of the
            // other's. Dividing by such a speed would give a huge or undefined step.
            const bool atPole = squaredSpeed_[axis] <= 1e-24 * squaredSpeed_[1 - axis];
            return !blocked && !atPole;
        };
        // Where the surface curves too much for a minimum, its tangent plane still leads downhill.
        std::optional<VEXAPoint2D> both = solve(bend_, twist_);
        if (!both)
            both = solve(squaredSpeed_, shear_);
        if (both && canMove(0, both->x()) && canMove(1, both->y()))
            return *both;

        VEXAPoint2D best;
        for (int axis = 0; axis < 2; ++axis) {
            VEXAPoint2D single;
            // The divisor is a bend only if positive, so the step goes against the gradient. Of
            // the two axes, the one promising the larger first-order descent wins.
            single[axis] = -gradient_[axis] / (bend_[axis] > 0 ? bend_[axis] : squaredSpeed_[axis]);
            if (canMove(axis, single[axis]) && single.Dot(gradient_) < best.Dot(gradient_))
                best = single;
        }
        return best;
    }

private:
    [[nodiscard]] std::optional<VEXAPoint2D> solve(const VEXAPoint2D& diagonal, double corner) const
    {
        const double product = diagonal.x() * diagonal.y();
        const double determinant = product - corner * corner;
        // A positive first entry and determinant make the matrix positive definite, so the
        // solution is a minimum and not a saddle. The negated form also turns NaN away.
        if (!(diagonal.x() > 0 && determinant > 1e-14 * std::abs(product)))
            return std::nullopt;
        // Cramer's rule for matrix times step = -gradient. With diagonal (2, 3), corner 1 and
        // gradient (5, 5), the determinant is 5 and the step (-2, -1).
        return VEXAPoint2D(corner * gradient_.y() - diagonal.y() * gradient_.x(),
                           corner * gradient_.x() - diagonal.x() * gradient_.y()) /
               determinant;
    }

    VEXAPoint2D gradient_;
    VEXAPoint2D squaredSpeed_;
    double shear_;
    VEXAPoint2D bend_;
    double twist_;
};

/// The share of a step that the parameter is free to take. It errs on the long side, so that clamping
/// then lands exactly on the boundary.
double allowedShare(const Freedom& freedom, double t, double step)
{
    double room = freedom.longestStep;
    if (freedom.bounds.isFinite())
        room = (step < 0 ? t - freedom.bounds.low() : freedom.bounds.high() - t) * (1 + 1e-9);
    // From 0.9 with an upper bound of 1, a step of 0.5 gets a share just over 0.2. A zero step
    // gets 1 and is not divided by.
    return std::abs(step) > room ? room / std::abs(step) : 1;
}

} // namespace

std::uint64_t searchWork() noexcept
{
    return work;
}

void countSurfacePoints(std::uint64_t points) noexcept
{
    work += kSurfacePointCost * points;
}

void countCurvePoint() noexcept
{
    ++work;
}

CurveSearch::CurveSearch(ProbeFunction probe, double resolution, double start)
    : probe_(probe), onCurve_(1e-4 * resolution * resolution), nearest_(probe(start))
{}

void CurveSearch::keep(const Probe& candidate)
{
    // The margin lets the earlier of two places win when they differ only by rounding.
    constexpr double clearlyLess = 1 - 1e-14;
    if (!isDone() && candidate.squaredDistance < clearlyLess * nearest_.squaredDistance)
        nearest_ = candidate;
}

void CurveSearch::search(double low, double high, int parts)
{
    if (isDone() || !(low < high))
        return;
    Probe previous = probe_(low);
    keep(previous);
    const auto advance = [&](double t) {
        // On a very short interval the inset can round to the low end itself; a piece without
        // length would make the mean slope undefined.
        if (isDone() || !(t > previous.t))
            return;
        const Probe next = probe_(t);
        keep(next);
        searchBetween(previous, next, 0);
        previous = next;
    };

    // A curve may stand still at a break, where the slope then says nothing; so look just inside too.
    constexpr double inset = 1e-5;
    const Gk_Domain interval(low, high);
    advance(interval.at(inset));
    for (int part = 1; part < parts; ++part)
        advance(interval.at(static_cast<double>(part) / parts));
    advance(interval.at(1 - inset));
    // The break itself has the derivatives of the next interval.
    lookAt(high);
    // For [0, 1] in 4 parts the pieces end at 1e-5, 0.25, 0.5, 0.75, 0.99999 and the last double
    // below 1. The probe at 1 does not become `previous`, as its slope may belong to another
    // interval.
    advance(std::nextafter(high, low));
}

void CurveSearch::search(const std::vector<double>& breaks, int parts)
{
    for (std::size_t i = 1; i < breaks.size(); ++i)
        search(breaks[i - 1], breaks[i], parts);
}

void CurveSearch::searchBetween(const Probe& low, const Probe& high, int depth)
{
    constexpr int maxDepth = 6;
    if (isDone())
        return;
    const bool straight = !differsMuch(low.velocity, high.velocity);
    // An estimate of how far the curve travels between the probes, from the faster end. With the
    // nearer end at 10 and a reach of 3, a straight piece is dropped once something nearer than 7
    // is known, a bent one only below 4.
    const double reach = std::sqrt(std::max(low.squaredSpeed, high.squaredSpeed)) * (high.t - low.t);
    const double nearerEnd = std::sqrt(std::min(low.squaredDistance, high.squaredDistance));
    if (nearerEnd - (straight ? 1 : 2) * reach > std::sqrt(nearest_.squaredDistance))
        return;

    // Six levels of halving cut a piece into at most 64. The lower half goes first, and what it
    // finds can prune the upper.
    if (depth < maxDepth && (!straight || mayTurnBack(low, high))) {
        const Probe middle = probe_(0.5 * (low.t + high.t));
        keep(middle);
        searchBetween(low, middle, depth + 1);
        searchBetween(middle, high, depth + 1);
    } else if (low.slope < 0 && high.slope > 0) {
        solve(low, high);
    }
}

// Newton's iteration for the zero of the slope, which bisection keeps inside the bracket.
void CurveSearch::solve(Probe falling, Probe rising)
{
    const double closeEnough = 1e-9 * (rising.t - falling.t);
    Probe current = falling.squaredDistance < rising.squaredDistance ? falling : rising;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        double t = current.t - current.slope / current.bend;
        // The condition is also false for a NaN or infinite t, so a zero bend ends in bisection.
        // Bisection alone needs about thirty rounds to reach `closeEnough`.
        if (!(current.bend > 0 && t >= falling.t && t <= rising.t))
            t = 0.5 * (falling.t + rising.t);
        const bool last = std::abs(t - current.t) <= closeEnough;
        // Probed even on the last round, so that what is kept is the distance at the final t.
        current = probe_(t);
        if (last)
            break;
        (current.slope < 0 ? falling : rising) = current;
    }
    keep(current);
}

double descend(ProbeFunction probe, double guess, const Freedom& freedom, double resolution)
{
    Probe current = probe(freedom.bounds.clamp(std::isfinite(guess) ? guess : 0));
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        // Where the bend is not positive, Newton would head for a maximum: slope 6 and bend -2
        // give +3, uphill, while a squared speed of 3 gives -2.
        double step = -current.slope / (current.bend > 0 ? current.bend : current.squaredSpeed);
        if (!std::isfinite(step))
            break;
        step *= allowedShare(freedom, current.t, step);
        // Step times speed is the length in space, taken after shortening, so a parameter pressed
        // against its bound stops here.
        if (step * step * current.squaredSpeed <= resolution * resolution)
            return freedom.bounds.clamp(current.t + step);

        for (int halvings = 0;; ++halvings, step /= 2) {
            // Sixteen trials, from the full step down to 1/32768 of it; then the last accepted
            // parameter stands.
            if (halvings == kMaxHalvings)
                return current.t;
            const Probe next = probe(freedom.bounds.clamp(current.t + step));
            if (isNoFurther(next.squaredDistance, current.squaredDistance, resolution)) {
                current = next;
                break;
            }
        }
    }
    return current.t;
}

SurfaceFoot descend(SurfaceFunction surface, const VEXAPoint3D& point, const VEXAPoint2D& guess,
                    const std::array<Freedom, 2>& freedom)
{
    const double resolution = resolutionAt(point);
    const auto inside = [&](const VEXAPoint2D& uv) {
        return VEXAPoint2D(freedom[0].bounds.clamp(uv.x()), freedom[1].bounds.clamp(uv.y()));
    };
    // Overwritten by each visit. It matches `current` whenever a model is built from it, because a
    // trial is either accepted, ending the halving, or the function returns.
    Gk_Flat3 flat(2);
    const auto visit = [&](const VEXAPoint2D& uv) {
        countSurfacePoints();
        surface(uv, flat);
        return SurfaceFoot{uv, (flat.location - point).SquaredLength()};
    };

    SurfaceFoot current = visit(inside(guess.IsFinite() ? guess : VEXAPoint2D()));
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        VEXAPoint2D step = LocalModel(flat, point).step(current.uv, freedom);
        if (!step.IsFinite())
            break;
        // Measured before the step is shortened, so a nearby bound is not mistaken for
        // convergence.
        const bool last =
            (step.x() * flat.du + step.y() * flat.dv).SquaredLength() <= resolution * resolution;
        // One share for both parameters keeps the direction of the step.
        step *= std::min(allowedShare(freedom[0], current.uv.x(), step.x()),
                         allowedShare(freedom[1], current.uv.y(), step.y()));
        // The surface is not evaluated again, so the distance returned is that from before this
        // last short step.
        if (last)
            return {inside(current.uv + step), current.squaredDistance};

        for (int halvings = 0;; ++halvings, step /= 2) {
            if (halvings == kMaxHalvings)
                return current;
            const SurfaceFoot next = visit(inside(current.uv + step));
            if (isNoFurther(next.squaredDistance, current.squaredDistance, resolution)) {
                current = next;
                break;
            }
        }
    }
    return current;
}

} // namespace vexa
