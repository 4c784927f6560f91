#pragma once

#include "topology/Handles.h"

#include <span>

namespace iges {

/// The lists that a part keeps of all its faces and edges (Iges_SolidBody::getFaces, getEdges), let
/// go of during a walk that tears the part down. The lists hold each tag once, in the order in which
/// that walk meets the faces and, face by face, their edges; so each handle is let go of as soon as
/// the walk has its tag in the cache, and a tag that nobody else holds dies there. Letting go of the
/// lists before or after the walk would instead bring every face and edge into the cache once more.
///
/// Where the walk meets the tags in another order, the handles not yet let go of stay in the lists,
/// for their owner to let go of after the walk.
class ListedTags {
public:
    ListedTags() = default;
    ListedTags(std::span<IGES_FaceTagHandle> faces, std::span<IGES_EdgeTagHandle> edges)
        : faces_(faces), edges_(edges)
    {}

    /// The walk has reached this face, and it has not yet let go of the face's edges.
    void letGoOf(const IGES_FaceTag& face);

private:
    std::span<IGES_FaceTagHandle> faces_;
    std::span<IGES_EdgeTagHandle> edges_;
};

} // namespace iges
