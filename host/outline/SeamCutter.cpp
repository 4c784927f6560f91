#include "host/outline/SeamCutter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace host {
namespace {

/// Within this part of a period from a seam, a curve counts as lying on it.
constexpr double kOnSeam = 1e-4;
constexpr int kSideCount = 4;

class SeamCutter {
public:
    SeamCutter(const Gk_Span& cell, const SurfaceChart& chart) : cell_(cell), chart_(chart) {}

    void add(const TracedLoop& loop)
    {
        std::vector<Trace> pieces = loop.traces;
        for (const int axis : kAxes)
            if (chart_.period(axis) > 0)
                pieces = splitAtSeams(pieces, axis);
        if (pieces.empty())
            return;

        std::vector<TracedLoop> runs;
        const VEXAPoint2D firstOffset = offsetOf(pieces.front());
        VEXAPoint2D lastOffset;
        for (Trace& piece : pieces) {
            const VEXAPoint2D offset = offsetOf(piece);
            if (runs.empty() || offset != lastOffset)
                runs.emplace_back().source = loop.source;
            lastOffset = offset;
            piece.pcurve.Transform(shiftBy(-offset));
            runs.back().traces.push_back(std::move(piece));
        }
        if (chart_.periodsBetween(firstOffset + loop.winding, lastOffset) == VEXAPoint2D()) {
            // The loop starts within a cell, not at a seam: its last run goes on with its first.
            if (runs.size() == 1) {
                closed_.push_back(std::move(runs.front()));
                return;
            }
            append(runs.back(), runs.front());
            runs.erase(runs.begin());
        }
        for (TracedLoop& run : runs) {
            const double entry = rimPosition(run.traces.front().start());
            open_.emplace(entry, std::move(run));
        }
    }

    std::vector<TracedLoop> finish()
    {
        while (!open_.empty())
            closed_.push_back(closeNextLoop());
        return std::move(closed_);
    }

private:
    static void append(TracedLoop& loop, const TracedLoop& run)
    {
        loop.traces.insert(loop.traces.end(), run.traces.begin(), run.traces.end());
    }

    /// The coordinate in units of the cell, from its low side.
    [[nodiscard]] double relative(const VEXAPoint2D& uv, int axis) const
    {
        return (uv[axis] - cell_[axis].low()) / cell_[axis].length();
    }
    [[nodiscard]] static double distanceToSeam(double x) { return std::abs(x - std::round(x)); }
    [[nodiscard]] static int sampleCount(const Trace& trace)
    {
        const int count = 8 + 4 * static_cast<int>(trace.pcurve.controlPoints().size());
        WorkAllowance::spend(count);
        return count;
    }

    struct Sample {
        double fraction; ///< Of the trace's domain.
        double x;        ///< In units of the cell.
    };

    /// Visits samples of the trace in order: a few to each control point, and more wherever two neighbours
    /// lie more than a cell apart, since a cut is found only between samples in neighbouring cells.
    template <class Visit>
    void sample(const Trace& trace, int axis, Visit&& visit) const
    {
        const auto at = [&](double fraction) { return Sample{fraction, relative(trace.at(fraction), axis)}; };
        const int count = sampleCount(trace);
        Sample last = at(0);
        visit(last);
        for (int i = 1; i <= count; ++i) {
            const Sample next = at(static_cast<double>(i) / count);
            sampleBetween(at, last, next, visit);
            visit(next);
            last = next;
        }
    }

    /// Two samples to each cell that the step passes over. A trace wound round the surface many times
    /// is a piece to cut, project and fit for each turn, so the samples that its turns call for are
    /// counted before any is taken: a few numbers in a file can ask for billions.
    template <class At, class Visit>
    void sampleBetween(const At& at, const Sample& from, const Sample& to, Visit& visit, int depth = 0) const
    {
        constexpr int kDeepest = 8;
        constexpr double kBeyondAnyAllowance = 0x1p62;
        // Where no allowance is in force, or one for a great many edges, no sound face winds so often.
        constexpr double kMostSamples = 0x1p24;
        const double cells = std::abs(to.x - from.x);
        if (!(cells > 1) || depth == kDeepest)
            return;
        const double wanted = std::min(std::ceil(2 * cells) - 1, kBeyondAnyAllowance);
        WorkAllowance::spend(static_cast<std::int64_t>(wanted));
        if (wanted > kMostSamples)
            Gk_ErrMgr::raise("A curve winds round its surface too often to be cut at its seams.");
        const auto count = static_cast<std::int64_t>(wanted);
        Sample last = from;
        for (std::int64_t i = 1; i <= count; ++i) {
            const double share = static_cast<double>(i) / static_cast<double>(count + 1);
            const Sample next = at(from.fraction + share * (to.fraction - from.fraction));
            sampleBetween(at, last, next, visit, depth + 1);
            visit(next);
            last = next;
        }
        sampleBetween(at, last, to, visit, depth + 1);
    }

    /// The parameter, between two others, at which the trace reaches the level.
    [[nodiscard]] double crossing(const Trace& trace, int axis, double level, double from, double to) const
    {
        const auto isBelow = [&](double fraction) { return relative(trace.at(fraction), axis) < level; };
        constexpr int kHalvings = 50;
        WorkAllowance::spend(kHalvings);
        const bool startsBelow = isBelow(from);
        for (int halving = 0; halving < kHalvings; ++halving) {
            const double middle = (from + to) / 2;
            (isBelow(middle) == startsBelow ? from : to) = middle;
        }
        return trace.pcurve.domain().at(to);
    }

