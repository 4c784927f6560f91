// The accessors of IGES_OptionDoc that do no more than reach one store.

#include "OptionPaths.h"
#include "document/IGES_OptionDoc.h"
#include "file/iges_options.h"
#include "toolkit/base/VEXAOptionName.h"

namespace {

using Name = VEXAOptionName;
using Registry = VEXAInternalOptionManager;

// Always true, which lets an accessor assign and report success in one expression. Target and
// value have separate types, so a bool can go into an integer setting, where true becomes 1.
template <class T, class Value>
bool store(T& target, Value value)
{
    target = value;
    return true;
}

/// False, with `on` untouched, when the option is not registered.
bool readRegistered(const VEXAOption* option, bool& on)
{
    return option && store(on, VEXAOptionUtils::GetBoolValue(option));
}

// Looks the name up in the registry on each call, for options that are not asked for often enough
// to be kept.
bool readRegistered(const char* name, bool& on)
{
    return readRegistered(Registry::GetOption(name), on);
}

// The stored integer is cast without a range check, so whoever writes the option must keep to the
// enumerators. The fallback applies only when there is no option at all.
template <class Enum>
Enum readChoice(const VEXAOption* option, Enum whenMissing)
{
    return option ? static_cast<Enum>(VEXAOptionUtils::GetIntValue(option)) : whenMissing;
}

// The writers ask for these once for each curve or face, so they keep the options they find.
constinit const VEXARegisteredOption curvesAsSplines(Name::Dorna_Write_Curves_Splines);
// Being constinit, these are set up at compile time and do not depend on the order in which static
// objects of other files are initialised.
constinit const VEXARegisteredOption curvesAsSplinesInSplineBody(Name::Dorna_Write_Curves_SplineBody);
constinit const VEXARegisteredOption everythingAsSplines(iges::option_path::kWriteSplines);
constinit const VEXARegisteredOption closeParametricLoops(Name::Dorna_CloseParametricLoop);
constinit const VEXARegisteredOption trimCurvePreference(Name::Dorna_WriteTrimCurvePreference);
constinit const VEXARegisteredOption parameterCurvePreference(Name::Dorna_WriteTrim2DCurvePreference);
constinit const VEXARegisteredOption facesForWrite(iges::option_path::kWriteFaces);

/// False for an option that is not registered.
bool setValue(VEXAOption* option, VEXAValue value)
{
    // The pointer may be null because an option kept in a member or looked up by name need not
    // have been registered yet.
    if (option)
        option->SetValue(std::move(value));
    return option != nullptr;
}

// A name held in iges_options wins, and the registry is asked only when that name is empty. With
// KORA in iges_options and another name in the registry, the result is KORA. The setting itself
// must not be null, since its first character is read.
VEXAString processorName(const char* setting, const VEXAOption* option)
{
    return *setting ? setting : VEXAOptionUtils::GetStringValue(option);
}

} // namespace

// A table reads better than a hundred four-line functions.
// clang-format off

// Kept in iges_options

