#pragma once

#include "toolkit/document/VEXAIdentifier.h"
#include "toolkit/geometry/VEXABaseCurve.h"

namespace vexa {

/// Like VEXABaseCurve::GetIdentifier, for the curve that a surface is spun or swept from.
[[nodiscard]] VEXAIdentifier identifyProfile(const VEXABaseCurve3D& profile, VEXARepresentation* owner);
[[nodiscard]] bool isProfile(const VEXAIdentifier& curve);

} // namespace vexa
