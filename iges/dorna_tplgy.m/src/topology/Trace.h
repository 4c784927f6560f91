#pragma once

#include "toolkit/base/Gk_Span.h"

#include <optional>

class IGES_EdgeTag;
class IGES_PCurveTag;
class IGES_SurfaceTag;

namespace iges {

/// Where a trimming curve runs in space, sampled once so that many edges can be tried against it.
struct Trace {
    enum Kind {
        Unknown,   ///< No curve, or one that leaves the surface's range.
        Small,     ///< A point in the parameter plane, which fits any edge.
        Collapsed, ///< A point in space.
        Closed,
        Open,
    };

    Kind kind = Unknown;
    VEXAPoint3D start;
    VEXAPoint3D end;
    VEXAPoint3D middle;
    VEXAPoint3D late; ///< Between the middle and the end; only of a closed trace.
};

/// How a trace lies on an edge.
enum class Fit { None, Undirected, Along, Against };

/// Carries the mapped trimming curves of one face onto its surface, and compares them with edges.
class Tracer {
public:
    /// The surface may be null. The tolerance is a distance.
    Tracer(const IGES_SurfaceTag* surface, double tolerance);

    [[nodiscard]] double tolerance() const { return tolerance_; }
    [[nodiscard]] Trace trace(const IGES_PCurveTag* curve) const;
    [[nodiscard]] Fit fit(const Trace& trace, const IGES_EdgeTag* edge) const;

private:
    /// A point of the surface that one trace has found already.
    struct KnownPoint {
        VEXAPoint2D uv;
        VEXAPoint3D point;
    };

    [[nodiscard]] bool near(const VEXAPoint3D& a, const VEXAPoint3D& b) const
    {
        return a.IsWithinTolerance(b, tolerance_);
    }
    [[nodiscard]] VEXAPoint3D onSurface(const VEXAPoint2D& uv) const;

    const IGES_SurfaceTag* surface_;
    double tolerance_;
    Gk_Span range_;
    // The trimming curves of a loop are traced in turn, and one most often starts, bit for bit, where the
    // one before it ended, and the last ends where the first began. A tracer serves one loop at a time.
    mutable std::optional<KnownPoint> firstStart_;
    mutable std::optional<KnownPoint> lastEnd_;
};

/// Whether a coedge of this sense must flip to agree with a fit.
[[nodiscard]] inline bool contradicts(Fit fit, bool sense)
{
    return fit == (sense ? Fit::Against : Fit::Along);
}

} // namespace iges