bool IGES_OptionDoc::getReadSolidsFromFile() { return iges_options::ir_read_MSBO == 1; }
// Stores true as 1 and false as 0. The getters in this table that compare with 1 would read any
// other number as off.
void IGES_OptionDoc::setReadSolidsFromFile(bool on) { iges_options::ir_read_MSBO = on; }
bool IGES_OptionDoc::getReadFacesFromFile() { return iges_options::ir_read_TrimSurf == 1; }
void IGES_OptionDoc::setReadFacesFromFile(bool on) { iges_options::ir_read_TrimSurf = on; }
bool IGES_OptionDoc::getReadUntrimmedSurfacesFromFile() { return iges_options::ir_read_FreeSurf == 1; }
void IGES_OptionDoc::setReadUntrimmedSurfacesFromFile(bool on) { iges_options::ir_read_FreeSurf = on; }
bool IGES_OptionDoc::getReadCurvesFromFile() { return iges_options::ir_read_FreeCrv == 1; }
void IGES_OptionDoc::setReadCurvesFromFile(bool on) { iges_options::ir_read_FreeCrv = on; }
// initialize does not call the setter for wires, so this keeps the value iges_options holds until
// someone sets it.
bool IGES_OptionDoc::getReadWiresFromFile() { return iges_options::ir_read_Wires == 1; }
void IGES_OptionDoc::setReadWiresFromFile(bool on) { iges_options::ir_read_Wires = on; }
bool IGES_OptionDoc::getReadPointsFromFile() { return iges_options::ir_read_FreePoint == 1; }
void IGES_OptionDoc::setReadPointsFromFile(bool on) { iges_options::ir_read_FreePoint = on; }
bool IGES_OptionDoc::getWritePointsToFile() { return iges_options::iw_write_FreePoint == 1; }
void IGES_OptionDoc::setWritePointsToFile(bool on) { iges_options::iw_write_FreePoint = on; }
bool IGES_OptionDoc::getReadGroupEntFromFile() { return iges_options::ir_read_GroupEnt == 1; }
// The result is always true here and in the setters below that return store directly; it says that
// the value was stored, not what it was.
bool IGES_OptionDoc::setReadGroupEntFromFile(bool on) { return store(iges_options::ir_read_GroupEnt, on); }
bool IGES_OptionDoc::getReadGroupEntAsAssembly() { return iges_options::ir_treat_GroupEntAsSubfig == 1; }
bool IGES_OptionDoc::setReadGroupEntAsAssembly(bool on)
    { return store(iges_options::ir_treat_GroupEntAsSubfig, on); }
bool IGES_OptionDoc::getReadBlankedEntFromFile() { return iges_options::ir_read_HiddenEnt == 1; }
bool IGES_OptionDoc::setReadBlankedEntFromFile(bool on) { return store(iges_options::ir_read_HiddenEnt, on); }
bool IGES_OptionDoc::getReadAnnotaionsFromFile() { return iges_options::ir_read_Dimension == 1; }
bool IGES_OptionDoc::setReadAnnotaionsFromFile(bool on) { return store(iges_options::ir_read_Dimension, on); }
bool IGES_OptionDoc::getReadFreeTextFromFile() { return iges_options::ir_read_FreeText == 1; }
bool IGES_OptionDoc::setReadFreeTextFromFile(bool on) { return store(iges_options::ir_read_FreeText, on); }
// The setting arrives through the parameter, and the return value is always true. With subfigures
// switched off, the call returns true and sets on to false, so the result must not be taken for
// the setting. The other getters built on store follow the same pattern.
bool IGES_OptionDoc::getReadSubfigEntFromFile(bool& on)
    { return store(on, iges_options::ir_read_Subfig == 1); }
bool IGES_OptionDoc::setReadSubfigEntFromFile(bool on) { return store(iges_options::ir_read_Subfig, on); }
bool IGES_OptionDoc::getReadMaskInclusive(bool& on)
    { return store(on, iges_options::ir_mask_inclusive == 1); }
bool IGES_OptionDoc::setReadMaskInclusive(bool on) { return store(iges_options::ir_mask_inclusive, on); }
bool IGES_OptionDoc::getReadScaleToMM(bool& on) { return store(on, iges_options::ir_scale_to_mm == 1); }
bool IGES_OptionDoc::setReadScaleToMM(bool on) { return store(iges_options::ir_scale_to_mm, on); }
bool IGES_OptionDoc::getWriteMSBOSurfAsParam(bool& on) { return store(on, iges_options::iw_MSBO_param == 1); }
bool IGES_OptionDoc::setWriteMSBOSurfAsParam(bool on) { return store(iges_options::iw_MSBO_param, on); }
bool IGES_OptionDoc::getWriteWireAsCopious(bool& on)
    { return store(on, iges_options::iw_wire_as_copious == 1); }
