/*
 * Carries the user's read options from a representation into the static settings of IGES_OptionDoc
 * and the entity masks of the IGES API. transferImportOptions first applies the table row by row,
 * then transferMasks handles the two mask lists, which have no setter because they must be weighed
 * together. The masks come second since they may replace the inclusive setting that the table has
 * just written. addImportHealingOptions stands apart: it fills a set of options with fixed values
 * and doesn't look at the user's choices.
 */
#include "OptionTable.h"
#include "document/IGES_OptionDoc.h"
#include "file/iges_api.h"
#include "toolkit/base/VEXAOptionName.h"
#include "toolkit/document/VEXARepresentation.h"
#include "toolkit/geometry/GLIB_Shared.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

using namespace iges::option_table;
using Doc = IGES_OptionDoc;
using Name = VEXAOptionName;

// One user option drives both settings, so curves and wires can't be switched separately through
// the table.
void setReadFreeCurves(bool on)
{
    Doc::setReadCurvesFromFile(on);
    Doc::setReadWiresFromFile(on);
}

void setOverrideFaceColor(bool on)
{
    if (Doc::OverrideFaceColorWithBodyColor)
        Doc::OverrideFaceColorWithBodyColor->SetValue(on);
}

// A null setter makes applyAll skip the row. The predicate admits only blanks, digits, T and F, so
// "144 143" passes and "144,143" or "-5" doesn't; an empty list passes as well.
constexpr iges::HostOption mask(const char* name, const char* summary)
{
    return {name, iges::HostOption::Type::Text, summary, nullptr, [](const VEXAValue& value) {
                return value.ValueOr(VEXAString()).find_first_not_of(" TF0123456789") == VEXAString::npos;
            }};
}

constexpr iges::HostOption kReadOptions[] = {
    flag<Doc::setReadUntrimmedSurfacesFromFile>("TranslateFreeSurfaces", "Read untrimmed surfaces"),
    flag<Doc::setReadBlankedEntFromFile>("TranslateHiddenEntities", "Read blanked entities"),
    flag<Doc::setReadPointsFromFile>(Name::TranslateFreePoints, "Read free points"),
    flag<setReadFreeCurves>("TranslateFreeCurves", "Read free curves"),
    flag<Doc::setReadFacesFromFile>("TranslateSheetBodies", "Read trimmed and bounded surfaces (144, 143)"),
    flag<Doc::setReadSolidsFromFile>("TranslateSolidBodies", "Read solids (186)"),
    flag<Doc::setReadGroupEntFromFile>(Name::TranslateGroupEntities, "Read groups (402)"),
    flag<Doc::setReadSubfigEntFromFile>("TranslateAssemblies", "Read subfigure instances (408, 412, 414)"),
    flag<Doc::setReadAnnotaionsFromFile>(Name::TranslateAnnotationsAsGeometry, "Read dimensions and notes"),
    flag<Doc::setOptImportTopolAsTrim>(
        "TranslateSolidAsSheets",
        "Sets the stitching option of the solid mode; the bodies read stay the same"),
    choice<Doc::setTrimCurvesPrefRead, Doc::eReadTrimCurvePref::ModelSpace>(
        Name::TrimCurveReadPreference,
        "Trimming curves to use: 0 as the file says, 1 the 2D ones, 2 the 3D ones"),
    choice<Doc::setReadFlavor, Doc::Flavor::JAMA>(Name::Flavor,
                                                  "1: follow AutoCAD's conventions; 0, 2, 3: none"),
    flag<setOverrideFaceColor>("OverrideFaceColorWithBodyColor",
                               "A solid's colour replaces those of its faces"),
    flag<Doc::setFixCurveDegeneracy>("Healing", "Repair degenerate curves"),
    flag<Doc::setCopiousToMany>(Name::CopiousToManyCurves, "Read copious data (106) as many curves"),
    flag<Doc::setCopiousToStraight>(Name::CopiousToStraightCurves, "Read copious data (106) as lines"),
    flag<Doc::setReadGroupEntAsAssembly>(Name::TranslateGroupAsAssemblies, "Read each group as an assembly"),
    length<Doc::setIGESPlaneBound>(Name::FreePlaneBound, "Size given to unbounded planes; 0 leaves them out"),
    flag<Doc::setReadMaskInclusive>(Name::MaskInclusive, "The masks list what is read, not what is skipped"),
    mask(Name::MaskEntitiesByDE,
         "Directory entry numbers to mask, between blanks; T makes the masks inclusive"),
    mask(Name::MaskEntitiesByID, "Entity type numbers to mask, between blanks; T makes the masks inclusive"),
    flag<Doc::setOptTranslateOnlyRootEntities>(Name::TranslateOnlyRootEntities,
                                               "Read only independent entities"),
};

