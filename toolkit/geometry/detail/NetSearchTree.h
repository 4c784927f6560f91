#pragma once

#include "toolkit/geometry/VEXABSplineNetDef3D.h"
#include "toolkit/geometry/detail/NearestPoint.h"

namespace vexa {

/// A hierarchy of boxes over the cells of a net. A cell is a part of one knot span that is small enough
/// for Newton's iteration to find its nearest point from the middle.
class NetSearchTree {
public:
    /// The net is defined.
    explicit NetSearchTree(const VEXABSplineNetDef3D& net);

    [[nodiscard]] const VEXABox3D& box() const { return boxes_.front(); }
    /// `net` has the shape that the tree was built from.
    [[nodiscard]] VEXAPoint2D nearest(const VEXABSplineNetDef3D& net, const VEXAPoint3D& point) const;

private:
    struct Interval {
        Gk_Domain range;
        int firstPoint;
    };
    struct Node;
    struct Query;

    [[nodiscard]] static std::vector<Interval> intervalsOf(const Gk_Partition& knots);
    [[nodiscard]] Node root() const;
    void build(const Node& node, const VEXABSplineNetDef3D& cells);
    void search(const Node& node, Query& query) const;

    std::array<std::vector<Interval>, 2> intervals_;
    std::vector<VEXABox3D> boxes_; ///< In depth-first order.
};

} // namespace vexa