    [[nodiscard]] std::vector<Trace> splitAtSeams(const std::vector<Trace>& traces, int axis) const
    {
        std::vector<Trace> pieces;
        for (const Trace& trace : traces) {
            const Gk_Domain whole = trace.pcurve.domain();
            double start = whole.low();
            std::optional<std::pair<double, double>> last; // Fraction and cell of the last sample off a seam.
            sample(trace, axis, [&](const Sample& here) {
                if (distanceToSeam(here.x) <= kOnSeam)
                    return;
                const double cell = std::floor(here.x);
                if (last && last->second != cell) {
                    const double t =
                        crossing(trace, axis, std::max(last->second, cell), last->first, here.fraction);
                    pieces.push_back(trace.part({std::exchange(start, t), t}, chart_));
                }
                last = {here.fraction, cell};
            });
            pieces.push_back(start == whole.low() ? trace : trace.part({start, whole.high()}, chart_));
        }
        std::erase_if(pieces, [](const Trace& piece) { return !piece.pcurve.isDefined(); });
        return pieces;
    }

    /// A piece that runs along a seam for most of its domain may leave it in a span too short for any of
    /// the even samples, as a thread's side does where it rises from its foot. The middle of each span
    /// finds that; otherwise x.
    [[nodiscard]] double offSeamInSomeSpan(const Trace& piece, int axis, double x) const
    {
        const std::span<const double> knots = piece.pcurve.knots().knotList();
        const Gk_Domain domain = piece.pcurve.domain();
        WorkAllowance::spend(std::ssize(knots));
        for (std::size_t i = 1; i < knots.size(); ++i)
            if (domain.low() <= knots[i - 1] && knots[i - 1] < knots[i] && knots[i] <= domain.high())
                if (const double here = relative(piece.pcurve.eval((knots[i - 1] + knots[i]) / 2), axis);
                    distanceToSeam(here) > distanceToSeam(x))
                    x = here;
        return x;
    }

    /// From the cell to the one that holds the piece. A piece on a seam belongs to the cell on its left.
    [[nodiscard]] VEXAPoint2D offsetOf(const Trace& piece) const
    {
        VEXAPoint2D offset;
        for (const int axis : kAxes) {
            if (chart_.period(axis) == 0)
                continue;
            double x = 0;
            const int count = sampleCount(piece);
            for (int i = 0; i <= count; ++i)
                if (const double here = relative(piece.at(static_cast<double>(i) / count), axis);
                    distanceToSeam(here) >= distanceToSeam(x))
                    x = here;
            if (distanceToSeam(x) <= kOnSeam)
                x = offSeamInSomeSpan(piece, axis, x);
            if (distanceToSeam(x) <= kOnSeam) {
                const VEXAPoint2D along = piece.end() - piece.start();
                x += std::copysign(0.5, axis == 0 ? -along.y() : along.x());
            }
            offset[axis] = std::floor(x) * chart_.period(axis);
        }
        return offset;
    }

    /// How far round the cell's rim a point on a seam lies, counter-clockwise; a side has length 1.
    [[nodiscard]] double rimPosition(const VEXAPoint2D& uv) const
    {
        const double x = std::clamp(relative(uv, 0), 0.0, 1.0);
        const double y = std::clamp(relative(uv, 1), 0.0, 1.0);
        if (chart_.period(1) == 0 || (chart_.period(0) > 0 && distanceToSeam(x) < distanceToSeam(y)))
            return x > 0.5 ? 1 + y : 4 - y;
        return y > 0.5 ? 3 - x : x;
    }

    void walkRim(TracedLoop& loop, double from, double to, const VEXAPoint2D& target) const
    {
        const std::array<VEXAPoint2D, kSideCount> corners{cell_.at(0, 0), cell_.at(1, 0), cell_.at(1, 1),
                                                          cell_.at(0, 1)};
        for (int corner = static_cast<int>(from + kOnSeam) + 1; corner < to - kOnSeam; ++corner)
            loop.traces.push_back({straightLine(loop.traces.back().end(), corners[corner % kSideCount])});
        loop.traces.push_back({straightLine(loop.traces.back().end(), target)});
    }

    /// Follows the runs, and the rim between them, until the first run is reached again.
    TracedLoop closeNextLoop()
    {
        const auto first = open_.begin();
        TracedLoop loop = first->second;
        for (;;) {
            // A run that enters where this one leaves is the other bank of a slit, and comes last.
            const double exit = std::fmod(rimPosition(loop.traces.back().end()), kSideCount);
            auto next = open_.upper_bound(exit + kOnSeam);
            const bool roundTheEnd = next == open_.end();
            if (roundTheEnd)
                next = open_.begin();
            walkRim(loop, exit, next->first + (roundTheEnd ? kSideCount : 0),
                    next->second.traces.front().start());
            if (next == first)
                break;
            append(loop, next->second);
            open_.erase(next);
        }
        open_.erase(first);
        return loop;
    }

    Gk_Span cell_;
    const SurfaceChart& chart_;
    std::multimap<double, TracedLoop> open_; ///< Runs from seam to seam, by where they enter the cell.
    std::vector<TracedLoop> closed_;
};

} // namespace

std::vector<TracedLoop> cutAtSeams(const std::vector<TracedLoop>& loops, const Gk_Span& cell,
                                   const SurfaceChart& chart)
{
    SeamCutter cutter(cell, chart);
    for (const TracedLoop& loop : loops)
        cutter.add(loop);
    return cutter.finish();
}

} // namespace host
