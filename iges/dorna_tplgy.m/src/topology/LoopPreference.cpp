/// \file
/// The choice between a loop's parameter-space and model-space curves.

#include "Building.h"
#include "SurfaceParameters.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_boundary_141.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_crvparsurf_142.h"
#include "file/IGES_Def.h"
#include "geometry/IGES_SurfaceTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_LoopTag.h"

namespace {

using Option = IGES_OptionDoc::eReadTrimCurvePref;
using enum VEXACurvePreference;

/// Which chains passed their tests.
struct Health {
    bool parameter;
    bool model;
};

Option readOption()
{
    // The option has a value even if the document does not set one: the file's own statement then
    // counts.
    Option option = Option::AsInFile;
    IGES_OptionDoc::getTrimCurvesPrefRead(option);
    return option;
}

/// The one kind of curve that the coedge has; undecided when it has both or neither.
VEXACurvePreference onlyKindOf(const IGES_CoedgeTag& coedge)
{
    const bool parameter = coedge.getIGESEntity().IsValid();
    const bool model = coedge.getEdge() && coedge.getEdge()->curveTag();
    // Equal flags mean both kinds or neither, and so no decision; otherwise the one that is
    // present wins.
    return parameter == model ? Undecided : parameter ? ParameterSpace : ModelSpace;
}

// Reads the preference that the file's entity carries. Only a curve on a parametric surface can be
// undecided; a boundary gives model space unless it states parameter curves, and any other entity
// gives parameter space.
VEXACurvePreference statedBy(const iges_entityHandle& entity)
{
    if (const auto* curve = iges::entityAs<iges_crvparsurf_142>(entity)) {
        const int stated = curve->getPreference();
        if (stated == iges_crvparsurf_142::Either)
            return Undecided;
        return stated == iges_crvparsurf_142::ModelCurve ? ModelSpace : ParameterSpace;
    }
    const auto* boundary = iges::entityAs<iges_boundary_141>(entity);
    return boundary && boundary->get_curve_preference() != iges_boundary_141::ParameterCurves
               ? ModelSpace
               : ParameterSpace;
}

/// The wish if the chains allow it. When neither is good, parameter space is the lesser evil.
VEXACurvePreference resolve(VEXACurvePreference wish, Health good)
{
    // The model chain is asked first, so two bad chains end in parameter space. With two good
    // chains the wish is returned as it is, even if undecided.
    if (!good.model)
        return ParameterSpace;
    return good.parameter ? wish : ModelSpace;
}

// An option for one space overrules the file's statement. AsInFile weighs that statement against
// the health of the chains, and the remaining options leave the switch for the code below it.
VEXACurvePreference choose(Option option, const iges_entityHandle& entity, Health good)
{
    switch (option) {
    case Option::ParameterSpace: return ParameterSpace;
    case Option::ModelSpace: {
        // The model-space option gives way only if checking is switched on and just the parameter
        // chain is good.
        bool check = false;
        IGES_OptionDoc::getOptCheckReadTrmCrvData(check);
        return check && !good.model && good.parameter ? ParameterSpace : ModelSpace;
    }
    case Option::AsInFile:
        if (IGES_Def::sending_system_id == IGES_Def::VandrixKora)
            return ModelSpace;
        return resolve(IGES_Def::sending_system_id == IGES_Def::Kelda ? ModelSpace : statedBy(entity), good);
    }
    // A stated preference is followed here even if its chain is bad; the chains are asked only
    // when the file leaves the choice open.
    const VEXACurvePreference stated = statedBy(entity);
    return stated == Undecided ? resolve(stated, good) : stated;
}

bool isStraight(const iges_curveHandle& curve)
{
    // A spline of degree 1 counts as straight even if it has several segments. A null curve does
    // not.
    const auto* spline = iges::entityAs<iges_bsplinecrv_126>(curve);
    return spline ? spline->getDegree() == 1 : curve && curve->entity_id() == iges::EntityType::Line;
}

} // namespace

// Decides in steps: a first coedge with only one kind of curve settles it, then option, file and
// chains are weighed, and last the surface may force model space. That last step needs a good
// model chain.
void IGES_LoopTag::findTrCrvPreference(bool parameterGood, bool modelGood)
{
    preference_ = coedges_.empty() ? Undecided : onlyKindOf(*coedges_.front());
    if (preference_ != Undecided || !entity_)
        return;
    const Option option = readOption();
    preference_ = choose(option, entity_, {parameterGood, modelGood});
    const IGES_SurfaceTag* surface = surfaceTag();
    if (!surface || !modelGood)
        return;
    // Curves in parameters that cannot be placed are no choice, whatever the option says.
    if (option == Option::ParameterSpace && !iges::hasUnknownParameters(*surface))
        return;
    const bool offset = surface->GetGkSurfaceType3() == Gk_SurfaceType3::Offset;
    // An offset surface overturns only a choice of parameter space, whereas foreign parameters
    // lead to model space from any choice, an undecided one included.
    if ((preference_ == ParameterSpace && offset) || iges::hasForeignParameters(*surface))
        preference_ = ModelSpace;
}

// Can only turn model space into parameter space, so the preference must have been found before.
// An explicit model-space option is left alone.
void IGES_LoopTag::distrustLinesOnTwistedPatch(EntityList modelCurves)
{
    if (preference_ == ModelSpace && readOption() != Option::ModelSpace &&
        !DoThreeDCrvsLieOnSurf(modelCurves))
        preference_ = ParameterSpace;
}

/// Straight curves cannot be trusted to lie on a bilinear patch, which may be twisted.
bool IGES_LoopTag::DoThreeDCrvsLieOnSurf(EntityList curves) const
{
    const auto* patch =
        surfaceTag() ? iges::entityAs<iges_bsplinesurf_128>(surfaceTag()->getSurface()) : nullptr;
    const bool bilinear = patch && patch->getDegreeU() == 1 && patch->getDegreeV() == 1;
    // One curve that is not straight is enough to keep the trust. An empty list counts as all
    // straight, so on a bilinear patch it gives false.
    return !bilinear || !std::ranges::all_of(curves, isStraight);
}
