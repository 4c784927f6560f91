#pragma once

/// \file
/// A body as a plain list of trimmed surfaces, without the links between them:
/// an envelope has regions, a region has contours, a contour has jordan curves.

#include "toolkit/base/Gk_Span.h"
#include "toolkit/base/VEXABox.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/geometry/Gk_Surface3.h"
#include "toolkit/geometry/VEXACurve.h"

/// One piece of a contour, from `start` to `end`. Either curve may be null.
///
/// The domain and the trimming curve run along the contour. The 3D curve may run against it: the piece
/// is then reversed, and its point at t is the curve's at -t.
class VEXA_TOOLKIT_API Gk_Jordon final : public VEXAReferenceCount {
public:
    Gk_Jordon(const VEXACurve3DHandle& curve, const Gk_Domain& domain, const VEXAPoint3D& start,
              const VEXAPoint3D& end, const Gk_Surface3Handle& surface, const VEXACurve2DHandle& pcurve,
              void* native, bool reversed = false);

    [[nodiscard]] const VEXACurve3DHandle& getCurve() const { return curve_; }
    [[nodiscard]] const Gk_Domain& getDomain() const { return domain_; }
    [[nodiscard]] bool isReversed() const { return reversed_; }
    [[nodiscard]] const VEXAPoint3D& getStart() const { return start_; }
    [[nodiscard]] const VEXAPoint3D& getEnd() const { return end_; }
    [[nodiscard]] const Gk_Surface3Handle& getSurface() const { return surface_; }
    [[nodiscard]] const VEXACurve2DHandle& getPCurve() const { return pcurve_; }
    /// What the piece stands for in its maker's model; not owned.
    [[nodiscard]] void* getNative() const { return native_; }

private:
    VEXACurve3DHandle curve_;
    Gk_Domain domain_;
    VEXAPoint3D start_;
    VEXAPoint3D end_;
    Gk_Surface3Handle surface_;
    VEXACurve2DHandle pcurve_;
    void* native_;
    bool reversed_;
};
using Gk_JordonHandle = VEXAHandle<Gk_Jordon>;

/// One boundary of a region.
class VEXA_TOOLKIT_API Gk_Contour : public VEXAReferenceCount {
public:
    /// In order: each ends where the next starts.
    [[nodiscard]] virtual VEXADynamicArray<Gk_JordonHandle> getJordonList() const = 0;
    /// True only when the contour is known to be the outer one of its region.
    [[nodiscard]] virtual bool isKnownOuter() const = 0;
};
using Gk_ContourHandle = VEXAHandle<Gk_Contour>;

/// A surface trimmed by contours.
class VEXA_TOOLKIT_API Gk_Region : public VEXAReferenceCount {
public:
    [[nodiscard]] virtual VEXADynamicArray<Gk_ContourHandle> getContourList() const = 0;
    /// Of the surface, not of the trimmed part.
    [[nodiscard]] virtual Gk_Span getSpan() const = 0;
    /// Oriented as the region is; may be null.
    [[nodiscard]] virtual Gk_Surface3Handle getSurface() const = 0;
};
using Gk_RegionHandle = VEXAHandle<Gk_Region>;

class VEXA_TOOLKIT_API Gk_Envelope : public VEXAReferenceCount {
public:
    [[nodiscard]] virtual VEXADynamicArray<Gk_RegionHandle> getRegionList() const = 0;
    /// Widens the box by the end points and 3D curves of all contours; a curved region may bulge beyond
    /// them. Fails when there is no contour to measure.
    virtual VEXAResult GetBoundingBox(VEXABox3D& box) const;
};
using Gk_EnvelopeHandle = VEXAHandle<Gk_Envelope>;
