#pragma once

#include "entities/iges_loop_508.h"
#include "toolkit/base/VEXAHashMap.h"

namespace iges {

/// Moves the edges that the loops under one placement name, and their vertices.
///
/// One edge list and one vertex list can serve many solids, and to move or copy them whole would
/// take the other solids' edges along. So each list that is met gets a new counterpart, which
/// receives a moved copy of each entry when that is first named.
class EdgeRelocation {
public:
    /// Points a loop's entry at the moved edge. One that named no edge names none afterwards.
    void move(iges_508_edge& use, Placement& placement);

private:
    template <class List>
    struct Counterpart {
        VEXAHandle<List> list;
        VEXAHashMap<int, int> indices; ///< From the original's to its own.
    };
    template <class List>
    using Counterparts = VEXAHashMap<VEXAHandle<List>, Counterpart<List>>;

    template <class List, class AddMoved>
    static void redirect(VEXAHandle<List>& list, int& index, Counterparts<List>& counterparts,
                         AddMoved addMoved);
    [[nodiscard]] VertexReference moved(VertexReference vertex, Placement& placement);

    Counterparts<iges_edgelist_504> edgeLists_;
    Counterparts<iges_vertlist_502> vertexLists_;
};

} // namespace iges
