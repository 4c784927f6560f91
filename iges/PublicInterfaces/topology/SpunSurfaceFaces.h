#pragma once

/// \file
/// A bare surface of revolution 120 folds onto itself where its generatrix crosses the axis or is
/// closed. These append one finished face for each piece, or answer false when the surface stays
/// whole. The faces have no shell, and are the caller's to unhook. No entity is changed.

#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "topology/Handles.h"

/// For a generatrix that is an arc 100, or any other curve but a 126.
VEXAIGES_API bool splitSpunWithArcDirectrix(const iges_entityHandle& surface,
                                            VEXADynamicArray<IGES_FaceTagHandle>& faces);
/// For a generatrix that is a B-spline 126.
VEXAIGES_API bool splitSpunWithSplineDirectrix(const iges_entityHandle& surface,
                                               VEXADynamicArray<IGES_FaceTagHandle>& faces);
