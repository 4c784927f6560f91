#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// The lines of an input that begin so choose its options, as the command's arguments do:
/// "-r Healing=true". They belong in the Start section, so that the input stays an IGES file.
inline constexpr std::string_view kReadOption = "-r ";
inline constexpr std::string_view kWriteOption = "-w ";

struct Outcome {
    std::vector<std::string> faults;  ///< A line each. Refusing a file, or a part of it, is no fault.
    std::vector<std::string> written; ///< The files that the library wrote with success.
};

/// Reads any bytes as an IGES file, builds and evaluates what they hold, writes that and reads it again:
/// once through the low-level interface, and once as the host does.
///
/// The faults it finds are geometry that is not finite, a written file that is malformed or cannot be
/// read, and an exception that reaches the caller. The rest is left to sanitizers and time limits.
[[nodiscard]] Outcome exercise(std::string_view input);

} // namespace fuzz
