/*
 * Builds one path greedily out of separate chains. The constructor indexes the chains by end
 * vertex and by end position, places a seed, then repeats a step until every chain is placed. A
 * step collects its extensions against the path as it stands, first by shared vertex and then by
 * distance, and only afterwards adds them. Both indexes hold just the unplaced chains, so a chain
 * cannot be found twice.
 */
#include "IGES_ChainPath.h"

#include "Repair.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_VertexTag.h"

namespace {

constexpr std::size_t kMostExtensionsInOneStep = 2;

std::vector<VEXAPoint3D> endsOf(const VEXADynamicArray<IGES_CoedgeChain>& chains)
{
    // The order fixes the numbering of the points: chain 3 owns points 6 and 7, and halving either
    // gives 3 again.
    std::vector<VEXAPoint3D> ends;
    for (const IGES_CoedgeChain& chain : chains)
        ends.insert(ends.end(), {*chain.start->getPoint(), *chain.end->getPoint()});
    return ends;
}

double distanceBetween(const IGES_VertexTagHandle& a, const IGES_VertexTagHandle& b)
{
    return a->getPoint()->DistanceTo(*b->getPoint());
}

/// Whether some point of the box is about as near to `tip` as to `otherTip`, or nearer.
bool reachesSideOf(const VEXABox3D& box, const VEXAPoint3D& tip, const VEXAPoint3D& otherTip)
{
    // Tests only the corner farthest along the direction from `otherTip` to `tip` against the
    // plane midway between them. With the tips at x = 0 and x = 10, a box from 2 to 6 passes by
    // its corner at 6, and one from 1 to 4 falls 1 short.
    const VEXAPoint3D direction = (tip - otherTip).Normalized();
    VEXAPoint3D corner = box.minimum();
    for (int i = 0; i < 3; ++i)
        if (direction[i] > 0)
            corner[i] = box.maximum()[i];
    return (corner - (tip + otherTip) / 2).Dot(direction) >= -Gk_Def::FuzzPos;
}

} // namespace

IGES_ChainPath::IGES_ChainPath(const VEXADynamicArray<IGES_CoedgeChain>& chains)
    : chains_(chains), freeEnds_(endsOf(chains))
{
    std::size_t seed = 0;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        chainsAt_[chains[i].start].push_back(i);
        chainsAt_[chains[i].end].push_back(i);
        if (chains[i].coedges.size() > chains[seed].coedges.size())
            seed = i;
    }
    // The seed must be in place before the loop, since start() and end() read the first and last
    // chain of the path.
    addChain({.chain = seed, .reversed = false, .atFront = false});
    while (path_.size() < chains.size())
        for (const IGES_ChainExtension& extension : findExtensions())
            addChain(extension);
}

auto IGES_ChainPath::findExtensions() -> VEXADynamicArray<IGES_ChainExtension>
{
    VEXADynamicArray<std::size_t> touching;
    // Both lists ascend, as the constructor fills them by index and erasing keeps the order. The
    // union names a chain that touches both ends once.
    std::ranges::set_union(*chainsAt_.find(start()), *chainsAt_.find(end()), std::back_inserter(touching));
    VEXADynamicArray<IGES_ChainExtension> extensions;
    for (const std::size_t chain : touching)
        extensions.push_back(*touchingExtension(chain));
    // approachOf assigns a chain to one end only, so the two searches cannot return the same
    // chain.
    for (const bool atFront : {true, false})
        if (const auto nearest = nearestExtension(atFront))
            extensions.push_back(*nearest);

    if (extensions.empty())
        Gk_ErrMgr::raise(iges::kUnknownError);
    if (extensions.size() > kMostExtensionsInOneStep)
        Gk_ErrMgr::raise(iges::kUnsupportedOperation);
    return extensions;
}

/// A chain that touches both ends goes to the front.
auto IGES_ChainPath::touchingExtension(std::size_t chain) const -> std::optional<IGES_ChainExtension>
{
    const IGES_CoedgeChain& run = chains_[chain];
    // At the front the chain has to finish on the path's start, so it is reversed when it begins
    // there.
    if (start() == run.start || start() == run.end)
        return IGES_ChainExtension{.chain = chain, .reversed = start() == run.start, .atFront = true};
    if (end() == run.start || end() == run.end)
        return IGES_ChainExtension{.chain = chain, .reversed = end() == run.end, .atFront = false};
    return std::nullopt;
}

/// The nearest pair of an end of the path and an end of the chain. A tie goes to the end of either.
auto IGES_ChainPath::approachOf(std::size_t chain) const -> Approach
{
    const auto approachAt = [&](bool atFront) {
        const double toStart = distanceBetween(atFront ? start() : end(), chains_[chain].start);
        const double toEnd = distanceBetween(atFront ? start() : end(), chains_[chain].end);
        // With toStart 1 and toEnd 3 the chain's start must meet the path: reversed at the front,
        // as it stands at the back.
        return Approach{{.chain = chain, .reversed = (toStart < toEnd) == atFront, .atFront = atFront},
                        std::min(toStart, toEnd)};
    };
    const Approach front = approachAt(true), back = approachAt(false);
    return front.distance < back.distance ? front : back;
}

/// The first of the nearest chains among those that do not touch the path and approach it at that end.
auto IGES_ChainPath::nearestExtension(bool atFront) const -> std::optional<IGES_ChainExtension>
{
    const VEXAPoint3D tip = *(atFront ? start() : end())->getPoint();
    const VEXAPoint3D otherTip = *(atFront ? end() : start())->getPoint();
    // When the tips coincide, approachOf ties and picks the back for every chain, so a front
    // search would find nothing.
    if (atFront && tip == otherTip)
        return std::nullopt;

    std::optional<Approach> best;
    const auto rank = [](const Approach& approach) {
        return std::pair(approach.distance, approach.extension.chain);
    };
    freeEnds_.search(
        tip,
        [&](const VEXABox3D& box) {
            // Boxes exactly as far as the best stay in, because a chain with a lower index may
            // still win the tie there.
            return (!best || std::sqrt(box.squaredDistanceTo(tip)) <= best->distance) &&
                   reachesSideOf(box, tip, otherTip);
        },
        [&](std::size_t point) {
            const Approach approach = approachOf(point / 2);
            if (approach.extension.atFront == atFront && (!best || rank(approach) < rank(*best)) &&
                !touchingExtension(point / 2))
                best = approach;
        });
    return best ? std::optional(best->extension) : std::nullopt;
}

void IGES_ChainPath::addChain(const IGES_ChainExtension& extension)
{
    const IGES_CoedgeChain& chain = chains_[extension.chain];
    path_.insert(extension.atFront ? path_.begin() : path_.end(), {&chain, extension.reversed});
    // The vertex keeps its entry even when the list empties, so findExtensions can still look it
    // up.
    std::erase(chainsAt_[chain.start], extension.chain);
    std::erase(chainsAt_[chain.end], extension.chain);
    freeEnds_.remove(2 * extension.chain);
    freeEnds_.remove(2 * extension.chain + 1);
}
