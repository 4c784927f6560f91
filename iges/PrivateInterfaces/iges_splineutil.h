#pragma once

#include "toolkit/geometry/VEXABSplineDef.h"
#include "toolkit/geometry/VEXABSplineNetDef3D.h"

#include <span>

// What it takes to turn the B-splines that files hold into those that the toolkit wants.

/// Drops the knots that repeat more often than a continuous spline allows, each with one control point:
/// more than degree + 1 at an end of the vector, more than the degree inside. Data whose counts do not
/// match stay as they are.
void removeSurplusKnots(std::vector<double>& knots, VEXAPolygonWeight3D& points, int degree);
/// The same in two steps: the knots, which gives the rising indices of the points that go with those
/// dropped, and then the points.
[[nodiscard]] std::vector<int> removeSurplusKnots(std::vector<double>& knots, int pointCount, int degree);
[[nodiscard]] VEXAPolygonWeight3D withoutSurplusPoints(const VEXAPolygonWeight3D& points,
                                                       const std::vector<int>& surplus);
/// The same in both directions, with a row or a column for each knot.
void removeSurplusNetKnots(std::vector<double>& uKnots, std::vector<double>& vKnots,
                           VEXAPolygonNetWeight3D& net, int uDegree, int vDegree);

/// Raises the multiplicity of a break of the domain. False when nothing was inserted.
bool insertKnotAtBreak(VEXABSplineDef3D& spline, int breakIndex, int multiplicity);

/// Whether the control points close in u and in v, within the tolerance of the file in hand.
void computeNetClosure(const Gk_Partition& uKnots, const Gk_Partition& vKnots,
                       const VEXAPolygonNetWeight3D& net, bool& closedU, bool& closedV);

namespace iges {

/// The control points of a 126 or a 128, from its positions and weights; empty when a rational one has
/// fewer weights than points. A polynomial spline's weights are all 1, and so is a weight of 0. Other
/// weights stay as they are: all negative give the same spline as all positive, and weights of both
/// signs make the toolkit refuse the spline, whose denominator vanishes, so that it is reported lost.
[[nodiscard]] VEXAPolygonWeight3D weightedPoints(std::span<const VEXAPoint3D> positions,
                                                 std::span<const double> weights, bool polynomial);
/// The same into room for as many points as there are positions, with weights enough where rational.
void writeWeightedPoints(std::span<const VEXAPoint3D> positions, std::span<const double> weights,
                         bool polynomial, std::span<VEXAWeightPoint3D> points);

/// The same test for a curve.
[[nodiscard]] bool isClosedPolygon(const Gk_PartitionView& knots, std::span<const VEXAWeightPoint3D> points);

/// The part of the range that a file states over which a spline of that domain exists, and at most one
/// period of it; the whole domain when there is no such part.
[[nodiscard]] Gk_Domain usableRange(const Gk_Domain& stated, const Gk_Domain& whole, bool periodic);

/// Tells the diagnostics sink that a 126 or 128 is flagged closed but is open, or the other way round.
void reportWrongClosedFlag(int de);

} // namespace iges
