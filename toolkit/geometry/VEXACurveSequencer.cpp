#include "toolkit/geometry/VEXACurveSequencer.h"

#include "toolkit/base/Gk_Domain.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/geometry/PointTree.h"

#include <deque>
#include <tuple>

namespace {

/// So many ends are compared at one joint at most. No sound loop has nearly as many in one place.
constexpr int kMostRivals = 64;

/// A curve, by its index, as a chain uses it.
struct Use {
    std::size_t curve;
    bool turned;
};

using Uses = std::deque<Use>;

/// Hands out the curves chain by chain. The ends of curve i are the points 2i and 2i + 1.
class ChainFinder {
public:
    ChainFinder(std::vector<VEXAPoint3D> ends, double tolerance)
        : ends_(std::move(ends)), freeEnds_(ends_), taken_(ends_.size() / 2), tolerance_(tolerance)
    {}

    const VEXAPoint3D& start(Use use) const { return ends_[2 * use.curve + use.turned]; }
    const VEXAPoint3D& end(Use use) const { return ends_[2 * use.curve + !use.turned]; }
    bool isTaken(std::size_t curve) const { return taken_[curve]; }
    bool isClosed(const Uses& chain) const
    {
        return end(chain.back()).DistanceTo(start(chain.front())) <= tolerance_;
    }

    Uses chainThrough(std::size_t seed)
    {
        take(seed);
        Uses chain{{seed, false}};
        while (const auto next = takeNeighbour(chain.back(), true))
            chain.push_back(*next);
        if (!isClosed(chain))
            while (const auto previous = takeNeighbour(chain.front(), false))
                chain.push_front(*previous);
        return chain;
    }

private:
    void take(std::size_t curve)
    {
        taken_[curve] = true;
        freeEnds_.remove(2 * curve);
        freeEnds_.remove(2 * curve + 1);
    }

    /// The free curve that best follows `use`, or else precedes it. Where several ends are equally
    /// near, as along a seam, the given directions and then the given order decide.
    std::optional<Use> takeNeighbour(Use use, bool following)
    {
        const VEXAPoint3D& joint = following ? end(use) : start(use);
        const std::size_t count = taken_.size();
        std::optional<Use> best;
        std::tuple<double, bool, std::size_t> bestRank;
        double reach = tolerance_;
        int rivals = 0;
        const auto isInReach = [&](const VEXABox3D& box) {
            return rivals < kMostRivals && std::sqrt(box.squaredDistanceTo(joint)) <= reach;
        };
        freeEnds_.search(joint, isInReach, [&](std::size_t point) {
            const Use candidate{point / 2, (point % 2 == 1) == following};
            const double distance = ends_[point].DistanceTo(joint);
            if (!(distance <= reach))
                return;
            ++rivals;
            reach = std::min(reach, std::max(distance, Gk_Def::FuzzPos));
            const std::size_t ahead = (candidate.curve + count - use.curve) % count;
            const std::tuple rank(std::max(distance, Gk_Def::FuzzPos), candidate.turned,
                                  following ? ahead : count - ahead);
            if (!best || rank < bestRank) {
                best = candidate;
                bestRank = rank;
            }
        });
        if (best)
            take(best->curve);
        return best;
    }

    std::vector<VEXAPoint3D> ends_;
    vexa::PointTree freeEnds_;
    std::vector<bool> taken_;
    double tolerance_;
};

/// Drops the curves without geometry, and gives the start and the end of each other one.
std::vector<VEXAPoint3D> endsOfUsable(VEXACurveSequencer::Curves& curves)
{
    std::erase_if(curves,
                  [](const auto& curve) { return !curve || !curve->evaluate(curve->getDomain().low()); });
    std::vector<VEXAPoint3D> ends;
    ends.reserve(2 * curves.size());
    for (const auto& curve : curves) {
        const Gk_Domain domain = curve->getDomain();
        for (const double t : {domain.low(), domain.high()})
            ends.push_back(curve->evaluate(t).value_or(VEXAPoint3D()));
    }
    return ends;
}

void turnAround(Uses& chain)
{
    std::ranges::reverse(chain);
    for (Use& use : chain)
        use.turned = !use.turned;
}

} // namespace

VEXASequenceBaseCurveHandle crvChain::getLinkCurve(int link) const
{
    return vexa::itemAt(curves_, link);
}

double crvChain::getLinklength(int link) const
{
    constexpr int kSides = 8;
    const VEXASequenceBaseCurveHandle curve = getLinkCurve(link);
    if (!curve)
        return -1.0;
    const Gk_Domain domain = curve->getDomain();
    const auto corner = [&](double i) {
        return curve->evaluate(domain.at(i / kSides)).value_or(VEXAPoint3D());
    };
    double length = 0;
    for (int i = 0; i < kSides; ++i)
        length += corner(i).DistanceTo(corner(i + 1));
    return length;
}

double crvChain::length() const
{
    double sum = 0;
    for (int link = 0; link < std::ssize(curves_); ++link)
        sum += getLinklength(link);
    return sum;
}

int VEXACurveSequencer::order()
{
    resetCrvDir();
    chains_.clear();
    gap_ = 0;
    ChainFinder finder(endsOfUsable(curves_), tolerance_);
    const auto bridge = [this](const VEXAPoint3D& a, const VEXAPoint3D& b) {
        gap_ = std::max(gap_, a.DistanceTo(b));
    };

    for (std::size_t seed = 0; seed < curves_.size(); ++seed) {
        if (finder.isTaken(seed))
            continue;
        Uses uses = finder.chainThrough(seed);
        if (!chains_.empty() && !chains_.back()->closed_) {
            const VEXAPoint3D& looseEnd = chains_.back()->end_;
            if (!finder.isClosed(uses) && looseEnd.DistanceTo(finder.end(uses.back())) <
                                              looseEnd.DistanceTo(finder.start(uses.front())))
                turnAround(uses);
            bridge(looseEnd, finder.start(uses.front()));
        }

        crvChain& chain = *chains_.emplace_back(vexa::make<crvChain>());
        chain.closed_ = finder.isClosed(uses);
        chain.start_ = chain.end_ = finder.start(uses.front());
        for (const Use use : uses) {
            bridge(chain.end_, finder.start(use));
            chain.end_ = finder.end(use);
            chain.curves_.push_back(curves_[use.curve]);
            if (use.turned)
                turned_.emplace_back(curves_[use.curve])->reverse();
        }
        if (chain.closed_)
            bridge(chain.end_, chain.start_);
    }
    return static_cast<int>(chains_.size());
}

void VEXACurveSequencer::resetCrvDir()
{
    for (const auto& curve : std::exchange(turned_, {}))
        curve->reverse();
}

crvChainHandle VEXACurveSequencer::getChain(int index) const
{
    return vexa::itemAt(chains_, index);
}

VEXACurveSequencer::Curves VEXACurveSequencer::getFlatSeq(int first, int count) const
{
    Curves curves;
    for (int index = std::max(first, 0); index < std::ssize(chains_) && index - first < count; ++index)
        curves.insert(curves.end(), chains_[index]->curves_.begin(), chains_[index]->curves_.end());
    return curves;
}

VEXACurveSequencer::Curves VEXACurveSequencer::getPosCurve(int first, int count, int link) const
{
    Curves curves = getFlatSeq(first, count);
    if (link > 0 && link < std::ssize(curves))
        std::rotate(curves.begin(), curves.begin() + link, curves.end());
    return curves;
}
