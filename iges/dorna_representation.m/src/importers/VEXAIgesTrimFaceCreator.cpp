/*
 * Builds the trimmed surface 144 or bounded surface 143 for one face. makeTrimFaceEntity first
 * imports the surface, which sets the parameter map and the flags that the loop code reads, and
 * then turns each loop into a boundary. A 144 can hold model-space curves, parameter-space curves
 * or both for a loop, as chooseCurves decides; a 143 is written with model-space curves alone. A
 * false return means the face has no entity, and the caller has to report it.
 */
#include "VEXAIgesTrimFaceCreator.h"

#include "ImportSupport.h"
#include "PrivateInterfaces/SurfaceWriting.h"
#include "file/Diagnostics.h"
#include "representation/VEXAIgesTrimSurfaceImporter.h"
#include "toolkit/base/VEXAOptionName.h"
#include "toolkit/base/VEXAOptions.h"
#include "toolkit/brep/GeometryQueries.h"

namespace {

using Preference = iges::TrimSettings::Preference;
using Source = VEXABRepExporter;
namespace step = vexa::step;

bool writesModelCurvesAsSplines()
{
    using Options = IGES_OptionDoc;
    const bool inSplineBody = iges::setting(Options::getOptWriteCurvesAsSplineinSplineBody);
    // This flavour also switches the general spline option off for everyone who reads it later, so
    // the call does more than answer a question. Only the spline-body setting counts then.
    if (iges::setting(Options::getWriteFlavor) == Options::Flavor::JAMA) {
        Options::setOptWriteCurvesAsSplines(false);
        return inSplineBody;
    }
    static constinit const VEXARegisteredOption preferenceOption(
        VEXAOptionName::Dorna_WriteTrimCurvePreference_Pelko);
    if (const VEXAOption* asked = preferenceOption.get()) {
        const auto preference = static_cast<Preference>(VEXAOptionUtils::GetIntValue(asked));
        // If this option is present, a preference that does not lean to model space settles the
        // answer: BothEqually gives true at once, while PreferModelSpace falls through to the two
        // settings below.
        if (preference != Preference::PreferModelSpace && preference != Preference::ModelSpaceOnly)
            return true;
    }
    return inSplineBody || iges::setting(Options::getOptWriteCurvesAsSplines);
}

iges_crvparsurf_142::Preference preferenceCode(const iges_crvparsurf_142& boundary, Preference preference)
{
    // What the boundary holds goes before the setting, so a lone curve is named as the preferred
    // one even if the options ask for the other kind.
    if (!boundary.get_2D_curve())
        return iges_crvparsurf_142::ModelCurve;
    if (!boundary.get_3D_curve())
        return iges_crvparsurf_142::ParameterCurve;
    switch (preference) {
    case Preference::PreferParameterSpace:
    case Preference::ParameterSpaceOnly: return iges_crvparsurf_142::ParameterCurve;
    case Preference::PreferModelSpace: return iges_crvparsurf_142::ModelCurve;
    case Preference::BothEqually: return iges_crvparsurf_142::Either;
    // ModelSpaceOnly does not get this far, because chooseCurves gives it no parameter-space curve
    // and the first test answers.
    default: return iges_crvparsurf_142::Unspecified;
    }
}

void markParametric(iges_compcur_102& composite)
{
    composite.set_entity_use(Entity_Use_Status::Parametric2D);
    // The members are entities of their own, so marking the composite alone would leave them
    // looking like model geometry.
    for (const auto& member : composite.members())
        member->set_entity_use(Entity_Use_Status::Parametric2D);
}

} // namespace

iges::TrimSettings iges::TrimSettings::read()
{
    using Options = IGES_OptionDoc;
    const Preference preference = setting(Options::getOptWriteTrimCurvePref);
    return {
        .asBoundedSurfaces = setting(Options::getExportSheetType) != Options::ExportSheetType::TrimmedSurface,
        .preference = preference,
        .alwaysBothCurves =
            preference == Preference::PreferModelSpace || setting(Options::getOptWriteAsSplines) ||
            setting(Options::getOptWrite2DCurvePref) != Options::eWrite2DCurvePref::WhereNeeded,
        .modelCurvesAsSplines = writesModelCurvesAsSplines(),
        .closeParametricLoops = setting(Options::getOptCloseParametricLoop),
    };
}

