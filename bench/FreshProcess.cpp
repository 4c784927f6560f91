#include "bench/FreshProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>

namespace bench {
namespace {

/// Unlike getrusage, this does not count the process that started this one.
double peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    double kibibytes = 0;
    for (std::string word; status >> word;)
        if (word == "VmHWM:")
            status >> kibibytes;
    return 1024 * kibibytes;
}

} // namespace

void runOnce(const Road& road, const std::string& path, const std::string& scratch)
{
    const std::clock_t start = std::clock();
    road.run(path, scratch);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("%f %.0f\n", seconds, peakResidentBytes());
}

std::optional<Cost> costInFreshProcess(const Road& road, const std::string& path, const std::string& scratch)
{
    std::string words[] = {"/proc/self/exe", kOnce, road.name, path, scratch};
    char* arguments[] = {words[0].data(), words[1].data(), words[2].data(),
                         words[3].data(), words[4].data(), nullptr};
    const std::string report = scratch + ".cost";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = 0;
    const int error = posix_spawn(&child, arguments[0], &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    Cost cost;
    if (error != 0 || waitpid(child, &status, 0) != child || status != 0 ||
        !(std::ifstream(report) >> cost.seconds >> cost.peakBytes))
        return std::nullopt;
    // Overwriting a large file would charge the next run for dropping it.
    std::remove(scratch.c_str());
    return cost;
}

} // namespace bench
