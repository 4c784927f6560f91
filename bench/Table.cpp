#include "bench/Table.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace bench {
namespace {

constexpr double kMegabyte = 1e6;
constexpr double kLimitForTenTimesTheModel = 13;

void printRatio(double ratio, double limit)
{
    std::printf(" %.1f / %g%s |", ratio, limit, ratio > limit ? " **missed**" : "");
}

void printRow(const Input& input, std::size_t index, bool withGrowth)
{
    const Road& road = roads()[index];
    const Cost& cost = *input.costs[index];
    const auto size = static_cast<double>(std::filesystem::file_size(input.path));
    std::printf("| %s, %.1f MB | %s | %.1f |", input.name.c_str(), size / kMegabyte, road.name,
                1e3 * cost.seconds);
    if (index > 0 && input.costs.front())
        printRatio(cost.seconds / input.costs.front()->seconds,
                   road.timeLimit * (input.hasFewNumbers ? 4 : 1));
    else
        std::printf(" |");
    std::printf(" %.0f |", cost.peakBytes / kMegabyte);
    if (index > 0)
        printRatio(std::max(cost.peakBytes - kMemoryAllowance, 0.0) / size,
                   road.memoryLimit * (input.hasFewNumbers ? 2 : 1));
    else
        std::printf(" |");
    if (index > 0 && input.tenth && input.tenth->costs[index])
        printRatio(cost.seconds / input.tenth->costs[index]->seconds, kLimitForTenTimesTheModel);
    else if (withGrowth)
        std::printf(" |");
    std::printf("\n");
}

} // namespace

void printTable(const std::deque<Input>& inputs)
{
    const bool withGrowth =
        std::any_of(inputs.begin(), inputs.end(), [](const Input& input) { return input.tenth; });
    std::printf("\n| input | road | ms | floors / limit | peak MB | files beyond 20 MB / limit |%s\n",
                withGrowth ? " growth / limit |" : "");
    std::printf("|---|---|--:|--:|--:|--:|%s\n", withGrowth ? "--:|" : "");
    for (const Input& input : inputs)
        for (std::size_t index = 0; index < input.costs.size(); ++index)
            if (input.costs[index])
                printRow(input, index, withGrowth);
}

} // namespace bench
