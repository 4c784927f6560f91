#pragma once

#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/geometry/PointTree.h"
#include "topology/Handles.h"

#include <deque>
#include <optional>

/// A run of a loop's coedges, each of which starts at the vertex where the one before it ends.
struct IGES_CoedgeChain {
    VEXADynamicArray<IGES_CoedgeTagHandle> coedges;
    IGES_VertexTagHandle start;
    IGES_VertexTagHandle end;

    [[nodiscard]] bool isClosed() const { return start == end; }
};

struct IGES_OrientedChain {
    const IGES_CoedgeChain* chain;
    bool reversed;

    [[nodiscard]] const IGES_VertexTagHandle& start() const { return reversed ? chain->end : chain->start; }
    [[nodiscard]] const IGES_VertexTagHandle& end() const { return reversed ? chain->start : chain->end; }
};

/// Lines up the open chains of a loop. The path starts as the first of the longest chains, and grows at
/// both ends by the chains that touch it there and by the nearest of those that do not, however far away.
/// It changes no tag.
class IGES_ChainPath {
public:
    /// Takes at least one chain, each with a point at both ends; they outlive the path. Raises when one
    /// step finds more than two chains to add.
    explicit IGES_ChainPath(const VEXADynamicArray<IGES_CoedgeChain>& chains);

    [[nodiscard]] const std::deque<IGES_OrientedChain>& chains() const { return path_; }

private:
    struct IGES_ChainExtension {
        std::size_t chain;
        bool reversed;
        bool atFront;
    };
    struct Approach {
        IGES_ChainExtension extension;
        double distance;
    };

    [[nodiscard]] const IGES_VertexTagHandle& start() const { return path_.front().start(); }
    [[nodiscard]] const IGES_VertexTagHandle& end() const { return path_.back().end(); }
    [[nodiscard]] VEXADynamicArray<IGES_ChainExtension> findExtensions();
    [[nodiscard]] std::optional<IGES_ChainExtension> touchingExtension(std::size_t chain) const;
    [[nodiscard]] Approach approachOf(std::size_t chain) const;
    [[nodiscard]] std::optional<IGES_ChainExtension> nearestExtension(bool atFront) const;
    void addChain(const IGES_ChainExtension& extension);

    const VEXADynamicArray<IGES_CoedgeChain>& chains_;
    std::deque<IGES_OrientedChain> path_;
    /// The chains that are not in the path yet, by vertex and by position: chain i has the points 2i and
    /// 2i + 1.
    VEXAHashMap<IGES_VertexTagHandle, VEXADynamicArray<std::size_t>> chainsAt_;
    vexa::PointTree freeEnds_;
};
