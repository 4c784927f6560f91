/*
 * Spells option keys once as C string constants, so that libraries which share a key use the same
 * text and a mistyped name fails to compile. The first group holds flat keys, whose text equals
 * the identifier; the second holds slash-separated paths, whose identifiers replace the separators
 * with underscores. The class has no state and says nothing of an option's type, default or value.
 * The constants are plain pointers, so keys are to be compared by their characters, not by
 * address.
 */
#pragma once

/// The names of the options that more than one library knows.
class VEXAOptionName {
public:
    // Options that a host sets, and that one side of a translation asks of the other.
    static constexpr const char* AuthorName = "AuthorName";
    static constexpr const char* ChangeVertexGeom = "ChangeVertexGeom";
    // The underscores belong to the text of this flat key; they do not stand for separators as
    // they do in the path group.
    static constexpr const char* ConvertToSpline_true_SplineAsRational =
        "ConvertToSpline_true_SplineAsRational";
    static constexpr const char* CopiousToManyCurves = "CopiousToManyCurves";
    static constexpr const char* CopiousToStraightCurves = "CopiousToStraightCurves";
    static constexpr const char* CreateIntCurve = "CreateIntCurve";
    static constexpr const char* DateFormat = "DateFormat";
    static constexpr const char* EndOfLineCharLength = "EndOfLineCharLength";
    // Spelt with "Cntrl" here and with "Ctrl" in the next key. The text is what identifies an
    // option, so evening out the spelling would produce a different key.
    static constexpr const char* FixCntrlPtCoincidence = "FixCntrlPtCoincidence";
    static constexpr const char* FixCtrlPtCoinOfPCurve = "FixCtrlPtCoinOfPCurve";
    // A key of its own, distinct from the paths below whose last part merely ends in "Flavor".
    static constexpr const char* Flavor = "Flavor";
    static constexpr const char* FreePlaneBound = "FreePlaneBound";
    // Dorna is a suffix here and the text has no slash, so this is a flat key and not a path under
    // "/Dorna".
    static constexpr const char* HealBodyPostProcess_Dorna = "HealBodyPostProcess_Dorna";
    // Shares its words with Dorna_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch below, but the
    // texts differ, so one cannot stand in for the other.
    static constexpr const char* Import_Mode_Solid_Tplgy_false_Trim_true_Stitch =
        "Import_Mode_Solid_Tplgy_false_Trim_true_Stitch";
    static constexpr const char* Import_Mode_Solid_Trim_true_Stitch = "Import_Mode_Solid_Trim_true_Stitch";
    static constexpr const char* Import_Repair = "Import_Repair";
    // Differs from the next key only in its last two letters; both have the same type, so a mix-up
    // still compiles.
    static constexpr const char* MaskEntitiesByDE = "MaskEntitiesByDE";
    static constexpr const char* MaskEntitiesByID = "MaskEntitiesByID";
    static constexpr const char* MaskInclusive = "MaskInclusive";
    static constexpr const char* MaxLineWeightGradations = "MaxLineWeightGradations";
    static constexpr const char* MaxLineWeightWidth = "MaxLineWeightWidth";
    static constexpr const char* NewPCurveFit = "NewPCurveFit";
    static constexpr const char* OrganizationName = "OrganizationName";
    // Note the capitals: "Preprocess" at the start, "PreProcess" further on. A case-sensitive
    // comparison needs both exactly so.
    static constexpr const char* PreprocessBodyPreProcess_Dorna = "PreprocessBodyPreProcess_Dorna";
    static constexpr const char* QualificationName = "QualificationName";
    static constexpr const char* ReceivingSystemName = "ReceivingSystemName";
    static constexpr const char* RepairTrim = "RepairTrim";
    static constexpr const char* SendingSystemName = "SendingSystemName";
    static constexpr const char* SewSheetBodies = "SewSheetBodies";
    static constexpr const char* StartSection = "StartSection";
    static constexpr const char* TempDirectory = "TempDirectory";
    static constexpr const char* TopologicalEntityInspectorMode = "TopologicalEntityInspectorMode";
    static constexpr const char* TranslateAnnotationsAsGeometry = "TranslateAnnotationsAsGeometry";
    static constexpr const char* TranslateAttributes = "TranslateAttributes";
    static constexpr const char* TranslateFreePoints = "TranslateFreePoints";
    static constexpr const char* TranslateGroupAsAssemblies = "TranslateGroupAsAssemblies";
    static constexpr const char* TranslateGroupEntities = "TranslateGroupEntities";
    static constexpr const char* TranslateLayersAndFilters = "TranslateLayersAndFilters";
    static constexpr const char* TranslateOnlyRootEntities = "TranslateOnlyRootEntities";
    static constexpr const char* TranslatePlanarSheetsAsBoundedPlanes =
        "TranslatePlanarSheetsAsBoundedPlanes";
    static constexpr const char* TranslatePlaneAsSweep = "TranslatePlaneAsSweep";
    static constexpr const char* TranslateSolidSurfsAsParametricSurf = "TranslateSolidSurfsAsParametricSurf";
    static constexpr const char* TranslateWireAsCopious = "TranslateWireAsCopious";
    static constexpr const char* TrimCurveGapTolerance = "TrimCurveGapTolerance";
    static constexpr const char* TrimCurveReadPreference = "TrimCurveReadPreference";
    // Not the same key as "/Dorna/WriteTrimCurvePreference" below, where the words also come in
    // another order.
    static constexpr const char* TrimCurveWritePreference = "TrimCurveWritePreference";
    static constexpr const char* UseNewApi = "UseNewApi";

