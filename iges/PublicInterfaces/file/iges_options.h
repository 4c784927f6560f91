#pragma once

#include "file/Export.h"

#include <cstdio>
#include <optional>
#include <string>

// `name` is an identifier, declared and pasted, never an expression that parentheses could guard.
// NOLINTBEGIN(bugprone-macro-parentheses)
/// Declares a setting with its value at load, its getter `get_NAME` and its setter `set_NAME`.
#define VEXAIGES_SETTING(Type, name, valueAtLoad)                                                            \
    static inline Type name = valueAtLoad;                                                                   \
    static Type get_##name()                                                                                 \
    {                                                                                                        \
        return name;                                                                                         \
    }                                                                                                        \
    static void set_##name(Type value)                                                                       \
    {                                                                                                        \
        name = value;                                                                                        \
    }
// NOLINTEND(bugprone-macro-parentheses)

/// The process-wide low-level settings for reading (`ir_`) and writing (`iw_`), and the counters
/// of the last read or write. A switch is on when it is not 0. Nothing here is guarded: change
/// settings between translations, from the thread that drives the library.
class VEXAIGES_API iges_options {
public:
    // What is read.
    VEXAIGES_SETTING(int, ir_read_FreeCrv, 1)
    VEXAIGES_SETTING(int, ir_read_Wires, 1) ///< Free curves need this and `ir_read_FreeCrv`.
    VEXAIGES_SETTING(int, ir_read_FreePoint, 1)
    VEXAIGES_SETTING(int, ir_read_FreeSurf, 1)
    VEXAIGES_SETTING(int, ir_read_TrimSurf, 1) ///< Trimmed and bounded surfaces, 144 and 143.
    VEXAIGES_SETTING(int, ir_read_MSBO, 1)     ///< Manifold solids, 186.
    VEXAIGES_SETTING(int, ir_read_GroupEnt, 1)
    VEXAIGES_SETTING(int, ir_read_Subfig, 1)
    VEXAIGES_SETTING(int, ir_read_HiddenEnt, 0)
    VEXAIGES_SETTING(int, ir_read_Dimension, 0)
    VEXAIGES_SETTING(int, ir_read_FreeText, 0)
    VEXAIGES_SETTING(bool, ir_read_TranslateOnlyRootEntities, true)
    VEXAIGES_SETTING(int, ir_mask_inclusive, 0) ///< The masks list what is read, not what is skipped.

    // How it is read.
    VEXAIGES_SETTING(int, ir_treat_GroupEntAsSubfig, 0)
    VEXAIGES_SETTING(int, ir_copious_to_many, 0)         ///< Copious data become composite curves,
    VEXAIGES_SETTING(int, ir_copious_to_str, 0)          ///< of lines rather than of splines.
    VEXAIGES_SETTING(double, ir_read_UnboundPlnBnd, 0.0) ///< 0: unbounded planes give no face.
    VEXAIGES_SETTING(int, ir_scale_to_mm, 0)
    VEXAIGES_SETTING(double, ir_user_scale, 1.0)
    VEXAIGES_SETTING(int, ir_unit_id, 2) ///< The units flag of the file read.
    VEXAIGES_SETTING(int, ir_attrib_transfer, 1)
    VEXAIGES_SETTING(int, ir_read_for_AutoCAD, 0)

    static inline int ir_TrimCrv_Pref = 0;
    static int get_ir_Trimcrv_preference() { return ir_TrimCrv_Pref; }
    static void set_ir_Trimcrv_preference(int value) { ir_TrimCrv_Pref = value; }

    static inline int ir_heal = 1;
    static int get_ir_heal_option() { return ir_heal; }

