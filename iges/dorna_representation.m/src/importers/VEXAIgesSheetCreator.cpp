/*
 * Makes one IGES entity for each face of a body and collects them in a body tag. Both entry points
 * gather faces in their own way and hand them to addFace, which builds a trimmed or bounded
 * surface and may then simplify it to a plane with a bounding curve or to a surface without
 * trimming. A lost face is reported and the rest go on, so the return value tells only whether the
 * tag holds anything.
 */
#include "VEXAIgesSheetCreator.h"

#include "ImportSupport.h"
#include "entities/iges_plane_108.h"
#include "file/Diagnostics.h"
#include "file/iges_options.h"
#include "toolkit/base/Gk_ErrMgr.h"

namespace {

using iges::Stage;
namespace step = vexa::step;

constexpr const char* kStageName = "TrimFace";

void reportLostFace()
{
    iges::reportLostGeometryLine(0, "Trim face create failed");
}

/// The surface of a 144 or a 143; any other entity is a surface already.
iges_entityHandle toBaseSurface(const iges_entityHandle& face)
{
    if (const auto trimmed = vexa::handle_cast<iges_trimsurf_144>(face))
        return trimmed->get_surface();
    if (const auto bounded = vexa::handle_cast<iges_bddsurf_143>(face))
        return bounded->get_surface();
    return face;
}

/// The model-space curve of a face that has a single boundary; else null.
iges_curveHandle onlyBoundaryOf(const iges_entityHandle& face)
{
    if (const auto trimmed = vexa::handle_cast<iges_trimsurf_144>(face);
        trimmed && trimmed->get_n_inner_crvs() == 0)
        return trimmed->get_outer_crv()->get_3D_curve();
    if (const auto bounded = vexa::handle_cast<iges_bddsurf_143>(face);
        bounded && bounded->get_no_of_boundaries() == 1)
        return bounded->get_boundary(0)->get_3D_curve(0);
    return {};
}

/// A face without holes on a plane 108 becomes that plane, bounded; any other stays as it is.
iges_entityHandle toBoundedPlane(const iges_entityHandle& face)
{
    constexpr int kBoundedForm = 1;
    const auto plane = vexa::handle_cast<iges_plane_108>(toBaseSurface(face));
    const iges_curveHandle boundary = onlyBoundaryOf(face);
    if (!plane || !boundary)
        return face;
    // The plane is changed in place and returned instead of the trimmed or bounded surface that
    // wrapped it, so the wrapper does not reach the body tag.
    plane->setBoundingCurve(boundary);
    plane->set_form(kBoundedForm);
    return plane;
}

} // namespace

VEXAIgesSheetCreator::VEXAIgesSheetCreator(const iges::BRepSource& source)
    : source_(source),
      writesBoundedPlanes_(iges::setting(IGES_OptionDoc::getOptWritePlanarSheetAsBoundedPlane))
{}

bool VEXAIgesSheetCreator::createSheetBody(const VEXAIdentifier& body)
{
    VEXABRepExporter& exporter = source_.exporter();
    Stage stage(kStageName, VEXABRepExporterUtils::GetNumberOfFacesIn2DShellsFromBody(&exporter, body), 1.0,
                Stage::Leaf);
    const auto addShell = [&](const VEXAIdentifier& shell) {
        int count = 0;
        // A shell whose faces cannot be counted is reported as a single lost face, whatever it
        // holds.
        if (exporter.GetNumberOfFacesFromShell(shell, count).IsFailure())
            return reportLostFace();
        for (int index = 0; index < count; ++index)
            addFace(vexa::childAt(exporter, shell, step::facesOfShell, index), stage, index + 1);
    };
    if (!vexa::forEachChild(exporter, body, step::shellsOfBody, addShell))
        reportLostFace();
    stage.finish();
    return !body_->isEmpty();
}

bool VEXAIgesSheetCreator::createSolidFaces(const VEXAIdentifier& body)
{
    VEXAIdentifiers faces;
    // An incomplete answer is reported once, and the faces that did arrive are still written.
    if (!VEXABRepExporterUtils::GetFacesFrom3DLumpsInBody(&source_.exporter(), body, faces)
             .IsCompleteSuccess())
        reportLostFace();
    Stage stage(kStageName, static_cast<int>(faces.size()), 1.0, Stage::Leaf);
    int number = 0;
    for (const VEXAIdentifier& face : faces)
        addFace(face, stage, ++number);
    stage.finish();
    return !body_->isEmpty();
}

void VEXAIgesSheetCreator::addFace(const VEXAIdentifier& face, const Stage& stage, int number)
{
    // Counted before the attempt, while iw_cface goes up only after the entity is stored, so this
    // function widens the gap between the two by one for each lost face.
    ++iges_options::iw_nface;
    // A new creator for each face keeps the surface and parameter map of one face out of the next.
    VEXAIgesTrimFaceCreator creator(source_, settings_);
    bool made = false;
    // The attempt and its outcome are tested apart: made stays false if the work breaks off, and
    // it can also be false after a normal return.
    if (!vexa::attempt([&] { made = creator.makeTrimFaceEntity(face); }) || !made)
        return reportLostFace();

    iges_entityHandle entity = creator.getEntity();
    if (writesBoundedPlanes_)
        entity = toBoundedPlane(entity);
    // An unbounded face must not carry trimming, so its base surface is taken out of the entity
    // first. An entity that is already a plain surface passes through unchanged.
    if (source_.isUnbounded(face))
        entity = source_.aloneAsFace(toBaseSurface(entity), face);
    body_->addEnt(entity);
    ++iges_options::iw_cface;
    stage.passed(number);
}
