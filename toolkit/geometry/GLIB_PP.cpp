/*
 * Turns pieces given by coefficients of rising powers into a single B-spline curve or surface. The
 * constructors copy the arrays into weighted points; the conversions raise the pieces to the
 * highest degree among them, rewrite them as Bezier points and add those into one array in which
 * neighbours overlap at their common ends. A piece whose degree is out of range stays empty, and
 * one empty piece leaves the whole result undefined.
 */
#include "toolkit/geometry/GLIB_PP.h"

namespace {

bool isUsableDegree(int degree)
{
    return degree >= 0 && degree <= vexa::kMaxSplineDegree;
}

/// The denominator of a piece that is not rational is the constant 1.
VEXAPolygonWeight3D coefficientsOf(int count, const double* x, const double* y, const double* z,
                                   const double* w)
{
    VEXAPolygonWeight3D coefficients;
    // A missing coordinate array gives no coefficients. Without w the constant term gets 1 and the
    // higher powers 0, which is the polynomial 1.
    for (int i = 0; x && y && z && i < count; ++i)
        coefficients.emplace_back(VEXAPoint3D(x[i], y[i], z[i]), w ? w[i] : i == 0, false);
    return coefficients;
}

/// The Bezier points, of a degree that is high enough, of a polynomial over [0, 1].
VEXAPolygonWeight3D bezierPoints(std::span<const VEXAWeightPoint3D> coefficients, int degree)
{
    VEXAPolygonWeight3D points(degree + 1, VEXAWeightPoint3D::zero());
    // The inner loop builds the ratio of binomials step by step. At degree 2 the coefficients a,
    // b, c give the points a, a + b/2 and a + b + c, while a, b alone give a, a + b/2 and a + b,
    // which raises the degree. Powers above the degree would be dropped, so callers pass the
    // highest degree of their pieces.
    for (int i = 0; i <= degree; ++i) {
        double factor = 1; // (i over power) / (degree over power)
        for (int power = 0; power <= i && power < static_cast<int>(coefficients.size()); ++power) {
            if (power > 0)
                factor *= static_cast<double>(i - power + 1) / (degree - power + 1);
            points[i] += factor * coefficients[power];
        }
    }
    return points;
}

/// Converts every row, and turns the rows into columns.
VEXAPolygonNetWeight3D bezierColumns(const VEXAPolygonNetWeight3D& coefficients, int degree)
{
    VEXAPolygonNetWeight3D result(degree + 1, coefficients.rows());
    for (int row = 0; row < coefficients.rows(); ++row) {
        const VEXAPolygonWeight3D points = bezierPoints(coefficients[row], degree);
        for (int i = 0; i <= degree; ++i)
            result[i][row] = points[i];
    }
    return result;
}

/// The knots of Bezier segments between the breaks; none when those do not rise.
Gk_Partition bezierKnots(const std::vector<double>& breaks, int degree, double fuzz)
{
    std::vector<double> knots;
    for (const double value : breaks) {
        // The negated test also turns away a break that is not a number.
        if (!knots.empty() && !(value > knots.back() + fuzz))
            return {};
        // The end breaks are repeated no more than the inner ones: degree 3 with breaks 0, 1, 2
        // gives 9 knots for 7 points.
        knots.insert(knots.end(), degree, value);
    }
    return {degree, std::move(knots), fuzz};
}

/// Point i of a segment counts half where the neighbouring segment has that point too.
double shareOf(int i, int degree, int segment, int segmentCount)
{
    // The two halves add up to the mean of both ends, so ends at 2 and 2.2 join at 2.1. A surface
    // multiplies the shares of both directions, so an inner corner takes a quarter from each of
    // four patches.
    return (i == 0 && segment > 0) || (i == degree && segment + 1 < segmentCount) ? 0.5 : 1;
}

} // namespace

GLIB_PP_Arc::GLIB_PP_Arc(int degree, double start, double end, bool rational, const double* x,
                         const double* y, const double* z, const double* w)
    : interval_(start, end),
      coefficients_(coefficientsOf(isUsableDegree(degree) ? degree + 1 : 0, x, y, z, rational ? w : nullptr))
{}