bool VEXAIgesTrimFaceCreator::makeTrimFaceEntity(const VEXAIdentifier& face)
{
    if (!face.IsValid() || !source_.geometry())
        return false;
    const std::optional<Gk_Span> span = source_.span(face);
    // A degenerate span rules out only the trimmed form. A face without a span goes on with a
    // default one.
    if (!settings_.asBoundedSurfaces && span && span->isDegenerate())
        return false;
    // Has to come before either maker, since both use surface_ and the loop code uses uvMap_ and
    // the flags set here.
    if (!importSurface(face, span.value_or(Gk_Span())))
        return false;
    entity_ = settings_.asBoundedSurfaces ? makeBoundedSurfaceEntity(face) : makeTrimmedSurfaceEntity(face);
    return entity_.IsValid();
}

bool VEXAIgesTrimFaceCreator::importSurface(const VEXAIdentifier& face, const Gk_Span& span)
{
    const VEXAIdentifier surface = source_.get(&Source::GetSurfaceFromFace, face);
    if (!surface.IsValid())
        return false;
    // The box stands in for a span without width. It is worked out only in that case, because it
    // means evaluating the curves of the whole face.
    VEXAIgesTrimSurfaceImporter importer(source_.geometry(), surface,
                                         source_.sense(&Source::GetFaceSense, face), span,
                                         iges::hasWidth(span) ? VEXABox3D() : computeFaceBox(face));
    importer.shareNets(source_.nets());
    // Both tests are needed, as a surface importer can report success without having written a
    // surface.
    if (!importer.importTrimSurface().IsCompleteSuccess() || !importer.getIgesSurface())
        return false;

    surface_ = importer.getIgesSurface();
    uvMap_ = importer.getParamMap().inverse();
    uvMapIsExact_ = importer.isParamMapExact();
    wantsBothCurves_ = settings_.alwaysBothCurves ||
                       vexa::querySurfaceType(*source_.geometry(), surface) == VEXASurfaceType::Nurbs;
    return true;
}

VEXABox3D VEXAIgesTrimFaceCreator::computeFaceBox(const VEXAIdentifier& face) const
{
    // Eight steps give nine points on each curve, both ends included: a domain from 0 to 4 is
    // sampled every 0.5. The box holds these points, and it stays empty if no coedge has a defined
    // curve.
    constexpr int kSteps = 8;
    VEXABox3D box;
    const auto addCoedge = [&](const VEXAIdentifier& coedge) {
        const VEXABaseCurve3DHandle curve = curveAlong(coedge);
        if (!curve || !curve->isDefined())
            return;
        const Gk_Domain domain = source_.domain(&Source::GetCoedgeDomain, coedge);
        for (int k = 0; k <= kSteps; ++k)
            box.extend(curve->eval(domain.at(static_cast<double>(k) / kSteps)));
    };
    vexa::forEachChild(source_.exporter(), face, step::loopsOfFace, [&](const VEXAIdentifier& loop) {
        vexa::forEachChild(source_.exporter(), loop, step::coedgesOfLoop, addCoedge);
    });
    return box;
}

iges_entityHandle VEXAIgesTrimFaceCreator::makeTrimmedSurfaceEntity(const VEXAIdentifier& face)
{
    const auto trimmed = vexa::make<iges_trimsurf_144>();
    source_.copySurfaceAttributes(surface_, face);
    source_.copyAttributes(trimmed, face);

    const int count = vexa::countChildren(source_.exporter(), face, step::loopsOfFace);
    bool outer = true;
    bool sawOuter = false;
    for (int index = 0; index < count; ++index) {
        const VEXAIdentifier loop = vexa::childAt(source_.exporter(), face, step::loopsOfFace, index);
        if (loop.IsValid())
            (void)source_.exporter().IsLoopOuter(loop, outer);
        sawOuter = sawOuter || outer;
        // If no loop was found to be outer, the last one takes that place. With three loops that
        // all answer false, index 2 becomes the outer one; if index 0 had answered true, index 2
        // would stay a hole.
        trimmed->addLoop(makeCurveOnSurface(loop), outer || (!sawOuter && index == count - 1));
    }
    // A 144 without an outer curve is dropped, and the face counts as failed.
    if (!trimmed->get_outer_crv())
        return {};
    trimmed->setGeometry(surface_);
    return trimmed;
}

