#pragma once

#include <string>
#include <vector>

namespace fuzz {

/// Small, sound files that hold between them every type of entity that the library reads.
[[nodiscard]] std::vector<std::string> generatedSeeds();

/// The file under each of the sets of write options that lead down a road of their own.
[[nodiscard]] std::vector<std::string> underEachWriteRoad(const std::string& file);

} // namespace fuzz
