/*
 * Keeps track of the files being read and decides whether another one may be opened. Every
 * ReadScope adds its path to one static state, which also holds the allowances, so nested files
 * draw on the same budget. The state is reset when the outermost scope ends.
 */
#include "PrivateInterfaces/ReadScope.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace iges {
namespace {

/// Reading a file costs at least as much as this many of its bytes.
constexpr std::uintmax_t kLeastFileCost = 65536;

struct ReadState {
    std::vector<fs::path> openFiles;
    std::set<fs::path> externalFiles;
    Allowances allowances;
};

ReadState& state()
{
    static ReadState instance;
    return instance;
}

} // namespace

ReadScope::ReadScope(const VEXAFilePath& path)
{
    state().openFiles.emplace_back(path.GetPath());
}

ReadScope::~ReadScope()
{
    // Removes the path added last, so scopes must end in the reverse order of their creation.
    state().openFiles.pop_back();
    if (state().openFiles.empty())
        state() = {};
}

Allowances& ReadScope::allowances()
{
    return state().allowances;
}

const char* ReadScope::objectionToReading(const VEXAFilePath& path)
{
    const fs::path file = path.GetPath();
    std::error_code ignored;
    const std::vector<fs::path>& open = state().openFiles;
    if (std::ranges::any_of(open,
                            [&](const fs::path& other) { return fs::equivalent(file, other, ignored); }))
        return "is being read already";
    if (open.size() >= kMaxExternalDepth)
        return "is nested too deeply";

    // The first reading of a file is free, and only repeats are charged. A file of 1,000 bytes
    // then costs 65,536. If the size can't be found, file_size returns the largest value, which is
    // clamped to kMaxRepeatedBytes.
    const bool isRepeat = !state().externalFiles.insert(fs::canonical(file, ignored)).second;
    const auto cost =
        std::clamp<std::uintmax_t>(fs::file_size(file, ignored), kLeastFileCost, kMaxRepeatedBytes);
    if (isRepeat && !allowances().repeatedBytes.spend(static_cast<std::int64_t>(cost)))
        return "is referred to too often";
    return nullptr;
}

} // namespace iges
