/*
 * Redirects an edge or vertex reference to a moved copy, and makes that copy on the first request.
 * Both kinds go through redirect(), and moving an edge moves its two vertices by the same path.
 * The maps keep the copies, so later references to the same entry share one.
 */
#include "EdgeRelocation.h"

#include "PrivateInterfaces/Placement.h"

namespace iges {

template <class List, class AddMoved>
void EdgeRelocation::redirect(VEXAHandle<List>& list, int& index, Counterparts<List>& counterparts,
                              AddMoved addMoved)
{
    if (!list || index < 1 || index > list->count()) {
        list.reset();
        return;
    }
    Counterpart<List>& counterpart = counterparts[list];
    if (!counterpart.list)
        counterpart.list = vexa::make<List>();
    // Numbers start at 1, so 0 means not yet copied: if entries 8, 3 and 8 are named in turn, they
    // become 1, 2 and 1.
    int& movedIndex = counterpart.indices[index];
    if (movedIndex == 0) {
        addMoved(*counterpart.list);
        movedIndex = counterpart.list->count();
    }
    list = counterpart.list;
    index = movedIndex;
}

VertexReference EdgeRelocation::moved(VertexReference vertex, Placement& placement)
{
    redirect(vertex.list, vertex.index, vertexLists_, [&](iges_vertlist_502& target) {
        // The reference still names the original here, as redirect() changes it only after this
        // call.
        iges_genpoint3Handle point = vertex.list->get_vertex(vertex.index);
        placement.move(point);
        target.addVertex(std::move(point));
    });
    return vertex;
}

void EdgeRelocation::move(iges_508_edge& use, Placement& placement)
{
    redirect(use.list, use.index, edgeLists_, [&](iges_edgelist_504& target) {
        // get_edge() counts from 0, the reference from 1.
        const iges_504_edgeHandle edge = use.list->get_edge(use.index - 1);
        iges_curveHandle curve = edge->get3dCurve();
        placement.move(curve);
        VertexReference start = moved(edge->start(), placement);
        target.addEdge(
            vexa::make<iges_504_edge>(std::move(curve), std::move(start), moved(edge->end(), placement)));
    });
}

} // namespace iges
