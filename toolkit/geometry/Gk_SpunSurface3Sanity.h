#pragma once

#include "toolkit/geometry/Surfaces.h"
#include "toolkit/geometry/VEXACurveCallback.h"

/// Finds where the curve of a spun surface crosses the axis, so that the surface passes through
/// itself. Touching the axis does not count. The answers hold once the spin curve has been traversed
/// with this callback.
class VEXA_TOOLKIT_API Gk_SpunSurface3Sanity final : public VEXACurveCallback3D {
public:
    /// `point` picks the part of the surface that matters to the caller.
    Gk_SpunSurface3Sanity(const Gk_SpunSurface3Def& surface, const Gk_Span& span, const VEXAPoint3D& point)
        : surface_(surface), span_(span), point_(point)
    {}
    Gk_SpunSurface3Sanity(const Gk_SpunSurface3& surface, const Gk_Span& span, const VEXAPoint3D& point)
        : Gk_SpunSurface3Sanity(surface.definition(), span, point)
    {}

    void doDefaultCallback(const VEXABaseCurve3D*) override;

    /// The span cut in u at every crossing, in rising order; empty when there is no crossing. A
    /// closed curve that crosses twice gives three pieces, unless it starts on the axis. What a rounded
    /// end leaves beyond the axis is no piece.
    [[nodiscard]] const std::vector<Gk_Span>& getSpanList() const { return pieces_; }
    /// The piece nearest to the point; the whole span when there is no crossing.
    [[nodiscard]] const Gk_Span& getSpan() const { return piece(0); }
    /// The piece after that; after the last comes the first.
    [[nodiscard]] const Gk_Span& getNextSpan() const { return piece(1); }
    /// True when the curve ends where it starts, over the span's u range.
    [[nodiscard]] bool isCurveClosed() const;

private:
    [[nodiscard]] const Gk_Span& piece(std::size_t afterNearest) const
    {
        return pieces_.empty() ? span_ : pieces_[(nearest_ + afterNearest) % pieces_.size()];
    }

    Gk_SpunSurface3Def surface_;
    Gk_Span span_;
    VEXAPoint3D point_;
    std::vector<Gk_Span> pieces_;
    std::size_t nearest_ = 0;
};
