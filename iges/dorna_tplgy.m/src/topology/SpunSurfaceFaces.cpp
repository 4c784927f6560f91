/*
 * Splits a spun surface into pieces and appends one face tag for each to the caller's list. Both
 * entry points take the same path, and return false, with the list's contents unchanged, when the
 * split yields no piece.
 */
#include "topology/SpunSurfaceFaces.h"

#include "Building.h"
#include "geometry/IGES_SurfaceTagUtil.h"
#include "topology/IGES_FaceTag.h"

namespace {

/// Appends all the faces or, when it throws, none.
bool appendFaces(const std::vector<iges::SpunPiece>& pieces, const iges_entityHandle& surface,
                 VEXADynamicArray<IGES_FaceTagHandle>& faces)
{
    const std::size_t given = faces.size();
    faces.reserve(given + pieces.size());
    iges::undoOnFailure(
        [&] {
            for (const iges::SpunPiece& piece : pieces)
                faces.push_back(vexa::make<IGES_FaceTag>(piece.surface, surface, nullptr, piece.bounds));
        },
        [&] {
            // Runs from the back down to the faces given: if 5 were there and the third piece
            // throws, the 2 new ones are detached and removed.
            for (; faces.size() > given; faces.pop_back())
                faces.back()->detach();
        });
    return !pieces.empty();
}

} // namespace

bool splitSpunWithArcDirectrix(const iges_entityHandle& surface, VEXADynamicArray<IGES_FaceTagHandle>& faces)
{
    return appendFaces(iges::splitSpun(surface), surface, faces);
}

bool splitSpunWithSplineDirectrix(const iges_entityHandle& surface,
                                  VEXADynamicArray<IGES_FaceTagHandle>& faces)
{
    return appendFaces(iges::splitSpun(surface), surface, faces);
}
