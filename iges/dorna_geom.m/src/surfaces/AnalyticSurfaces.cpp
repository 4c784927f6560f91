// The surface tag's conversions of planes, cylinders, cones, spheres and tori.

#include "PrivateInterfaces/TagConversion.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_conesurf_194.h"
#include "entities/iges_cylsurf_192.h"
#include "entities/iges_direction_123.h"
#include "entities/iges_plane_108.h"
#include "entities/iges_planesurf_190.h"
#include "entities/iges_point_116.h"
#include "entities/iges_sphsurf_196.h"
#include "entities/iges_torsurf_198.h"
#include "file/IGES_Def.h"
#include "file/iges_options.h"
#include "geometry/IGES_SurfaceTag.h"

using iges::entityAs;
using iges::placed;

namespace {

constexpr VEXAPoint3D kX(1, 0, 0);
constexpr VEXAPoint3D kY(0, 1, 0);
constexpr VEXAPoint3D kZ(0, 0, 1);

/// A right-handed frame of unit vectors; they are zero when the axis has no direction.
struct Frame {
    /// x is the part of the reference that is perpendicular to the axis; without one, a default.
    Frame(const VEXAPoint3D& location, const VEXAPoint3D& axis, const VEXAPoint3D& reference = {})
        : origin(location), z(axis.Normalized()), x(reference - reference.Dot(z) * z)
    {
        if (x.Length() > Gk_Def::FuzzReal * reference.Length()) {
            referenceLength = x.Length();
        } else {
            x = kY.VectorProduct(z);
            if (x.Length() < 0.5)
                x = kX.VectorProduct(z);
        }
        x.Normalize();
        y = z.VectorProduct(x);
    }

    [[nodiscard]] VEXAEllipseDef3D circle(double radius, double height = 0) const
    {
        return {origin + height * z, radius * x, radius * y};
    }

    VEXAPoint3D origin;
    VEXAPoint3D z;
    VEXAPoint3D x;
    VEXAPoint3D y;
    double referenceLength = 1; ///< Of x, before it was normalised.
};

VEXAPoint3D vectorOf(const iges_direction_123Handle& direction)
{
    return direction ? direction->getDirection().coordinates() : VEXAPoint3D();
}

enum class AxisSense { AsGiven, Negated };

/// Has no axes for a surface without a location.
Frame frameOf(const iges::ElementarySurface& surface, AxisSense sense = AxisSense::AsGiven)
{
    if (!surface.get_location())
        return {{}, {}};
    const VEXAPoint3D axis = vectorOf(surface.get_axis());
    return {surface.get_location()->getPoint().coordinates(), sense == AxisSense::Negated ? -axis : axis,
            vectorOf(surface.get_refdir())};
}

/// Its origin is where the plane meets the coordinate axis of the largest coefficient.
Frame frameOf(const iges_plane_108& plane)
{
    const VEXAPoint3D normal(plane.get_A(), plane.get_B(), plane.get_C());
    const auto [least, greatest] = std::minmax({normal.x(), normal.y(), normal.z()});
    const double dominant = std::abs(least) > std::abs(greatest) ? least : greatest;
    VEXAPoint3D origin;
    if (std::abs(dominant) >= Gk_Def::FuzzReal)
        origin[dominant == normal.x() ? 0 : dominant == normal.y() ? 1 : 2] = plane.get_D() / dominant;
    return {origin, normal};
}

/// Slightly off the coordinate axes, so that the seam and the poles of a sphere that has none of its own
/// are unlikely to lie on an edge.
Frame tiltedFrame(const VEXAPoint3D& origin)
{
    constexpr double tilt = 0.01;
    const VEXAPoint3D x = (kX + tilt * VEXAPoint3D(2, 3, 5).Normalized()).Normalized();
    const VEXAPoint3D z = kZ + tilt * VEXAPoint3D(7, 11, 13).Normalized();
    return {origin, z - z.Dot(x) * x, x};
}

/// IGES gives the semi-angle in degrees, but AutoCAD in radians.
double semiAngleInRadians(const iges_conesurf_194& cone)
{
    const bool fromAutodesk = IGES_Def::sending_system_id == IGES_Def::Autodesk;
    if (fromAutodesk)
        iges::reportAbout(cone, "AutoCAD flavour used to interpret cone (#194) angles in radian. DE: ");
    auto flavor = IGES_OptionDoc::Flavor::None;
    IGES_OptionDoc::getReadFlavor(flavor);
    const bool convertedByReader = iges_options::get_ir_read_for_AutoCAD() != 0;
    if (fromAutodesk || flavor == IGES_OptionDoc::Flavor::AutoCAD || convertedByReader)
        return cone.get_angle();
    return cone.get_angle() * Gk_Def::VEXAPI / 180;
}

} // namespace