    // Paths in the VEXAInternalOptionManager.
    static constexpr const char* Dorna_AutoCADFlavor = "/Dorna/AutoCADFlavor";
    // The identifier drops the leading slash and has an underscore for each later one.
    static constexpr const char* Dorna_CloseParametricLoop = "/Dorna/CloseParametricLoop";
    static constexpr const char* Dorna_DefaultWriteScaleFactor = "/Dorna/DefaultWriteScaleFactor";
    static constexpr const char* Dorna_FixCurveDegeneracy = "/Dorna/FixCurveDegeneracy";
    static constexpr const char* Dorna_Import_Mode_Assem = "/Dorna/Import/Mode/Assem";
    // Extends the path of the key above, which is thus both a key and the start of longer ones.
    // "Assem.true" is a single part with a dot in it; the identifier shows dot and slash alike as
    // underscores, so the text cannot be rebuilt from the name alone.
    static constexpr const char* Dorna_Import_Mode_Assem_true_Flatten =
        "/Dorna/Import/Mode/Assem.true/Flatten";
    static constexpr const char* Dorna_Import_Mode_Assem_true_Free = "/Dorna/Import/Mode/Assem.true/Free";
    // Two parts carry a dot here, "Tplgy.false" and "Trim.true"; the next key has only the second.
    static constexpr const char* Dorna_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch =
        "/Dorna/Import/Mode/Solid/Tplgy.false/Trim.true/Stitch";
    static constexpr const char* Dorna_Import_Mode_Solid_Trim_true_Stitch =
        "/Dorna/Import/Mode/Solid/Trim.true/Stitch";
    static constexpr const char* Dorna_Import_Preprocess_Split = "/Dorna/Import/Preprocess/Split";
    static constexpr const char* Dorna_JAMAFlavor = "/Dorna/JAMAFlavor";
    static constexpr const char* Dorna_LoopCorrection = "/Dorna/LoopCorrection";
    static constexpr const char* Dorna_ReadProcessor = "/Dorna/ReadProcessor";
    // "Read" is a part of its own here, whereas "ReadProcessor" above is one whole part. The
    // prefix "/Dorna/Read" matches both, "/Dorna/Read/" only this one.
    static constexpr const char* Dorna_Read_OverrideFaceColorWithBodyColor =
        "/Dorna/Read/OverrideFaceColorWithBodyColor";
    static constexpr const char* Dorna_TessorakFlavor = "/Dorna/TessorakFlavor";
    static constexpr const char* Dorna_TransferLayer = "/Dorna/TransferLayer";
    static constexpr const char* Dorna_WritePhase_SetNewUnit = "/Dorna/WritePhase/SetNewUnit";
    static constexpr const char* Dorna_WriteProcessor = "/Dorna/WriteProcessor";
    static constexpr const char* Dorna_WriteTolInMm = "/Dorna/WriteTolInMm";
    // Only the "2D" in the middle sets this apart from the next key.
    static constexpr const char* Dorna_WriteTrim2DCurvePreference = "/Dorna/WriteTrim2DCurvePreference";
    static constexpr const char* Dorna_WriteTrimCurvePreference = "/Dorna/WriteTrimCurvePreference";
    // Lies beneath the key above, so that text is a prefix of this one and only a comparison of
    // the full length tells them apart.
    static constexpr const char* Dorna_WriteTrimCurvePreference_Pelko =
        "/Dorna/WriteTrimCurvePreference/Pelko";
    // Lies under "/Dorna/Write/", unlike the keys above whose part after "/Dorna/" merely begins
    // with "Write".
    static constexpr const char* Dorna_Write_Curves_SplineBody = "/Dorna/Write/Curves/SplineBody";
    static constexpr const char* Dorna_Write_Curves_Splines = "/Dorna/Write/Curves/Splines";
};
