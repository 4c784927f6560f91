#pragma once

#include "PrivateInterfaces/PositionOrder.h"
#include "toolkit/base/VEXAPoint.h"
#include "topology/Handles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <optional>

/// The order of iges_genpoint3's `<`, on plain coordinates.
struct IGES_PositionOrder {
    bool operator()(const VEXAPoint3D& a, const VEXAPoint3D& b) const
    {
        return iges::isBeforeInPosition(a, b);
    }
};

/// The vertices of a scope by position, with the answers of a std::map in IGES_PositionOrder: points
/// within 1e-6 of each other are one key.
///
/// That order is not transitive, so a tree's answer could depend on its shape. It does not where the
/// keys that are before the position searched for all come, in the map's order, before the others:
/// the tree's lower_bound then finds the first of the others, whatever its shape. A scope is most often
/// one face of a handful of vertices, so those are kept in a short list in the map's order, searched
/// in a row, which costs far less than a tree's nodes and branches. When the keys are not so placed,
/// or the list is full, they go into the tree in the order in which they came, which builds it just
/// as it would have been built, and from then on the tree answers.
class IGES_VertexPositionMap {
public:
    /// The tree's nodes come from the arena, which must outlive the map or its next clear().
    explicit IGES_VertexPositionMap(std::pmr::memory_resource* arena) : tree_(arena) {}
    IGES_VertexPositionMap(const IGES_VertexPositionMap&) = delete;
    IGES_VertexPositionMap& operator=(const IGES_VertexPositionMap&) = delete;

    /// The entry of the key at the position, made empty if there is none. It stays in place until
    /// the map is next used.
    IGES_VertexTagHandle& operator[](const VEXAPoint3D& position);
    /// The vertex of the key at the position; null where there is none.
    [[nodiscard]] IGES_VertexTagHandle find(const VEXAPoint3D& position) const;
    /// Drops every vertex, before the arena is released.
    void clear();

private:
    using Tree = std::pmr::map<VEXAPoint3D, IGES_VertexTagHandle, IGES_PositionOrder>;
    /// Eight fit the bits of a byte below, and a face with a hole.
    static constexpr std::size_t kMostListed = 8;

    /// Where the tree's lower_bound would be in the map's order; nothing where that depends on its shape.
    [[nodiscard]] std::optional<std::size_t> lowerBound(const VEXAPoint3D& position) const;
    /// Whether the key at that place in the map's order is the position's.
    [[nodiscard]] bool isKeyAt(std::size_t place, const VEXAPoint3D& position) const;
    [[nodiscard]] VEXAPoint3D positionOf(std::size_t index) const
    {
        return {positions_[index][0], positions_[index][1], positions_[index][2]};
    }
    /// Moves what the list holds into the tree, and searches that. Out of line, so that it costs the list's
    /// search no registers.
    [[gnu::noinline]] IGES_VertexTagHandle& entryInTree(const VEXAPoint3D& position);

    bool inTree_ = false;
    std::uint8_t count_ = 0;
    /// The listed keys, in the map's order, by the index at which they came.
    std::array<std::uint8_t, kMostListed> order_;
    /// By the order in which the keys came, so that a new one moves nothing. Plain coordinates, which
    /// making the map leaves as they are.
    std::array<std::array<double, 3>, kMostListed> positions_;
    std::array<IGES_VertexTagHandle, kMostListed> vertices_;
    Tree tree_;
};
