#pragma once

#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAHashMap.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

/// A value for each entry of lists such as an edge list 504 or a vertex list 502, which count their
/// entries from 1. Each list gets a table by index, made at its first use: the entries that a face uses
/// lie near those of its neighbours in a list, so the table keeps their values near in memory too.
template <class List, class Value>
class IGES_EntryTables {
public:
    IGES_EntryTables() = default;
    /// A copy would remember the other's table as the last one met.
    IGES_EntryTables(const IGES_EntryTables&) = delete;
    IGES_EntryTables& operator=(const IGES_EntryTables&) = delete;
    IGES_EntryTables(IGES_EntryTables&&) = default;
    IGES_EntryTables& operator=(IGES_EntryTables&&) = default;
    ~IGES_EntryTables() = default;

    /// The list's table, indexed from 0. It is empty for a list of more than `most` entries, which would
    /// cost more to clear than its few uses save; the choice made at the first use holds for all of them.
    [[nodiscard]] std::span<Value> tableOf(const VEXAHandle<List>& list, std::size_t most)
    {
        return list.get() == lastList_ ? lastTable_ : switchTo(list, most);
    }

    /// Whether every value of every table passes the test, those that were never set too.
    template <class Test>
    [[nodiscard]] bool allOf(Test test) const
    {
        return std::ranges::all_of(
            tables_, [&](const auto& table) { return std::ranges::all_of(table.second, test); });
    }

private:
    /// Apart from tableOf, so that a call for the list met last stays a few instructions.
    std::span<Value> switchTo(const VEXAHandle<List>& list, std::size_t most);

    VEXAHashMap<VEXAHandle<List>, std::vector<Value>> tables_;
    /// The list met last, and its table: the faces of a shell mostly use one list.
    const List* lastList_ = nullptr;
    std::span<Value> lastTable_;
};

template <class List, class Value>
std::span<Value> IGES_EntryTables<List, Value>::switchTo(const VEXAHandle<List>& list, std::size_t most)
{
    std::vector<Value>* table = tables_.find(list);
    if (!table) {
        const auto entries = static_cast<std::size_t>(list->count());
        tables_.insert(list, std::vector<Value>(entries <= most ? entries : 0));
        table = tables_.find(list);
    }
    lastList_ = list.get();
    // The span outlives moves of the vector, which keep its storage.
    lastTable_ = *table;
    return lastTable_;
}
