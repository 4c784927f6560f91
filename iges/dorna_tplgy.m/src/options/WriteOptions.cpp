/*
 * Carries the user's write options into the static settings of IGES_OptionDoc and the header
 * fields of the IGES API. transferExportOptions applies the table first; transferSplineOutput then
 * settles the spline options, which depend on one another and so have no setter of their own. For
 * the KORA processor that second step also passes requests to the converter and may override the
 * trimming curve preference from the table. setTargetPreprocessOptions is a separate entry that
 * adjusts the source representation instead.
 */
#include "OptionTable.h"
#include "document/IGES_OptionDoc.h"
#include "file/iges_api.h"
#include "file/iges_units.h"
#include "toolkit/base/VEXAOptionName.h"
#include "toolkit/document/VEXAConverter.h"
#include "toolkit/document/VEXARepresentation.h"

#include <climits>
#include <cstring>

namespace {

using namespace iges::option_table;
using Doc = IGES_OptionDoc;
using Name = VEXAOptionName;
using OutputType = Doc::Dor_OutputType;

// The table declares these three names and the spline functions look them up again, so both have
// to use the same constants.
constexpr const char* kAllToSpline = "ConvertAnalyticalSurfacesAndCurvesToSpline";
constexpr const char* kSurfacesToSpline = "ConvertAnalyticalSurfacesToSpline";
constexpr const char* kCurvesToSpline = "ConvertAnalyticalCurvesToSpline";

/// False changes nothing.
template <OutputType Type>
void writeSolidsAs(bool on)
{
    // setImportSolidsForWrite(false) would switch every solid mode off, so a false row would undo
    // the choice of a row before it.
    if (on)
        Doc::setImportSolidsForWrite(true, Type);
}

// Unlike the solid modes, false is a choice here as well: it selects trimmed surfaces.
void setSheetsAsBoundedSurfaces(bool on)
{
    Doc::setExportSheetType(on ? Doc::ExportSheetType::BoundedSurface : Doc::ExportSheetType::TrimmedSurface);
}

void setDefaultWriteUnit(const char* name)
{
    VEXAUnit unit = VEXAUnit::Unknown;
    // applyAll doesn't consult isMeaningful, so the name is checked again here; an unknown one
    // leaves the scale factor as it was.
    if (parseUnitName(name, unit) && Doc::DefaultWriteScaleFactor)
        Doc::DefaultWriteScaleFactor->SetValue(vexa::unitScale(unit, VEXAUnit::Millimeter));
}

// Shares parseUnitName with setDefaultWriteUnit, so a name accepted here is one the setter can
// use.
bool isUnitName(const VEXAValue& value)
{
    VEXAUnit unit = VEXAUnit::Unknown;
    return parseUnitName(value.ValueOr(VEXAString()).c_str(), unit);
}

// The null setter keeps applyAll away from these rows; transferSplineOutput reads them, because
// one of them governs both surfaces and curves.
constexpr iges::HostOption splineFlag(const char* name, const char* summary)
{
    return {name, iges::HostOption::Type::Bool, summary, nullptr};
}

// Rows are applied from top to bottom, so order settles conflicts: if TranslateSolidAsSheets and
// TranslateSolidAsWires are both true, the wires win. The solid rows therefore can't be reordered
// freely.
constexpr iges::HostOption kWriteOptions[] = {
    flag<writeSolidsAs<OutputType::Solids>>("TranslateSolidBodies", "Write solids as solids (186)"),
    flag<writeSolidsAs<OutputType::Solids>>("TranslateSolidAsSolid", "Write solids as solids (186)"),
    flag<writeSolidsAs<OutputType::Faces>>("TranslateSolidAsSheets", "Write solids as loose faces"),
    flag<writeSolidsAs<OutputType::Wires>>("TranslateSolidAsWires", "Write solids as their edges"),
    choice<Doc::setWriteFlavor, Doc::Flavor::JAMA>(
        Name::Flavor, "Conventions to follow: 0 none, 1 AutoCAD, 2 Tessorak, 3 JAMA"),
    flag<Doc::setImportFacesForWrite>("TranslateSheetBodies", "Write faces"),
    flag<Doc::setOptTransferAttribToIges>(Name::TranslateAttributes, "Write colours, labels and line styles"),
    choice<Doc::setOptWriteTrimCurvePref, Doc::eWriteTrimCurvePref::BothEqually>(
        Name::TrimCurveWritePreference,
        "Trimming curves: 0 no preference, 1 prefer 2D, 2 prefer 3D, 3 only 3D, 4 only 2D, 5 both equal"),
    choice<Doc::setOptWrite2DCurvePref, Doc::eWrite2DCurvePref::Always>(
        "2DCurvePreference", "2D trimming curves beside the 3D ones: 0 where needed, 1 always"),
    splineFlag(kAllToSpline, "Write all surfaces and curves as splines"),
    splineFlag(kSurfacesToSpline, "Write all surfaces as splines"),
    splineFlag(kCurvesToSpline, "Write all curves as splines"),
    flag<Doc::setImportWiresForWrite>("TranslateFreeCurves", "Write wires"),
    flag<Doc::setWritePointsToFile>(Name::TranslateFreePoints, "Write free points"),
    flag<setSheetsAsBoundedSurfaces>("TranslateSheetsAsBoundedSurface", "Write faces as 143 rather than 144"),
    number<Doc::setEOLcharLenForWrite, int, 1, 2>(Name::EndOfLineCharLength, "Line ends: 1 LF, 2 CR LF"),
    text<Doc::setTempDirectory>(Name::TempDirectory, "Folder for temporary files"),
    choice<Doc::setDivuVede, Doc::Date::FourDigitYear>(Name::DateFormat,
                                                       "Years in the header: 1 two digits; 0, 2 four digits"),
    flag<Doc::setOptWritePlaneAsSweep>(Name::TranslatePlaneAsSweep,
                                       "Write planes as tabulated cylinders (122)"),
    flag<Doc::setWriteWireAsCopious>(Name::TranslateWireAsCopious,
                                     "Write wires of lines as copious data (106)"),
    flag<Doc::setWriteMSBOSurfAsParam>(Name::TranslateSolidSurfsAsParametricSurf,
                                       "Give the analytic surfaces of solids a parameterisation"),
    flag<Doc::setOptCloseParametricLoop>("CloseParametricLoop", "Fill the gaps between 2D trimming curves"),
    flag<Doc::setOptWritePlanarSheetAsBoundedPlane>(Name::TranslatePlanarSheetsAsBoundedPlanes,
                                                    "Write planar faces as bounded planes (108)"),
    text<api_iges_define_author>(Name::AuthorName, "Author in the header"),
    number<api_iges_define_lineweight, int, 1, INT_MAX>(Name::MaxLineWeightGradations,
                                                        "Number of line weights in the header"),
    length<api_iges_define_linewidth>(Name::MaxLineWeightWidth, "Width of the heaviest line in the header"),
    text<api_iges_define_orgn>(Name::OrganizationName, "Organisation in the header"),
    text<api_iges_define_sentsysid>(Name::SendingSystemName, "The sender's product name in the header"),
    text<api_iges_define_recvsysid>(Name::ReceivingSystemName, "The receiver's product name in the header"),
    text<api_define_iges_start_section>(Name::StartSection, "Text of the Start section"),
    flag<Doc::setOptTransferLayer>(Name::TranslateLayersAndFilters, "Write layers as levels"),
    text<setDefaultWriteUnit>(
        "WriteUnit", "Unit of the file: MM, CM, M, KM, UM, IN, INCH, FT, MI, MIL or UIN", isUnitName),
};

/// The KORA kernel gives 2D curves only on splines, so whatever needs those makes the converter ask
/// the source for spline surfaces.
void requestSplinesForKora(const VEXARepresentation& writer)
{
    using Preference = Doc::eWriteTrimCurvePref;
    // An unset flavor is an empty optional, which never equals JAMA.
    const bool jama = writer.GetUserValue<int>(Name::Flavor) == static_cast<int>(Doc::Flavor::JAMA);

    bool needs2DCurves = false;
    // Only a preference the user has given can ask for 2D curves. A given 3, only 3D, leaves
    // needs2DCurves false, while 2, prefer 3D, makes it true. Under JAMA the given number is
    // replaced by PreferModelSpace, so the answer is then true for any number.
    if (const auto given = writer.GetUserValue<int>(Name::TrimCurveWritePreference)) {
        const Preference preference = jama ? Preference::PreferModelSpace : static_cast<Preference>(*given);
        VEXAInternalOptionManager::AddOption(Name::Dorna_WriteTrimCurvePreference_Pelko,
                                             static_cast<int>(preference));
        needs2DCurves = preference != Preference::ModelSpaceOnly;
    }
    // Runs even if the user gave no preference, and replaces whatever applyAll set from the table.
    if (jama)
        Doc::setOptWriteTrimCurvePref(Preference::PreferModelSpace);

    VEXAConverter* converter = writer.GetTranslationContext();
    // The preference is already stored by now; only the requests to the converter are dropped.
    if (!converter)
        return;
    // Read as VEXAValue, not bool, so that an option the user never set reaches the converter as
    // an empty value and not as an explicit false.
    const VEXAValue all = writer.GetUserValue<VEXAValue>(kAllToSpline).value_or(VEXAValue());
    const VEXAValue surfaces = writer.GetUserValue<VEXAValue>(kSurfacesToSpline).value_or(VEXAValue());
    const bool splines = all.ValueOr(false) || surfaces.ValueOr(false) || needs2DCurves || jama;
    converter->AddUserOption("ConvertSpline", splines);
    converter->AddUserOption(Name::ConvertToSpline_true_SplineAsRational, splines);
    // A need for 2D curves overrides the user's choice: preference 1 sends true even if the user
    // set false. Without such a need, and without JAMA, the user's own value goes through, empty
    // or not.
    converter->AddUserOption(kSurfacesToSpline, needs2DCurves || jama ? VEXAValue(needs2DCurves) : surfaces);
    converter->AddUserOption(kAllToSpline, all);
}

void transferSplineOutput(const VEXARepresentation& writer)
{
    // Has to follow applyAll, whose trimming curve preference it may replace.
    if (Doc::getWriteProcessor() == "KORA/IGES")
        requestSplinesForKora(writer);

    const auto isOn = [&](const char* name) { return writer.GetUserValue<bool>(name).value_or(false); };
    // Both settings are written on each call, with unset options counting as false. With only
    // kCurvesToSpline on, curves become splines and surfaces don't; kAllToSpline turns on both.
    Doc::setOptWriteCurvesAsSplines(isOn(kAllToSpline) || isOn(kCurvesToSpline));
    Doc::setOptWriteAsSplines(isOn(kAllToSpline) || isOn(kSurfacesToSpline));
}

} // namespace