    // What is written, and how.
    VEXAIGES_SETTING(int, iw_write_unit, 0) ///< A units flag; 0 is written as millimetres.
    VEXAIGES_SETTING(int, iw_EndLineChar_Len, 2)
    VEXAIGES_SETTING(double, iw_tol_in_mm, 0.001)
    VEXAIGES_SETTING(int, iw_write_FreePoint, 1)
    VEXAIGES_SETTING(int, iw_write_MSBOs, 1)
    VEXAIGES_SETTING(int, iw_MSBO_param, 1) ///< Solids carry parameter-space curves.
    VEXAIGES_SETTING(int, iw_Solid_as_Faces, 1)
    VEXAIGES_SETTING(int, iw_Solid_as_Solid, 0)
    VEXAIGES_SETTING(int, iw_Solid_as_Wires, 0)
    VEXAIGES_SETTING(int, iw_Sheet_as_144, 1)
    VEXAIGES_SETTING(int, iw_Sheet_as_143, 0)
    VEXAIGES_SETTING(int, iw_Curve_as_NURBs, 0)
    VEXAIGES_SETTING(int, iw_Surf_as_NURBs, 0)
    VEXAIGES_SETTING(int, iw_TrimSurf_as_NURBs, 0)
    VEXAIGES_SETTING(int, iw_TrimCrv_Pref, 3)
    VEXAIGES_SETTING(int, iw_wire_as_copious, 0)
    VEXAIGES_SETTING(int, iw_attrib_transfer, 1)
    VEXAIGES_SETTING(int, iw_write_for_AutoCAD, 0)
    VEXAIGES_SETTING(int, iw_write_for_JAMA, 0)
    VEXAIGES_SETTING(int, iw_write_for_Tessorak, 0)

    static inline int iw_write_GlobalSection = 0;
    static int get_iw_write_global_section() { return iw_write_GlobalSection; }
    static void set_iw_write_global_section(int value) { iw_write_GlobalSection = value; }

    /// `iw_write_unit` by name; see `iges_unit_name_by_flag` and `iges_unit_flag_from_text`.
    static const char* get_iw_write_unitName();
    static void set_iw_write_unit_str(const char* name);

    /// The processors that the host names. The setters keep the first 31 characters.
    static inline std::string ir_processor;
    static inline std::string iw_processor;
    static const char* get_ir_processor() { return ir_processor.c_str(); }
    static const char* get_iw_processor() { return iw_processor.c_str(); }
    static void set_ir_processor(const char* name);
    static void set_iw_processor(const char* name);

    /// The host's folder for temporary files. The getter gives null when there is none.
    static inline std::string temp_path_name;
    static const char* get_iw_temp_path();
    static void set_iw_temp_path(const char* path);

    /// Columns 1 to 72 of the Start lines of the last file scanned.
    static inline std::optional<std::string> ir_start_section_str;
    /// The number of line-end bytes of the last file scanned.
    static inline int ir_eol_char_length = 0;

    /// The directory entries of the last file read, or the top entities of the last one written.
    VEXAIGES_SETTING(int, ir_total_entcount, 0)
    static inline long n_entities_processed = 0; ///< Directory entries read or written.
    static inline long n_root_entities_hidden = 0;
    static inline long n_root_entities_nongeom = 0;
    static inline int ir_unsupported_entcount = 0;
    static inline long ir_no_lines = 0;
    static inline long ir_no_lines_scanned = 0;
    static long get_n_entities_processed() { return n_entities_processed; }
    static long get_n_entities_hidden() { return n_root_entities_hidden; }
    static long get_n_entities_nongeom() { return n_root_entities_nongeom; }
    static int get_n_entities_unsupported() { return ir_unsupported_entcount; }
    static long get_n_lines_file() { return ir_no_lines; }
    static long get_n_lines_scanned() { return ir_no_lines_scanned; }

    /// Faces, solids, curves and points handed to the writer (n) and converted (c).
    static inline int iw_nface = 0, iw_cface = 0;
    static inline int iw_nmsbo = 0, iw_cmsbo = 0;
    static inline int iw_ncurve = 0, iw_ccurve = 0;
    static inline int iw_npt = 0, iw_cpt = 0;

    /// Reads "iges_opt.opt" in the current folder or, without that file, resets the settings.
    static void initialize_all_options();
    /// Not quite the values at load: it turns `ir_read_HiddenEnt` and `ir_scale_to_mm` on, and
    /// leaves many settings alone.
    static void reset_all_options();
    /// The option file has one "name value" line to a setting, and is read by position: the names
    /// are ignored. `iw_write_unit` and `iw_write_FreePoint` are written but not read back.
    static void write_default_to_file(FILE* file);
    static void read_default_from_file(FILE* file);
};

#undef VEXAIGES_SETTING

/// Print the settings through the message manager.
VEXAIGES_API void iges_print_read_options();
VEXAIGES_API void iges_print_write_options();
