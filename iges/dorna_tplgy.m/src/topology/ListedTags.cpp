/*
 * Resets the leading handle of each list when it is the tag just reached, then narrows the span so
 * the next call compares the following handle.
 */
#include "ListedTags.h"

#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"

namespace iges {

namespace {

// Only the front is compared, so a tag met out of turn leaves the list as it is. The reset changes
// the owner's handle, since the span is a view; the narrowed span belongs to ListedTags alone.
template <class Tag>
void letGoOfNext(std::span<VEXAHandle<Tag>>& listed, const Tag* tag)
{
    if (!listed.empty() && listed.front().get() == tag) {
        listed.front().reset();
        listed = listed.subspan(1);
    }
}

} // namespace

void ListedTags::letGoOf(const IGES_FaceTag& face)
{
    letGoOfNext(faces_, &face);
    for (const IGES_EdgeTagHandle& edge : face.getEdges())
        letGoOfNext(edges_, edge.get());
}

} // namespace iges
