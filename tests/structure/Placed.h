#pragma once

#include "entities/iges_xform_124.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Reading.h"
#include "support/Shapes.h"
#include "support/WellFormed.h"

using Points = std::vector<VEXAPoint3D>;

/// Where an entity's geometry lies, with every matrix and instance on the way applied: the start
/// of a line, the control points of a B-spline surface, the vertices of edges, and so on down.
Points placedPoints(const iges_entityHandle& entity);
Points placedPoints(const Entities& entities);

testing::Matcher<Points> AreNear(const Points& expected);

/// A quarter turn about z, then a shift; and the same worked out by hand.
iges_xform_124 quarterTurn(double x = 0, double y = 0, double z = 0);
Points quarterTurned(Points points, const VEXAPoint3D& shift = {});
Points shifted(Points points, const VEXAPoint3D& shift);

/// A line that starts at this point.
std::string lineFrom(double x, double y, double z);

/// Reads what `writeEntities` wrote.
Entities rewritten(const Entities& entities);
