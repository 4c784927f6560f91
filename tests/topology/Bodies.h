#pragma once

#include "support/BodyValidator.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Records.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_LumpTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/IGES_VertexTag.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// One body that has gathered the entities of the sources, which are read whatever their flags.
IGES_BodyTagHandle gathered(const std::vector<Source>& sources, IgesFile file = {});
/// The same, built.
IGES_BodyTagHandle built(const std::vector<Source>& sources, IgesFile file = {});
IGES_BodyTagHandle built(const Source& source, IgesFile file = {});

/// The first loop of the body's first face. Throws when there is none.
IGES_LoopTagHandle firstLoop(const IGES_BodyTagHandle& body);
/// Where the coedges start, in order.
Points cornersOf(const IGES_LoopTagHandle& loop);
testing::Matcher<Points> AreAt(const Points& points);

/// The square (10 u, 10 v, 0) over [0, 1]^2, as a B-spline surface that is not bilinear.
Source square();
/// A composite of the lines from corner to corner and back to the first.
Source polygon(Points corners);
/// A composite of separate lines, each given by its two ends.
Source lines(const std::vector<std::pair<VEXAPoint3D, VEXAPoint3D>>& ends);
Points scaled(Points points, double factor);
/// A B-spline with too few points for its degree, which is read but gives no geometry.
Source curveWithoutGeometry();

/// A curve on a surface 142. Either curve may be absent.
struct Boundary {
    Source model;
    Source uv;
    int preference = 1;
};
/// A trimmed surface 144; the first boundary is the outer one.
Source trimmed(Source surface, std::vector<Boundary> boundaries);

/// A solid 186 over a regular polygon of radius 10, from z = 0 to z = 1. Its faces are the bottom, the
/// top, and the sides in order; the bottom lies on a plane whose normal points up, into the solid.
struct Prism {
    int sides = 4;
    bool bottomLoopFollowsSurface = false; ///< As IGES has it; otherwise it follows the face.
    bool compositeEdge = false;            ///< The first edge is a composite of two lines.
    std::vector<int> missingFaces = {};
    std::vector<int> facesWithoutSurface = {};
    /// Their loops use edges that the edge list does not have.
    std::vector<int> facesWithoutEdges = {};
    /// The first side lists its last two uses the other way round: each edge is still used once each
    /// way, but that loop no longer runs from vertex to vertex.
    bool swappedUses = false;
    /// The edge of this number, from 1, lies on a line whose matrix flattens space, so that making its
    /// curve raises an error. 0 for none.
    int placelessEdge = 0;
    int voids = 0; ///< Each is the same shell again.
    /// Edges, by number from 1, whose vertices the edge list names from their curve's end to its start.
    std::vector<int> edgesAgainstCurves = {};
    /// Whether the loops follow the curves of those edges, whose vertices are listed backwards, as some
    /// writers do; or their vertices, whose curves run backwards, as others do.
    bool loopsFollowCurves = true;
    /// Moves the curves of those edges off their vertices.
    VEXAPoint3D shiftOfThoseCurves = {};

    std::string operator()(IgesFile& file) const;
    [[nodiscard]] VEXAPoint3D corner(int index, double z) const;
};
