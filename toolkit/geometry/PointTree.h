#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXABox.h"

#include <vector>

namespace vexa {

/// A k-d tree over a fixed list of points, which are named by their index and can be removed. Points that
/// are not finite are never found.
class VEXA_TOOLKIT_API PointTree {
public:
    explicit PointTree(const std::vector<VEXAPoint3D>& points);

    void remove(std::size_t index);

    /// Calls `visit(index)` for the remaining points, roughly from `origin` outwards, but for those in a
    /// box that `isWanted(box)` refuses. That test may grow stricter as the search goes on.
    template <class IsWanted, class Visit>
    void search(const VEXAPoint3D& origin, const IsWanted& isWanted, const Visit& visit) const
    {
        searchIn({0, nodes_.size()}, origin, isWanted, visit);
    }

private:
    /// A subtree is a run of nodes, with its root in the middle.
    struct Run {
        std::size_t begin;
        std::size_t end;

        [[nodiscard]] bool empty() const { return begin == end; }
        [[nodiscard]] std::size_t root() const { return begin + (end - begin) / 2; }
        [[nodiscard]] Run lower() const { return {begin, root()}; }
        [[nodiscard]] Run upper() const { return {root() + 1, end}; }
    };
    struct Node {
        VEXAPoint3D point;
        std::size_t index = 0;
        int axis = 0;
        bool removed = false;
        VEXABox3D box = {}; ///< Of the points that remain in the subtree.
    };

    void build(Run run);
    void removeFrom(Run run, std::size_t position);
    void updateBox(Run run);

    template <class IsWanted, class Visit>
    void searchIn(Run run, const VEXAPoint3D& origin, const IsWanted& isWanted, const Visit& visit) const
    {
        if (run.empty())
            return;
        const Node& node = nodes_[run.root()];
        if (node.box.isEmpty() || !isWanted(node.box))
            return;
        const bool lowerFirst = origin[node.axis] < node.point[node.axis];
        searchIn(lowerFirst ? run.lower() : run.upper(), origin, isWanted, visit);
        if (!node.removed)
            visit(node.index);
        searchIn(lowerFirst ? run.upper() : run.lower(), origin, isWanted, visit);
    }

    std::vector<Node> nodes_;
    std::vector<std::size_t> positions_; ///< Of each point in `nodes_`.
};

} // namespace vexa
