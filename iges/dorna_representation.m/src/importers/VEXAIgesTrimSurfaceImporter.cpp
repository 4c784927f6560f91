/*
 * Turns one face's surface, as the source geometry describes it, into an IGES surface together
 * with the map from the face's parameters to the written surface's. The entry method reads the
 * parameterization first, since each branch then builds on the sense and map it stores in mapping_
 * and parameterSense_. Simple shapes are built here from the queried data, while splines, revolved
 * and swept surfaces go through a second importer by way of handOver. Offsets recurse into their
 * base surface. Besides the surface, the result has a flag that says whether the parameter map is
 * exact or an approximation.
 */
#include "representation/VEXAIgesTrimSurfaceImporter.h"

#include "PrivateInterfaces/SurfaceWriting.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_tabcyl_122.h"
#include "representation/VEXAIgesCurveImporter.h"
#include "toolkit/brep/GeometryQueries.h"

namespace {

bool hasSplineProfile(const iges_surfaceHandle& surface)
{
    // The profile stays null for a surface that is neither a 120 nor a 122, and the answer is then
    // false.
    iges_curveHandle profile;
    if (const auto revolved = vexa::handle_cast<iges_revsurf_120>(surface))
        profile = revolved->get_directrix();
    else if (const auto tabulated = vexa::handle_cast<iges_tabcyl_122>(surface))
        profile = tabulated->get_directrix();
    return profile && profile->entity_id() == iges::EntityType::BSplineCurve;
}

// Circles and ellipses are parameterized by angle. A rational spline that traces the same arc does
// not advance evenly with the angle, so a linear map between the two parameters can agree at the
// ends and still be off in between.
bool runsByAngle(VEXAGeometryExporter& exporter, const VEXAIdentifier& curve)
{
    const VEXA3DCurveType type = vexa::queryCurveType(exporter, curve);
    return type == VEXA3DCurveType::Circle || type == VEXA3DCurveType::Ellipse;
}

} // namespace

// Failure comes back for a missing exporter or an unreadable spline net. The analytic branches
// answer Success even when their data query fails and they leave surface_ unset, so a caller has
// to look at the surface as well as at the result.
VEXAResult VEXAIgesTrimSurfaceImporter::importTrimSurface()
{
    if (!exporter_)
        return VEXAResult::Failure;
    const vexa::SurfaceParameterization parameterization =
        vexa::querySurfaceParameterization(*exporter_, identifier_);
    parameterSense_ = parameterization.sense;
    mapping_.map.compose(parameterization.map);

    switch (const VEXASurfaceType type = vexa::querySurfaceType(*exporter_, identifier_)) {
    // A surface of unknown type is tried as a spline, and queryNet decides whether that works.
    case VEXASurfaceType::Unknown:
    case VEXASurfaceType::Nurbs: return importNurbsSurface();
    case VEXASurfaceType::Plane: importPlane(); break;
    case VEXASurfaceType::Cylinder:
    case VEXASurfaceType::Cone: importCylinderOrCone(type); break;
    case VEXASurfaceType::Sphere: importSphere(); break;
    case VEXASurfaceType::Torus: importTorus(); break;
    case VEXASurfaceType::Revolved: importSpunSurface(); break;
    case VEXASurfaceType::Extruded: importSweptSurface(); break;
    case VEXASurfaceType::Offset: importOffsetSurface(); break;
    }
    return VEXAResult::Success;
}

// Runs one build step on a VEXAIgesSurfaceImporter that starts with this object's mapping and
// nets. The surface and the parameter map are taken back afterwards; the importer's span and sense
// are not.
void VEXAIgesTrimSurfaceImporter::handOver(vexa::FunctionRef<void(VEXAIgesSurfaceImporter&)> build)
{
    VEXAIgesSurfaceImporter importer(exporter_, identifier_, mapping_.sense, mapping_.span, parameterSense_);
    importer.mapping() = mapping_;
    importer.shareNets(nets_);
    build(importer);
    surface_ = importer.getIgesSurface();
    mapping_.map = importer.getParamMap();
}

