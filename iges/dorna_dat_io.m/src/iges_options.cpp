/*
 * Keeps the translator's settings, which are shared by the whole program, and saves, restores,
 * resets and prints them. One table drives saving, restoring and most of the reset. The option
 * file is read by position: the names in it are written but never compared, so the order of the
 * table is the file format. Start-up takes the settings from the option file if it opens, and from
 * the reset values otherwise.
 */
#include "file/iges_options.h"

#include "PrivateInterfaces/TextFields.h"
#include "file/iges_units.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXAFilePath.h"
#include "toolkit/base/VEXALocalNumericLocaleOverride.h"

#include <span>

namespace {

using Options = iges_options;

constexpr const char* kOptionFile = "iges_opt.opt";
constexpr std::size_t kLongestProcessorName = 31;

// An entry added, removed or moved anywhere but at the end shifts the values that files already
// saved give to the settings after it.
struct SavedSetting {
    // Serves the saved file only; reading skips it.
    const char* name;
    // Points at the option itself, so storing through it changes the setting at once.
    int* value;
    int afterReset;
};

/// The settings that the option file restores, in its order.
constexpr SavedSetting kSavedSettings[] = {
    {"iw_EndLineChar_Len", &Options::iw_EndLineChar_Len, 2},
    {"iw_TrimCrv_Pref", &Options::iw_TrimCrv_Pref, 3},
    {"iw_TrimSurf_as_NURBs", &Options::iw_TrimSurf_as_NURBs, 0},
    {"iw_wire_as_copious", &Options::iw_wire_as_copious, 0},
    {"iw_write_for_AutoCAD", &Options::iw_write_for_AutoCAD, 0},
    {"iw_write_for_JAMA", &Options::iw_write_for_JAMA, 0},
    {"iw_write_for_Tessorak", &Options::iw_write_for_Tessorak, 0},
    {"iw_write_MSBOs", &Options::iw_write_MSBOs, 1},
    {"ir_copious_to_many", &Options::ir_copious_to_many, 0},
    {"ir_copious_to_str", &Options::ir_copious_to_str, 0},
    {"ir_read_FreeCrv", &Options::ir_read_FreeCrv, 1},
    {"ir_read_FreePoint", &Options::ir_read_FreePoint, 1},
    {"ir_read_FreeSurf", &Options::ir_read_FreeSurf, 1},
    {"ir_read_HiddenEnt", &Options::ir_read_HiddenEnt, 1},
    {"ir_read_MSBO", &Options::ir_read_MSBO, 1},
    {"ir_read_GroupEnt", &Options::ir_read_GroupEnt, 1},
    {"ir_read_TrimSurf", &Options::ir_read_TrimSurf, 1},
    {"ir_scale_to_mm", &Options::ir_scale_to_mm, 1},
    {"ir_TrimCrv_Pref", &Options::ir_TrimCrv_Pref, 0},
    {"ir_mask_inclusive", &Options::ir_mask_inclusive, 0},
};

// Cuts a longer name without notice: of 40 characters the first 31 stay.
std::string processorName(const char* name)
{
    return std::string(iges::orEmpty(name).substr(0, kLongestProcessorName));
}

/// The value on a line of the option file. A line without a blank, or without its end, has none.
std::optional<int> valueOnLine(std::string line)
{
    // The name ends at the first blank. In "iw_TrimCrv_Pref 3" that is position 15, which leaves
    // the blank, the 3 and the line end. A line without its end may have been cut off within the
    // number, where 120 would read as 12.
    const auto blank = line.find(' ');
    if (blank == std::string::npos || !line.ends_with('\n'))
        return std::nullopt;
    line.erase(0, blank);
    // Removes blanks between digits as well, so "1 2" reads as 12.
    std::erase(line, ' ');
    return iges::toInteger(line);
}

void printLine(const std::string& line)
{
    verev_MesgMgr::PrintMesg(iges::Message::SettingLine, line.c_str());
}

// The value follows the label directly, so a label has to bring its own colon and padding.
void printSettings(std::initializer_list<std::pair<const char*, int>> settings)
{
    for (const auto& [label, value] : settings)
        printLine(label + std::to_string(value));
}

} // namespace

const char* iges_options::get_iw_write_unitName()
{
    return iges_unit_name_by_flag(iw_write_unit);
}

// Keeps only the flag, not the text; the getter looks the name up again from it.
void iges_options::set_iw_write_unit_str(const char* name)
{
    iw_write_unit = iges_unit_flag_from_text(name);
}

void iges_options::set_ir_processor(const char* name)
{
    ir_processor = processorName(name);
}

void iges_options::set_iw_processor(const char* name)
{
    iw_processor = processorName(name);
}

// Null stands for no path set. The pointer is into the stored string, so it holds only until the
// path is set again.
const char* iges_options::get_iw_temp_path()
{
    return temp_path_name.empty() ? nullptr : temp_path_name.c_str();
}

// The text is copied before the old path is replaced, so a pointer from get_iw_temp_path may be
// passed in. An empty path makes that getter return null again.
void iges_options::set_iw_temp_path(const char* path)
{
    temp_path_name = std::string(iges::orEmpty(path));
}