bool IGES_OptionDoc::setWriteWireAsCopious(bool on) { return store(iges_options::iw_wire_as_copious, on); }
// The two copious settings are independent of each other here: switching one on does not switch
// the other off.
void IGES_OptionDoc::getCopiousToMany(bool& on) { on = iges_options::ir_copious_to_many == 1; }
void IGES_OptionDoc::setCopiousToMany(bool on) { iges_options::ir_copious_to_many = on; }
void IGES_OptionDoc::getCopiousToStraight(bool& on) { on = iges_options::ir_copious_to_str == 1; }
void IGES_OptionDoc::setCopiousToStraight(bool on) { iges_options::ir_copious_to_str = on; }
// Passed on directly, without the comparison with 1 used by its neighbours.
bool IGES_OptionDoc::getOptTranslateOnlyRootEntities(bool& on)
    { return store(on, iges_options::ir_read_TranslateOnlyRootEntities); }
bool IGES_OptionDoc::setOptTranslateOnlyRootEntities(bool on)
    { return store(iges_options::ir_read_TranslateOnlyRootEntities, on); }
// The number is handed over as stored. Neither this getter nor its setter checks the range, and
// initialize starts it at 0.0.
bool IGES_OptionDoc::getIGESPlaneBound(double& bound)
    { return store(bound, iges_options::ir_read_UnboundPlnBnd); }
bool IGES_OptionDoc::setIGESPlaneBound(double bound)
    { return store(iges_options::ir_read_UnboundPlnBnd, bound); }
// No check for zero or negative factors takes place here or in the setter, so the caller has to
// supply a usable scale.
bool IGES_OptionDoc::getReadUserScale(double& scale) { return store(scale, iges_options::ir_user_scale); }
bool IGES_OptionDoc::setReadUserScale(double scale) { return store(iges_options::ir_user_scale, scale); }
bool IGES_OptionDoc::getEOLcharLenForWrite(int& length)
    { return store(length, iges_options::iw_EndLineChar_Len); }
bool IGES_OptionDoc::setEOLcharLenForWrite(int length)
    { return store(iges_options::iw_EndLineChar_Len, length); }
// Reading deals in the numeric unit flag, whereas getIGESUnitForWrite gives a name.
bool IGES_OptionDoc::getIGESUnitForRead(int& flag) { return store(flag, iges_options::ir_unit_id); }
// The preference is kept as an integer and cast back without a check, so renumbering the
// enumerators would change the meaning of values already stored.
void IGES_OptionDoc::getTrimCurvesPrefRead(eReadTrimCurvePref& preference)
    { preference = static_cast<eReadTrimCurvePref>(iges_options::ir_TrimCrv_Pref); }
void IGES_OptionDoc::setTrimCurvesPrefRead(eReadTrimCurvePref preference)
    { iges_options::ir_TrimCrv_Pref = static_cast<int>(preference); }
void IGES_OptionDoc::getTempDirectory(VEXAString& path) { path = iges_options::temp_path_name; }
void IGES_OptionDoc::setTempDirectory(const char* path) { iges_options::set_iw_temp_path(path); }
// This count and those below are only passed on from iges_options; asking for them changes
// nothing.
void IGES_OptionDoc::getEntityCount(int& count) { count = iges_options::get_ir_total_entcount(); }
void IGES_OptionDoc::getFileLineCount(long& count) { count = iges_options::get_n_lines_file(); }
void IGES_OptionDoc::getNumLinesScanned(long& count) { count = iges_options::get_n_lines_scanned(); }
void IGES_OptionDoc::getNumEntitiesProcessed(long& count)
    { count = iges_options::get_n_entities_processed(); }
void IGES_OptionDoc::getNumEntitiesHidden(long& count) { count = iges_options::get_n_entities_hidden(); }
void IGES_OptionDoc::getNumEntitiesNonGeom(long& count) { count = iges_options::get_n_entities_nongeom(); }

