#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/VEXAFilePath.h"

#include <cstdint>
#include <vector>

namespace iges {

// A few lines of IGES can ask for billions of entities, by arrays and by sharing at every level.
// These limits lie far above real models. What exceeds one is left out and reported.

/// Levels of definitions and groups inside each other.
inline constexpr int kMaxCollectionDepth = 64;
/// Files that are open inside each other.
inline constexpr std::size_t kMaxExternalDepth = 16;
/// Subfigure instances at all levels: of one definition, and of all the roots of a read.
inline constexpr std::int64_t kMaxPlacements = 2'000'000;
/// Positions of one array, and of all the arrays of a read.
inline constexpr std::int64_t kMaxArrayPositions = 250'000;
/// Members that a read repeats because their group, or their external file, has several holders.
inline constexpr std::int64_t kMaxRepeatedMembers = 100'000;
/// Bytes of external files that a read goes through more than once.
inline constexpr std::int64_t kMaxRepeatedBytes = std::int64_t{256} << 20;

/// What is left of a limit.
class Allowance {
public:
    Allowance(std::int64_t limit) : left_(limit) {}
    /// False, and nothing is spent, when less is left.
    [[nodiscard]] bool spend(std::int64_t amount)
    {
        const bool enough = amount <= left_;
        left_ -= enough ? amount : 0;
        return enough;
    }

private:
    std::int64_t left_;
};

struct Allowances {
    Allowance placements = kMaxPlacements;
    Allowance arrayPositions = kMaxArrayPositions;
    Allowance repeatedMembers = kMaxRepeatedMembers;
    Allowance repeatedBytes = kMaxRepeatedBytes;
};

/// Lasts while the entities of one file are read. A file and the external files below it draw on
/// one set of allowances.
class ReadScope {
public:
    explicit ReadScope(const VEXAFilePath& path);
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
    ~ReadScope();

    [[nodiscard]] static Allowances& allowances();
    /// Why a regular file may not be read as an external reference now; null when it may.
    [[nodiscard]] static const char* objectionToReading(const VEXAFilePath& path);
};

/// Counts what an entity places against the read's allowance. False, with a report, when too
/// little of it is left.
[[nodiscard]] bool admitPlacements(const iges_entity& entity);

class SubfigureArray;
/// The array's instances; none, with a report, when the read's allowance does not cover them.
[[nodiscard]] std::vector<iges_entityHandle> expandWhileReading(const SubfigureArray& array);

} // namespace iges
