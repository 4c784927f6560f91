#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_vertlist_502.h"

#include <vector>

class iges_504_edge;
class iges_edgelist_504;
using iges_504_edgeHandle = VEXAHandle<iges_504_edge>;
using iges_edgelist_504Handle = VEXAHandle<iges_edgelist_504>;

namespace iges {

/// One entry of a vertex list. The index starts at 1 and is not checked against the list.
struct VertexReference {
    iges_vertlist_502Handle list;
    int index = 0;
};

} // namespace iges

/// One edge: a model-space curve from a start vertex to an end vertex. What the file's pointers did
/// not yield is null. The record holds one instance of its curve.
class VEXAIGES_API iges_504_edge final : public VEXAReferenceCount {
public:
    iges_504_edge() = default;
    iges_504_edge(iges_curveHandle curve, const iges_vertlist_502Handle& list, int start, int end);
    iges_504_edge(iges_curveHandle curve, iges::VertexReference start, iges::VertexReference end);
    iges_504_edge(const iges_504_edge& other);
    iges_504_edge& operator=(const iges_504_edge&) = delete;
    ~iges_504_edge() override;

    [[nodiscard]] const iges_curveHandle& get3dCurve() const { return curve_; }
    /// The DE of the curve when the edge was made or moved, 0 without a curve: that of get3dCurve()
    /// while the file is read. A solid's loops ask at every use of an edge, and the curve itself would
    /// be one more visit to memory that the cache seldom holds.
    [[nodiscard]] int curveDE() const { return curve_de_; }
    [[nodiscard]] const iges::VertexReference& start() const { return start_; }
    [[nodiscard]] const iges::VertexReference& end() const { return end_; }
    [[nodiscard]] const iges_vertlist_502Handle& getStartVert() const { return start_.list; }
    [[nodiscard]] const iges_vertlist_502Handle& getEndVert() const { return end_.list; }
    /// The vertex list's point object, so edges that meet in a vertex give the same one.
    [[nodiscard]] iges_genpoint3Handle get_start_vert() const;
    [[nodiscard]] iges_genpoint3Handle get_end_vert() const;
    /// The vertex list's own handle of the start or end point, as iges_vertlist_502::held(); null where
    /// the edge has no list or its index is out of range.
    [[nodiscard]] const iges_genpoint3Handle* heldStart() const { return heldPoint(start_); }
    [[nodiscard]] const iges_genpoint3Handle* heldEnd() const { return heldPoint(end_); }

    /// Moves the curve and the two vertex lists, as an entity's apply does.
    void apply(const iges_xform_124& matrix);

    /// Writes the curve and the vertex lists.
    void write_504_edge(FILE* directory, FILE* parameters);
    /// The record's five parameters, each after a comma, into the output buffer or a stream.
    void write_to_iges_file(char*& cursor) const;
    void write_to_iges_file(FILE* file) const;

private:
    friend class iges_edgelist_504;

    void place(iges::Placement& placement);
    static const iges_genpoint3Handle* heldPoint(const iges::VertexReference& vertex)
    {
        return vertex.list ? vertex.list->held(vertex.index) : nullptr;
    }

    iges_curveHandle curve_;
    iges::VertexReference start_;
    iges::VertexReference end_;
    int position_ = 0; ///< Its index in the first list that took it; 0 while it is in none.
    int curve_de_ = 0;
};

/// The edges of a boundary representation. Several solids may share one list.
class VEXAIGES_API iges_edgelist_504 final
    : public iges::EntityOf<iges_edgelist_504, iges_entity, iges::EntityType::EdgeList> {
public:
    /// Invalid until it has an edge.
    iges_edgelist_504() { set_form(1); }
    iges_edgelist_504(int de, iges_scan& scan);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    void addEdge(iges_504_edgeHandle edge);
    void addEdge(iges_curveHandle curve, const iges_vertlist_502Handle& list, int start, int end);
    [[nodiscard]] int count() const { return static_cast<int>(edges_.size()); }
    /// The index, from 1, of this very record; 0 when the list does not hold it.
    [[nodiscard]] int find(const iges_504_edgeHandle& edge) const;

    /// Counts from 0. Null out of range.
    [[nodiscard]] iges_504_edgeHandle get_edge(int index) const;
    /// These count from 1, as a loop does. Null out of range.
    [[nodiscard]] iges_curveHandle get_curve(int index) const;
    /// The edge itself, not a handle of it; null out of range.
    [[nodiscard]] const iges_504_edge* edgeNumbered(int index) const { return numbered(index); }
    /// The curveDE of an edge when the list took it or was last moved; 0 out of range.
    [[nodiscard]] int get_curve_DE(int index) const;
    [[nodiscard]] iges_genpoint3Handle get_start_vert(int index) const;
    [[nodiscard]] iges_genpoint3Handle get_end_vert(int index) const;

private:
    void place(iges::Placement& placement) override;
    [[nodiscard]] iges_504_edge* numbered(int index) const;

    std::vector<iges_504_edgeHandle> edges_;
    /// The curveDE of each edge, beside them: a solid's loops ask for it at every use of an edge while
    /// the file is read, and the edges themselves, each an object of its own, seldom lie in the cache.
    std::vector<int> curve_des_;
};
