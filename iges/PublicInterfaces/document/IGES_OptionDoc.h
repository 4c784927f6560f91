#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXAOptions.h"

#include <cstdio>

/// The translator's settings, one set for the whole process. A setting keeps its value from one
/// translation to the next, until a setter, a transfer of the host's options or `initialize` changes
/// it; none may be changed while a translation runs.
///
/// A setting lives in `iges_options`, in the VEXAInternalOptionManager or in a member here. The bool
/// that most accessors return is always true; where it can be false, the comment says when.
class VEXAIGES_API IGES_OptionDoc {
public:
    IGES_OptionDoc() = delete;

    /// The receiving or sending system whose habits are followed.
    enum class Flavor { None = 0, AutoCAD = 1, Tessorak = 2, JAMA = 3 };

    /// What a solid is written as.
    enum class Dor_OutputType { Solids = 0, Faces = 1, Wires = 2 };

    /// Which of a boundary's two curves is read.
    enum class eReadTrimCurvePref { AsInFile = 0, ParameterSpace = 1, ModelSpace = 2 };

    /// Which curves of a boundary are written.
    enum class eWriteTrimCurvePref {
        NoPreference = 0,
        PreferParameterSpace = 1,
        PreferModelSpace = 2,
        ModelSpaceOnly = 3,
        ParameterSpaceOnly = 4,
        BothEqually = 5,
    };

    /// Whether a parameter-space curve is written beside a model-space one. Any value but
    /// WhereNeeded means always.
    enum class eWrite2DCurvePref { WhereNeeded = 0, Always = 1 };

    /// Any value but TrimmedSurface (144) means a bounded surface (143).
    enum class ExportSheetType { TrimmedSurface = 0, BoundedSurface = 1 };

    /// The year of the dates in the Global section. The JAMA flavour always has two digits.
    enum class Date { Default = 0, TwoDigitYear = 1, FourDigitYear = 2 };

    /// Registers every internal option with its default and resets the main read and write settings.
    /// Runs at each engine start. The bool members of this class keep their values.
    static void initialize();

    /// Frees the Start section kept from the last file read. Runs at each engine stop.
    static void deleteStartSectionStr();

    /// Prints the main settings; nothing for a null stream.
    static void PrintOptionsToFile(FILE* file);

    // What is read

    static bool getReadSolidsFromFile();
    static void setReadSolidsFromFile(bool on);
    static bool getReadFacesFromFile();
    static void setReadFacesFromFile(bool on);
    static bool getReadUntrimmedSurfacesFromFile();
    static void setReadUntrimmedSurfacesFromFile(bool on);
    static bool getReadCurvesFromFile();
    static void setReadCurvesFromFile(bool on);
    static bool getReadWiresFromFile();
    static void setReadWiresFromFile(bool on);
    static bool getReadPointsFromFile();
    static void setReadPointsFromFile(bool on);
    static bool getReadGroupEntFromFile();
    static bool setReadGroupEntFromFile(bool on);
    static bool getReadGroupEntAsAssembly();
    static bool setReadGroupEntAsAssembly(bool on);
    static bool getReadBlankedEntFromFile();
    static bool setReadBlankedEntFromFile(bool on);
    static bool getReadAnnotaionsFromFile();
    static bool setReadAnnotaionsFromFile(bool on);
    static bool getReadFreeTextFromFile();
    static bool setReadFreeTextFromFile(bool on);
    static bool getReadSubfigEntFromFile(bool& on);
    static bool setReadSubfigEntFromFile(bool on);
    static bool getOptTranslateOnlyRootEntities(bool& on);
    static bool setOptTranslateOnlyRootEntities(bool on);

    /// Whether the entity masks list what is read, rather than what is skipped.
    static bool getReadMaskInclusive(bool& on);
    static bool setReadMaskInclusive(bool on);

    /// Non-geometric entities are never read: the getter gives false and the setter stores nothing.
    static bool getReadNonGeomEntFromFile();
    static bool setReadNonGeomEntFromFile(bool on);

    // How it is read

    static bool getReadScaleToMM(bool& on);
    static bool setReadScaleToMM(bool on);
    static bool getReadUserScale(double& scale);
    static bool setReadUserScale(double scale);
    static void getCopiousToMany(bool& on);
    static void setCopiousToMany(bool on);
    static void getCopiousToStraight(bool& on);
    static void setCopiousToStraight(bool on);
    static void getTrimCurvesPrefRead(eReadTrimCurvePref& preference);
    static void setTrimCurvesPrefRead(eReadTrimCurvePref preference);
    static bool getOptCheckReadTrmCrvData(bool& on);
    static bool setOptCheckReadTrmCrvData(bool on);
    static void getLoopCorrection(bool& on);
    static void setLoopCorrection(bool on);
    static void getFixCurveDegeneracy(bool& on);
    static void setFixCurveDegeneracy(bool on);
    static void getReadAssemblyOptimise(bool& on);
    static void setReadAssemblyOptimise(bool on);
    static bool getOptTransferAttribFromIges(bool& on);
    static bool setOptTransferAttribFromIges(bool on);

    /// The size given to an unbounded plane; with 0 such a plane makes no face.
    static bool getIGESPlaneBound(double& bound);
    static bool setIGESPlaneBound(double bound);

    /// The units flag of the last file read.
    static bool getIGESUnitForRead(int& flag);

    /// Reading knows only the AutoCAD flavour; any other counts as none. Independent of the write
    /// flavour.
    static void getReadFlavor(Flavor& flavor);
    static void setReadFlavor(Flavor flavor);

    /// The name of the system that receives what is read. At most 31 characters are given back.
    static VEXAString getReadProcessor();
    static void setReadProcessor(const char* name);

