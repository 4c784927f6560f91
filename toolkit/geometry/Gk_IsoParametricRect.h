#pragma once

#include "toolkit/geometry/Gk_BaseSurface3.h"
#include "toolkit/geometry/VEXACurve.h"

/// A surface over a rectangle of its parameters. Side k runs from corner k to corner k + 1, and the
/// corners are (ua, va), (ub, va), (ub, vb) and (ua, vb): each range's start, then its end.
class VEXA_TOOLKIT_API Gk_BoundedSurface3 {
public:
    static constexpr int kSideCount = 4;

    Gk_BoundedSurface3(Gk_BaseSurface3Handle surface, const Gk_Span& span)
        : surface_(std::move(surface)), span_(span)
    {}

    [[nodiscard]] const Gk_BaseSurface3Handle& surface() const { return surface_; }
    [[nodiscard]] const Gk_Span& span() const { return span_; }
    /// True when the side is a single point in space.
    [[nodiscard]] bool isCollapsed(int side) const;
    /// The collapsed sides, at the exact ends of the span.
    [[nodiscard]] std::vector<Gk_SurfacePole> getPoles() const;

private:
    Gk_BaseSurface3Handle surface_;
    Gk_Span span_;
};

/// One side of a bounded surface. The curve is its own, has no parameter map and runs along the
/// loop; its parameter is the surface's, or the negative of that on a side that runs backwards.
class Gk_Arc3 {
public:
    Gk_Arc3(VEXACurve3DHandle curve, const Gk_Domain& domain, int side)
        : curve_(std::move(curve)), domain_(domain), side_(side)
    {}

    [[nodiscard]] const VEXACurve3DHandle& getCurve() const { return curve_; }
    [[nodiscard]] const Gk_Domain& domain() const { return domain_; }
    /// Which side of the rectangle this is, from 0 to 3.
    [[nodiscard]] int side() const { return side_; }

private:
    VEXACurve3DHandle curve_;
    Gk_Domain domain_;
    int side_;
};

/// The natural boundary of a bounded surface.
class VEXA_TOOLKIT_API Gk_IsoParametricRect {
public:
    explicit Gk_IsoParametricRect(Gk_BoundedSurface3 surface) : bounded_(std::move(surface)) {}

    /// The sides in order, without the collapsed ones. None when the surface is null or undefined,
    /// or the span degenerate.
    [[nodiscard]] std::vector<Gk_Arc3> getBoundary() const;

private:
    Gk_BoundedSurface3 bounded_;
};
