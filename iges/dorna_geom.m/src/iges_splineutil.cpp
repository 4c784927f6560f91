/*
 * Repairs and inspects the knots and control points of B-spline curves and nets. Surplus knots are
 * found in one knot vector at a time, and the indices this yields then select the points, or the
 * rows of a net, to drop; columns are handled by transposing the net. The closure tests for curves
 * and nets share one routine that walks points at a given stride. The functions in the iges
 * namespace pair positions with weights and fit a stated parameter range to a spline's domain.
 */
#include "PrivateInterfaces/iges_splineutil.h"

#include "file/Diagnostics.h"
#include "file/IGES_Def.h"

#include <algorithm>
#include <string>

namespace {

/// Removes the surplus knots, and gives the rising indices of the control points that go with them.
std::vector<int> takeSurplusKnots(std::vector<double>& knots, int pointCount, int degree)
{
    std::vector<int> surplusPoints;
    const int knotCount = static_cast<int>(knots.size());
    // Knots are touched only if their number is points + degree + 1. Each knot removed below comes
    // with one point index, so that relation still holds afterwards.
    if (degree < 1 || degree >= pointCount || knotCount - pointCount - 1 != degree)
        return surplusPoints;

    // Runs of equal knots are shortened in place; kept never overtakes start, so no unread knot is
    // overwritten. With degree 2, six points and knots 0 0 0 1 1 1 2 2 2, the middle run may keep
    // two knots: one goes, together with point 2, which leaves eight knots and five points.
    int kept = 0;
    for (int start = 0, end = 1; start < knotCount; start = end++) {
        while (end < knotCount && Gk_Func::equal(knots[end], knots[end - 1], Gk_Def::FuzzKnot))
            ++end;
        // A run at either end of the vector may have degree + 1 knots, an inner one only degree,
        // because one more would let the curve jump.
        const int allowed = std::min(end - start, start == 0 || end == knotCount ? degree + 1 : degree);
        for (int i = 0; i < allowed; ++i)
            knots[kept++] = knots[start + i];

        // Point start - 1 ends the curve before the run. At a jump it gives way to the point that
        // starts the curve after the run, but at the end of the domain nothing follows.
        const bool endsDomain = end > pointCount;
        // The knot at index pointCount is the upper end of the domain. With degree 2, four points
        // and knots 0 0 0 1 1 1 1, the last run starts at 3 and ends at 7, so point 3, the last
        // one, is dropped.
        const int first = start == 0 || endsDomain ? start : start - 1;
        for (int i = 0; i < end - start - allowed; ++i)
            surplusPoints.push_back(first + i);
    }
    knots.resize(kept);
    return surplusPoints;
}

/// The rows of `width` points whose indices are not among the rising `unwanted`.
VEXAPolygonWeight3D withoutRows(const VEXAPolygonWeight3D& points, int width,
                                const std::vector<int>& unwanted)
{
    VEXAPolygonWeight3D kept;
    kept.reserve(points.size());
    // The points lie row by row, so i / width is the row: with a width of 3, dropping row 1 skips
    // the points 3, 4 and 5. The binary search relies on the rising order of the indices.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!std::binary_search(unwanted.begin(), unwanted.end(), static_cast<int>(i / width)))
            kept.push_back(points[i]);
    return kept;
}

VEXAPolygonNetWeight3D withoutRows(const VEXAPolygonNetWeight3D& net, const std::vector<int>& unwanted)
{
    return {withoutRows(net.points(), net.columns(), unwanted), net.columns()};
}

// For rising knots, equality with the knot degree places further in means degree + 1 equal knots.
// The comparison is exact.
bool hasFullEndMultiplicities(const Gk_PartitionView& knots)
{
    const int last = knots.knotCount() - 1;
    return knots[0] == knots[knots.degree()] && knots[last] == knots[last - knots.degree()];
}

/// Tests the `count` points that stand `stride` apart. They close when the last is the first, or when
/// they wrap round as those of a uniform periodic spline do; under clamped knots that is a coincidence.
bool closes(const Gk_PartitionView& knots, const VEXAWeightPoint3D* points, int count, int stride)
{
    const double tolerance = std::min(Gk_Def::FuzzPos, IGES_Def::geomtolerance);
    const auto coincide = [&](std::ptrdiff_t a, std::ptrdiff_t b) {
        return points[a * stride].IsWithinTolerance(points[b * stride], tolerance);
    };
    const int degree = knots.degree();
    if (count < 3 || count <= degree)
        return false;
    // Wrapped points repeat the first degree points at the end, and only the outer pairs are
    // compared: for degree 3 and eight points, 0 with 5 and 2 with 7. For degree 1 this would
    // merely repeat the first test.
    return coincide(0, count - 1) || (degree > 1 && !hasFullEndMultiplicities(knots) &&
                                      coincide(0, count - degree) && coincide(degree - 1, count - 1));
}

} // namespace

