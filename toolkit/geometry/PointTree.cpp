/*
 * Lays the points out as a balanced k-d tree in one array, splitting each run at the median along
 * the longest side of its box. The middle of a run is its root, so no child links are stored.
 * Nodes stay put once built, which lets remove find one through positions_, mark it and shrink the
 * boxes on the way back up.
 */
#include "toolkit/geometry/PointTree.h"

#include <algorithm>

namespace vexa {

PointTree::PointTree(const std::vector<VEXAPoint3D>& points) : positions_(points.size())
{
    nodes_.reserve(points.size());
    // A default point stands in for one that is not finite, since a NaN would break the ordering
    // in build. It is removed only after build has filled positions_.
    for (const VEXAPoint3D& point : points)
        nodes_.push_back({point.IsFinite() ? point : VEXAPoint3D(), nodes_.size()});
    build({0, nodes_.size()});
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!points[i].IsFinite())
            remove(i);
}

void PointTree::build(Run run)
{
    if (run.empty())
        return;
    VEXABox3D box;
    for (std::size_t i = run.begin; i < run.end; ++i)
        box.extend(nodes_[i].point);
    const VEXAPoint3D size = box.maximum() - box.minimum();
    const int axis = std::max({0, 1, 2}, [&](int a, int b) { return size[a] < size[b]; });
    std::nth_element(nodes_.data() + run.begin, nodes_.data() + run.root(), nodes_.data() + run.end,
                     [axis](const Node& a, const Node& b) { return a.point[axis] < b.point[axis]; });

    Node& root = nodes_[run.root()];
    root.axis = axis;
    root.box = box;
    positions_[root.index] = run.root();
    build(run.lower());
    build(run.upper());
}

void PointTree::remove(std::size_t index)
{
    removeFrom({0, nodes_.size()}, positions_[index]);
}

void PointTree::removeFrom(Run run, std::size_t position)
{
    if (position == run.root())
        nodes_[position].removed = true;
    else
        removeFrom(position < run.root() ? run.lower() : run.upper(), position);
    updateBox(run);
}

void PointTree::updateBox(Run run)
{
    Node& root = nodes_[run.root()];
    root.box = root.removed ? VEXABox3D() : VEXABox3D(root.point, root.point);
    for (const Run child : {run.lower(), run.upper()})
        if (!child.empty())
            root.box.extend(nodes_[child.root()].box);
}

} // namespace vexa
