// The life cycle of the settings, and the flavours.

#include "document/IGES_OptionDoc.h"

#include "OptionPaths.h"
#include "document/IGES_MapUtil.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "toolkit/base/VEXAOptionName.h"

#include <cstddef>

// Plain values, usable before initialize has run. Of these, initialize itself calls the setters of
// only the last two, the date format and the sheet type.
bool IGES_OptionDoc::TransferAttributeFromIges = true;
bool IGES_OptionDoc::TransferAttributeToIges = true;
bool IGES_OptionDoc::OptimiseAssembly = true;
bool IGES_OptionDoc::WritePlaneAsSweep = true;
bool IGES_OptionDoc::WritePlanarSheetAsBoundedPlane = false;
bool IGES_OptionDoc::CheckReadTrmCrvData = false;
IGES_OptionDoc::Date IGES_OptionDoc::DivuVede = Date::Default;
IGES_OptionDoc::ExportSheetType IGES_OptionDoc::IgesSheet = ExportSheetType::TrimmedSurface;

// Null until registered: setWriteFlavor fills the three flavours and registerDefaults the others.
// Code that runs earlier has to allow for null.
VEXAOption* IGES_OptionDoc::AutoCADFlavor = nullptr;
VEXAOption* IGES_OptionDoc::TessorakFlavor = nullptr;
VEXAOption* IGES_OptionDoc::JAMAFlavor = nullptr;
VEXAOption* IGES_OptionDoc::WriteSetNewUnit = nullptr;
VEXAOption* IGES_OptionDoc::OverrideFaceColorWithBodyColor = nullptr;
VEXAOption* IGES_OptionDoc::OptimizeMemoryUsage = nullptr;
VEXAOption* IGES_OptionDoc::_disableFaceSpanFix = nullptr;
VEXAOption* IGES_OptionDoc::LoopCorrection = nullptr;
VEXAOption* IGES_OptionDoc::WriteProcessor = nullptr;
VEXAOption* IGES_OptionDoc::ReadProcessor = nullptr;
VEXAOption* IGES_OptionDoc::WriteTolInMm = nullptr;
VEXAOption* IGES_OptionDoc::DefaultWriteScaleFactor = nullptr;
VEXAOption* IGES_OptionDoc::FixCurveDegeneracy = nullptr;
VEXAOption* IGES_OptionDoc::TransferLayer = nullptr;
VEXAOption* IGES_OptionDoc::AddTopNodeForFreeParts = nullptr;

