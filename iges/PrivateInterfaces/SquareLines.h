#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// IGES is read by byte offsets, so one line of the wrong length would put all later ones out of
// place. Editors and transfers cause that: a byte-order mark, UTF-8, mixed line ends, blank lines.
namespace iges {

/// Whether every line, up to the Terminate line, has its section letter in place and ends alike.
/// It is taken a piece at a time as a file is loaded, while each piece is still in the processor's
/// cache: a pass of its own over a large file would fetch all of it from memory again.
class SquareLineCheck {
public:
    /// `lineEndLength` is 0 or more.
    explicit SquareLineCheck(int lineEndLength);
    /// Checks the lines that `loaded`, the start of the file, holds whole and that have not been
    /// checked yet. Each call gives at least as much of the file as the last.
    void advance(std::string_view loaded);
    /// The answer, once `advance` has been given the whole file.
    [[nodiscard]] bool isSquare() const { return isSquare_; }

private:
    std::size_t stride_;
    bool comparesLineEnds_;
    std::size_t next_ = 0;
    bool isDone_ = false;
    bool isSquare_ = true;
};

/// The file with every line made 80 columns wide, going by its section letter and sequence number,
/// and ended by a line feed. A directory line whose fields cannot be told apart gets another last
/// byte, so that the scanner gives up that entry alone. Nothing when any line but a cut-off last
/// one is not of a section, or none is.
[[nodiscard]] std::optional<std::string> squareLines(std::string_view file);

} // namespace iges
