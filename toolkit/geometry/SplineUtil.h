#pragma once

#include "toolkit/geometry/VEXABSplineDef.h"

#include <utility>

/// Cuts a spline.
template <int N>
class VEXABSplineSplitUtilWeight {
public:
    explicit VEXABSplineSplitUtilWeight(VEXABSplineDef<N> spline) : spline_(std::move(spline)) {}

    [[nodiscard]] const VEXABSplineDef<N>& spline() const { return spline_; }
    [[nodiscard]] VEXABSplineDef<N> subset(const Gk_Domain& range) const { return spline_.subset(range); }

private:
    VEXABSplineDef<N> spline_;
};

using VEXABSplineSplitUtilWeight2D = VEXABSplineSplitUtilWeight<2>;
using VEXABSplineSplitUtilWeight3D = VEXABSplineSplitUtilWeight<3>;

/// Joins a segment onto the end of a spline, in place. Both must outlive this object.
class VEXA_TOOLKIT_API VEXABSplineMergeUtil3D {
public:
    VEXABSplineMergeUtil3D(VEXABSplineDef3D& accumulated, const VEXABSplineDef3D& segment)
        : accumulated_(accumulated), segment_(segment)
    {}

    /// Joins as VEXABSplineDef::append does. Across a gap wider than the tolerance it joins only
    /// when `always` is set. True when it joined.
    bool merge(bool always, double tolerance);

private:
    VEXABSplineDef3D& accumulated_;
    const VEXABSplineDef3D& segment_;
};

/// Repairs the corners of a spline, in place. The spline must outlive this object.
class VEXA_TOOLKIT_API VEXABSplineDiscUtil3D {
public:
    VEXABSplineDiscUtil3D(VEXABSplineDef3D& spline, double tolerance) : spline_(spline), tolerance_(tolerance)
    {}

    /// Smooths every corner that moving its control point by at most the tolerance can smooth.
    void makeG1();

private:
    VEXABSplineDef3D& spline_;
    double tolerance_;
};

struct VEXA_TOOLKIT_API Gk_SplineUtil {
    /// Gives neighbouring control points that are closer than the tolerance one position, and drops
    /// the spans over which the curve then stands still. The domain is kept.
    [[nodiscard]] static VEXABSplineDef3D correctCrvCoincidentVertices(const VEXABSplineDef3D& spline,
                                                                       double tolerance);
};

struct VEXA_TOOLKIT_API Gk_PolygonUtil {
    /// True when every point lies within the tolerance of the first, and when there is none.
    [[nodiscard]] static bool isCollapsed(std::span<const VEXAWeightPoint3D> points, double tolerance);
};
