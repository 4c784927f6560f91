#pragma once

#include "toolkit/geometry/VEXABSplineNetDef3D.h"

// Piecewise polynomials. Coefficients belong to rising powers of the local parameter, which runs
// from 0 to 1 over a piece whatever the piece's own interval is. The arrays are copied; `w` holds the
// denominator of a rational piece and is not read otherwise.

/// One piece of a curve, with degree + 1 coefficients a coordinate.
class VEXA_TOOLKIT_API GLIB_PP_Arc {
public:
    GLIB_PP_Arc(int degree, double start, double end, bool rational, const double* x, const double* y,
                const double* z, const double* w = nullptr);

private:
    friend class GLIB_PP_Crv;

    Gk_Domain interval_;
    VEXAPolygonWeight3D coefficients_;
};

/// Arcs over consecutive intervals.
class VEXA_TOOLKIT_API GLIB_PP_Crv {
public:
    explicit GLIB_PP_Crv(std::vector<GLIB_PP_Arc> arcs) : arcs_(std::move(arcs)) {}

    /// The same curve, with the ends of the intervals as its breaks. Arcs that do not meet are joined
    /// halfway. Undefined when the intervals do not rise.
    [[nodiscard]] VEXABSplineDef3D GetGkBs3() const;

private:
    std::vector<GLIB_PP_Arc> arcs_;
};

/// One piece of a surface. The coefficient of s^i t^j stands at j (sDegree + 1) + i.
class VEXA_TOOLKIT_API GLIB_PP_Patch {
public:
    GLIB_PP_Patch(int sDegree, int tDegree, double sStart, double sEnd, double tStart, double tEnd,
                  bool rational, const double* x, const double* y, const double* z,
                  const double* w = nullptr);

private:
    friend class GLIB_PP_Surf;

    Gk_Span span_;
    VEXAPolygonNetWeight3D coefficients_; ///< A row for each power of t.
};

/// A grid of patches; patch (i, j) stands at i tCount + j.
class VEXA_TOOLKIT_API GLIB_PP_Surf {
public:
    GLIB_PP_Surf(int sCount, int tCount, std::vector<GLIB_PP_Patch> patches)
        : sCount_(sCount), tCount_(tCount), patches_(std::move(patches))
    {}

    /// The same surface, with u = s and v = t; otherwise as GLIB_PP_Crv::GetGkBs3. Breaks must be
    /// further apart than the fuzz. The flag has no effect.
    [[nodiscard]] VEXABSplineNetDef3D GetGkBsSurf(double knotFuzz = Gk_Def::FuzzKnot, bool = true) const;

private:
    int sCount_;
    int tCount_;
    std::vector<GLIB_PP_Patch> patches_;
};
