#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace iges {

struct SectionCounts {
    std::array<int, 4> lines{}; ///< Indexed by `iges_scan::Section`.
    bool hasTerminateLine = false;
};

/// The sections of a file whose lines take `stride` bytes each: by its Terminate line when that
/// proves right, otherwise by walking. They never exceed the file. Nothing when the file's first
/// lines are not IGES, or the host has cancelled.
[[nodiscard]] std::optional<SectionCounts> countSections(std::string_view file, std::size_t stride);

/// Counts by the letter of every line, as far as that gets, and prints what is wrong on the way.
SectionCounts walkSections(std::string_view file, std::size_t stride);

} // namespace iges