std::span<const iges::HostOption> iges::writeOptions()
{
    return kWriteOptions;
}

VEXAResult transferExportOptions(VEXAImportRepresentation* writer)
{
    // A null writer is refused before any static setting changes.
    if (!writer)
        return VEXAResult::InvalidIdentifier;
    applyAll(kWriteOptions, *writer);
    transferSplineOutput(*writer);
    return VEXAResult::Success;
}

VEXAResult setTargetPreprocessOptions(VEXAExportRepresentation* source)
{
    if (!source)
        return VEXAResult::Failure;

    // Changes only an option the source already has, and reports whether it did. Most calls below
    // ignore the answer, so a source lacking an option is no failure.
    const auto setOnSource = [source](const char* name, bool on) {
        VEXAOption* option = nullptr;
        if (source->GetOption(name, option).IsFailure())
            return false;
        option->SetValue(on);
        return true;
    };
    constexpr const char* kPCurves = "PCurvesForAnalyticSurf";
    setOnSource(Name::PreprocessBodyPreProcess_Dorna, true);
    setOnSource("PreprocessBodyPreProcess/Dorna", true);
    // If the source lacks this option, the internal manager's option of the same name is switched
    // on instead, but only where it is already registered.
    if (!setOnSource(kPCurves, true) && VEXAInternalOptionManager::GetOption(kPCurves))
        VEXAInternalOptionManager::AddOption(kPCurves, true);
    setOnSource("UseNativeRegion", true);
    setOnSource("EdgeResetPrecision", false);
    return VEXAResult::Success;
}

bool parseUnitName(const char* text, VEXAUnit& unit)
{
    // The file layer knows which names IGES has, but takes them in any case.
    const bool inCapitals = text && text[std::strspn(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")] == '\0';
    // Both the file layer and VEXAUnitValue must know the name. The unit is looked up last, so a
    // name refused earlier leaves the caller's unit untouched.
    return inCapitals && iges_unit_flag_from_text(text) != 0 &&
           VEXAUnitValue::GetUnitFromString(text, unit).IsSuccess();
}
