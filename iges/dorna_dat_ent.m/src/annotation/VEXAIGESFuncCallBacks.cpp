/*
 * Holds the host's callback pointers, one set for the whole process. All start null, which the
 * annotation reader takes to mean that nobody listens: it skips a null pointer, and builds no
 * entity when both the one for its type and the general one are null.
 */
#include "entities/VEXAIGESFuncCallBacks.h"

bool (*VEXAIGESFuncCallBacks::unitCallBack)(double) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesLeaderCallBack)(VEXAIGES_LeaderEnt&) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesGeneralNoteEnt)(VEXAIGES_GeneralNoteEnt&) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesAngularDimensionEnt)(VEXAIGES_AngularDimensionEnt&) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesDiameterDimensionEnt)(VEXAIGES_DiameterDimensionEnt&) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesLinearDimensionEnt)(VEXAIGES_LinearDimensionEnt&) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesOrdinateDimensionEnt)(VEXAIGES_OrdinateDimensionEnt&) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesRadiusDimensionEnt)(VEXAIGES_RadiusDimensionEnt&) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesCurveDimensionEnt)(VEXAIGES_CurveDimensionEnt&) = nullptr;
bool (*VEXAIGESFuncCallBacks::igesPointDimensionEnt)(VEXAIGES_PointDimensionEnt&) = nullptr;

// Gets the same record as the callback of the type, seen through its base class.
void (*VEXAIgesAnnotationCB_fct)(const VEXAIGES_EntInfo*) = nullptr;

// A host that wants these callbacks afterwards has to set them again; VEXAIgesAnnotationCB_fct is
// not among those cleared.
void VEXAIGESFuncCallBacks::reset()
{
    unitCallBack = nullptr;
    igesLeaderCallBack = nullptr;
    igesGeneralNoteEnt = nullptr;
    igesAngularDimensionEnt = nullptr;
    igesDiameterDimensionEnt = nullptr;
    igesLinearDimensionEnt = nullptr;
    igesOrdinateDimensionEnt = nullptr;
    igesRadiusDimensionEnt = nullptr;
    igesCurveDimensionEnt = nullptr;
    igesPointDimensionEnt = nullptr;
}