std::vector<int> removeSurplusKnots(std::vector<double>& knots, int pointCount, int degree)
{
    return takeSurplusKnots(knots, pointCount, degree);
}

VEXAPolygonWeight3D withoutSurplusPoints(const VEXAPolygonWeight3D& points, const std::vector<int>& surplus)
{
    return surplus.empty() ? points : withoutRows(points, 1, surplus);
}

void removeSurplusKnots(std::vector<double>& knots, VEXAPolygonWeight3D& points, int degree)
{
    if (const auto surplus = takeSurplusKnots(knots, static_cast<int>(points.size()), degree);
        !surplus.empty())
        points = withoutRows(points, 1, surplus);
}

void removeSurplusNetKnots(std::vector<double>& uKnots, std::vector<double>& vKnots,
                           VEXAPolygonNetWeight3D& net, int uDegree, int vDegree)
{
    if (const auto rows = takeSurplusKnots(uKnots, net.rows(), uDegree); !rows.empty())
        net = withoutRows(net, rows);
    // Transposing turns the columns into rows, so the same row filter serves both directions.
    if (const auto columns = takeSurplusKnots(vKnots, net.columns(), vDegree); !columns.empty())
        net = withoutRows(net.transposed(), columns).transposed();
}

// The index counts distinct knot values, not knots. One that is out of range gives false and
// leaves the spline as it was.
bool insertKnotAtBreak(VEXABSplineDef3D& spline, int breakIndex, int multiplicity)
{
    const std::vector<Gk_Partition::Break> breaks = spline.knots().breaks();
    return breakIndex >= 0 && breakIndex < std::ssize(breaks) &&
           spline.insertKnot(breaks[breakIndex].value, multiplicity);
}

// A direction is closed only if all its lines of points close; the first that does not ends the
// search. An empty net is open in both directions.
void computeNetClosure(const Gk_Partition& uKnots, const Gk_Partition& vKnots,
                       const VEXAPolygonNetWeight3D& net, bool& closedU, bool& closedV)
{
    closedU = closedV = !net.points().empty();
    // Neighbours in a column lie one whole row apart in storage, hence the stride of
    // net.columns().
    for (int column = 0; closedU && column < net.columns(); ++column)
        closedU = closes(uKnots, &net[0][column], net.rows(), net.columns());
    for (int row = 0; closedV && row < net.rows(); ++row)
        closedV = closes(vKnots, net[row].data(), net.columns(), 1);
}

namespace iges {

VEXAPolygonWeight3D weightedPoints(std::span<const VEXAPoint3D> positions, std::span<const double> weights,
                                   bool polynomial)
{
    VEXAPolygonWeight3D points;
    if (!polynomial && weights.size() < positions.size())
        return points;
    points.resize(positions.size());
    writeWeightedPoints(positions, weights, polynomial, points);
    return points;
}

void writeWeightedPoints(std::span<const VEXAPoint3D> positions, std::span<const double> weights,
                         bool polynomial, std::span<VEXAWeightPoint3D> points)
{
    // The caller provides room for all positions and, unless polynomial is set, a weight for each.
    // A weight of about zero is replaced by 1.
    for (std::size_t i = 0; i < positions.size(); ++i)
        points[i] =
            VEXAWeightPoint3D(positions[i], polynomial || Gk_Func::equal(weights[i], 0) ? 1.0 : weights[i]);
}

bool isClosedPolygon(const Gk_PartitionView& knots, std::span<const VEXAWeightPoint3D> points)
{
    return closes(knots, points.data(), static_cast<int>(points.size()), 1);
}

Gk_Domain usableRange(const Gk_Domain& stated, const Gk_Domain& whole, bool periodic)
{
    if (stated.isContained(whole))
        return whole;
    // On a periodic curve the range may run past the seam, but for one period at most: with a
    // domain of 0 to 10, a stated 8 to 25 becomes 8 to 18. Otherwise it is clamped to 8 to 10. If
    // nothing is left, as for 12 to 15 on an open curve, the whole domain is used.
    const double start = periodic ? stated.start() : whole.clamp(stated.start());
    const double end = periodic ? std::min(stated.end(), start + whole.length()) : whole.clamp(stated.end());
    return end > start + Gk_Def::FuzzReal ? Gk_Domain(start, end) : whole;
}

void reportWrongClosedFlag(int de)
{
    reportDiagnostic("Incorrect closed flag for bspline in input file. DE: " + std::to_string(de));
}

} // namespace iges
