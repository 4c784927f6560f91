#include "host/outline/LoopTracer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace host {
namespace {

/// A gap of more than this part of a face is a missing edge, not an inaccuracy.
constexpr double kLargestGap = 1e-2;

/// A parameter of a curve, and the curve's point there.
struct CurvePoint {
    double t;
    VEXAPoint3D point;
};

/// A piece of a curve in space that runs along the loop.
struct Path {
    VEXABaseCurve3DHandle curve;
    Gk_Domain range;
    int edge;

    [[nodiscard]] VEXAPoint3D at(double fraction) const { return curve->eval(range.at(fraction)); }
    [[nodiscard]] CurvePoint pointAt(double t) const { return {t, curve->eval(t)}; }
    /// The guess if that is within the tolerance of the point, else the nearest parameter. The whole range is
    /// searched only when no such place lies downhill from the guess.
    [[nodiscard]] CurvePoint locate(const VEXAPoint3D& point, double guess, double tolerance) const
    {
        const auto reaches = [&](const CurvePoint& found) {
            return found.point.DistanceTo(point) <= tolerance;
        };
        if (const CurvePoint found = pointAt(guess); reaches(found))
            return found;
        WorkAllowance::spend(SurfaceChart::kSearch);
        const CurvePoint downhill = pointAt(range.clamp(curve->invertNewton(point, guess)));
        return reaches(downhill) ? downhill : pointAt(curve->invertWithin(point, range));
    }
    void reverse() { *this = {curve->reversed(), range.negated(), edge}; }
};

/// A point of the surface, kept for a later question about the same parameters.
struct SurfacePoint {
    VEXAPoint2D uv;
    VEXAPoint3D point;

    /// True for the very same parameters, down to the sign of a zero, which alone give the very same point.
    [[nodiscard]] bool isAt(const VEXAPoint2D& other) const
    {
        return std::ranges::all_of(kAxes, [&](int axis) {
            return std::bit_cast<std::uint64_t>(uv[axis]) == std::bit_cast<std::uint64_t>(other[axis]);
        });
    }
};

/// The surface's points at the start and the end of a trace, where they are known.
using TraceEnds = std::array<std::optional<SurfacePoint>, 2>;

bool hasCurve(const Edge& edge)
{
    return edge.curve && edge.domain.length() > Gk_Def::FuzzKnot;
}

std::optional<Path> pathOf(const Body& body, const Coedge& coedge)
{
    const Edge& edge = body.edges[coedge.edge];
    if (!hasCurve(edge))
        return std::nullopt;
    return Path{edge.forward == coedge.forward ? edge.curve : edge.curve->reversed(),
                coedge.forward ? edge.domain : edge.domain.negated(), coedge.edge};
}

/// The widest gap in a ring of pieces, whose points in space `pointOf(piece, fraction)` gives.
template <class Piece, class PointOf>
double widestGap(const std::vector<Piece>& ring, PointOf pointOf)
{
    double widest = 0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        widest = std::max(widest, pointOf(ring[i], 1).DistanceTo(pointOf(ring[(i + 1) % ring.size()], 0)));
    return widest;
}

double widestGap(const std::vector<Path>& paths)
{
    return widestGap(paths, [](const Path& path, double fraction) { return path.at(fraction); });
}

/// Turns those paths round that join their neighbours better so.
void joinHeadToTail(std::vector<Path>& paths)
{
    if (paths.size() < 2)
        return;
    const auto distanceToSecond = [&](const VEXAPoint3D& point) {
        return std::min(point.DistanceTo(paths[1].at(0)), point.DistanceTo(paths[1].at(1)));
    };
    if (distanceToSecond(paths[0].at(0)) < distanceToSecond(paths[0].at(1)) / 2)
        paths[0].reverse();
    for (std::size_t i = 1; i < paths.size(); ++i) {
        const VEXAPoint3D joint = paths[i - 1].at(1);
        if (joint.DistanceTo(paths[i].at(1)) < joint.DistanceTo(paths[i].at(0)) / 2)
            paths[i].reverse();
    }
}

class LoopTracer {
public:
    LoopTracer(const Body& body, const Face& face, const SurfaceChart& chart, LoopSense sense)
        : body_(body), face_(face), chart_(chart), sense_(sense)
    {}