// Kept in members

bool IGES_OptionDoc::getOptTransferAttribFromIges(bool& on) { return store(on, TransferAttributeFromIges); }
// Reads the member alone. The setter further down also passes the value to iges_options, so
// assigning the member directly would leave the two different.
bool IGES_OptionDoc::getOptTransferAttribToIges(bool& on) { return store(on, TransferAttributeToIges); }
void IGES_OptionDoc::getReadAssemblyOptimise(bool& on) { on = OptimiseAssembly; }
void IGES_OptionDoc::setReadAssemblyOptimise(bool on) { OptimiseAssembly = on; }
bool IGES_OptionDoc::getOptWritePlaneAsSweep(bool& on) { return store(on, WritePlaneAsSweep); }
bool IGES_OptionDoc::setOptWritePlaneAsSweep(bool on) { return store(WritePlaneAsSweep, on); }
bool IGES_OptionDoc::getOptWritePlanarSheetAsBoundedPlane(bool& on)
    { return store(on, WritePlanarSheetAsBoundedPlane); }
bool IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(bool on)
    { return store(WritePlanarSheetAsBoundedPlane, on); }
bool IGES_OptionDoc::getOptCheckReadTrmCrvData(bool& on) { return store(on, CheckReadTrmCrvData); }
bool IGES_OptionDoc::setOptCheckReadTrmCrvData(bool on) { return store(CheckReadTrmCrvData, on); }
// Answers from the member; the two flags in iges_options are derived from it in setExportSheetType
// and are not consulted.
void IGES_OptionDoc::getExportSheetType(ExportSheetType& type) { type = IgesSheet; }
void IGES_OptionDoc::setDivuVede(Date format) { DivuVede = format; }
// The answer is fixed at off: the setter below takes either value, ignores it and returns true.
bool IGES_OptionDoc::getReadNonGeomEntFromFile() { return false; }
bool IGES_OptionDoc::setReadNonGeomEntFromFile(bool) { return true; }

// Kept in the registry

void IGES_OptionDoc::getLoopCorrection(bool& on) { on = VEXAOptionUtils::GetBoolValue(LoopCorrection); }
// The result of setValue is dropped, so a call made before the option is registered passes without
// effect or notice.
void IGES_OptionDoc::setLoopCorrection(bool on) { setValue(LoopCorrection, on); }
void IGES_OptionDoc::getFixCurveDegeneracy(bool& on)
    { on = VEXAOptionUtils::GetBoolValue(FixCurveDegeneracy); }
void IGES_OptionDoc::setFixCurveDegeneracy(bool on) { setValue(FixCurveDegeneracy, on); }
bool IGES_OptionDoc::getOptTransferLayer(bool& on)
    { return store(on, VEXAOptionUtils::GetBoolValue(TransferLayer)); }
// Returns true even if the option is not registered and nothing was stored, in contrast to
// setOptCloseParametricLoop.
bool IGES_OptionDoc::setOptTransferLayer(bool on) { setValue(TransferLayer, on); return true; }
// Taken from the registry, where registerDefaults puts 0.001, and not from the copy that
// setWriteTolInMM gives to iges_options.
double IGES_OptionDoc::getWriteTolInMM() { return VEXAOptionUtils::GetDoubleValue(WriteTolInMm); }
// The Sorter searches this name for KORA when it is constructed, so the processor has to be set
// before the entities of a file are sorted.
VEXAString IGES_OptionDoc::getReadProcessor()
    { return processorName(iges_options::get_ir_processor(), ReadProcessor); }
VEXAString IGES_OptionDoc::getWriteProcessor()
    { return processorName(iges_options::get_iw_processor(), WriteProcessor); }
// Goes through the kept option, since it is asked for once per face.
bool IGES_OptionDoc::getImportFacesForWrite()
    { return VEXAOptionUtils::GetBoolValue(facesForWrite.get()); }
