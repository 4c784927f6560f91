#include "toolkit/geometry/detail/NetSearchTree.h"

#include "toolkit/geometry/detail/NetRows.h"

namespace vexa {
namespace {

/// The most control points that are made for the sake of tight boxes.
constexpr double kRefinementBudget = 1 << 20;

int spanCount(const Gk_Partition& knots)
{
    int count = 0;
    for (int span = knots.degree(); span + knots.degree() + 1 < knots.knotCount(); ++span)
        count += knots[span] < knots[span + 1];
    return count;
}

/// A span of higher degree can wind more; and a surface of few spans can turn far within each.
int partsOfSpan(const Gk_Partition& knots)
{
    const int fewestCells = knots.degree() == 1 ? 2 : 8;
    return std::max((fewestCells + spanCount(knots) - 1) / spanCount(knots), (knots.degree() + 2) / 3);
}

/// The net with a span for each cell. In Bezier form the control points hug the cells.
VEXABSplineNetDef3D cellsOf(VEXABSplineNetDef3D net)
{
    for (int direction = 0; direction < 2; ++direction) {
        const int parts = partsOfSpan(net.uKnots());
        if (1.0 * spanCount(net.uKnots()) * parts * net.uDegree() * net.vSize() <= kRefinementBudget) {
            const VEXABSplineNetDef3D refined = withRows(net, rowsOf(net).bezierForm(parts), false);
            if (refined.isDefined())
                net = refined;
        }
        net = net.transposed();
    }
    return net;
}

} // namespace

/// A rectangle of cells, and the place of its box.
struct NetSearchTree::Node {
    std::array<std::size_t, 2> first;
    std::array<std::size_t, 2> count;
    std::size_t index;

    [[nodiscard]] std::size_t cellCount() const { return count[0] * count[1]; }
    [[nodiscard]] std::array<Node, 2> children() const
    {
        const int axis = count[0] >= count[1] ? 0 : 1;
        Node lower = *this;
        Node upper = *this;
        lower.count[axis] /= 2;
        upper.first[axis] += lower.count[axis];
        upper.count[axis] -= lower.count[axis];
        lower.index += 1;
        upper.index += 2 * lower.cellCount();
        return {lower, upper};
    }
};

struct NetSearchTree::Query {
    const VEXABSplineNetDef3D& net;
    VEXAPoint3D point;
    double resolution;
    SurfaceFoot nearest;
};

NetSearchTree::NetSearchTree(const VEXABSplineNetDef3D& net)
{
    const VEXABSplineNetDef3D cells = cellsOf(net);
    intervals_ = {intervalsOf(cells.uKnots()), intervalsOf(cells.vKnots())};
    boxes_.resize(2 * root().cellCount() - 1);
    build(root(), cells);
}

std::vector<NetSearchTree::Interval> NetSearchTree::intervalsOf(const Gk_Partition& knots)
{
    std::vector<Interval> intervals;
    const double end = knots.domain().high();
    for (int span = knots.degree(); knots[span] < end; ++span) {
        const double low = knots[span];
        const double high = knots[span + 1];
        // An inner knot itself has the derivatives of the next span.
        if (low < high)
            intervals.push_back(
                {{low, high == end ? high : std::nextafter(high, low)}, span - knots.degree()});
    }
    return intervals;
}

NetSearchTree::Node NetSearchTree::root() const
{
    return {{0, 0}, {intervals_[0].size(), intervals_[1].size()}, 0};
}

void NetSearchTree::build(const Node& node, const VEXABSplineNetDef3D& cells)
{
    VEXABox3D& box = boxes_[node.index];
    if (node.cellCount() > 1) {
        for (const Node& child : node.children()) {
            build(child, cells);
            box.extend(boxes_[child.index]);
        }
        return;
    }
    const int firstRow = intervals_[0][node.first[0]].firstPoint;
    const int firstColumn = intervals_[1][node.first[1]].firstPoint;
    for (int row = firstRow; row <= firstRow + cells.uDegree(); ++row)
        for (const VEXAWeightPoint3D& point :
             cells.controlPoints()[row].subspan(firstColumn, cells.vDegree() + 1))
            box.extend(point.GetCoords());
}

VEXAPoint2D NetSearchTree::nearest(const VEXABSplineNetDef3D& net, const VEXAPoint3D& point) const
{
    Query query{net, point, resolutionAt(point), {net.span().at(0, 0)}};
    search(root(), query);
    return query.nearest.uv;
}

void NetSearchTree::search(const Node& node, Query& query) const
{
    const double bound = std::sqrt(boxes_[node.index].squaredDistanceTo(query.point));
    if (!(bound + query.resolution < std::sqrt(query.nearest.squaredDistance)))
        return;
    if (node.cellCount() == 1) {
        const Gk_Span cell(intervals_[0][node.first[0]].range, intervals_[1][node.first[1]].range);
        const auto surface = [&](const VEXAPoint2D& uv, Gk_Flat3& flat) { query.net.eval(uv, &flat); };
        const SurfaceFoot found = descend(surface, query.point, cell.middle(),
                                          {Freedom(cell.u(), false), Freedom(cell.v(), false)});
        if (found.squaredDistance < query.nearest.squaredDistance)
            query.nearest = found;
        return;
    }
    auto [first, second] = node.children();
    if (boxes_[second.index].squaredDistanceTo(query.point) <
        boxes_[first.index].squaredDistanceTo(query.point))
        std::swap(first, second);
    search(first, query);
    search(second, query);
}

} // namespace vexa
