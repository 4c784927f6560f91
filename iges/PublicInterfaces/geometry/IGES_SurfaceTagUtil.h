#pragma once

#include "geometry/IGES_SurfaceTag.h"
#include "toolkit/base/VEXADynamicArray.h"

/// Cuts the untrimmed surfaces that stand on composite curves into one piece for each member.
///
/// A piece is a new tag, already placed, whose entity is the whole surface's; its maps carry the
/// entity's [0, 1]^2 onto the piece. The splitters append their pieces and answer true. They answer
/// false, and append nothing, when the surface needs no split or one of its curves has no geometry;
/// for what is no surface at all they answer true and append nothing. No entity is changed.
class VEXAIGES_API IGES_SurfaceTagUtil {
public:
    using Pieces = VEXADynamicArray<IGES_SurfaceTagHandle>;

    IGES_SurfaceTagUtil() = delete;

    /// A 118 with a composite rail. Members are paired by index; those left over on the longer rail are
    /// joined to the end of the shorter.
    static bool splitRuledWithCompstCurves(const iges_entityHandle& surface, Pieces& pieces);
    /// A 118 one of whose rails is a point.
    static bool splitRuledWithCompstCurvesAndPoint(const iges_entityHandle& surface, Pieces& pieces);
    /// A 122 with a composite directrix.
    static bool splitSweepsWithCompstCurves(const iges_entityHandle& surface, Pieces& pieces);

    /// The single net of a 118 with a composite rail, before the 118's matrix; false when there is none.
    static bool splitRuledWithCompstCurves(const iges_entityHandle& surface, VEXABSplineNetDef3D& net);
    /// Joins the segments end to start, adding up their parameter lengths. Always true.
    static bool GetMergedCurve(const VEXADynamicArray<VEXABSpline3D>& segments, VEXABSpline3D& merged);
};

namespace iges {

/// A surface of revolution that would give more pieces stays whole.
inline constexpr std::size_t kMostSpunPieces = 64;

/// A part of a surface of revolution 120 that does not pass through itself.
struct SpunPiece {
    IGES_SurfaceTagHandle surface; ///< Placed, and without an entity.
    Gk_Span bounds;                ///< What a face over the piece covers, in place of the 120's getBounds.
};

/// Cuts a 120 wherever its generatrix crosses the axis; empty when it needs no cut. A closed B-spline 126
/// that crosses covers a full turn twice, so its pieces are then bounded by half a turn; one that does
/// not cross is cut in two at its middle.
[[nodiscard]] VEXAIGES_API std::vector<SpunPiece> splitSpun(const iges_entityHandle& surface);

} // namespace iges