// AddOption needs no earlier registration, so this also works before initialize.
void IGES_OptionDoc::setImportFacesForWrite(bool on)
    { Registry::AddOption(iges::option_path::kWriteFaces, on); }
// Looked up by name on each call, unlike the option for faces.
bool IGES_OptionDoc::getImportWiresForWrite()
    { return VEXAOptionUtils::GetBoolValue(Registry::GetOption(iges::option_path::kWriteWires)); }
void IGES_OptionDoc::setImportWiresForWrite(bool on)
    { Registry::AddOption(iges::option_path::kWriteWires, on); }
// registerDefaults has no row for this name. Until the option is added, for example by
// setOptImportTopolAsTrim, the call returns false and leaves on as it was, so callers should give
// it a starting value.
bool IGES_OptionDoc::getOptImportTopolAsTrim(bool& on)
    { return readRegistered(Name::Dorna_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, on); }
bool IGES_OptionDoc::getOptCloseParametricLoop(bool& on)
    { return readRegistered(closeParametricLoops.get(), on); }
bool IGES_OptionDoc::getOptWriteCurvesAsSplines(bool& on)
    { return readRegistered(curvesAsSplines.get(), on); }
bool IGES_OptionDoc::getOptWriteCurvesAsSplineinSplineBody(bool& on)
    { return readRegistered(curvesAsSplinesInSplineBody.get(), on); }
// The option comes into being through setOptWriteAsSplines, which initialize calls with false;
// before that the getter reports false and leaves on untouched.
bool IGES_OptionDoc::getOptWriteAsSplines(bool& on)
    { return readRegistered(everythingAsSplines.get(), on); }
// The pointer returned by AddOption becomes the result, so true means that an option now exists,
// whatever value was set.
bool IGES_OptionDoc::setOptImportTopolAsTrim(bool on)
    { return Registry::AddOption(Name::Dorna_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, on); }
// Changes an existing option only: before registerDefaults has run, it returns false and stores
// nothing.
bool IGES_OptionDoc::setOptCloseParametricLoop(bool on)
    { return setValue(Registry::GetOption(Name::Dorna_CloseParametricLoop), on); }
// PreferModelSpace is given only while the option is unregistered. After initialize the answer is
// ModelSpaceOnly, the registered default, until a setter or the JAMA flavour changes it.
bool IGES_OptionDoc::getOptWriteTrimCurvePref(eWriteTrimCurvePref& choice)
    { return store(choice, readChoice(trimCurvePreference.get(), eWriteTrimCurvePref::PreferModelSpace)); }
bool IGES_OptionDoc::setOptWriteTrimCurvePref(eWriteTrimCurvePref choice)
    { return Registry::AddOption(Name::Dorna_WriteTrimCurvePreference, static_cast<int>(choice)); }
// Here the fallback equals the registered default, so the answer is WhereNeeded both before and
// after initialize unless it has been changed.
bool IGES_OptionDoc::getOptWrite2DCurvePref(eWrite2DCurvePref& choice)
    { return store(choice, readChoice(parameterCurvePreference.get(), eWrite2DCurvePref::WhereNeeded)); }
bool IGES_OptionDoc::setOptWrite2DCurvePref(eWrite2DCurvePref choice)
    { return Registry::AddOption(Name::Dorna_WriteTrim2DCurvePreference, static_cast<int>(choice)); }

// clang-format on

// Kept in two places

bool IGES_OptionDoc::setOptTransferAttribFromIges(bool on)
{
    // iges_options keeps its own copy, while getOptTransferAttribFromIges reads only the member;
    // both have to change together.
    iges_options::set_ir_attrib_transfer(on);
    return store(TransferAttributeFromIges, on);
}

bool IGES_OptionDoc::setOptTransferAttribToIges(bool on)
{
    iges_options::set_iw_attrib_transfer(on);
    return store(TransferAttributeToIges, on);
}

