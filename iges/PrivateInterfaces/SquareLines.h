#pragma once

#include <optional>
#include <string>
#include <string_view>

// IGES is read by byte offsets, so one line of the wrong length would put all later ones out of
// place. Editors and transfers cause that: a byte-order mark, UTF-8, mixed line ends, blank lines.
namespace iges {

/// True when every line, up to the Terminate line, has its section letter in place and ends alike.
[[nodiscard]] bool hasSquareLines(std::string_view file, int lineEndLength);

/// The file with every line made 80 columns wide, going by its section letter and sequence number,
/// and ended by a line feed. A directory line whose fields cannot be told apart gets another last
/// byte, so that the scanner gives up that entry alone. Nothing when any line but a cut-off last
/// one is not of a section, or none is.
[[nodiscard]] std::optional<std::string> squareLines(std::string_view file);

} // namespace iges
