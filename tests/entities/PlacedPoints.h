#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/VEXAMorph.h"

#include <gtest/gtest.h>

#include <vector>

using Points = std::vector<VEXAPoint3D>;

/// Points that pin a curve, surface or face down in the model, worked out from its accessors by the
/// IGES definitions. They include what a wrong radius, offset side or sense of turning would move.
Points placedPoints(const iges_entityHandle& entity);

Points mapped(const VEXAMorph3D& morph, Points points);

testing::AssertionResult areTheSame(const Points& actual, const Points& expected, double tolerance = 1e-9);
