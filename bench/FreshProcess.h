#pragma once

#include "bench/Roads.h"

#include <optional>

namespace bench {

/// Times are of the processor, user and system, from a road's start until all is freed.
struct Cost {
    /// The first run of a process. Much of it, and most of the floor, can be the system's page faults.
    double coldSeconds = 0;
    /// The best later run, on a heap that keeps its pages: the computing alone.
    double warmSeconds = 0;
    double peakBytes = 0; ///< The resident set of the whole process, in the first run.
};

/// The first argument of the program when it is to run one road: `--road NAME FILE SCRATCH WARM_RUNS`.
inline constexpr const char* kRoadOption = "--road";

/// Runs the road in this process, and prints its cost.
void runRoad(const Road& road, const std::string& path, const std::string& scratch, int warmRuns);

/// Starts this program anew to run the road, so that it finds no warm heap and has a peak of its own.
/// Nothing when the road failed.
[[nodiscard]] std::optional<Cost> costInFreshProcess(const Road& road, const std::string& path,
                                                     const std::string& scratch);

} // namespace bench
