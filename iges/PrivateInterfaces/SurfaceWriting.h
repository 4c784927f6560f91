#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "geometry/SurfaceMapping.h"
#include "toolkit/base/VEXABox.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/geometry/Surfaces.h"

#include <map>
#include <tuple>
#include <vector>

// Toolkit surfaces as IGES entities, for the surface translators and the surface importers alike.
// A function that takes a mapping orients it with `forward`, honours its sense, and leaves in it the
// map from the entity's parameters. Null when the data describe no surface.
namespace iges {

/// The location and directions of an analytic entity. The reference direction is written only under
/// the setting for parametrised surfaces.
struct AnalyticFrame {
    VEXAPoint3D location;
    VEXAPoint3D axis;
    VEXAPoint3D reference;
};

[[nodiscard]] iges_surfaceHandle writePlane(const AnalyticFrame& frame);
[[nodiscard]] iges_surfaceHandle writeCylinder(const AnalyticFrame& frame, double radius);
/// The half-angle that a cone of this cosine is written with: from 0 up to, but not, a right angle.
[[nodiscard]] double writtenHalfAngle(double cosine);
[[nodiscard]] iges_surfaceHandle writeCone(const AnalyticFrame& frame, double radius, double halfAngle);
/// Always with the global axes.
[[nodiscard]] iges_surfaceHandle writeSphere(const VEXAPoint3D& centre, double radius);
/// A negative major radius stands for the inner part of a torus that crosses itself.
[[nodiscard]] iges_surfaceHandle writeTorus(const AnalyticFrame& frame, double majorRadius,
                                            double minorRadius);

/// Writes the profile of a surface over a range of its parameter.
using ProfileWriter = vexa::FunctionRef<iges_curveHandle(const Gk_Domain&)>;

/// The 128s written for the faces of one file. Faces that share a net then share its 128, so that the
/// written file grows with the nets of the model, not with their uses. A 128 carries the attributes of a
/// face, though, so a face that would give it other attributes takes a twin of its own.
class WrittenNets {
public:
    /// The 128 that `make` gives for the net, made the first time that the net is asked for in that
    /// direction. Null stays null.
    [[nodiscard]] iges_surfaceHandle entityOf(const VEXABSplineNetDef3D& net, bool reversed,
                                              vexa::FunctionRef<iges_surfaceHandle()> make);
    /// True for an entity that `entityOf` gave, which other faces may share.
    [[nodiscard]] bool isShared(const iges_entity& entity) const { return used_.find(&entity) != nullptr; }
    /// True the first time that it is asked for an entity made here, and always for any other.
    [[nodiscard]] bool isFirstUse(const iges_entity& entity);
    /// A new twin of an entity made here, as `make` gave it, without the attributes that a face gave it
    /// since; null for any other entity.
    [[nodiscard]] iges_surfaceHandle bareTwinOf(const iges_entity& entity) const;
    /// The twin of an entity made here that an earlier call kept and that is `alike` to `twin`; otherwise
    /// `twin`, which is kept from then on. So a net is written once for each way that its faces show.
    using Likeness = vexa::FunctionRef<bool(const iges_entity&, const iges_entity&)>;
    [[nodiscard]] iges_surfaceHandle keptTwin(const iges_entity& entity, iges_surfaceHandle twin,
                                              Likeness alike);

private:
    struct Written {
        VEXABSplineNetDef3D net; ///< Holds the data, so that no other net takes their address.
        iges_surfaceHandle entity;
    };
    struct Use {
        bool used = false;
        iges_entityHandle bare; ///< A twin of the entity as it was made, which no face has changed.
        std::vector<iges_surfaceHandle> twins; ///< Given to faces that show otherwise than the entity.
    };
    /// The net's control points, which copies share, its periodicity and the direction.
    using Key = std::tuple<const void*, bool, bool, bool>;

    std::map<Key, Written> written_;
    VEXAHashMap<const iges_entity*, Use> used_;
};

/// With `written`, a net that was written before gives the same entity.
[[nodiscard]] iges_surfaceHandle writeNet(VEXABSplineNetDef3D net, SurfaceMapping& mapping, bool forward,
                                          WrittenNets* written = nullptr);
/// A 120 of a full turn.
[[nodiscard]] iges_surfaceHandle writeRevolved(const VEXAPoint3D& axisPoint, const VEXAPoint3D& axisDirection,
                                               ProfileWriter profile, SurfaceMapping& mapping, bool forward);
[[nodiscard]] iges_surfaceHandle writeTabulated(const Gk_SweptSurface3Def& sweep, ProfileWriter profile,
                                                SurfaceMapping& mapping, bool forward);
/// Offsets of offsets are followed no deeper than this, since a source could name them in a circle.
inline constexpr int kDeepestOffset = 64;
/// A 140 at a distance along the normal of the base as written.
[[nodiscard]] iges_surfaceHandle writeOffset(const iges_surfaceHandle& base, double distance);
/// The 120 that turns a generatrix fully about the line from a point along a direction.
[[nodiscard]] iges_surfaceHandle makeFullTurn(const VEXAPoint3D& point, const VEXAPoint3D& direction,
                                              const iges_curveHandle& generatrix);

// The surfaces of trimmed faces. These are entities whose parameters a trimming curve can refer to.
// Where the face's span has no width, they find one from the face's box, or refuse with a diagnostic.

/// True when the settings ask for planes as tabulated cylinders.
[[nodiscard]] bool writesPlanesAsSweeps();
/// A 122 over the face.
[[nodiscard]] iges_surfaceHandle coverPlaneWithSweep(const Gk_Plane3Def& plane, const VEXABox3D& box,
                                                     SurfaceMapping& mapping, bool forward);
/// An unbounded 108.
[[nodiscard]] iges_surfaceHandle coverPlane(const Gk_Plane3Def& plane, const VEXABox3D& box,
                                            SurfaceMapping& mapping, bool forward);
/// Each of these three gives a 120.
[[nodiscard]] iges_surfaceHandle coverCone(const Gk_Cone3Def& cone, const VEXABox3D& box,
                                           SurfaceMapping& mapping, bool forward);
[[nodiscard]] iges_surfaceHandle coverSphere(const Gk_Ellipsoid3Def& sphere, SurfaceMapping& mapping,
                                             bool forward);
[[nodiscard]] iges_surfaceHandle coverTorus(const Gk_Torus3Def& torus, SurfaceMapping& mapping, bool forward);

/// These see to it that the span has width, before writeRevolved and writeTabulated; false if it has none.
[[nodiscard]] bool findSpan(const Gk_SpunSurface3Def& surface, const VEXABox3D& box, SurfaceMapping& mapping);
[[nodiscard]] bool findSpan(const Gk_SweptSurface3Def& surface, const VEXABox3D& box,
                            SurfaceMapping& mapping);

[[nodiscard]] inline bool hasWidth(const Gk_Domain& range)
{
    return range.length() > Gk_Def::FuzzReal;
}
[[nodiscard]] inline bool hasWidth(const Gk_Span& span)
{
    return hasWidth(span.u()) && hasWidth(span.v());
}

/// The unit interval, backwards for a false sense.
[[nodiscard]] inline Gk_Domain unitRange(bool sense)
{
    return sense ? Gk_Domain(0, 1) : Gk_Domain(1, 0);
}

} // namespace iges
