/*
 * Splits one measurement between two processes. The parent side starts its own executable again
 * with the words that select one road, and sends the child's standard output to a file next to the
 * scratch path. The child side runs the road, prints three numbers and exits; the parent waits,
 * then reads them back. Both sides must keep to the same order: cold seconds, warm seconds, peak
 * bytes.
 */
#include "bench/FreshProcess.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    // The value is given in kB, hence the factor below; a status without this word yields 0.
    for (std::string word; status >> word;)
        if (word == "VmHWM:")
            status >> kibibytes;
    return 1024 * kibibytes;
}

double secondsOf(const Road& road, const std::string& path, const std::string& scratch)
{
    const std::clock_t start = std::clock();
    road.run(path, scratch);
    const std::clock_t end = std::clock();
    // Overwriting a large file would charge the next run for dropping it.
    std::remove(scratch.c_str());
    return static_cast<double>(end - start) / CLOCKS_PER_SEC;
}

// Large blocks then come from the heap instead of mappings of their own, and the top of the heap
// is not given back. Later runs can therefore reuse pages that are already in place.
void keepFreedPages()
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
}

} // namespace

void runRoad(const Road& road, const std::string& path, const std::string& scratch, int warmRuns)
{
    const double cold = secondsOf(road, path, scratch);
    // The high-water mark does not fall, so it is read before the warm runs can raise it.
    const double peak = peakResidentBytes();
    keepFreedPages();
    // With no warm runs, the cold time is printed twice.
    double warm = cold;
    for (int run = 0; run < warmRuns; ++run)
        warm = std::min(warm, secondsOf(road, path, scratch));
    std::printf("%f %f %.0f\n", cold, warm, peak);
}

std::optional<Cost> costInFreshProcess(const Road& road, const std::string& path, const std::string& scratch)
{
    // The first of the warm runs fills the heap.
    std::string words[] = {"/proc/self/exe", kRoadOption, road.name, path, scratch, "3"};
    // One element more than there are words: the list must end in a null pointer.
    char* arguments[std::size(words) + 1] = {};
    std::ranges::transform(words, arguments, [](std::string& word) { return word.data(); });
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
    // The order matters: a child that did not start is not waited for, and the report is read
    // after the child has ended. A nonzero status covers both an exit code and a signal.
    if (error != 0 || waitpid(child, &status, 0) != child || status != 0 ||
        !(std::ifstream(report) >> cost.coldSeconds >> cost.warmSeconds >> cost.peakBytes))
        return std::nullopt;
    return cost;
}

} // namespace bench