    TracedLoop trace(const Loop& loop)
    {
        const bool given = takeGivenCurves(loop);
        if (!given)
            projectEdges(loop);
        std::erase_if(result_.traces, [](const Trace& trace) { return !trace.pcurve.isDefined(); });
        if (result_.traces.empty())
            return {};
        if (face_.forward == (sense_ == LoopSense::MaterialRight))
            result_.reverse();
        result_.reversed = false;
        join(given);
        if (given)
            moveOntoOwnTurn();
        if (!given && sense_ == LoopSense::Unknown && turnClosedEdge())
            join(given);
        bridgeGaps();
        return std::move(result_);
    }

private:
    [[nodiscard]] VEXAPoint3D pointOf(const Trace& trace, double fraction) const
    {
        return chart_.pointAt(trace.at(fraction));
    }
    [[nodiscard]] bool isGap(double distance) const { return distance > kLargestGap * chart_.size(); }

    /// True when a point of the surface, `image` at `uv`, is about as near to a point of an edge as any.
    /// Edges often lie off their surface, and projecting them anew would then gain nothing.
    [[nodiscard]] bool standsFor(const VEXAPoint2D& uv, const VEXAPoint3D& image, const VEXAPoint3D& onEdge,
                                 double tolerance) const
    {
        const double distance = image.DistanceTo(onEdge);
        return distance <= tolerance ||
               (!isGap(distance) && distance <= 2 * (tolerance + chart_.gapNear(uv, onEdge)));
    }

    /// True when the path is the pcurve's image, in the same direction. Keeps the surface's points at the
    /// pcurve's ends that it finds.
    [[nodiscard]] bool follows(const Path& path, const Trace& trace, double tolerance, TraceEnds& ends) const
    {
        double last = path.range.low();
        for (const double fraction : {0.0, 0.35, 0.7, 1.0}) {
            const VEXAPoint2D uv = trace.at(fraction);
            const VEXAPoint3D point = chart_.pointAt(uv);
            const bool isEnd = fraction == 0 || fraction == 1;
            if (isEnd)
                ends[fraction == 1] = SurfacePoint{uv, point};
            const double guess = path.range.at(fraction);
            const CurvePoint onEdge = isEnd ? path.pointAt(guess) : path.locate(point, guess, tolerance);
            if (onEdge.t < last || !standsFor(uv, point, onEdge.point, tolerance))
                return false;
            last = onEdge.t;
        }
        return true;
    }

    /// The surface's point at the start (fraction 0) or the end (1) of a trace of `ends_`. Following the
    /// trace's edge found it already, unless fitting the pcurve to the edge has moved its ends.
    [[nodiscard]] VEXAPoint3D endOf(const Trace& trace, double fraction) const
    {
        const VEXAPoint2D uv = trace.at(fraction);
        const std::optional<SurfacePoint>& known = ends_[&trace - result_.traces.data()][fraction == 1];
        if (!known || !known->isAt(uv))
            return chart_.pointAt(uv);
        WorkAllowance::spend(); // What the evaluation would have cost.
        return known->point;
    }

    /// Takes the file's own pcurves, unless the edges are to be believed and say otherwise.
    bool takeGivenCurves(const Loop& loop)
    {
        const bool preferred = face_.preference == TrimPreference::ParameterSpace;
        const double tolerance = preferred ? 10 * chart_.pointTolerance() : chart_.pointTolerance();
        bool agree = true;
        bool anyEdge = false;
        result_.traces.reserve(loop.coedges.size());
        for (const Coedge& coedge : loop.coedges) {
            anyEdge = anyEdge || hasCurve(body_.edges[coedge.edge]);
            if (!coedge.pcurve.isDefined())
                continue;
            Trace& trace = result_.traces.emplace_back(Trace{coedge.pcurve, {}, coedge.edge});
            if (ends_.empty())
                ends_.reserve(loop.coedges.size());
            TraceEnds& ends = ends_.emplace_back();
            if (const std::optional<Path> path = pathOf(body_, coedge);
                path && follows(*path, trace, tolerance, ends)) {
                trace.curve = path->curve;
                trace.pcurve.reparametrize(path->range);
            } else if (path) {
                agree = false;
            }
        }
        if (!anyEdge)
            return true;
        if (result_.traces.empty())
            return false;
        const double gap =
            widestGap(result_.traces, [this](const Trace& t, double f) { return endOf(t, f); });
        const bool complete = result_.traces.size() == loop.coedges.size();
        if (preferred ? complete || !isGap(gap) : agree && (complete || gap <= tolerance))
            return true;
        // Edges that do not close are no better.
        return !isGap(gap) && isGap(widestGap(pathsOf(loop)));
    }

    [[nodiscard]] std::vector<Path> pathsOf(const Loop& loop) const
    {
        std::vector<Path> paths;
        paths.reserve(loop.coedges.size());
        for (const Coedge& coedge : loop.coedges)
            if (std::optional<Path> path = pathOf(body_, coedge))
                paths.push_back(std::move(*path));
        if (sense_ == LoopSense::Unknown && isGap(widestGap(paths)))
            joinHeadToTail(paths);
        return paths;
    }

