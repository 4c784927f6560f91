#pragma once

#include "toolkit/base/Gk_Span.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"
#include "toolkit/geometry/VEXABaseCurve.h"

#include <vector>

// A curve and a surface of every kind, in a tilted frame, with the entities that they are written as.

inline constexpr double kPi = Gk_Def::VEXAPI;
inline const VEXAPoint3D kC{1, -2, 3};
inline const VEXAPoint3D kX = VEXAPoint3D(2, 1, 2) / 3;
inline const VEXAPoint3D kY = VEXAPoint3D(-2, 2, 1) / 3;
inline const VEXAPoint3D kZ = kX.VectorProduct(kY);

/// A spline over [-2, 2], in the plane of kX and kZ.
VEXABaseCurve3DHandle wave();

struct CurveCase {
    VEXABaseCurve3DHandle curve;
    Gk_Domain range;
    int type;
};
std::vector<CurveCase> curveCases();

struct SurfaceCase {
    const char* name;
    Gk_BaseSurface3Handle surface;
    Gk_Span span;
    int solidType;
    int trimmedType;
};
std::vector<SurfaceCase> surfaceCases();
