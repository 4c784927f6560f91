#include "host/outline/WorkAllowance.h"

#include <utility>

namespace host {
namespace {

/// A hundred times what the most costly face of the test files takes, a sphere under a net; about a
/// fifth of a second.
constexpr std::int64_t kQueriesForAnyFace = 1'000'000;
/// Each edge, each piece of its curve and each control point of a pcurve may need a projection, a fit
/// and a cut of its own.
constexpr std::int64_t kQueriesForEachPiece = 20'000;

thread_local WorkAllowance* current = nullptr;

std::int64_t piecesOf(const VEXABaseCurve3DHandle& curve)
{
    return curve ? static_cast<std::int64_t>(curve->breakCount(curve->principalRange())) : 0;
}

std::int64_t piecesOf(const Body& body, const Face& face)
{
    std::int64_t pieces = 0;
    for (const Loop& loop : face.loops)
        for (const Coedge& coedge : loop.coedges)
            pieces += 1 + piecesOf(body.edges[coedge.edge].curve) +
                      static_cast<std::int64_t>(coedge.pcurve.controlPoints().size());
    return pieces;
}

} // namespace

WorkAllowance::WorkAllowance(const Body& body, const Face& face)
    : left_(kQueriesForAnyFace + kQueriesForEachPiece * piecesOf(body, face)),
      outer_(std::exchange(current, this))
{}

WorkAllowance::~WorkAllowance()
{
    current = outer_;
}

void WorkAllowance::spend(std::int64_t queries)
{
    if (!current)
        return;
    // Compared first, so that no count, however large, can wrap the balance round.
    if (queries > current->left_) {
        current->left_ = -1;
        Gk_ErrMgr::raise("The work on a face outgrew its allowance.");
    }
    current->left_ -= queries;
}

} // namespace host
