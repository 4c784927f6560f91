/*
 * Writes a surface of the source model as an IGES surface. Planes, round surfaces, sweeps and
 * offsets each have an entity of their own, and other types go through a B-spline net.
 * importSurface first works out the parameter map and the senses, then lets the chosen branch
 * write with a reduced mapping. Sweeps write their profile through the curve importer, and an
 * offset runs a second surface importer for its base. For the types with their own entity a failed
 * query still ends in success, so the resulting surface has to be checked too.
 */
#include "representation/VEXAIgesSurfaceImporter.h"

#include "PrivateInterfaces/SurfaceWriting.h"
#include "representation/VEXAIgesCurveImporter.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/brep/GeometryQueries.h"

namespace {

auto profileWriter(VEXAGeometryExporter* exporter, const VEXAIdentifier& profile)
{
    // The profile is held by reference, so the writer has to be used while the caller's identifier
    // lives; here it is passed straight to the write call. The range is chosen by that call.
    return [exporter, &profile](const Gk_Domain& range) {
        VEXAIgesCurveImporter importer(exporter, profile, range, true);
        // The result says nothing about a failed query, so a missing curve is the sign to look
        // for.
        static_cast<void>(importer.importCurve());
        return importer.getIgesCurve();
    };
}

} // namespace

VEXAResult VEXAIgesSurfaceImporter::importSurface()
{
    if (!exporter_)
        return VEXAResult::Failure;
    const vexa::SurfaceParameterization parameterization =
        vexa::querySurfaceParameterization(*exporter_, surface_);
    parameterSense_ = parameterization.sense;
    // The composed map replaces the old one, so importSurface is meant to run once for each
    // importer.
    mapping_.map.compose(parameterization.map);
    mapping_.orient(parameterSense_);
    const bool surfaceSense = mapping_.sense;
    // True when surface and face agree: both reversed gives true, just one reversed gives false.
    // The surface's sense alone is kept in surfaceSense for the net branch below.
    mapping_.sense = surfaceSense == faceSense_;

    // The entity is written in the surface's own parameters, and the face's sense is left to the shell.
    const vexa::ScopedValue ownParameters(mapping_, iges::SurfaceMapping{mapping_.span});
    switch (const VEXASurfaceType type = vexa::querySurfaceType(*exporter_, surface_)) {
    case VEXASurfaceType::Plane: importPlane(); break;
    case VEXASurfaceType::Cylinder:
    case VEXASurfaceType::Cone:
    case VEXASurfaceType::Sphere:
    case VEXASurfaceType::Torus: importRound(type); break;
    case VEXASurfaceType::Revolved: importRevolved(); break;
    case VEXASurfaceType::Extruded: importExtruded(); break;
    case VEXASurfaceType::Offset: importOffset(); break;
    // The net branch needs the surface's sense in the mapping; the other branches work with the
    // reduced mapping as it stands.
    default: mapping_.sense = surfaceSense; return importNurbs();
    }
    return VEXAResult::Success;
}

void VEXAIgesSurfaceImporter::importPlane()
{
    iges::AnalyticFrame frame;
    // An axis of zero length cannot be normalized, and no plane is written then.
    if (exporter_->GetPlanarSurfaceData(surface_, frame.location, frame.reference, frame.axis).IsSuccess() &&
        frame.axis.Normalize())
        result_ = iges::writePlane(frame);
}

