/*
 * Turns measured costs into rows of Markdown, one for each input and road that has a result. Costs
 * and roads share an index, and road 0 is the floor by which the times are divided. The helpers
 * for the cells read the cost without a check, so `printTable` skips an empty one before it calls
 * them.
 */
#include "bench/Table.h"

#include "toolkit/base/Printf.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <utility>

namespace bench {
namespace {

using vexa::printed;

constexpr double kMegabyte = 1e6;
// Time in proportion to the size would give 10.
constexpr double kLimitForTenTimesTheModel = 13;

// Compares before rounding: 2.54 against 2.5 prints as 2.5 / 2.5, and is missed.
std::string verdict(double value, double limit)
{
    return printed("%.1f / %.4g%s", value, limit, value > limit ? " **missed**" : "");
}

// Fills two columns, which is why it holds a separator itself; without a floor the second stays
// blank. The member pointer selects cold or warm for road and floor alike. With a floor of 20 ms,
// 90 ms on a road is 4.5 floors.
std::string timeCells(const Input& input, std::size_t road, double Cost::*seconds)
{
    const double time = *input.costs[road].*seconds;
    const std::optional<Cost>& floor = input.costs.front();
    const double limit = roads()[road].timeLimit * (input.hasFewNumbers ? 4 : 1);
    return printed("%.1f | ", 1e3 * time) +
           (road > 0 && floor ? verdict(time / (*floor.*seconds), limit) : "");
}

std::string memoryCell(const Input& input, std::size_t road, double fileSize)
{
    const double peak = input.costs[road]->peakBytes;
    const double limit =
        (roads()[road].memoryLimit * fileSize + kMemoryAllowance) * (input.hasFewNumbers ? 2 : 1);
    // The limit is rounded before the comparison, so the one printed is the one applied. At a
    // factor of 4, a file of 50 MB gets 4 * 50 + 20 = 220 MB.
    return road > 0 ? verdict(peak / kMegabyte, std::round(limit / kMegabyte))
                    : printed("%.1f", peak / kMegabyte);
}

std::string growthCell(const Input& input, std::size_t road)
{
    if (road == 0 || !input.tenth || !input.tenth->costs[road])
        return {};
    return verdict(input.costs[road]->warmSeconds / input.tenth->costs[road]->warmSeconds,
                   kLimitForTenTimesTheModel);
}

} // namespace

void printTable(const std::deque<Input>& inputs)
{
    std::cout << "\n| input | road | cold ms | floors / limit | warm ms | floors / limit | peak MB / limit |"
                 " growth / limit |\n|---|---|--:|--:|--:|--:|--:|--:|\n";
    for (const Input& input : inputs) {
        // Read from the disk, so the inputs must still exist when the table is printed.
        const auto size = static_cast<double>(std::filesystem::file_size(input.path));
        std::string title = printed("%s, %.1f MB", input.name.c_str(), size / kMegabyte);
        for (std::size_t road = 0; road < input.costs.size(); ++road) {
            if (!input.costs[road])
                continue;
            // The title is moved out by the first row printed, and later rows of the same input
            // get an empty cell.
            std::cout << "| " << std::exchange(title, {}) << " | " << roads()[road].name << " | "
                      << timeCells(input, road, &Cost::coldSeconds) << " | "
                      << timeCells(input, road, &Cost::warmSeconds) << " | " << memoryCell(input, road, size)
                      << " | " << growthCell(input, road) << " |\n";
        }
    }
}

} // namespace bench