    // What is written

    /// Returns `on`. With false, `type` is left alone.
    static bool getImportSolidsForWrite(bool& on, Dor_OutputType& type);
    static void setImportSolidsForWrite(bool on, Dor_OutputType type);
    static bool getImportFacesForWrite();
    static void setImportFacesForWrite(bool on);
    static bool getImportWiresForWrite();
    static void setImportWiresForWrite(bool on);
    static bool getWritePointsToFile();
    static void setWritePointsToFile(bool on);
    static bool getOptTransferAttribToIges(bool& on);
    static bool setOptTransferAttribToIges(bool on);
    static bool getOptTransferLayer(bool& on);
    static bool setOptTransferLayer(bool on);

    // How it is written

    static void getWriteFlavor(Flavor& flavor);

    /// JAMA also chooses solids as faces, spline surfaces and its trimming curves; these stay when
    /// another flavour follows. An unknown value changes nothing.
    static void setWriteFlavor(Flavor flavor);

    static void getExportSheetType(ExportSheetType& type);
    static void setExportSheetType(ExportSheetType type);
    static bool getOptWriteTrimCurvePref(eWriteTrimCurvePref& preference);
    static bool setOptWriteTrimCurvePref(eWriteTrimCurvePref preference);
    static bool getOptWrite2DCurvePref(eWrite2DCurvePref& preference);
    static bool setOptWrite2DCurvePref(eWrite2DCurvePref preference);
    static bool getOptWritePlaneAsSweep(bool& on);
    static bool setOptWritePlaneAsSweep(bool on);
    static bool getOptWritePlanarSheetAsBoundedPlane(bool& on);
    static bool setOptWritePlanarSheetAsBoundedPlane(bool on);
    static bool getWriteMSBOSurfAsParam(bool& on);
    static bool setWriteMSBOSurfAsParam(bool on);
    static bool getWriteWireAsCopious(bool& on);
    static bool setWriteWireAsCopious(bool on);
    static double getWriteTolInMM();
    static void setWriteTolInMM(double tolerance);
    static bool getEOLcharLenForWrite(int& length);
    static bool setEOLcharLenForWrite(int length);
    static void setDivuVede(Date format);
    static VEXAString getWriteProcessor();
    static void setWriteProcessor(const char* name);

    /// These give false, and change nothing, while their option is not registered.
    static bool getOptImportTopolAsTrim(bool& on);
    static bool getOptWriteAsSplines(bool& on);
    static bool getOptCloseParametricLoop(bool& on);
    static bool setOptCloseParametricLoop(bool on);
    static bool getOptWriteCurvesAsSplines(bool& on);
    static bool setOptWriteCurvesAsSplines(bool on);
    static bool getOptWriteCurvesAsSplineinSplineBody(bool& on);
    static bool setOptWriteCurvesAsSplineinSplineBody(bool on);

    static bool setOptImportTopolAsTrim(bool on);
    static bool setOptWriteAsSplines(bool on);

    /// The name of the unit in the written Global section. Setting it scales nothing.
    static bool getIGESUnitForWrite(VEXAString& name);
    static bool setIGESUnitForWrite(const char* name);

    /// The folder of temporary files; empty for the system's.
    static void getTempDirectory(VEXAString& path);
    static void setTempDirectory(const char* path);

    // Counters of the reads and writes since the engine started

    static void getEntityCount(int& count);
    static void getFileLineCount(long& count);
    static void getNumLinesScanned(long& count);
    static void getNumEntitiesProcessed(long& count);
    static void getNumEntitiesHidden(long& count);
    static void getNumEntitiesNonGeom(long& count);
    static void getExportStats(int& facesTried, int& facesMade, int& solidsTried, int& solidsMade,
                               int& curvesTried, int& curvesMade, int& pointsTried, int& pointsMade);

    // The internal options of the translator whose short name is `target`. Only an option that is
    // registered is touched.

    /// With true, faces are all that the target takes.
    static bool setExportFaces(const char* target, bool on);

    /// With true, wires are all that the target takes.
    static bool setExportWires(const char* target, bool on);

    /// These two always return false.
    static bool setExportSolids(const char* target, bool on, Dor_OutputType type);
    static bool setExportSewBodies(const char* target, bool on);

    /// These two return whether the target has the option.
    static bool getExportHealBodies(const char* target, bool& on);
    static bool setExportHealBodies(const char* target, bool on);

    static bool TransferAttributeFromIges;
    static bool TransferAttributeToIges;
    static bool OptimiseAssembly;
    static bool WritePlaneAsSweep;
    static bool WritePlanarSheetAsBoundedPlane;
    static bool CheckReadTrmCrvData;
    static Date DivuVede;
    static ExportSheetType IgesSheet;

    // Options of the VEXAInternalOptionManager; null until `initialize`.

    static VEXAOption* AutoCADFlavor;
    static VEXAOption* TessorakFlavor;
    static VEXAOption* JAMAFlavor;
    static VEXAOption* WriteSetNewUnit;
    static VEXAOption* OverrideFaceColorWithBodyColor;
    static VEXAOption* OptimizeMemoryUsage;
    static VEXAOption* _disableFaceSpanFix;
    static VEXAOption* LoopCorrection;
    static VEXAOption* WriteProcessor;
    static VEXAOption* ReadProcessor;
    static VEXAOption* WriteTolInMm;
    static VEXAOption* DefaultWriteScaleFactor; ///< Millimetres per written unit.
    static VEXAOption* FixCurveDegeneracy;
    static VEXAOption* TransferLayer;
    static VEXAOption* AddTopNodeForFreeParts;
};