void VEXAIgesSurfaceImporter::importRound(VEXASurfaceType type)
{
    vexa::RoundSurfaceData data;
    if (vexa::queryRoundSurface(*exporter_, surface_, type, data).IsFailure())
        return;
    const VEXAPoint3D axis = data.axis.Normalized();
    // The radius is read back as the length of this vector, so a direction that is not of unit
    // length counts: length 2 with radius 3 gives 6. The sphere uses the plain radius instead.
    const VEXAPoint3D spoke = data.xDirection * data.radius;
    // The other format's cone widens against its axis, that of IGES along it.
    const iges::AnalyticFrame coneFrame{data.centre, -axis, data.xDirection.Normalized()};
    if (type == VEXASurfaceType::Cylinder) {
        result_ = iges::writeCylinder(coneFrame, spoke.Length());
    } else if (type == VEXASurfaceType::Cone) {
        // The cosine drops the sign of the half angle: -30 and 30 degrees both pass on about
        // 0.866.
        result_ =
            iges::writeCone(coneFrame, spoke.Length(), iges::writtenHalfAngle(std::cos(data.halfAngle)));
    } else if (type == VEXASurfaceType::Sphere) {
        result_ = iges::writeSphere(data.centre, data.radius);
    } else {
        // A lemon torus is marked by a negative major radius, so a spoke of length 2 is written as
        // -2.
        const double major =
            data.torusType == VEXAToroidalSurfaceType::Lemon ? -spoke.Length() : spoke.Length();
        result_ = iges::writeTorus({data.centre, axis, spoke.Normalized()}, major, data.minorRadius);
    }
}

void VEXAIgesSurfaceImporter::importRevolved()
{
    VEXAPoint3D point;
    VEXAPoint3D direction;
    VEXAPoint3D xDirection;
    VEXAIdentifier profile;
    if (exporter_->GetRevolvedSurfaceData(surface_, point, direction, xDirection, profile).IsSuccess())
        makeRevolvedSurface(point, direction, profile, true);
}

void VEXAIgesSurfaceImporter::importExtruded()
{
    VEXAPoint3D direction;
    VEXAIdentifier profile;
    if (exporter_->GetExtrudedSurfaceData(surface_, direction, profile).IsSuccess())
        makeTabulatedCylinder({VEXAIgesCurveImporter::makeToolkitCurve(exporter_, profile), direction},
                              profile, direction, true);
}

void VEXAIgesSurfaceImporter::importOffset()
{
    double distance = 0;
    VEXAIdentifier identifier;
    // An offset of an offset comes back here through importSurface, one level deeper each time. At
    // the limit no surface is written, which also ends a chain that leads back to itself.
    if (nesting_ >= iges::kDeepestOffset ||
        exporter_->GetOffsetSurfaceData(surface_, distance, identifier).IsFailure())
        return;
    VEXAIgesSurfaceImporter base(exporter_, identifier, true, mapping_.span, parameterSense_);
    base.nesting_ = nesting_ + 1;
    // The base works on the same nets as this importer, handed on before its import starts.
    base.shareNets(nets_);
    static_cast<void>(base.importSurface());
    result_ = iges::writeOffset(base.getIgesSurface(), distance);
}

VEXAResult VEXAIgesSurfaceImporter::importNurbs()
{
    VEXABSplineNetDef3D net;
    const VEXAResult result = vexa::queryNet(*exporter_, surface_, net);
    makeBSplineSurface(net);
    return result;
}

void VEXAIgesSurfaceImporter::makeRevolvedSurface(const VEXAPoint3D& axisPoint,
                                                  const VEXAPoint3D& axisDirection,
                                                  const VEXAIdentifier& profile, bool forward)
{
    result_ =
        iges::writeRevolved(axisPoint, axisDirection, profileWriter(exporter_, profile), mapping_, forward);
}

void VEXAIgesSurfaceImporter::makeTabulatedCylinder(const Gk_SweptSurface3Def& sweep,
                                                    const VEXAIdentifier& profile,
                                                    const VEXAPoint3D& direction, bool forward)
{
    // The sweep supplies the toolkit form of the base curve, while the IGES form is made by the
    // profile writer, so the profile is read by two separate routes.
    result_ = iges::writeTabulated({sweep.baseCurve(), direction}, profileWriter(exporter_, profile),
                                   mapping_, forward);
}

void VEXAIgesSurfaceImporter::makeBSplineSurface(const VEXABSplineNetDef3D& net, bool)
{
    result_ = iges::writeNet(net, mapping_, parameterSense_, nets_);
}
