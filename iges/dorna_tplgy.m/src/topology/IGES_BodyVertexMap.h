#pragma once

#include "IGES_VertexPositionMap.h"
#include "entities/iges_genpoint.h"
#include "entities/iges_vertlist_502.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/base/VEXAPoint.h"
#include "topology/Handles.h"
#include "topology/IGES_EntryTables.h"

#include <array>
#include <cstddef>
#include <memory_resource>

/// The vertices made so far in one scope of a body.
class IGES_BodyVertexMap {
public:
    // Provided, so that making the map does not first clear its inline bytes.
    IGES_BodyVertexMap() {}
    IGES_BodyVertexMap(const IGES_BodyVertexMap&) = delete;
    IGES_BodyVertexMap& operator=(const IGES_BodyVertexMap&) = delete;

    /// Forgets every vertex, and gives the arena back for the next scope.
    void clear()
    {
        byEntry = {};
        parked.clear();
        byObject = {};
        byPosition.clear();
        arena_.release();
    }

private:
    // For the tree of a scope that outgrows the short list of positions: its first nodes fit in the map
    // itself. Nodes are only ever added, until the whole scope is cleared, so an arena loses nothing.
    static constexpr std::size_t kInlineBytes = 224;
    alignas(std::max_align_t) std::array<std::byte, kInlineBytes> inline_;
    std::pmr::monotonic_buffer_resource arena_{inline_.data(), inline_.size()};

public:
    /// The faces of the scope, which bound the lists that get a table (iges::tabledEntries).
    std::size_t faces = 0;
    /// The vertex of each entry of a vertex list whose point only its list holds. Such a point is met
    /// through its entry alone, which then stands for it: the point need not be read, nor counted, again.
    /// The tables hold no reference, so that letting them go visits no vertex: the edges that end at a
    /// vertex hold it, and one that an edge leaves while the map lasts is parked.
    IGES_EntryTables<iges_vertlist_502, IGES_VertexTag*> byEntry;
    /// Vertices that edges have left, which a table may still name.
    std::vector<IGES_VertexTagHandle> parked;
    VEXAHashMap<iges_genpoint3Handle, IGES_VertexTagHandle> byObject;
    IGES_VertexPositionMap byPosition{&arena_};
};