    void projectEdges(const Loop& loop)
    {
        result_.traces.clear();
        result_.traces.reserve(loop.coedges.size());
        for (const Path& path : pathsOf(loop)) {
            const std::vector<double> poles = polesWithin(path);
            double from = path.range.low();
            for (const double to : poles)
                project(path, {std::exchange(from, to), to});
            project(path, {from, path.range.high()});
        }
    }

    /// The rising parameters at which the path passes through a pole.
    [[nodiscard]] std::vector<double> polesWithin(const Path& path) const
    {
        std::vector<double> parameters;
        for (const SurfaceChart::Pole& pole : chart_.poles()) {
            const auto isAtPole = [&](const VEXAPoint3D& point) { return chart_.poleAt(point) == &pole; };
            if (isAtPole(path.at(0)) || isAtPole(path.at(1)))
                continue;
            WorkAllowance::spend(SurfaceChart::kSearch);
            if (const double t = path.curve->invertWithin(pole.point, path.range);
                isAtPole(path.curve->eval(t)))
                parameters.push_back(t);
        }
        std::ranges::sort(parameters);
        return parameters;
    }

    void project(const Path& path, const Gk_Domain& range)
    {
        // An edge that only sits at a pole; joining decides how far it runs. Most surfaces have no pole,
        // and then the edge need not be evaluated to tell.
        if (!chart_.poles().empty() && chart_.poleAt(path.curve->eval(range.at(0.3))) &&
            chart_.poleAt(path.curve->eval(range.at(0.6))))
            return;
        // A search starts from where the trace before ends.
        const bool guided = !result_.traces.empty() && chart_.searchesToProject();
        const VEXAPoint2D near = guided ? result_.traces.back().at(0.9) : VEXAPoint2D();
        result_.traces.push_back(
            {chart_.project(*path.curve, range, guided ? &near : nullptr), path.curve, path.edge});
    }

    /// The pole at which the trace starts, if a loop can leave it in any period.
    [[nodiscard]] const SurfaceChart::Pole* poleBefore(const Trace& trace) const
    {
        const SurfaceChart::Pole* pole = chart_.poles().empty() ? nullptr : chart_.poleAt(pointOf(trace, 0));
        return pole && chart_.period(pole->axis) > 0 ? pole : nullptr;
    }

    /// The periods by which `next` must move to continue a loop that has reached `end`.
    [[nodiscard]] VEXAPoint2D stepTo(const VEXAPoint2D& end, const Trace& next, bool given) const
    {
        VEXAPoint2D step = chart_.periodsBetween(next.start(), end);
        const SurfaceChart::Pole* pole = poleBefore(next);
        if (!pole)
            return step;
        const int axis = pole->axis;
        const double period = chart_.period(axis);
        if (given) {
            step[axis] = 0;
        } else if (const Gk_Domain& range = face_.span[axis];
                   range.isFinite() && range.length() < 0.999 * period) {
            // The face stays within its span, so it goes round the pole on that side.
            const Gk_Domain near = range.mapped({1, chart_.periodsBetween(face_.span.middle(), end)[axis]});
            step[axis] = period * std::round((near.middle() - next.start()[axis]) / period);
        } else {
            // With the material on its left, a loop runs along each pole in a known direction.
            const double direction = (axis == 0) == pole->high ? -1 : 1;
            if (direction * (next.start()[axis] + step[axis] - end[axis]) < 1e-3 * period)
                step[axis] += direction * period;
        }
        return step;
    }

    /// Moves each trace into the period where the one before it ends, and finds the winding.
    void join(bool given)
    {
        if (chart_.period(0) == 0 && chart_.period(1) == 0)
            return;
        std::vector<Trace>& traces = result_.traces;
        const auto fromPole =
            std::ranges::find_if(traces, [this](const Trace& t) { return poleBefore(t) != nullptr; });
        if (fromPole != traces.end())
            std::rotate(traces.begin(), fromPole, traces.end());
        for (std::size_t i = 1; i < traces.size(); ++i)
            if (const VEXAPoint2D step = stepTo(traces[i - 1].end(), traces[i], given); step != VEXAPoint2D())
                traces[i].pcurve.Transform(shiftBy(step));
        result_.winding = stepTo(traces.back().end(), traces.front(), given);
        // Unless the loop's direction must pick one of two finite sides, close it along the pole.
        const SurfaceChart::Pole* pole = poleBefore(traces.front());
        if (pole && (sense_ == LoopSense::Unknown || !chart_.isBoundless()))
            result_.winding[pole->axis] = 0;
    }

