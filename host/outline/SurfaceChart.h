#pragma once

#include "host/outline/WorkAllowance.h"
#include "toolkit/base/Gk_LinMap.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"
#include "toolkit/geometry/VEXABSplineDef.h"
#include "toolkit/geometry/VEXABaseCurve.h"

#include <array>
#include <vector>

namespace host {

/// The axes of a parameter plane: u and v.
inline constexpr std::array<int, 2> kAxes{0, 1};

/// The map that moves a parameter plane by an offset.
[[nodiscard]] inline Gk_BiLinMap shiftBy(const VEXAPoint2D& offset)
{
    return {Gk_LinMap(1, offset.x()), Gk_LinMap(1, offset.y())};
}

/// The straight line between two parameter points, over the range.
[[nodiscard]] VEXABSplineDef2D straightLine(const VEXAPoint2D& from, const VEXAPoint2D& to,
                                            const Gk_Domain& range = {0, 1});

/// A surface's parameter plane, unrolled: where the surface closes on itself the plane repeats without
/// end, so that a curve stays continuous across the seam.
class SurfaceChart {
public:
    /// What a search for a point is charged before it runs, so that asking for endless searches ends
    /// at once; the work that it does is counted as well.
    static constexpr std::int64_t kSearch = 10;

    /// A line of the plane that is a single point in space.
    struct Pole {
        int axis;     ///< The parameter that does not matter there.
        double level; ///< The value of the other one.
        bool high;    ///< True when the surface lies below that level.
        VEXAPoint3D point;
    };

    /// `size` is the extent of the face in hand, which all tolerances follow.
    SurfaceChart(Gk_BaseSurface3Handle surface, double size);

    [[nodiscard]] const Gk_BaseSurface3Handle& surface() const { return surface_; }
    [[nodiscard]] double size() const { return size_; }
    /// How closely a fitted curve follows its original.
    [[nodiscard]] double fitTolerance() const { return 1e-6 * size_; }
    /// Points closer than this were meant to be one.
    [[nodiscard]] double pointTolerance() const { return 1e-4 * size_; }

    [[nodiscard]] const Gk_Domain& range(int axis) const { return span_[axis]; }
    /// 0 where the surface is open.
    [[nodiscard]] double period(int axis) const { return period_[axis]; }
    /// The multiples of the periods that bring `from` nearest to `to`.
    [[nodiscard]] VEXAPoint2D periodsBetween(const VEXAPoint2D& from, const VEXAPoint2D& to) const;
    [[nodiscard]] const std::vector<Pole>& poles() const { return poles_; }
    [[nodiscard]] const Pole* poleAt(const VEXAPoint3D& point) const;
    /// True for a surface without a rim, like a sphere or a torus: both sides of a loop are finite.
    [[nodiscard]] bool isBoundless() const;

    [[nodiscard]] VEXAPoint3D pointAt(const VEXAPoint2D& uv) const
    {
        WorkAllowance::spend();
        return surface_->eval(wrapped(uv));
    }
    /// The distance from a point to the part of the surface around `uv`.
    [[nodiscard]] double gapNear(const VEXAPoint2D& uv, const VEXAPoint3D& point) const
    {
        WorkAllowance::spend(kSearch);
        return surface_->eval(surface_->invertNewton(point, wrapped(uv))).DistanceTo(point);
    }

    /// True unless the surface is a plane, onto which a curve projects without a search.
    [[nodiscard]] bool searchesToProject() const
    {
        return surface_->GetGkSurfaceType3() != Gk_SurfaceType3::Plane;
    }
    /// The continuous image of a curve, over the same range. The curve may end at a pole but not pass
    /// through one. `near` is a place to start searching from, or null; only a search uses it.
    [[nodiscard]] VEXABSplineDef2D project(const VEXABaseCurve3D& curve, const Gk_Domain& range,
                                           const VEXAPoint2D* near) const;

private:
    struct Sample {
        double t;
        VEXAPoint2D uv;
        double gap; ///< From the curve to the surface.
    };

    void addLoosePole(int axis, bool high);
    [[nodiscard]] VEXAPoint2D wrapped(VEXAPoint2D uv) const;
    /// `gap` is how far from the surface the point's neighbours are known to lie.
    [[nodiscard]] VEXAPoint2D locate(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                                     double gap = 0) const;
    [[nodiscard]] Sample sampleAt(double t, const VEXAPoint3D& point, const VEXAPoint2D& uv) const;
    [[nodiscard]] std::vector<Sample> sample(const VEXABaseCurve3D& curve, const Gk_Domain& range,
                                             const VEXAPoint2D* near) const;
    void march(const VEXABaseCurve3D& curve, double t, std::vector<Sample>& samples, std::size_t mostSamples,
               int depth = 0) const;
    [[nodiscard]] VEXAPoint2D stretchAlong(const std::vector<Sample>& samples) const;

    Gk_BaseSurface3Handle surface_;
    Gk_Span span_;
    double size_;
    VEXAPoint2D period_;
    std::vector<Pole> poles_;
};

} // namespace host
