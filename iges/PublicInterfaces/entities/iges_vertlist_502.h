#pragma once

#include "entities/iges_entity.h"
#include "entities/iges_genpoint.h"

#include <vector>

class iges_vertlist_502;
using iges_vertlist_502Handle = VEXAHandle<iges_vertlist_502>;

/// The vertices of a boundary representation. Indices start at 1, as in the file.
class VEXAIGES_API iges_vertlist_502 final
    : public iges::EntityOf<iges_vertlist_502, iges_entity, iges::EntityType::VertexList> {
public:
    /// Invalid until it has a vertex.
    iges_vertlist_502() { set_form(1); }
    iges_vertlist_502(int de, iges_scan& scan);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    void addVertex(iges_genpoint3Handle point);
    [[nodiscard]] int count() const { return static_cast<int>(points_.size()); }
    [[nodiscard]] bool has(int index) const { return index >= 1 && index <= count(); }
    /// The list's own point object. A bad index asserts and gives a new point at the origin.
    [[nodiscard]] iges_genpoint3Handle get_vertex(int index) const;
    /// The list's own handle of a point, not a copy; null for an index out of range. For callers that
    /// only read the point or compare it: a copy writes to the point's count, which the cache seldom holds.
    [[nodiscard]] const iges_genpoint3Handle* held(int index) const
    {
        return has(index) ? &points_[index - 1] : nullptr;
    }
    /// As get_vertex, but null for an index below 1.
    [[nodiscard]] iges_genpoint3Handle operator[](int index) const;
    /// The index of the first point equal to this one; 0 when there is none.
    [[nodiscard]] int find(const iges_genpoint3& point) const;

private:
    void place(iges::Placement& placement) override;

    std::vector<iges_genpoint3Handle> points_;
};