/// The two masks share one sense: the user's own option, else the last letter in either list.
void transferMasks(const VEXARepresentation& reader)
{
    // Both calls of parseList share this variable, so their order matters: entries "T 5 7"
    // followed by types "110" leave it true, while types "110 F" would make it false.
    bool inclusive = false;
    const auto parseList = [&](const char* name) {
        std::vector<int> numbers;
        parseMaskList(VEXAStringAsciiCharUtil(reader.GetUserValue<VEXAString>(name).value_or("")).c_str(),
                      inclusive, numbers);
        return numbers;
    };
    const std::vector<int> entries = parseList(Name::MaskEntitiesByDE);
    const std::vector<int> types = parseList(Name::MaskEntitiesByID);

    // With no numbers in either list, the sense stays as applyAll left it, and a lone letter has
    // no effect.
    if (!entries.empty() || !types.empty())
        Doc::setReadMaskInclusive(reader.GetUserValue<bool>(Name::MaskInclusive).value_or(inclusive));
    api_iges_mask_entities_with_DE(static_cast<int>(entries.size()), entries.data());
    api_iges_mask_entities(static_cast<int>(types.size()), types.data());
}

} // namespace

// The span views a table with static storage, so it stays valid after the call.
std::span<const iges::HostOption> iges::readOptions()
{
    return kReadOptions;
}

VEXAResult transferImportOptions(VEXAExportRepresentation* reader)
{
    // Returns before any setting is touched.
    if (!reader)
        return VEXAResult::InvalidIdentifier;
    applyAll(kReadOptions, *reader);
    transferMasks(*reader);
    return VEXAResult::Success;
}

// Appends to numbers without clearing it, and changes inclusive only when it meets a letter. "T 12
// 144" sets inclusive to true and appends 12 and 144; null or empty text changes nothing.
void parseMaskList(const char* text, bool& inclusive, std::vector<int>& numbers)
{
    while (text && *text) {
        // A letter counts only at the start of a word: "T144" gives the sense and then 144, but in
        // "144T" the T is skipped along with the number.
        if (*text == 'T' || *text == 'F') {
            inclusive = *text++ == 'T';
        } else if (*text == ' ') {
            ++text;
        } else {
            // A long can be wider than an int, so 9999999999 is clamped to INT_MAX instead of
            // being cut to an unrelated number.
            numbers.push_back(
                static_cast<int>(std::clamp<long>(std::strtol(text, nullptr, 10), INT_MIN, INT_MAX)));
            // The current character is neither a blank nor the end, so this moves on by at least
            // one character and the loop ends even if strtol read no digits.
            text += std::strcspn(text, " ");
        }
    }
}

VEXAResult addImportHealingOptions(VEXAOptions& options)
{
    // The type of each literal decides what the VEXAValue holds, so 10.0 has to keep its decimal
    // point to remain a real.
    const std::pair<const char*, VEXAValue> required[] = {
        {Name::NewPCurveFit, true},
        {Name::RepairTrim, true},
        {Name::CreateIntCurve, false},
        {"LoopsRepairLimit", 280},
        {Name::Import_Repair, false},
        {Name::FixCntrlPtCoincidence, true},
        {Name::ChangeVertexGeom, true},
        {Name::FixCtrlPtCoinOfPCurve, true},
        {Name::UseNewApi, true},
        {Name::HealBodyPostProcess_Dorna, true},
        {Name::TranslateLayersAndFilters, false},
        {"ImportMultipleFaces2DShellAsTrim", true},
        {"Import/Mode/Solid/Point", true},
        {"Import/Mode/Point", true},
        {Name::SewSheetBodies, true},
        {"SewUsingBodyTypeFromSource", false},
        {Name::TrimCurveGapTolerance, 0.00221},
        {"Import/Repair", false},
        {"CureSpikes", true},
        {"SplitSheetForExclusiveLoops", true},
        {"HealByLoftingSurf", true},
        {"HealByMakeG1Surf", true},
        {"CheckForHoleLoops", true},
        {"HealBodyPostProcess|Dorna", true},
        {"FixCurveDegenracy", true},
        {"FixSurfDegenracy", true},
        {"RemoveSliverSheets", true},
        {"TransferLayer", false},
        {"MaxSewTol", 0.001},
        {"MinSewTol", 1e-6},
        {"SewTolStep", 10.0},
        {"DoDoublePoleSetting", false},
        {Name::Import_Mode_Solid_Trim_true_Stitch, false},
        {Name::Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, false},
    };
    for (const auto& [name, value] : required)
        options.AddOption(name, value);

    // These are static setters and nothing here restores the earlier values, so the tolerances
    // outlast the call. Other processors leave them alone.
    if (Doc::getReadProcessor() == "KORA") {
        GLIB_Shared::SetTol(1e-5);
        GLIB_Shared::SetZero(1e-6);
    }
    return VEXAResult::Success;
}
