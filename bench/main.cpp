// vexa-bench: what each road through the library costs, against a bare pass over the file's numbers.

#include "bench/Inputs.h"
#include "bench/Table.h"
#include "toolkit/base/ScopeExit.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = R"(vexa-bench [OPTION...] [FILE...]
  FILE         measure this file too
  --scale=X    size of the generated inputs; 1 by default, 0 for none
  --growth     also generate them at a tenth of the size, and compare the times
  --keep=DIR   leave the generated inputs in DIR
vexa-bench --road NAME FILE SCRATCH WARM_RUNS
  run floor, api_iges_read, inspect or convert in this process, for a profiler; SCRATCH is overwritten and removed
Of Google Benchmark's options, --benchmark_filter=REGEX and --benchmark_repetitions=N are the most useful.
)";

struct Request {
    double scale = 1;
    bool withGrowth = false;
    // Empty when the generated inputs are to go with the temporary folder.
    fs::path keep;
    std::vector<std::string> files;
};

Request parse(std::span<char*> arguments)
{
    Request request;
    for (const std::string argument : arguments) {
        // Without an equals sign, `find` gives npos, and adding 1 wraps to 0: the value is then
        // the whole argument. The branches that use it have matched an equals sign first.
        const std::string value = argument.substr(argument.find('=') + 1);
        if (argument.starts_with("--scale="))
            request.scale = std::stod(value);
        else if (argument.starts_with("--keep="))
            request.keep = value;
        else if (argument == "--growth")
            request.withGrowth = true;
        else if (fs::is_regular_file(argument))
            request.files.push_back(argument);
        else
            throw std::invalid_argument(argument + " is neither an option nor a file; see --help");
    }
    return request;
}

Input generate(const Generator& generator, double scale, const std::string& name, const fs::path& folder)
{
    IgesFile file;
    // A small scale still gives one item: 0.0001 of 2,000 truncates to 0, and is raised to 1.
    generator.generate(file, std::max(1, static_cast<int>(scale * generator.count)));
    const std::string path = folder / (name + ".igs");
    // Flushed within the condition, so that an error on the last bytes is seen too.
    if (!(std::ofstream(path, std::ios::binary) << file.text() << std::flush))
        throw std::runtime_error("cannot write " + path);
    return {name, path, generator.hasFewNumbers};
}

void record(std::optional<Cost>& kept, const Cost& cost)
{
    // The first cost is compared with itself. After it, times can only fall and the peak only
    // rise: peaks of 100 and then 120 leave 120.
    const Cost old = kept.value_or(cost);
    kept = {std::min(old.coldSeconds, cost.coldSeconds), std::min(old.warmSeconds, cost.warmSeconds),
            std::max(old.peakBytes, cost.peakBytes)};
}

void registerRoads(Input& input, const std::string& scratch, bool& hasFailed)
{
    for (std::size_t index = 0; index < roads().size(); ++index) {
        // Runs long after this function has returned. The input and the flag are held by reference
        // and must outlive the benchmarks, while the scratch path is copied, since the caller
        // passes a temporary.
        const auto measure = [&input, &hasFailed, scratch, index](benchmark::State& state) {
            for ([[maybe_unused]] const auto iteration : state) {
                const std::optional<Cost> cost = costInFreshProcess(roads()[index], input.path, scratch);
                if (!cost) {
                    hasFailed = true;
                    return state.SkipWithError("the road failed");
                }
                // The time reported is the child's own processor time, without the cost of
                // starting it.
                state.SetIterationTime(cost->coldSeconds);
                state.counters["warm_ms"] = 1e3 * cost->warmSeconds;
                state.counters["peak"] = cost->peakBytes;
                record(input.costs[index], *cost);
            }
        };
        // One iteration is one child process, so the number of repetitions alone decides how many
        // are started.
        benchmark::RegisterBenchmark((input.name + '/' + roads()[index].name).c_str(), measure)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

bool measureAll(const Request& request)
{
    // The process number keeps simultaneous runs apart. This folder is made even when the inputs
    // are kept elsewhere, because the scratch files go into it.
    const fs::path temporary = fs::temp_directory_path() / ("vexa-bench-" + std::to_string(getpid()));
    const fs::path folder = request.keep.empty() ? temporary : request.keep;
    fs::create_directory(temporary);
    // Set up at once, so that an exception further down also removes the folder.
    const vexa::ScopeExit clean([&] { fs::remove_all(temporary); });
    fs::create_directories(folder);

    // A deque leaves its elements in place as it grows at the end. The pointers to the tenths, and
    // the references held by the benchmarks, depend on that.
    std::deque<Input> inputs, tenths;
    for (const Generator& generator : request.scale > 0 ? generators() : std::span<const Generator>()) {
        Input& input = inputs.emplace_back(generate(generator, request.scale, generator.name, folder));
        if (request.withGrowth)
            input.tenth =
                &tenths.emplace_back(generate(generator, request.scale / 10, input.name + "-tenth", folder));
    }
    for (const std::string& file : request.files)
        inputs.push_back({fs::path(file).filename(), file});

    bool hasFailed = false;
    // The tenths are measured like the others, but appear in the table only through the growth of
    // their larger model.
    for (auto* list : {&inputs, &tenths})
        for (Input& input : *list)
            registerRoads(input, temporary / "written.igs", hasFailed);
    benchmark::RunSpecifiedBenchmarks();
    printTable(inputs);
    // Tells whether a road failed. A missed limit is marked in the table and does not count here.
    return !hasFailed;
}

bool run(std::vector<char*> arguments)
{
    // The six words that `costInFreshProcess` passes, with the program itself first. This is
    // tested before Google Benchmark sees the arguments, so the child registers no benchmarks.
    if (arguments.size() == 6 && arguments[1] == std::string_view(kRoadOption)) {
        for (const Road& road : roads()) {
            if (road.name == std::string_view(arguments[2])) {
                runRoad(road, arguments[3], arguments[4], std::stoi(arguments[5]));
                return true;
            }
        }
        throw std::invalid_argument("no such road; see --help");
    }

    // Before the user's arguments, which override them. Interleaving spreads the machine's moods evenly.
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_display_aggregates_only=true"};
    // Inserted after the program's name. The pointers lead into `defaults`, which has to live as
    // long as they are used.
    for (std::string& option : defaults)
        arguments.insert(arguments.begin() + 1, option.data());
    int count = static_cast<int>(arguments.size());
    // Takes out the options it knows and lowers the count. What is left after the program's name
    // is for `parse`, and the stale tail of the vector is cut off.
    benchmark::Initialize(&count, arguments.data(), [] { std::cout << kUsage; });
    return measureAll(parse(std::span(arguments).subspan(1, count - 1)));
}

} // namespace
} // namespace bench

// The exit code is also the child's answer to its parent: an exception on a road ends as 1, which
// `costInFreshProcess` turns into an empty result.
int main(int count, char** arguments)
{
    try {
        return bench::run({arguments, arguments + count}) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "vexa-bench: " << error.what() << '\n';
        return 1;
    }
}