namespace {

using Doc = IGES_OptionDoc;
using Name = VEXAOptionName;

/// The three flavour options belong to writing: a file written for one system says nothing about the
/// next file read.
bool readForAutoCAD = false;

/// Those options that no setter called by `initialize` registers.
void registerDefaults()
{
    constexpr int kModelSpaceOnly = static_cast<int>(Doc::eWriteTrimCurvePref::ModelSpaceOnly);
    // A row without keptIn describes an option that is only looked up by name later; the others
    // also store the pointer in a member for direct access.
    const struct {
        const char* name;
        VEXAValue value;
        VEXAOption** keptIn = nullptr;
    } defaults[] = {
        {Name::Dorna_Read_OverrideFaceColorWithBodyColor, false, &Doc::OverrideFaceColorWithBodyColor},
        {"/Dorna/OptimizeMemoryUsage", true, &Doc::OptimizeMemoryUsage},
        {"/Dorna/DisableFaceSpanFix", true, &Doc::_disableFaceSpanFix},
        {Name::Dorna_WritePhase_SetNewUnit, false, &Doc::WriteSetNewUnit},
        {Name::Dorna_Import_Mode_Solid_Trim_true_Stitch, false},
        {Name::Dorna_Import_Mode_Assem, true},
        {Name::Dorna_Import_Mode_Assem_true_Free, false},
        {Name::Dorna_Import_Mode_Assem_true_Flatten, false},
        {Name::Dorna_Import_Preprocess_Split, true},
        {Name::Dorna_Write_Curves_Splines, false},
        {Name::Dorna_Write_Curves_SplineBody, false},
        {Name::Dorna_CloseParametricLoop, false},
        {Name::Dorna_WriteProcessor, "", &Doc::WriteProcessor},
        {Name::Dorna_ReadProcessor, "", &Doc::ReadProcessor},
        {Name::Dorna_LoopCorrection, true, &Doc::LoopCorrection},
        {Name::Dorna_WriteTolInMm, 0.001, &Doc::WriteTolInMm},
        {Name::Dorna_DefaultWriteScaleFactor, 1.0, &Doc::DefaultWriteScaleFactor},
        {Name::Dorna_TransferLayer, false, &Doc::TransferLayer},
        {"/Dorna/ImportPartsMP", false},
        {"/Dorna/AddTopNodeForFreeParts", false, &Doc::AddTopNodeForFreeParts},
        {Name::Dorna_FixCurveDegeneracy, false, &Doc::FixCurveDegeneracy},
        {iges::option_path::kWriteFaces, true},
        {iges::option_path::kWriteWires, true},
        {Name::Dorna_WriteTrimCurvePreference, kModelSpaceOnly},
        {Name::Dorna_WriteTrimCurvePreference_Pelko, kModelSpaceOnly},
        {Name::Dorna_WriteTrim2DCurvePreference, static_cast<int>(Doc::eWrite2DCurvePref::WhereNeeded)},
    };
    // AddOption returns the registered option, and storing it is what makes the setters that work
    // through a kept pointer take effect.
    for (const auto& row : defaults) {
        VEXAOption* option = VEXAInternalOptionManager::AddOption(row.name, row.value);
        if (row.keptIn)
            *row.keptIn = option;
    }
}

} // namespace

// Brings the registry, the members and iges_options to a common starting state. It is meant for
// one run, because init_filter_maps appends its rows each time.
void IGES_OptionDoc::initialize()
{
    // Comes first because setters such as setOptCloseParametricLoop change only an option that is
    // already registered, and otherwise report false.
    registerDefaults();

    setReadFlavor(Flavor::None);
    setReadUntrimmedSurfacesFromFile(true);
    setReadFacesFromFile(true);
    setReadSolidsFromFile(true);
    setReadCurvesFromFile(true);
    setReadPointsFromFile(true);
    setReadSubfigEntFromFile(true);
    setTrimCurvesPrefRead(eReadTrimCurvePref::AsInFile);
    setCopiousToMany(false);
    setCopiousToStraight(false);
    setIGESPlaneBound(0.0);

    // Comes before the other write settings so that they have the last word: a flavour may change
    // the output type and the spline setting, both of which are set again below.
    setWriteFlavor(Flavor::None);
    setWritePointsToFile(true);
    setImportSolidsForWrite(true, Dor_OutputType::Faces);
    setOptWriteAsSplines(false);
    setDivuVede(Date::Default);
    setExportSheetType(ExportSheetType::TrimmedSurface);

    IGES_MapUtil::init_filter_maps();
    api_refresh_log_data();
}

void IGES_OptionDoc::deleteStartSectionStr()
{
    iges_options::ir_start_section_str.reset();
}

// AutoCAD is the only flavour reading knows. After setReadFlavor(Flavor::JAMA), for example, this
// gives None.
void IGES_OptionDoc::getReadFlavor(Flavor& flavor)
{
    flavor = readForAutoCAD ? Flavor::AutoCAD : Flavor::None;
}

void IGES_OptionDoc::setReadFlavor(Flavor flavor)
{
    readForAutoCAD = flavor == Flavor::AutoCAD;
}