VEXAResult VEXAIgesTrimSurfaceImporter::importNurbsSurface()
{
    VEXABSplineNetDef3D net;
    const VEXAResult result = vexa::queryNet(*exporter_, identifier_, net);
    if (result.IsFailure())
        return VEXAResult::Failure;
    handOver([&](VEXAIgesSurfaceImporter& importer) { importer.makeBSplineSurface(net); });
    return result;
}

void VEXAIgesTrimSurfaceImporter::importPlane()
{
    VEXAPoint3D origin;
    VEXAPoint3D xDirection;
    VEXAPoint3D normal;
    if (exporter_->GetPlanarSurfaceData(identifier_, origin, xDirection, normal).IsFailure())
        return;
    if (!iges::writesPlanesAsSweeps()) {
        importPlaneAsPlane(origin, normal);
        return;
    }
    // A plane's scales are the lengths of its axes, so with those it has the face's own parameters.
    const Gk_Plane3Def plane(origin, xDirection * mapping_.map.u().getUMap().scale(),
                             normal.Normalized().VectorProduct(xDirection) *
                                 mapping_.map.v().getVMap().scale());
    mapping_.orient(parameterSense_);
    mapping_.map = {};
    surface_ = iges::coverPlaneWithSweep(plane, box_, mapping_, true);
}

void VEXAIgesTrimSurfaceImporter::importPlaneAsPlane(const VEXAPoint3D& origin, const VEXAPoint3D& normal)
{
    surface_ = iges::coverPlane({origin, normal}, box_, mapping_, parameterSense_);
    mapIsExact_ = false;
}

void VEXAIgesTrimSurfaceImporter::importCylinderOrCone(VEXASurfaceType type)
{
    vexa::RoundSurfaceData data;
    if (vexa::queryRoundSurface(*exporter_, identifier_, type, data).IsFailure())
        return;
    const VEXAPoint3D axis = data.axis.Normalized();
    const double cosine = std::cos(data.halfAngle);
    // A radius within the fuzz counts as zero. Cylinders are kept out because they have no ruling
    // that leads away from an apex.
    if (std::abs(data.radius) <= Gk_Def::FuzzReal && type == VEXASurfaceType::Cone) {
        // The apex is no circle to stand a cone on; take the one a unit down the ruling.
        data.centre -= cosine * axis;
        // With a half angle of 30 degrees the centre has moved by 0.866 against the axis and the
        // radius becomes 0.5. Since 0.866² + 0.5² = 1, the new circle lies one unit from the apex
        // along the ruling, and the first parameter is shifted by one to match.
        data.radius = data.sineOfHalfAngle;
        mapping_.map.compose({Gk_LinMap(1, 1), Gk_LinMap()});
    }
    // The radius travels as the length of the major axis. The axis was normalized above, so the
    // cross product gives a minor axis of that same length.
    const VEXAPoint3D major = data.radius * data.xDirection;
    const Gk_Cone3Def cone({data.centre, major, axis.VectorProduct(major)}, cosine, data.sineOfHalfAngle, 1,
                           type == VEXASurfaceType::Cylinder);
    surface_ = iges::coverCone(cone, box_, mapping_, parameterSense_);
}

void VEXAIgesTrimSurfaceImporter::importSphere()
{
    vexa::RoundSurfaceData data;
    if (vexa::queryRoundSurface(*exporter_, identifier_, VEXASurfaceType::Sphere, data).IsFailure())
        return;
    const VEXAPoint3D x = data.radius * data.xDirection;
    const VEXAPoint3D z = data.radius * data.axis;
    // Both x and z have the radius as their length, so z is normalized before the product. For a
    // radius of 5 the plain product would have length 25 instead of 5.
    surface_ =
        iges::coverSphere({data.centre, x, z.Normalized().VectorProduct(x), z}, mapping_, parameterSense_);
    // A sphere's profile is an arc, so a spline in its place makes the map inexact. The torus
    // below follows the same rule.
    mapIsExact_ = !hasSplineProfile(surface_);
}

