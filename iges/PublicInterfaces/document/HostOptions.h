#pragma once

// The options that a host gives its VEXAConverter, and their way into the settings of IGES_OptionDoc.

#include "file/Export.h"
#include "toolkit/base/VEXAOptions.h"
#include "toolkit/base/VEXAUnit.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

class VEXAExportRepresentation;
class VEXAImportRepresentation;

namespace iges {

/// An option that a user may set.
struct VEXAIGES_API HostOption {
    enum class Type { Bool, Int, Real, Text };

    const char* name;
    Type type;
    const char* summary; ///< One line for a user, with the values that have a meaning.

    /// Carries a value of the right type into the settings; null for an option that acts together
    /// with others.
    void (*apply)(const VEXAValue& value);

    /// Whether a value of the right type has a meaning; null when every one has.
    bool (*isMeaningful)(const VEXAValue& value) = nullptr;

    /// The value that a user typed; nothing when it is not of the type or has no meaning. A bool is
    /// "true", "false", "1" or "0".
    [[nodiscard]] std::optional<VEXAValue> parse(std::string_view text) const;
};

/// The options of reading and of writing, in the order in which they act. Some names are in both,
/// with different meanings, so a host keeps the two sets apart.
[[nodiscard]] VEXAIGES_API std::span<const HostOption> readOptions();
[[nodiscard]] VEXAIGES_API std::span<const HostOption> writeOptions();

} // namespace iges

/// Takes over the user's read options. One that is not set, or is of another type, leaves its setting
/// as it was; but the entity masks are always replaced.
VEXAIGES_API VEXAResult transferImportOptions(VEXAExportRepresentation* reader);

/// Takes over the user's write options. One that is not set, or is of another type, leaves its
/// setting as it was; but spline output is always chosen afresh.
VEXAIGES_API VEXAResult transferExportOptions(VEXAImportRepresentation* writer);

/// Adds the healing and repair options that the receiver of an IGES model should use.
VEXAIGES_API VEXAResult addImportHealingOptions(VEXAOptions& options);

/// Switches on the preprocessing that the IGES writer wants of its source, as far as the source has
/// such options.
VEXAIGES_API VEXAResult setTargetPreprocessOptions(VEXAExportRepresentation* source);

/// Takes an IGES unit name, in capitals. False, with `unit` untouched, for any other text.
VEXAIGES_API bool parseUnitName(const char* text, VEXAUnit& unit);

/// Appends the numbers of a text such as "T 12 15", whose words are separated by blanks. A "T" or an
/// "F" sets `inclusive`; any other word that is no number counts as 0.
VEXAIGES_API void parseMaskList(const char* text, bool& inclusive, std::vector<int>& numbers);

/// "/<target>/<suffix>": the path of an internal option of the translator `target`.
VEXAIGES_API void exportOptionPath(const char* target, const char* suffix, VEXAString& path);
