#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// IGES is read by byte offsets, so one line of the wrong length would put all later ones out of
// place. Editors and transfers cause that: a byte-order mark, UTF-8, mixed line ends, blank lines.
namespace iges {

/// What indexing the directory reads of each entry, its type and what its status number tells, taken
/// from the entries of the first run of lines lettered D, in the order of the file. Entry i has its
/// first line at byte `firstLine` + 2 i strides of the file, both its lines are checked, and they end
/// with a line break (or the lines have no end).
struct DirectoryFieldCopies {
    /// Four bytes, so that the copies of a large directory stay below the size that malloc maps for
    /// itself: giving back such a block would raise that size for the rest of the read.
    struct Entry {
        /// 0 for an entry whose type field is not blanks and then a number from 1 to 65535, which
        /// indexing reads from its lines.
        std::uint16_t type;
        bool isRoot : 1;
        bool isHidden : 1;
        bool isIndependent : 1;
    };
    std::size_t firstLine = 0;
    std::vector<Entry> entries;
};

/// Whether every line, up to the Terminate line, has its section letter in place and ends alike.
/// It is taken a piece at a time as a file is loaded, while each piece is still in the processor's
/// cache: a pass of its own over a large file would fetch all of it from memory again. For the same
/// reason it copies the fields that indexing the directory reads.
class SquareLineCheck {
public:
    /// `lineEndLength` is 0 or more; `expectedSize` is the size of the file, or 0 when it is not known.
    SquareLineCheck(int lineEndLength, std::size_t expectedSize);
    /// Checks the lines that `loaded`, the start of the file, holds whole and that have not been
    /// checked yet. Each call gives at least as much of the file as the last.
    void advance(std::string_view loaded);
    /// The answer, once `advance` has been given the whole file.
    [[nodiscard]] bool isSquare() const { return isSquare_; }
    /// The directory's fields, once `advance` has been given the whole file; only of use when it is
    /// square, and then the same bytes as the file holds at those places.
    [[nodiscard]] DirectoryFieldCopies takeDirectoryFields() { return std::move(directory_); }

private:
    /// Of the entries whose lines have passed since the last call.
    void copyDirectoryFields(std::string_view loaded);

    std::size_t stride_;
    bool comparesLineEnds_;
    std::size_t expectedSize_;
    std::size_t next_ = 0;
    bool isDone_ = false;
    bool isSquare_ = true;
    DirectoryFieldCopies directory_;
    /// The line that copying looks at next: before the directory, for its first line; within it, for
    /// the first line of the next entry.
    std::size_t copyNext_ = 0;
    bool inDirectory_ = false;
    /// Once the first run of directory lines has ended, or the lines end in a way that indexing
    /// would take as damaged, nothing more is copied.
    bool isPastDirectory_ = false;
};

/// The file with every line made 80 columns wide, going by its section letter and sequence number,
/// and ended by a line feed. A directory line whose fields cannot be told apart gets another last
/// byte, so that the scanner gives up that entry alone. Nothing when any line but a cut-off last
/// one is not of a section, or none is.
[[nodiscard]] std::optional<std::string> squareLines(std::string_view file);

} // namespace iges