// No reset goes before the reading, so a setting for which the file has no value keeps the one it
// had.
void iges_options::initialize_all_options()
{
    if (const vexa::OwnedFile file = VEXAFilePath(kOptionFile).OpenFile("r"))
        read_default_from_file(file.get());
    else
        reset_all_options();
}

// Options neither in the table nor named below, such as the write unit, the tolerance and the
// temporary path, keep their values.
void iges_options::reset_all_options()
{
    for (const SavedSetting& setting : kSavedSettings)
        *setting.value = setting.afterReset;
    // These stand outside the table because an entry there would also claim a line of the option
    // file.
    iw_write_FreePoint = 1;
    ir_read_Wires = 1;
    ir_read_Subfig = 1;
    ir_treat_GroupEntAsSubfig = 0;
    iw_write_GlobalSection = 0;
    ir_total_entcount = 0;
    // Without this text, iges_write_file_for_dump has no fallback for its start section.
    ir_start_section_str.reset();
}

// Writes from the current position of the stream, which stays open and belongs to the caller.
void iges_options::write_default_to_file(FILE* file)
{
    if (!file)
        return;
    // The missing blank is what makes the reader pass over this line.
    std::fprintf(file, "iw_write_unit%d\n", iw_write_unit);
    for (const SavedSetting& setting : kSavedSettings)
        std::fprintf(file, "%s %d\n", setting.name, *setting.value);
    // Comes after the table's lines, where the reader has already stopped, so this value is saved
    // but not restored.
    std::fprintf(file, "iw_write_FreePoint %d\n", iw_write_FreePoint);
    std::fflush(file);
}

// Starts at the beginning wherever the stream stands, and leaves it open. Reading ends when every
// setting has its value, at the end of the file, or at a line that holds the byte FF. Settings not
// reached stay unchanged.
void iges_options::read_default_from_file(FILE* file)
{
    if (!file)
        return;
    std::rewind(file);
    std::span<const SavedSetting> remaining = kSavedSettings;
    for (std::string line;
         !remaining.empty() && iges::readLine(file, line) && !iges::contains(line, "\xff");) {
        // A line without a value uses up no setting. The unit line comes first and is passed over,
        // so the line after it still goes to iw_EndLineChar_Len.
        if (const std::optional<int> value = valueOnLine(line)) {
            *remaining.front().value = *value;
            remaining = remaining.subspan(1);
        }
    }
}

void iges_print_read_options()
{
    printLine("\n----------------------------IGES READ OPTIONS-------------------------------\n");
    printSettings({
        {"Read Free Curves       :", Options::ir_read_FreeCrv},
        {"Read Free Surfs        :", Options::ir_read_FreeSurf},
        {"Read MSBOs             :", Options::ir_read_MSBO},
        {"Read Trim Surfs        :", Options::ir_read_TrimSurf},
        {"Read Free Points       :", Options::ir_read_FreePoint},
        {"Read Groups Ents       :", Options::ir_read_GroupEnt},
        {"Read GroupsAsSubfig     ", Options::ir_treat_GroupEntAsSubfig},
        {"Read Subfigures        :", Options::ir_read_Subfig},
        {"Read Hidden Ents       :", Options::ir_read_HiddenEnt},
        {"Masking Flag           :", Options::ir_mask_inclusive},
        {"Transfer Attributes    :", Options::ir_attrib_transfer},
        {"User Trim Curve Pref   :", Options::ir_TrimCrv_Pref},
        {"Copious Data To Many   :", Options::ir_copious_to_many},
        {"Copious Data To Lines  :", Options::ir_copious_to_str},
        {"Autocad Read Flavor    :", Options::ir_read_for_AutoCAD},
    });
}

void iges_print_write_options()
{
    // Needed for the tolerance below, whose decimal point depends on the locale. The read options
    // are all integers and do without it.
    const VEXALocalNumericLocaleOverride locale;
    printLine("\n----------------------------IGES WRITE OPTIONS-------------------------------\n");
    printSettings({
        {"Write Unit ID           :", Options::iw_write_unit},
        {"EndOFLine Char Len      :", Options::iw_EndLineChar_Len},
        {"WriteSurf  As NURBs     :", Options::iw_Surf_as_NURBs},
        {"WriteCurve As NURBs     :", Options::iw_Curve_as_NURBs},
        {"Write Solids As MSBOs   :", Options::iw_Solid_as_Solid},
        {"Write Solids As Sheets  :", Options::iw_Solid_as_Faces},
        {"Write Solids As Wires   :", Options::iw_Solid_as_Wires},
        {"Write Sheets As 144     :", Options::iw_Sheet_as_144},
        {"Write Sheets As 143     :", Options::iw_Sheet_as_143},
        {"Transfer Attributes     :", Options::iw_attrib_transfer},
        {"Jama Flavor             :", Options::iw_write_for_JAMA},
        {"AutoCad Flavor          :", Options::iw_write_for_AutoCAD},
        {"Wire As Copious         :", Options::iw_wire_as_copious},
    });
    // Printed apart because printSettings takes integers, which would lose the fraction. A
    // tolerance of 0.001 appears as 0.0010000, and one below 0.00000005 as zero.
    printLine(vexa::printed("Write Tolerance(mm)     :%.7f", Options::iw_tol_in_mm));
    printSettings({{"Write MSBO as Param     :", Options::iw_MSBO_param}});
}
