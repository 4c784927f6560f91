#pragma once

#include "bench/FreshProcess.h"

#include <deque>
#include <vector>

namespace bench {

/// A file, and what has been measured on it.
struct Input {
    std::string name;
    std::string path;
    bool hasFewNumbers = false;   ///< It then gets four times the time and twice the memory.
    const Input* tenth = nullptr; ///< The same model at a tenth of the size.
    /// For each road, the least time and the highest peak of its runs.
    std::vector<std::optional<Cost>> costs = std::vector<std::optional<Cost>>(roads().size());
};

/// Prints, as Markdown, each cost as a ratio beside its limit.
void printTable(const std::deque<Input>& inputs);

} // namespace bench
