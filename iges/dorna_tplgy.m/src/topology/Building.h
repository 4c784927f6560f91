#pragma once

/// \file
/// Small tools that the builders of the topology share.

#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_curve.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/base/VEXAMutex.h"
#include "topology/Handles.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <span>
#include <vector>

namespace iges {

/// The place after `index` in a ring of `count`: 0 after the last. A remainder would cost a division,
/// and rings are walked for every loop of a file.
[[nodiscard]] constexpr std::size_t nextInRing(std::size_t index, std::size_t count)
{
    return index + 1 < count ? index + 1 : 0;
}

/// Runs `build`. If that throws, runs `undo` and lets the exception go on.
template <class Build, class Undo>
void undoOnFailure(Build build, Undo undo)
{
    try {
        build();
    } catch (...) {
        undo();
        throw;
    }
}

/// Gathers handles, each once, in the order met. Most lists are short and need no index.
template <class T, class List = std::vector<VEXAHandle<T>>>
class DistinctList {
public:
    explicit DistinctList(std::size_t expected = 0) { items_.reserve(expected); }

    /// False, and nothing added, for null and for a handle met before.
    bool add(const VEXAHandle<T>& item)
    {
        if (!item || !isNew(item))
            return false;
        items_.push_back(item);
        return true;
    }
    [[nodiscard]] List take() { return std::move(items_); }

private:
    bool isNew(const VEXAHandle<T>& item)
    {
        constexpr std::size_t kLongestSearch = 16;
        if (items_.size() < kLongestSearch)
            return std::ranges::find(items_, item) == items_.end();
        while (index_.size() < items_.size())
            index_.insert(items_[index_.size()].get());
        return index_.insert(item.get());
    }

    List items_;
    VEXAHashList<const T*> index_;
};

/// The longest list whose entries get a table (IGES_EntryTables) while a body of so many faces is built.
/// A table holds a value for every entry of its list, used or not: this bounds it to a few for each face.
[[nodiscard]] constexpr std::size_t tabledEntries(std::size_t faces)
{
    constexpr std::size_t kPerFace = 8;
    constexpr std::size_t kAlways = 64;
    return kPerFace * faces + kAlways;
}

/// The distinct faces, and edges, of the shells in order.
[[nodiscard]] std::vector<IGES_FaceTagHandle> facesOf(std::span<const IGES_ShellTagHandle> shells);
[[nodiscard]] std::vector<IGES_EdgeTagHandle> edgesOf(std::span<const IGES_FaceTagHandle> faces);

/// The finished face of an entity; or null, with the entity reported and nothing left behind.
[[nodiscard]] IGES_FaceTagHandle buildFace(const iges_entityHandle& entity, const IGES_ShellTagHandle& shell,
                                           bool sense);
/// Tells the diagnostics, and the host by a warning, that a face, shell or solid was left out.
void reportFailedEntity(const iges_entityHandle& entity);

/// The B-spline entity of copious data, which may be null; any other curve itself.
[[nodiscard]] iges_curveHandle withoutCopiousData(const iges_curveHandle& curve);

/// The vertex that the coedge's startVertex() or endVertex() gives. Where there is an edge, it is found
/// without a handle: counting a reference would write to every vertex of a large solid, which the cache
/// seldom holds, only to compare addresses.
[[nodiscard]] const IGES_VertexTag* vertexOf(IGES_CoedgeTag& coedge, bool atStart);

/// The body that the face's shell belongs to; null when a link is missing.
[[nodiscard]] IGES_BodyTag* bodyOf(const IGES_FaceTag* face);

/// Guards the toolkit geometry that a tag keeps. Tags share a few locks, as there are many tags. While
/// the process has one thread the guard holds none: a second thread could only come from this one,
/// and none is started while geometry is guarded.
[[nodiscard]] std::unique_lock<VEXAMutex> lockGeometryOf(const void* tag);

} // namespace iges
