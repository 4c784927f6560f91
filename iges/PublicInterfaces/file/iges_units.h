#pragma once

#include "file/Export.h"

class VEXAIgesHeaderInfo;

// A flag is a value of Global parameter 14 (`IGES_Def::IGES_UNIT`). Names are compared in capitals,
// and may be null.

/// Millimetres per unit. Flags 0 and 3 give 1.0; so does a flag outside 0 to 11, with an assertion.
[[nodiscard]] VEXAIGES_API double get_ScaleFactor_From_IGESUnit(int flag);

/// "INCH", "MM", "FT" and so on; "Unspecified" for 0; null for 3 and outside 0 to 11.
[[nodiscard]] VEXAIGES_API const char* iges_unit_name_by_flag(int flag);

/// The flag of a name that IGES defines; 0 for any other text.
[[nodiscard]] VEXAIGES_API int iges_unit_flag_from_text(const char* text);

/// Despite its name: the IGES name of a unit text, also of "FEET" and "METER"; else "Unspecified".
[[nodiscard]] VEXAIGES_API const char* getIgesUnitId(const char* text);

/// Sets the units name of the write header from a flag; "MM" when the flag names no unit.
VEXAIGES_API void iges_set_unit_name(int flag);

namespace iges {

/// The unit that a file's coordinates are in, as a flag from 0 to 11: the header's flag or, for
/// flag 3, that of its units name when the name is known. A flag that IGES does not define gives 0.
[[nodiscard]] VEXAIGES_API int effectiveUnitsFlag(const VEXAIgesHeaderInfo& header);

} // namespace iges
