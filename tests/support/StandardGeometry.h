#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "toolkit/base/Gk_Span.h"

// The IGES standard's own definitions of the curves 100, 110 and 126 and of the surfaces 120, 122, 128 and
// 140. They take an entity's parameters and use none of the library's geometry.

Gk_Domain standardRange(const iges_curveHandle& curve);
VEXAPoint3D standardPoint(const iges_curveHandle& curve, double t);

Gk_Span standardSpan(const iges_surfaceHandle& surface);
VEXAPoint3D standardPoint(const iges_surfaceHandle& surface, const VEXAPoint2D& uv);
VEXAPoint3D standardNormal(const iges_surfaceHandle& surface, const VEXAPoint2D& uv);
/// The parameters of a point that lies on the surface.
VEXAPoint2D standardParameters(const iges_surfaceHandle& surface, const VEXAPoint3D& point);
