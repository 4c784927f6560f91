#pragma once

#include "bench/Roads.h"

#include <optional>

namespace bench {

struct Cost {
    double seconds = 0;   ///< Of the processor, user and system, from the road's start until all is freed.
    double peakBytes = 0; ///< The resident set of the whole process.
};

/// The first argument of the program when it is to run one road: `--once ROAD FILE SCRATCH`.
inline constexpr const char* kOnce = "--once";

/// Runs the road in this process, and prints its cost.
void runOnce(const Road& road, const std::string& path, const std::string& scratch);

/// Starts this program anew to run the road, so that it finds no warm heap and has a peak of its own.
/// Nothing when the road failed.
[[nodiscard]] std::optional<Cost> costInFreshProcess(const Road& road, const std::string& path,
                                                     const std::string& scratch);

} // namespace bench