// The two flags are always opposite. TrimmedSurface switches entity type 144 on and 143 off, and
// any other sheet type does the reverse, so exactly one form is selected.
void IGES_OptionDoc::setExportSheetType(ExportSheetType type)
{
    IgesSheet = type;
    iges_options::set_iw_Sheet_as_144(type == ExportSheetType::TrimmedSurface);
    iges_options::set_iw_Sheet_as_143(type != ExportSheetType::TrimmedSurface);
}

// If the option is not registered yet, only iges_options receives the tolerance, and
// getWriteTolInMM will not show it.
void IGES_OptionDoc::setWriteTolInMM(double tolerance)
{
    setValue(WriteTolInMm, tolerance);
    iges_options::set_iw_tol_in_mm(tolerance);
}

// Writes both stores because getReadProcessor prefers the one in iges_options. Changing just the
// registry option has no visible effect while iges_options holds a non-empty name.
void IGES_OptionDoc::setReadProcessor(const char* name)
{
    setValue(ReadProcessor, name);
    iges_options::set_ir_processor(name);
}

// The same rule holds for writing: a non-empty name in iges_options hides the one in the registry,
// so both are set.
void IGES_OptionDoc::setWriteProcessor(const char* name)
{
    setValue(WriteProcessor, name);
    iges_options::set_iw_processor(name);
}

// The order of the two operands matters: if the option is not registered, the second is skipped,
// the flag in iges_options stays as it was, and the result is false.
bool IGES_OptionDoc::setOptWriteCurvesAsSplines(bool on)
{
    return setValue(Registry::GetOption(Name::Dorna_Write_Curves_Splines), on) &&
           store(iges_options::iw_Curve_as_NURBs, on);
}

// Shares the flag iw_Curve_as_NURBs with the setter above, while the registry keeps two separate
// options. Whichever setter ran last therefore decides the flag: true above and then false here
// leaves it off.
bool IGES_OptionDoc::setOptWriteCurvesAsSplineinSplineBody(bool on)
{
    return setValue(Registry::GetOption(Name::Dorna_Write_Curves_SplineBody), on) &&
           store(iges_options::iw_Curve_as_NURBs, on);
}

// Registers the option if need be, so unlike the two curve setters it cannot fail. Its flag
// concerns surfaces and leaves iw_Curve_as_NURBs alone.
bool IGES_OptionDoc::setOptWriteAsSplines(bool on)
{
    Registry::AddOption(iges::option_path::kWriteSplines, on);
    return store(iges_options::iw_Surf_as_NURBs, on);
}

// A null unit name is turned into an empty string, so DoPostProcess can build its target unit
// without a null test. The result is always true, even when no name is known.
bool IGES_OptionDoc::getIGESUnitForWrite(VEXAString& name)
{
    const char* known = iges_options::get_iw_write_unitName();
    return store(name, known ? known : "");
}

// Besides the name, this switches on the option that records a newly set unit. That option changes
// only if it is registered, but true is returned either way.
bool IGES_OptionDoc::setIGESUnitForWrite(const char* name)
{
    iges_options::set_iw_write_unit_str(name);
    setValue(WriteSetNewUnit, true);
    return true;
}

// Copies the counters as they stand, in pairs of tried and made for faces, solids, curves and
// points. Nothing is reset, so calling it twice without a write in between gives the same numbers.
void IGES_OptionDoc::getExportStats(int& facesTried, int& facesMade, int& solidsTried, int& solidsMade,
                                    int& curvesTried, int& curvesMade, int& pointsTried, int& pointsMade)
{
    facesTried = iges_options::iw_nface;
    facesMade = iges_options::iw_cface;
    solidsTried = iges_options::iw_nmsbo;
    solidsMade = iges_options::iw_cmsbo;
    curvesTried = iges_options::iw_ncurve;
    curvesMade = iges_options::iw_ccurve;
    pointsTried = iges_options::iw_npt;
    pointsMade = iges_options::iw_cpt;
}
