#include "host/Directions.h"

#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/geometry/Curves.h"

#include <algorithm>

namespace host {
namespace {

/// The forward uses of an edge less the backward ones.
struct Balance {
    int asGiven = 0;
    int turned = 0; ///< With the loops of the reversed faces turned round.
};

bool edgesPairOffBetterAsGiven(const Shell& shell)
{
    VEXAHashMap<int, Balance> balances;
    for (const Face& face : shell.faces)
        for (const Loop& loop : face.loops)
            for (const Coedge& coedge : loop.coedges) {
                Balance& balance = balances[coedge.edge];
                balance.asGiven += coedge.forward ? 1 : -1;
                balance.turned += coedge.forward == face.forward ? 1 : -1;
            }
    int harm = 0;
    for (const auto& [edge, balance] : balances)
        harm += std::abs(balance.turned) - std::abs(balance.asGiven);
    return harm > 0;
}

/// Points closer than this part of an edge's size were meant to be one.
constexpr double kSamePoint = 1e-3;
/// So much nearer must a vertex be to another point of its curve than to the end, to count as lying there.
constexpr double kClearly = 10;

VEXAPoint3D pointAt(const Edge& edge, double t)
{
    return edge.curve->eval(edge.forward ? t : -t);
}

double parameterOf(const Edge& edge, const VEXAPoint3D& point)
{
    return edge.forward ? edge.curve->invertWithin(point, edge.domain)
                        : -edge.curve->invertWithin(point, edge.domain.negated());
}

void turn(Edge& edge)
{
    edge.forward = !edge.forward;
    edge.domain = edge.domain.negated();
}

/// Cuts a closed edge to the part from one parameter onwards to another, which may lie across its seam.
void cutClosed(Edge& edge, double from, double to)
{
    const Gk_Domain whole = edge.domain;
    edge.domain = {from, to > from ? to : to + whole.length()};
    if (whole.isContained(edge.domain) || edge.curve->isPeriodic())
        return;
    const VEXABaseCurve3DHandle curve = edge.forward ? edge.curve : edge.curve->reversed();
    VEXABSplineDef3D joined = curve->bspline({from, whole.high()});
    joined.append(curve->bspline({whole.low(), to}));
    edge.forward = true;
    edge.domain = joined.domain();
    edge.curve = vexa::make<VEXABSCurve3D>(std::move(joined));
}

void fit(Edge& edge, const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    const Gk_Domain whole = edge.domain;
    const VEXAPoint3D first = pointAt(edge, whole.low());
    const VEXAPoint3D last = pointAt(edge, whole.high());
    const double miss = std::max(first.DistanceTo(start), last.DistanceTo(end));
    const double chord = first.DistanceTo(last);
    if (miss <= kSamePoint * chord)
        return;
    if (kClearly * std::max(first.DistanceTo(end), last.DistanceTo(start)) < start.DistanceTo(end))
        return turn(edge);
    const double tolerance = kSamePoint * std::max(chord, first.DistanceTo(pointAt(edge, whole.middle())));
    if (miss <= tolerance)
        return;

    const double from = first.DistanceTo(start) <= tolerance ? whole.low() : parameterOf(edge, start);
    const double to = last.DistanceTo(end) <= tolerance ? whole.high() : parameterOf(edge, end);
    if (!(kClearly * std::max(pointAt(edge, from).DistanceTo(start), pointAt(edge, to).DistanceTo(end)) <
          miss))
        return;
    if (chord <= tolerance) {
        cutClosed(edge, from, to);
    } else if (std::abs(to - from) > whole.fuzz()) {
        edge.domain = {std::min(from, to), std::max(from, to)};
        if (to < from)
            turn(edge);
    }
}

} // namespace

void reverse(Loop& loop)
{
    std::ranges::reverse(loop.coedges);
    for (Coedge& coedge : loop.coedges) {
        coedge.forward = !coedge.forward;
        coedge.pcurve.reverse();
    }
}

void reverseLoopsOfReversedFaces(Shell& shell)
{
    for (Face& face : shell.faces)
        if (!face.forward)
            std::ranges::for_each(face.loops, reverse);
}

void directLoopsByFaces(Shell& shell)
{
    if (!std::ranges::all_of(shell.faces, &Face::forward) && !edgesPairOffBetterAsGiven(shell))
        reverseLoopsOfReversedFaces(shell);
}

void fitEdgeToVertices(Edge& edge, std::span<const VEXAPoint3D> vertices)
{
    if (edge.curve && edge.start != kNone && edge.end != kNone)
        fit(edge, vertices[edge.start], vertices[edge.end]);
}

} // namespace host
