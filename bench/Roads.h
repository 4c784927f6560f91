#pragma once

#include <span>
#include <string>

namespace bench {

/// One way through a file, and what it may cost.
struct Road {
    const char* name;
    /// Throws when the file fails, or loses geometry, on this road. `scratch` is a path to write to.
    void (*run)(const std::string& path, const std::string& scratch);
    double timeLimit;   ///< In floors.
    double memoryLimit; ///< In sizes of the file, beyond kMemoryAllowance.
};

inline constexpr double kMemoryAllowance = 20e6;

/// The floor comes first: it loads the file, and converts each number of the Parameter section once.
[[nodiscard]] std::span<const Road> roads();

} // namespace bench