void VEXAIgesTrimSurfaceImporter::importTorus()
{
    vexa::RoundSurfaceData data;
    if (vexa::queryRoundSurface(*exporter_, identifier_, VEXASurfaceType::Torus, data).IsFailure())
        return;
    const Gk_Torus3Def torus(data.centre, data.axis, data.radius * data.xDirection, data.minorRadius,
                             data.torusType != VEXAToroidalSurfaceType::Lemon);
    surface_ = iges::coverTorus(torus, mapping_, parameterSense_);
    mapIsExact_ = !hasSplineProfile(surface_);
}

void VEXAIgesTrimSurfaceImporter::importSpunSurface()
{
    VEXAPoint3D point;
    VEXAPoint3D direction;
    VEXAPoint3D xDirection;
    VEXAIdentifier profile;
    if (exporter_->GetRevolvedSurfaceData(identifier_, point, direction, xDirection, profile).IsFailure())
        return;
    // A span that already has width is used as it stands. Otherwise findSpan derives one from the
    // box and stores it in mapping_, which handOver passes on; if that fails, no surface is made.
    if (iges::hasWidth(mapping_.span) ||
        iges::findSpan(Gk_SpunSurface3Def(VEXAIgesCurveImporter::makeToolkitCurve(exporter_, profile), point,
                                          direction, xDirection),
                       box_, mapping_))
        handOver([&](VEXAIgesSurfaceImporter& importer) {
            importer.makeRevolvedSurface(point, direction, profile, parameterSense_);
        });
    // Both conditions are needed: a profile that does not run by angle leaves the map exact even
    // when it is written as a spline.
    mapIsExact_ = !(hasSplineProfile(surface_) && runsByAngle(*exporter_, profile));
}

void VEXAIgesTrimSurfaceImporter::importSweptSurface()
{
    VEXAPoint3D direction;
    VEXAIdentifier profile;
    if (exporter_->GetExtrudedSurfaceData(identifier_, direction, profile).IsFailure())
        return;
    const Gk_SweptSurface3Def sweep(VEXAIgesCurveImporter::makeToolkitCurve(exporter_, profile), direction);
    // Unlike the revolved case, the span is worked out here even if one was given.
    if (iges::findSpan(sweep, box_, mapping_))
        handOver([&](VEXAIgesSurfaceImporter& importer) {
            importer.makeTabulatedCylinder(sweep, profile, direction, parameterSense_);
        });
    mapIsExact_ = !(hasSplineProfile(surface_) && runsByAngle(*exporter_, profile));
}

void VEXAIgesTrimSurfaceImporter::importOffsetSurface()
{
    double distance = 0;
    VEXAIdentifier identifier;
    // The nesting limit ends the recursion for offsets of offsets. At the limit no surface is
    // made.
    if (nesting_ >= iges::kDeepestOffset ||
        exporter_->GetOffsetSurfaceData(identifier_, distance, identifier).IsFailure())
        return;
    // The sense has to be settled first, because both the base importer and the sign of the
    // distance below depend on it.
    mapping_.orient(parameterSense_);
    VEXAIgesTrimSurfaceImporter base(exporter_, identifier, mapping_.sense, mapping_.span, box_);
    base.nesting_ = nesting_ + 1;
    base.shareNets(nets_);
    static_cast<void>(base.importTrimSurface());
    mapping_.map = base.getParamMap();
    // A reversed sense turns the normal round, so a distance of 2 is written as -2 to stay on the
    // same side.
    surface_ = iges::writeOffset(base.getIgesSurface(), mapping_.sense ? distance : -distance);
    mapIsExact_ = base.mapIsExact_;
}
