// What a translator writes solids as: this one, and others that keep the same options under their
// own names.

#include "document/HostOptions.h"
#include "document/IGES_OptionDoc.h"
#include "file/iges_options.h"

#include <optional>

namespace {

using OutputType = IGES_OptionDoc::Dor_OutputType;

constexpr const char* kThisTranslator = "Dorna";
// Under kThisTranslator this gives the path in option_path::kWriteFaces, and kWires the one in
// kWriteWires, so the spellings must stay in step.
constexpr const char* kFaces = "Import/Mode/Solid/Trim";
constexpr const char* kWires = "Import/Mode/Solid/Wire";
constexpr const char* kRepair = "Import/Repair";

// getImportSolidsForWrite searches in this order, so if several modes are on, the earliest row
// decides.
constexpr struct {
    OutputType type;
    const char* suffix;
} kSolidModes[] = {
    {OutputType::Solids, "Import/Mode/Solid/Tplgy"},
    {OutputType::Faces, "Import/Mode/Solid/Tplgy.false/Trim"},
    {OutputType::Wires, "Import/Mode/Solid/Tplgy.false/Wire"},
};

VEXAString pathOf(const char* target, const char* suffix)
{
    VEXAString path;
    exportOptionPath(target, suffix, path);
    return path;
}

const VEXAOption* findOption(const char* target, const char* suffix)
{
    return VEXAInternalOptionManager::GetOption(pathOf(target, suffix));
}

void registerOption(const char* target, const char* suffix, bool on)
{
    VEXAInternalOptionManager::AddOption(pathOf(target, suffix), on);
}

// Leaves a target without this path as it was, instead of adding an option to it.
void setIfRegistered(const char* target, const char* suffix, bool on)
{
    if (findOption(target, suffix))
        registerOption(target, suffix, on);
}

using Setter = void (*)(const char* target, const char* suffix, bool on);

/// Switches the mode `type` on and the others off; without a type, all of them off.
void chooseSolidMode(const char* target, std::optional<OutputType> type, Setter set)
{
    // A type out of range returns before anything is written, so the mode chosen earlier survives.
    if (type && (*type < OutputType::Solids || *type > OutputType::Wires))
        return;
    // An empty optional compares unequal to every mode, which is how a missing type switches them
    // all off.
    for (const auto& mode : kSolidModes)
        set(target, mode.suffix, type == mode.type);
    // Without a type the iges_options keep their last values; only the registered paths change.
    if (type) {
        iges_options::set_iw_Solid_as_Solid(type == OutputType::Solids);
        iges_options::set_iw_Solid_as_Faces(type == OutputType::Faces);
        iges_options::set_iw_Solid_as_Wires(type == OutputType::Wires);
    }
}

bool chooseOnly(const char* target, const char* suffix, const char* other, bool on)
{
    setIfRegistered(target, suffix, on);
    // Switching on clears the three Tplgy modes and the rival path, so one way of writing solids
    // remains. Switching off touches only the path itself.
    if (on) {
        chooseSolidMode(target, std::nullopt, setIfRegistered);
        setIfRegistered(target, other, false);
    }
    return true;
}

} // namespace

void exportOptionPath(const char* target, const char* suffix, VEXAString& path)
{
    // "Dorna" and "Import/Repair" give "/Dorna/Import/Repair". A null part counts as empty, but
    // both slashes stay.
    path = VEXAString("/") + (target ? target : "") + '/' + (suffix ? suffix : "");
}

// Returns true only when a mode is on. Otherwise type is untouched, and on becomes false if at
// least one mode is registered, or keeps the caller's value if none is.
bool IGES_OptionDoc::getImportSolidsForWrite(bool& on, Dor_OutputType& type)
{
    for (const auto& mode : kSolidModes) {
        const VEXAOption* option = findOption(kThisTranslator, mode.suffix);
        if (!option)
            continue;
        on = VEXAOptionUtils::GetBoolValue(option);
        if (on) {
            type = mode.type;
            return true;
        }
    }
    return false;
}

void IGES_OptionDoc::setImportSolidsForWrite(bool on, Dor_OutputType type)
{
    // Uses registerOption, so this translator's paths are created if they don't exist yet, unlike
    // those of the export targets.
    chooseSolidMode(kThisTranslator, on ? std::optional(type) : std::nullopt, registerOption);
    if (on && type == Dor_OutputType::Faces)
        setOptImportTopolAsTrim(false);
}

bool IGES_OptionDoc::setExportFaces(const char* target, bool on)
{
    return chooseOnly(target, kFaces, kWires, on);
}

bool IGES_OptionDoc::setExportWires(const char* target, bool on)
{
    return chooseOnly(target, kWires, kFaces, on);
}

bool IGES_OptionDoc::setExportSolids(const char* target, bool on, Dor_OutputType type)
{
    chooseSolidMode(target, on ? std::optional(type) : std::nullopt, setIfRegistered);
    return false;
}

bool IGES_OptionDoc::setExportSewBodies(const char* target, bool on)
{
    // These two paths have a double slash after the target's name.
    setIfRegistered(target, "/Import/Mode/Solid/Trim.true/Stitch", on);
    setIfRegistered(target, "/Import/Mode/Solid/Tplgy.false/Trim.true/Stitch", on);
    return false;
}

// The result says whether the target has the option, not whether healing is on; without the
// option, on keeps the caller's value.
bool IGES_OptionDoc::getExportHealBodies(const char* target, bool& on)
{
    const VEXAOption* option = findOption(target, kRepair);
    if (option)
        on = VEXAOptionUtils::GetBoolValue(option);
    return option != nullptr;
}

bool IGES_OptionDoc::setExportHealBodies(const char* target, bool on)
{
    // A target without the option leaves ir_heal alone too, so the global switch and the
    // registered option change together.
    if (!findOption(target, kRepair))
        return false;
    registerOption(target, kRepair, on);
    iges_options::ir_heal = on;
    return true;
}
