#pragma once

#include <string>
#include <string_view>

// Changing bytes at random would break the 80-column frame, and so test little but the scanner. These
// change values, counts, pointers, records and options inside a sound frame, and only now and then the
// frame itself. The same seed gives the same result.
namespace fuzz {

[[nodiscard]] std::string mutate(std::string_view input, unsigned seed);

/// The first file with the records of the second added, and one of its pointers led to them.
[[nodiscard]] std::string crossOver(std::string_view first, std::string_view second, unsigned seed);

} // namespace fuzz