// If several of these options have been switched on directly in the registry, the first in the
// order AutoCAD, Tessorak, JAMA wins.
void IGES_OptionDoc::getWriteFlavor(Flavor& flavor)
{
    flavor = VEXAOptionUtils::GetBoolValue(AutoCADFlavor)    ? Flavor::AutoCAD
             : VEXAOptionUtils::GetBoolValue(TessorakFlavor) ? Flavor::Tessorak
             : VEXAOptionUtils::GetBoolValue(JAMAFlavor)     ? Flavor::JAMA
                                                             : Flavor::None;
}

// Values outside None to JAMA are ignored and leave the current flavour in force. The check relies
// on None being the first enumerator and JAMA the last, so a new flavour has to be placed between
// them or the bound moved.
void IGES_OptionDoc::setWriteFlavor(Flavor flavor)
{
    if (flavor < Flavor::None || flavor > Flavor::JAMA)
        return;

    // The choice is kept both in the registry and in iges_options, and all six values are written
    // on each call. At most one flavour is therefore on afterwards: for Tessorak, its two flags
    // become true and the other four false.
    AutoCADFlavor =
        VEXAInternalOptionManager::AddOption(Name::Dorna_AutoCADFlavor, flavor == Flavor::AutoCAD);
    TessorakFlavor =
        VEXAInternalOptionManager::AddOption(Name::Dorna_TessorakFlavor, flavor == Flavor::Tessorak);
    JAMAFlavor = VEXAInternalOptionManager::AddOption(Name::Dorna_JAMAFlavor, flavor == Flavor::JAMA);
    iges_options::set_iw_write_for_AutoCAD(flavor == Flavor::AutoCAD);
    iges_options::set_iw_write_for_Tessorak(flavor == Flavor::Tessorak);
    iges_options::set_iw_write_for_JAMA(flavor == Flavor::JAMA);

    // JAMA brings further settings with it. Going back to another flavour does not undo them:
    // after JAMA and then None, for instance, writing as splines is still on until it is set
    // again.
    if (flavor == Flavor::JAMA) {
        setImportSolidsForWrite(true, Dor_OutputType::Faces);
        setOptWriteTrimCurvePref(eWriteTrimCurvePref::PreferModelSpace);
        setOptWrite2DCurvePref(eWrite2DCurvePref::WhereNeeded);
        setOptWriteAsSplines(true);
    }
}

void IGES_OptionDoc::PrintOptionsToFile(FILE* file)
{
    // A null file is accepted and nothing is printed.
    if (!file)
        return;

    std::fprintf(file, " IGES READ OPTIONS \n");
    std::fprintf(file, "ReadSolidsAsFacesFromFile     - %d \n", getReadSolidsFromFile());
    std::fprintf(file, "ReadFacesFromFile             - %d \n", getReadFacesFromFile());
    std::fprintf(file, "ReadUntrimmedSurfacesFromFile - %d \n", getReadUntrimmedSurfacesFromFile());
    std::fprintf(file, "ReadCurvesFromFile            - %d \n", getReadCurvesFromFile());
    std::fprintf(file, "ReadPointsFromFile            - %d \n", iges_options::get_ir_read_FreePoint());

    std::fprintf(file, "IGES WRITE OPTIONS \n");
    // Starting values for the two output parameters; the line is printed only when
    // getImportSolidsForWrite reports success.
    bool on = false;
    auto type = Dor_OutputType::Solids;
    if (getImportSolidsForWrite(on, type)) {
        // Indexed by the numeric value of Dor_OutputType, so the order has to follow the
        // enumerators from 0, and a new enumerator needs a name here to keep the index within the
        // array.
        constexpr const char* kTypeNames[] = {"SolidAsSolid", "SolidAsFaces", "SolidAsCurves"};
        std::fprintf(file, "ImportSolidsForWrite         - %d, import %s \n", on,
                     kTypeNames[static_cast<std::size_t>(type)]);
    }
    std::fprintf(file, "ImportFacesForWrite\t\t  - %d \n", getImportFacesForWrite());
    std::fprintf(file, "ImportWiresForWrite\t\t  - %d \n", getImportWiresForWrite());
}
