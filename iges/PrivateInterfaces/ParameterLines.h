#pragma once

#include <string>
#include <string_view>

class iges_scan;

// The lines of the Parameter section, which are numbered from 1.

/// Replaces `text` by the data of a record's lines, as far as its record delimiter. It is empty
/// unless all the lines lie in the section. With `lenient`, a line that does not end with a
/// delimiter gets one.
void iges_read_pd_lines(int first, int count, std::string& text, iges_scan& scan, bool lenient);

/// A line up to and including its letter P; empty when there is no such line.
[[nodiscard]] std::string_view iges_read_pd_line(int line, const iges_scan& scan);

/// The number of lines from `first` on that point back to the entry `de`; `stated` when that cannot
/// be told.
[[nodiscard]] int iges_find_pd_line_count(const iges_scan& scan, int first, int stated, int de);
