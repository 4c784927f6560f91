#pragma once

#include "entities/iges_edgelist_504.h"
#include "toolkit/base/ObjectAllocator.h"

#include <algorithm>
#include <span>
#include <vector>

class iges_loop_508;
using iges_loop_508Handle = VEXAHandle<iges_loop_508>;

/// An edge's curve in the parameter space of the face. Null when the pointer named no curve.
struct iges_508_pcurve {
    int isoparametric = 0;
    iges_curveHandle curve;
};

/// One use of an edge by a loop. Its parameter-space curves, which the loop keeps apart, are few and
/// seldom asked for, while the uses are walked many times over in building a solid.
struct iges_508_edge {
    iges_edgelist_504Handle list; ///< Null when the pointer named no edge list.
    int index = 0;                ///< Into the list, from 1; not checked.
    int orientation = 0;          ///< 1 when the loop runs with the edge's curve.
};

/// The edges around a face, in order. The entries of a file that name a vertex are dropped, and a
/// loop that is a single vertex is invalid.
///
/// Moving a loop gives it new edge and vertex lists, which hold only what was moved along with it.
class VEXAIGES_API iges_loop_508 final
    : public iges::EntityOf<iges_loop_508, iges_entity, iges::EntityType::Loop> {
public:
    /// Invalid until it has an edge.
    iges_loop_508() { set_form(1); }
    iges_loop_508(int de, iges_scan& scan);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// Makes room for that many edges, or for a thousand of a count that may not be true.
    void reserveEdges(int count)
    {
        constexpr int kMostReserved = 1'000;
        edges_.reserve(static_cast<std::size_t>(std::clamp(count, 0, kMostReserved)));
    }
    /// `index` counts from 1.
    void addEdge(iges_edgelist_504Handle list, int index, int orientation);
    [[nodiscard]] const vexa::PooledVector<iges_508_edge>& edges() const { return edges_; }
    /// The parameter-space curves of entry `i` of edges(); none out of range.
    [[nodiscard]] std::span<const iges_508_pcurve> pcurves(int i) const
    {
        return isEdge(i) && static_cast<std::size_t>(i) < pcurves_.size()
                   ? std::span<const iges_508_pcurve>(pcurves_[static_cast<std::size_t>(i)])
                   : std::span<const iges_508_pcurve>();
    }
    [[nodiscard]] int no_of_edges() const { return static_cast<int>(edges_.size()); }
    /// The number of parameter-space curves of the file's first entry only.
    [[nodiscard]] int no_of_2dCurves() const { return first_pcurve_count_; }
    /// The type of the first entry: always 0, an edge.
    [[nodiscard]] int getType() const { return 0; }

    /// These count the loop's entries from 0, and give null, false or 0 out of range.
    [[nodiscard]] iges_edgelist_504Handle getEdgeList(int i) const
    {
        return isEdge(i) ? edges_[i].list : nullptr;
    }
    [[nodiscard]] iges_vertlist_502Handle getVertexList(int) const { return {}; }
    [[nodiscard]] bool isEdge(int i) const { return i >= 0 && i < no_of_edges(); }
    [[nodiscard]] int listIndex(int i) const { return isEdge(i) ? edges_[i].index : 0; }
    [[nodiscard]] int orientation_flag(int i) const { return isEdge(i) ? edges_[i].orientation : 0; }
    [[nodiscard]] iges_curveHandle get_EdgeCurve(int i) const;

private:
    void place(iges::Placement& placement) override;

    vexa::PooledVector<iges_508_edge> edges_;
    /// Those of each entry of edges_ up to the last that has any; empty in most loops.
    std::vector<std::vector<iges_508_pcurve>> pcurves_;
    int first_pcurve_count_ = 0;
};
