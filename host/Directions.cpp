#include "host/Directions.h"

#include "toolkit/base/VEXAHashMap.h"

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

bool runsBackwards(const Edge& edge, const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    const auto reaches = [&](double t, const VEXAPoint3D& vertex) {
        return edge.curve->eval(edge.forward ? t : -t).DistanceTo(vertex) < start.DistanceTo(end) / 10;
    };
    return reaches(edge.domain.low(), end) && reaches(edge.domain.high(), start);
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

void directEdgesByVertices(Body& body)
{
    for (Edge& edge : body.edges) {
        if (edge.curve && edge.start != kNone && edge.end != kNone &&
            runsBackwards(edge, body.vertices[edge.start], body.vertices[edge.end])) {
            edge.forward = !edge.forward;
            edge.domain = edge.domain.negated();
        }
    }
}

} // namespace host
