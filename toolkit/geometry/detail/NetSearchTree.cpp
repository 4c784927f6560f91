#include "toolkit/geometry/detail/NetSearchTree.h"

#include "toolkit/geometry/detail/NetRows.h"

#include <algorithm>
#include <cmath>

namespace vexa {
namespace {

/// A span of higher degree can wind more; and a surface of few spans can turn far within each.
int partsOfSpan(const SplineView<3>& rows)
{
    const int fewestCells = rows.degree == 1 ? 2 : 8;
    return std::max((fewestCells + rows.spanCount() - 1) / rows.spanCount(), (rows.degree + 2) / 3);
}

/// What each span of the rows is like along them, by its part of the control polygon: how far it
/// reaches in space, on the mean over the columns, and the largest angle in radians through which it
/// turns in any column.
struct SpanShape {
    double length = 0;
    double turn = 0;
};

std::vector<SpanShape> spanShapes(const SplineView<3>& rows)
{
    const auto at = [&](int row, std::size_t column) {
        return rows.points[row * rows.width + column].GetCoords();
    };
    std::vector<SpanShape> shapes;
    for (int span = rows.degree; span < rows.rowCount(); ++span) {
        if (!(rows.knots[span] < rows.knots[span + 1]))
            continue;
        SpanShape& shape = shapes.emplace_back();
        for (std::size_t column = 0; column < rows.width; ++column) {
            double turn = 0;
            for (int row = span - rows.degree + 1; row <= span; ++row) {
                const VEXAPoint3D after = at(row, column) - at(row - 1, column);
                // A leg of the polygon bears on as many spans as the degree.
                shape.length += after.Length() / rows.degree;
                if (row < span - rows.degree + 2)
                    continue;
                const VEXAPoint3D before = at(row - 1, column) - at(row - 2, column);
                const double lengths = before.Length() * after.Length();
                if (lengths > 0)
                    turn += std::acos(std::clamp(before.Dot(after) / lengths, -1.0, 1.0));
            }
            shape.turn = std::max(shape.turn, turn);
        }
        shape.length /= static_cast<double>(rows.width);
    }
    return shapes;
}

/// The parts into which each span is cut, in u and in v. Newton's iteration finds a cell's nearest point
/// from its middle or corners only while the cell turns little and is not far longer than it is wide:
/// a long ruling across a short, sharply bent span of a wavy rail makes a cell that holds a second
/// minimum, at which every start settles. Each span is cut only as finely as it needs itself, as a
/// net that is bent or long in a few spans would otherwise have many times the cells it needs.
/// The whole parts that `wanted` rounds up to, at most 64. A control point far out can make a span's
/// length infinite, and a ratio of two such lengths not a number: that asks for no parts.
int cappedParts(double wanted)
{
    constexpr double kMostParts = 64;
    return wanted > 0 ? static_cast<int>(std::ceil(std::min(wanted, kMostParts))) : 0;
}

std::array<std::vector<int>, 2> partsOfSpans(const VEXABSplineNetDef3D& net)
{
    constexpr double kMostTurn = 1;
    constexpr double kLongestSide = 4;
    const VEXABSplineNetDef3D transposed = net.transposed();
    const std::array<SplineView<3>, 2> rows{rowsOf(net), rowsOf(transposed)};
    const std::array<std::vector<SpanShape>, 2> shapes{spanShapes(rows[0]), spanShapes(rows[1])};
    std::array<std::vector<int>, 2> parts;
    for (const int axis : {0, 1})
        for (const SpanShape& shape : shapes[axis]) {
            parts[axis].push_back(std::max(partsOfSpan(rows[axis]), cappedParts(shape.turn / kMostTurn)));
        }
    for (const int axis : {0, 1}) {
        // The width across the rows of a cell of a mean span cut as finely as the most bent one: a
        // cell of a sharply bent span is then no longer for its width than when every span was cut so.
        double across = 0;
        for (const SpanShape& shape : shapes[1 - axis])
            across += shape.length;
        const std::vector<int>& partsAcross = parts[1 - axis];
        if (partsAcross.empty())
            continue;
        const double width = across / static_cast<double>(partsAcross.size()) /
                             *std::max_element(partsAcross.begin(), partsAcross.end());
        if (!(width > 0))
            continue;
        for (std::size_t span = 0; span < shapes[axis].size(); ++span) {
            const int forShape = cappedParts(shapes[axis][span].length / (kLongestSide * width));
            parts[axis][span] = std::max(parts[axis][span], forShape);
        }
    }
    return parts;
}

/// The net with a span for each cell. In Bezier form the control points hug the cells.
VEXABSplineNetDef3D cellsOf(VEXABSplineNetDef3D net)
{
    for (const std::vector<int>& parts : partsOfSpans(net)) {
        const SplineView<3> rows = rowsOf(net);
        const VEXABSplineNetDef3D refined =
            rows.canAffordBezierForm(parts) ? withRows(net, rows.bezierForm(parts), false) : net;
        net = (refined.isDefined() ? refined : net).transposed();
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
    /// From the middle; and in a twisted cell, which may hold several minima, from the corners too.
    void searchCell(const Gk_Span& cell)
    {
        descendFrom(cell.middle(), cell);
        if (isDone())
            return;
        countSurfacePoints(5);
        Gk_Flat3 middle;
        net.eval(cell.middle(), &middle);
        for (const VEXAPoint2D& uv : {cell.at(0, 0), cell.at(1, 0), cell.at(0, 1), cell.at(1, 1)}) {
            Gk_Flat3 corner;
            net.eval(uv, &corner);
            if (!isDone() && (differsMuch(corner.du, middle.du) || differsMuch(corner.dv, middle.dv)))
                descendFrom(uv, cell);
        }
    }

    void descendFrom(const VEXAPoint2D& start, const Gk_Span& cell)
    {
        const auto surface = [&](const VEXAPoint2D& uv, Gk_Flat3& flat) { net.eval(uv, &flat); };
        const SurfaceFoot found =
            descend(surface, point, start, {Freedom(cell.u(), false), Freedom(cell.v(), false)});
        if (found.squaredDistance < nearest.squaredDistance)
            nearest = found;
    }

    [[nodiscard]] bool isDone() const { return nearest.squaredDistance <= resolution * resolution; }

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
        query.searchCell({intervals_[0][node.first[0]].range, intervals_[1][node.first[1]].range});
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