    /// On a revolved arc u is an angle, which files count from -pi as well as from 0.
    void moveOntoOwnTurn()
    {
        const VEXAPoint2D inside = result_.traces.front().at(0.5);
        const double turns = std::round((chart_.range(0).middle() - inside.x()) / Gk_Def::TwoPi);
        if (chart_.period(0) > 0 || chart_.range(0).isInside(inside.x()) || turns == 0)
            return;
        const VEXAPoint2D step(turns * Gk_Def::TwoPi, 0);
        if (chart_.pointAt(inside).DistanceTo(chart_.pointAt(inside + step)) <= chart_.fitTolerance())
            result_.transform(shiftBy(step));
    }

    /// A full circle joins its neighbours either way round. When a loop goes twice round the surface,
    /// one of its circles was given backwards.
    bool turnClosedEdge()
    {
        for (const int axis : kAxes) {
            if (!(std::abs(result_.winding[axis]) > 1.5 * chart_.period(axis)))
                continue;
            for (Trace& trace : result_.traces)
                if (std::abs(trace.end()[axis] - trace.start()[axis]) > 0.99 * chart_.period(axis)) {
                    trace.reverse();
                    return true;
                }
        }
        return false;
    }

    /// Adds a straight trace along each pole, and wherever else an edge is missing.
    void bridgeGaps()
    {
        std::vector<Trace>& traces = result_.traces;
        VEXABox2D box;
        for (const Trace& trace : traces)
            for (const VEXAWeightPoint2D& point : trace.pcurve.controlPoints())
                box.extend(point.GetCoords());
        const VEXAPoint2D extent = box.maximum() - box.minimum();
        const VEXAPoint2D home = traces.front().start() + result_.winding;

        // Most loops close without a gap, and then the traces stay where they are.
        std::vector<std::pair<std::size_t, Trace>> bridges; ///< Each after the trace that it follows.
        for (std::size_t i = 0; i < traces.size(); ++i) {
            const VEXAPoint2D from = traces[i].end();
            const VEXAPoint2D to = i + 1 < traces.size() ? traces[i + 1].start() : home;
            const auto isWiderThan = [&](double part) {
                return std::ranges::any_of(kAxes, [&](int axis) {
                    return std::abs(to[axis] - from[axis]) >
                           part * std::max(extent[axis], 1e-3 * extent[1 - axis]);
                });
            };
            if (isWiderThan(Gk_Def::FuzzPos) &&
                (isWiderThan(kLargestGap) || chart_.poleAt(chart_.pointAt(from))))
                bridges.emplace_back(i, Trace{straightLine(from, to)});
        }
        if (bridges.empty())
            return;
        std::vector<Trace> bridged;
        bridged.reserve(traces.size() + bridges.size());
        auto bridge = bridges.begin();
        for (std::size_t i = 0; i < traces.size(); ++i) {
            bridged.push_back(std::move(traces[i]));
            if (bridge != bridges.end() && bridge->first == i)
                bridged.push_back(std::move((bridge++)->second));
        }
        traces = std::move(bridged);
    }

    const Body& body_;
    const Face& face_;
    const SurfaceChart& chart_;
    LoopSense sense_;
    TracedLoop result_;
    /// While the given pcurves are taken, the ends of each of the result's traces.
    std::vector<TraceEnds> ends_;
};

} // namespace

double sizeOf(const Body& body, const Face& face)
{
    VEXABox3D box;
    for (const Loop& loop : face.loops)
        for (const Coedge& coedge : loop.coedges) {
            const Edge& edge = body.edges[coedge.edge];
            if (hasCurve(edge)) {
                const double sense = edge.forward ? 1 : -1;
                for (const double fraction : {0.0, 0.4, 0.8})
                    box.extend(edge.curve->eval(sense * edge.domain.at(fraction)));
            } else if (coedge.pcurve.isDefined()) {
                const Gk_Domain range = coedge.pcurve.domain();
                for (const double fraction : {0.0, 0.4, 0.8})
                    box.extend(face.surface->eval(coedge.pcurve.eval(range.at(fraction))));
            }
        }
    if (face.loops.empty())
        for (const double fraction : {0.0, 0.3, 0.6, 1.0})
            box.extend(face.surface->eval(face.span.at(fraction, fraction)));
    return box.diagonal();
}

TracedLoop traceLoop(const Body& body, const Face& face, const Loop& loop, const SurfaceChart& chart,
                     LoopSense sense)
{
    return LoopTracer(body, face, chart, sense).trace(loop);
}

} // namespace host