Gk_Plane3Def IGES_SurfaceTag::getPlane()
{
    const auto* byEquation = entityAs<iges_plane_108>(entity_);
    const auto* byFrame = entityAs<iges_planesurf_190>(entity_);
    if (!byEquation && !byFrame) {
        VEXA_UNREACHABLE();
        return {};
    }
    // The length of a 190's reference direction is the unit of its parameters.
    const Frame frame = byEquation ? frameOf(*byEquation) : frameOf(*byFrame);
    return placed(
        Gk_Plane3Def(frame.origin, frame.referenceLength * frame.x, frame.referenceLength * frame.y),
        *entity_);
}

Gk_Cone3Def IGES_SurfaceTag::getCylinder()
{
    const auto* cylinder = entityAs<iges_cylsurf_192>(entity_);
    if (!cylinder)
        return {};
    const VEXAEllipseDef3D base = frameOf(*cylinder, AxisSense::Negated).circle(cylinder->get_radius());
    span_.extend(Gk_Span(Gk_Domain(0, 1), Gk_Domain::fullTurn()));
    return placed(Gk_Cone3Def(base, 1, 0, 1, true), *cylinder);
}

Gk_Cone3Def IGES_SurfaceTag::getCone()
{
    const auto* cone = entityAs<iges_conesurf_194>(entity_);
    if (!cone)
        return {};
    const double angle = semiAngleInRadians(*cone);
    const double cosine = std::cos(angle), sine = std::sin(angle);
    const Frame frame = frameOf(*cone, AxisSense::Negated);
    // A cone that is located at its apex gets its base circle one unit up the ruling.
    const VEXAEllipseDef3D base = Gk_Func::equal(cone->get_radius(), 0) ? frame.circle(sine, -cosine)
                                                                        : frame.circle(cone->get_radius());
    span_.extend(Gk_Span(Gk_Domain(0, 1), Gk_Domain::fullTurn()));
    return placed(Gk_Cone3Def(base, cosine, sine, 1, false), *cone);
}

Gk_Ellipsoid3Def IGES_SurfaceTag::getSphere()
{
    const auto* sphere = entityAs<iges_sphsurf_196>(entity_);
    VEXA_ASSERT(sphere);
    if (!sphere || !sphere->get_location())
        return {};
    Frame frame = frameOf(*sphere);
    if (sphere->get_refdir())
        span_.extend(Gk_Span(Gk_Domain::fullTurn(), Gk_Domain::fullTurn()));
    else
        frame = tiltedFrame(frame.origin);
    const double radius = sphere->get_radius();
    return placed(Gk_Ellipsoid3Def(frame.origin, radius * frame.x, radius * frame.y, radius * frame.z),
                  *sphere);
}

Gk_Torus3Def IGES_SurfaceTag::getTorus()
{
    const auto* torus = entityAs<iges_torsurf_198>(entity_);
    if (!torus)
        return {};
    const Frame frame = frameOf(*torus);
    const double major = torus->get_maj_rad();
    span_.extend(Gk_Span(Gk_Domain::fullTurn(), Gk_Domain::fullTurn()));
    return placed(
        Gk_Torus3Def(frame.origin, frame.z, std::abs(major) * frame.x, torus->get_min_rad(), major >= 0),
        *torus);
}
