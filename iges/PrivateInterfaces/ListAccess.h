#pragma once

#include "file/Diagnostics.h"
#include "file/iges_pd_record.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <algorithm>
#include <cstdint>

namespace iges {

template <class List>
[[nodiscard]] bool has_index(const List& list, std::int64_t index)
{
    return index >= 0 && index < std::ssize(list);
}

/// False for a count that marks its record as corrupt rather than merely short: a negative one, or
/// one above the number of all the record's parameters.
[[nodiscard]] inline bool isPlausibleCount(const iges_pd_record& in, int count)
{
    return count >= 0 && count <= in.parameterCount();
}

/// A list in a record: `count` items of `width` parameters each, starting at `first`. It holds only
/// the items that at least begin inside the record, whatever count the file states.
class ParameterList {
public:
    ParameterList(const iges_pd_record& in, int first, int statedCount, int width = 1)
        : first_(first), width_(width), stated_(statedCount),
          count_(std::clamp(statedCount, 0, std::max(0, (in.parameterCount() - first + width) / width)))
    {}
    /// The usual layout: the count at `index`, the items right after it.
    [[nodiscard]] static ParameterList countedAt(const iges_pd_record& in, int index, int width = 1)
    {
        return {in, index + 1, in.getInt(index), width};
    }

    [[nodiscard]] int count() const { return count_; }
    /// The index of the first parameter after the list.
    [[nodiscard]] int after() const { return first_ + count_ * width_; }
    /// For a list of geometry in the record of the entry `de`.
    void reportIfCut(int de) const
    {
        if (count_ != stated_)
            reportLostGeometry(de, "A record does not hold the items that it announces.");
    }

    /// Runs over the index of each item's first parameter.
    struct Iterator {
        int index, width;
        int operator*() const { return index; }
        void operator++() { index += width; }
        bool operator==(const Iterator&) const = default;
    };
    [[nodiscard]] Iterator begin() const { return {first_, width_}; }
    [[nodiscard]] Iterator end() const { return {after(), width_}; }

private:
    int first_;
    int width_;
    int stated_;
    int count_;
};

} // namespace iges
