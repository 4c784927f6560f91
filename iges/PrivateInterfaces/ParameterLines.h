#pragma once

#include "PrivateInterfaces/ByteSearch.h"
#include "file/iges_scan.h"
#include "toolkit/base/EightCharacters.h"

#include <bit>
#include <string>
#include <string_view>

// The lines of the Parameter section, which are numbered from 1.

namespace iges {

/// The number of characters of data on a line of columns 1 to 72 that is ordinary, as nearly every
/// line is: no blank in column 1, no string, and nothing but blanks then the back pointer after
/// column 64. Its data run to its last character that is not blank. 0 for any other line.
[[nodiscard]] inline std::size_t ordinaryDataLength(std::string_view line)
{
    constexpr std::size_t dataWidth = kSearchWidth;
    // blankPaddedNumber tells blanks then digits in half the instructions of areBlanksThenDigits; its
    // value is never used, and so never worked out.
    const bool isOrdinary = line.size() == iges_scan::textWidth && line.front() != ' ' &&
                            line[dataWidth] == ' ' &&
                            vexa::EightCharacters(&line[dataWidth]).blankPaddedNumber().has_value() &&
                            !containsAny('H', line.data());
    return isOrdinary ? std::bit_width(~positionsOf(' ', line.data())) : 0;
}

} // namespace iges

/// Replaces `text` by the data of a record's lines, as far as its record delimiter. It is empty
/// unless all the lines lie in the section. With `lenient`, a line that does not end with a
/// delimiter gets one.
void iges_read_pd_lines(int first, int count, std::string& text, iges_scan& scan, bool lenient);

/// A line up to and including its letter P; empty when there is no such line.
[[nodiscard]] std::string_view iges_read_pd_line(int line, const iges_scan& scan);

/// The number of lines from `first` on that point back to the entry `de`; `stated` when that cannot
/// be told.
[[nodiscard]] int iges_find_pd_line_count(const iges_scan& scan, int first, int stated, int de);
