#include "host/outline/WorkAllowance.h"

#include "toolkit/geometry/SearchWork.h"

#include <utility>

namespace host {
namespace {

/// About a fifth of a second. Six times what a thread of two hundred turns takes, cut at every turn, and a
/// hundred times the most that any face of the files we have measured takes.
constexpr std::int64_t kQueriesForAnyFace = 1'000'000;
/// Each edge, each piece of its curve and each control point of a pcurve may need a projection, a fit
/// and a cut of its own: twice the most that a face of those files takes for each piece. The allowance is
/// to bound the time as well as the work: on a surface that folds, or lies far from its edges, every
/// search for a point runs to its bounds, and the sanitizers' builds take thirty times as long again.
constexpr std::int64_t kQueriesForEachPiece = 2'000;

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
    : left_(kQueriesForAnyFace + kQueriesForEachPiece * piecesOf(body, face)), searched_(vexa::searchWork()),
      begun_(searched_), outer_(std::exchange(current, this))
{}

WorkAllowance::~WorkAllowance()
{
    current = outer_;
    // The searches made under this allowance were its own.
    if (outer_)
        outer_->searched_ += vexa::searchWork() - begun_;
}

bool WorkAllowance::isUsedUp() const
{
    return left_ < 0 || static_cast<std::int64_t>(vexa::searchWork() - searched_) > left_;
}

bool WorkAllowance::take(std::int64_t queries)
{
    const std::uint64_t now = vexa::searchWork();
    const auto searched = static_cast<std::int64_t>(now - searched_);
    // Compared first, so that no count, however large, can wrap the balance round.
    if (left_ < 0 || searched > left_ || queries > left_ - searched) {
        left_ = -1;
        return false;
    }
    searched_ = now;
    left_ -= searched + queries;
    return true;
}

void WorkAllowance::spend(std::int64_t queries)
{
    if (current && !current->take(queries))
        Gk_ErrMgr::raise("The work on a face outgrew its allowance.");
}

} // namespace host
