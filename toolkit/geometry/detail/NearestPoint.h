#pragma once

#include "toolkit/base/FunctionRef.h"
#include "toolkit/base/Gk_Span.h"
#include "toolkit/geometry/Derivatives.h"
#include "toolkit/geometry/SearchWork.h"

#include <limits>
#include <vector>

// Minimising the distance from a point, over one parameter and over two. Every loop here is bounded,
// whatever the geometry answers.
namespace vexa {

/// A step shorter than this ends an iteration. It is still taken, which leaves an error of about its
/// square.
template <int N>
double resolutionAt(const VEXAPoint<N>& point)
{
    return 1e-10 + 1e-13 * point.Length();
}

/// Adds to `searchWork` the points of a surface, with second derivatives, that a search evaluated.
void countSurfacePoints(std::uint64_t points = 1) noexcept;
/// Adds to `searchWork` a point of a curve, with its derivatives.
void countCurvePoint() noexcept;

/// True when two tangents differ so much that the geometry between them is far from straight.
inline bool differsMuch(const VEXAPoint3D& a, const VEXAPoint3D& b)
{
    return (a - b).SquaredLength() > 0.25 * std::max(a.SquaredLength(), b.SquaredLength());
}

/// How the distance from a point behaves at one parameter of a curve.
struct Probe {
    Probe() = default;
    template <int N>
    Probe(double parameter, const VEXACurveDerivatives<N>& curve, const VEXAPoint<N>& point) : t(parameter)
    {
        const VEXAPoint<N> offset = curve.location - point;
        squaredDistance = offset.SquaredLength();
        slope = offset.Dot(curve.first);
        squaredSpeed = curve.first.SquaredLength();
        for (int axis = 0; axis < N; ++axis)
            velocity[axis] = curve.first[axis];
        bend = squaredSpeed + offset.Dot(curve.second);
    }

    double t = 0;
    double squaredDistance = std::numeric_limits<double>::infinity();
    double slope = 0; ///< The first derivative of half the squared distance.
    double bend = 0;  ///< The second.
    double squaredSpeed = 0;
    VEXAPoint3D velocity;
};

using ProbeFunction = FunctionRef<Probe(double)>;

/// The probe function of anything with a curve's `eval`. Both arguments must outlive it.
template <class Curve, int N>
auto probeOf(const Curve& curve, const VEXAPoint<N>& point)
{
    return [&curve, &point](double t) {
        countCurvePoint();
        VEXACurveDerivatives<N> derivatives(2);
        curve.eval(t, &derivatives);
        return Probe(t, derivatives, point);
    };
}

/// Keeps the nearest of the places that it is asked to look at; of equally near ones, the first.
class CurveSearch {
public:
    /// Looks at `start` first.
    CurveSearch(ProbeFunction probe, double resolution, double start);

    void lookAt(double t) { keep(probe_(t)); }
    /// Looks at every minimum over an interval on which the curve is smooth, and simple within each
    /// of the equal parts.
    void search(double low, double high, int parts);
    /// The same between each two neighbouring breaks.
    void search(const std::vector<double>& breaks, int parts);

    [[nodiscard]] const Probe& nearest() const { return nearest_; }
    /// True when the point has been found on the curve, so that nothing can be nearer.
    [[nodiscard]] bool isDone() const { return nearest_.squaredDistance <= onCurve_; }

private:
    void keep(const Probe& candidate);
    void searchBetween(const Probe& low, const Probe& high, int depth);
    void solve(Probe falling, Probe rising);

    ProbeFunction probe_;
    double onCurve_;
    Probe nearest_;
};

/// Where a parameter may go while an iteration runs.
struct Freedom {
    /// Within the range, unless the parameter is periodic.
    Freedom(const Gk_Domain& range, bool periodic)
        : bounds(periodic ? Gk_Domain() : range),
          longestStep(periodic ? range.length() / 8 : std::numeric_limits<double>::infinity())
    {}

    Gk_Domain bounds;
    double longestStep; ///< Keeps a periodic parameter from jumping to another period.
};

/// Newton's iteration, downhill from the guess to a local minimum.
[[nodiscard]] double descend(ProbeFunction probe, double guess, const Freedom& freedom, double resolution);

struct SurfaceFoot {
    VEXAPoint2D uv;
    double squaredDistance = std::numeric_limits<double>::infinity();
};

using SurfaceFunction = FunctionRef<void(const VEXAPoint2D&, Gk_Flat3&)>;

/// The same on a surface.
[[nodiscard]] SurfaceFoot descend(SurfaceFunction surface, const VEXAPoint3D& point, const VEXAPoint2D& guess,
                                  const std::array<Freedom, 2>& freedom);

} // namespace vexa
