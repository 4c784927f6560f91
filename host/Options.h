#pragma once

#include "document/HostOptions.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VEXAConverter;

namespace host {

/// What the user asks of one side of a translation. Some names serve both reading and writing, so
/// each side has its own.
struct Options {
    std::vector<std::pair<std::string, VEXAValue>> values = {};
    std::string processor = {}; ///< The name of the system that the data are meant for.

    /// Takes "Name=Value", for one of the `known` options. Throws std::invalid_argument, with a
    /// sentence for the user, for an unknown name or a value that has no meaning.
    void parse(std::span<const iges::HostOption> known, std::string_view setting);

    /// Makes the values the converter's user options. Of two with one name the later holds.
    void addTo(VEXAConverter& converter) const;
};

/// The options with their types and summaries, as lines for a help text.
[[nodiscard]] std::string describeOptions(std::span<const iges::HostOption> known);

} // namespace host
