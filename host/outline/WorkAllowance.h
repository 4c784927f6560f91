#pragma once

#include "host/Model.h"
#include "toolkit/base/Gk_ErrMgr.h"

#include <cstdint>

namespace host {

/// The work that preparing one face may take, counted in queries: a point of a surface or curve evaluated
/// or found, a sample taken, a piece cut off. Preparing a sound face costs work in proportion to its
/// curves, but a few numbers in a file can ask for far more, as does a pcurve wound a billion times round a
/// surface: every turn is cut at the seam, fitted and projected anew. So each face gets an allowance that
/// grows with what the file gave it, and is left out once that is used up. Work is counted before it is
/// done wherever its amount is known beforehand, so that a face asking for far too much ends at once.
///
/// While an allowance lives, `spend` counts against it on this thread, and throws a Gk_Exception once it
/// is used up; a caller that catches that and goes on finds every later `spend` throwing as well. Where
/// allowances nest, the innermost counts. A search for a nearest point costs what it visits, which only
/// the toolkit knows: each `spend` also counts the work of this thread's searches since the last one, and
/// so does the test whether the allowance is used up.
class WorkAllowance {
public:
    /// The allowance for the face's curves and pcurves, and for its surface.
    WorkAllowance(const Body& body, const Face& face);
    ~WorkAllowance();
    WorkAllowance(const WorkAllowance&) = delete;
    WorkAllowance& operator=(const WorkAllowance&) = delete;

    /// True once the work asked for more than the allowance.
    [[nodiscard]] bool isUsedUp() const;

    /// Counts work against the allowance in force; without one it costs nothing.
    static void spend(std::int64_t queries = 1);

private:
    /// Counts the queries, and the work of the toolkit's searches since the last time. False, and used up,
    /// when the two together are more than is left.
    bool take(std::int64_t queries);

    std::int64_t left_;
    std::uint64_t searched_; ///< The toolkit's count of search work when this allowance last took it.
    std::uint64_t begun_;    ///< The count when this allowance began.
    WorkAllowance* outer_;
};

/// Does the work within the face's allowance. False when that was used up, whether the work stopped there
/// or caught the failure and went on; any other failure passes through.
template <class Work>
[[nodiscard]] bool withinAllowance(const Body& body, const Face& face, Work&& work)
{
    const WorkAllowance allowance(body, face);
    try {
        work();
    } catch (const Gk_Exception&) {
        if (!allowance.isUsedUp())
            throw;
    }
    return !allowance.isUsedUp();
}

} // namespace host