iges_crvparsurf_142Handle VEXAIgesTrimFaceCreator::makeCurveOnSurface(const VEXAIdentifier& loop) const
{
    const auto [model, parametric] = chooseCurves(loop);
    // A gap in just one of the two kinds brings no report.
    if (model.lacksSome && parametric.lacksSome)
        iges::reportLostGeometryLine(0, iges::kEdgeFailed);
    if (!model.composite && !parametric.composite)
        return {};
    if (parametric.composite)
        markParametric(*parametric.composite);

    const auto boundary = vexa::make<iges_crvparsurf_142>();
    boundary->set3DCurve(model.composite);
    boundary->set2DCurve(parametric.composite);
    if (!boundary->isValid())
        return {};
    // Comes after both curves are set, because the code is read off the curves the boundary holds.
    boundary->setPreference(preferenceCode(*boundary, settings_.preference));
    source_.copyBoundaryAttributes(boundary, loop);
    return boundary;
}

/// Curves that go all the way round come before what the options prefer. A kind that cannot be chosen
/// is not converted.
auto VEXAIgesTrimFaceCreator::chooseCurves(const VEXAIdentifier& loop) const -> Boundary
{
    // Parameter curves stand alone only if the map is exact and they close the loop. Otherwise
    // this preference goes on to the model curves like the rest.
    if (settings_.preference == Preference::ParameterSpaceOnly && uvMapIsExact_) {
        if (LoopCurves parametric = makeLoopCurves(loop, Space::Parametric); parametric.coversLoop())
            return {{}, parametric};
    }

    const LoopCurves model = makeLoopCurves(loop, Space::Model);
    // A model curve that goes all the way round ends the search unless a second curve is wanted
    // and the map is exact. With an inexact map the parameter curves are therefore not even
    // converted.
    if (settings_.preference == Preference::ModelSpaceOnly ||
        (model.coversLoop() && !(wantsBothCurves_ && uvMapIsExact_)))
        return {model, {}};

    const LoopCurves parametric = makeLoopCurves(loop, Space::Parametric);
    // Exactly one kind goes round, so it is used alone and the incomplete one is dropped, even
    // when both were wanted.
    if (model.coversLoop() != parametric.coversLoop())
        return model.coversLoop() ? Boundary{model, {}} : Boundary{{}, parametric};
    // Here both go round or neither does. If neither does and a single curve is enough, the model
    // curve is kept, and the parameter curve steps in only when there is no model curve at all.
    return {model, wantsBothCurves_ || !model.composite ? parametric : LoopCurves()};
}

iges_entityHandle VEXAIgesTrimFaceCreator::makeBoundedSurfaceEntity(const VEXAIdentifier& face)
{
    const auto bounded = vexa::make<iges_bddsurf_143>();
    const int count = vexa::countChildren(source_.exporter(), face, step::loopsOfFace);
    // Outer and inner loops are treated alike here, each becoming one boundary 141.
    for (int index = 0; index < count; ++index) {
        const VEXAIdentifier loop = vexa::childAt(source_.exporter(), face, step::loopsOfFace, index);
        const LoopCurves model = makeLoopCurves(loop, Space::Model);
        // Model curves are the only kind used here, so any gap is reported, unlike in
        // makeCurveOnSurface.
        if (model.lacksSome)
            iges::reportLostGeometryLine(0, iges::kEdgeFailed);
        if (!model.composite)
            continue;

        const auto boundary = vexa::make<iges_boundary_141>();
        boundary->addCurve(model.composite, iges_boundary_curve::Forward);
        boundary->setCurvePreference(iges_boundary_141::ModelCurves);
        boundary->setBoundaryType(iges_boundary_141::ModelOnly);
        boundary->setGeometry(surface_);
        source_.copyBoundaryAttributes(boundary, loop);
        bounded->addBoundary(boundary);
    }
    // Loops without a curve were passed over above; if that leaves no boundary, the face fails
    // instead of being written untrimmed.
    if (bounded->get_no_of_boundaries() == 0)
        return {};
    bounded->setGeometry(surface_);
    bounded->setBoundaryType(iges_boundary_141::ModelOnly);
    return bounded;
}