VEXABSplineDef3D GLIB_PP_Crv::GetGkBs3() const
{
    if (arcs_.empty())
        return {};
    // Constant pieces are raised to degree 1, since at degree 0 bezierKnots would insert no knots.
    int degree = 1;
    // Later arcs add just their ends; their starts are not compared with the end before.
    std::vector<double> breaks{arcs_.front().interval_.start()};
    for (const GLIB_PP_Arc& arc : arcs_) {
        if (arc.coefficients_.empty())
            return {};
        degree = std::max(degree, static_cast<int>(arc.coefficients_.size()) - 1);
        breaks.push_back(arc.interval_.end());
    }

    // Two cubic arcs need 7 points: index 3 holds the last point of one and the first of the
    // other.
    VEXAPolygonWeight3D points(arcs_.size() * degree + 1, VEXAWeightPoint3D::zero());
    const int count = static_cast<int>(arcs_.size());
    for (int k = 0; k < count; ++k) {
        const VEXAPolygonWeight3D segment = bezierPoints(arcs_[k].coefficients_, degree);
        for (int i = 0; i <= degree; ++i)
            points[static_cast<std::size_t>(k) * degree + i] += shareOf(i, degree, k, count) * segment[i];
    }
    return {bezierKnots(breaks, degree, Gk_Def::FuzzKnot), std::move(points)};
}

GLIB_PP_Patch::GLIB_PP_Patch(int sDegree, int tDegree, double sStart, double sEnd, double tStart, double tEnd,
                             bool rational, const double* x, const double* y, const double* z,
                             const double* w)
    : span_(Gk_Domain(sStart, sEnd), Gk_Domain(tStart, tEnd))
{
    // Both degrees are tested before the product, since -3 and -3 would give a plausible count of
    // 4.
    if (isUsableDegree(sDegree) && isUsableDegree(tDegree))
        coefficients_ = VEXAPolygonNetWeight3D(
            coefficientsOf((sDegree + 1) * (tDegree + 1), x, y, z, rational ? w : nullptr), sDegree + 1);
}

VEXABSplineNetDef3D GLIB_PP_Surf::GetGkBsSurf(double knotFuzz, bool) const
{
    if (sCount_ < 1 || tCount_ < 1 || patches_.size() != static_cast<std::size_t>(sCount_) * tCount_)
        return {};
    const auto patchAt = [&](int i, int j) -> const GLIB_PP_Patch& {
        return patches_[static_cast<std::size_t>(i) * tCount_ + j];
    };
    int sDegree = 1;
    int tDegree = 1;
    for (const GLIB_PP_Patch& patch : patches_) {
        if (patch.coefficients_.rows() == 0)
            return {};
        sDegree = std::max(sDegree, patch.coefficients_.columns() - 1);
        tDegree = std::max(tDegree, patch.coefficients_.rows() - 1);
    }
    // The breaks come from the patches along two edges of the grid; the intervals of the others
    // are not compared with them.
    std::vector<double> sBreaks{patches_.front().span_.u().start()};
    std::vector<double> tBreaks{patches_.front().span_.v().start()};
    for (int i = 0; i < sCount_; ++i)
        sBreaks.push_back(patchAt(i, 0).span_.u().end());
    for (int j = 0; j < tCount_; ++j)
        tBreaks.push_back(patchAt(0, j).span_.v().end());

    VEXAPolygonNetWeight3D net(sCount_ * sDegree + 1, tCount_ * tDegree + 1, VEXAWeightPoint3D::zero());
    const auto addPatch = [&](int i, int j) {
        // The inner pass converts the powers of s and leaves a row for each s point, so the outer
        // pass meets the powers of t. Its result is indexed [t][s], while the net is indexed
        // [s][t].
        const VEXAPolygonNetWeight3D bezier =
            bezierColumns(bezierColumns(patchAt(i, j).coefficients_, sDegree), tDegree);
        for (int s = 0; s <= sDegree; ++s)
            for (int t = 0; t <= tDegree; ++t)
                net[i * sDegree + s][j * tDegree + t] +=
                    shareOf(s, sDegree, i, sCount_) * shareOf(t, tDegree, j, tCount_) * bezier[t][s];
    };
    for (int i = 0; i < sCount_; ++i)
        for (int j = 0; j < tCount_; ++j)
            addPatch(i, j);
    return {bezierKnots(sBreaks, sDegree, knotFuzz), bezierKnots(tBreaks, tDegree, knotFuzz), std::move(net)};
}
