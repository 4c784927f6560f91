#pragma once

#include "file/Export.h"

class VEXAIGES_AngularDimensionEnt;
class VEXAIGES_CurveDimensionEnt;
class VEXAIGES_DiameterDimensionEnt;
class VEXAIGES_EntInfo;
class VEXAIGES_GeneralNoteEnt;
class VEXAIGES_LeaderEnt;
class VEXAIGES_LinearDimensionEnt;
class VEXAIGES_OrdinateDimensionEnt;
class VEXAIGES_PointDimensionEnt;
class VEXAIGES_RadiusDimensionEnt;

/// The callbacks through which a file's annotation reaches the host (the records are in
/// VEXAIGES_DimensionRecords.h). Set them before a read; they are called on the reading thread and
/// their results are ignored. A record lives only during the call. A kind of annotation that no
/// callback asks for is not read.
///
/// A note or leader that comes before its dimension in the file arrives twice: alone, and inside
/// the dimension.
class VEXAIGES_API VEXAIGESFuncCallBacks {
public:
    /// Called by a document that loads a file, with the metres in one unit of that file.
    static bool (*unitCallBack)(double);
    static bool (*igesLeaderCallBack)(VEXAIGES_LeaderEnt&);
    static bool (*igesGeneralNoteEnt)(VEXAIGES_GeneralNoteEnt&);
    static bool (*igesAngularDimensionEnt)(VEXAIGES_AngularDimensionEnt&);
    static bool (*igesDiameterDimensionEnt)(VEXAIGES_DiameterDimensionEnt&);
    static bool (*igesLinearDimensionEnt)(VEXAIGES_LinearDimensionEnt&);
    static bool (*igesOrdinateDimensionEnt)(VEXAIGES_OrdinateDimensionEnt&);
    static bool (*igesRadiusDimensionEnt)(VEXAIGES_RadiusDimensionEnt&);
    /// Never called: curve dimensions are not read.
    static bool (*igesCurveDimensionEnt)(VEXAIGES_CurveDimensionEnt&);
    static bool (*igesPointDimensionEnt)(VEXAIGES_PointDimensionEnt&);

    /// Clears the callbacks above, but not `VEXAIgesAnnotationCB_fct`.
    static void reset();
};

/// Called with every annotation record, after the callback of its kind.
extern VEXAIGES_API void (*VEXAIgesAnnotationCB_fct)(const VEXAIGES_EntInfo*);
