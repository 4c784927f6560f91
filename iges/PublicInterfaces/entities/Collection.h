#pragma once

#include "entities/iges_entity.h"

#include <cstdint>
#include <vector>

namespace iges {

/// What an entity read from a file unfolds to when all that it shares is spelt out.
struct Extent {
    int depth = 0;               ///< Levels of definitions and groups.
    std::int64_t placements = 0; ///< Subfigure instances, at every level.
    std::int64_t members = 1;    ///< Entities, counted through groups but not through instances.
};

/// What subfigure definitions and groups have in common: a list of member entities.
///
/// apply(matrix) bakes the collection's own matrix first. A member that has another holder is
/// replaced by a moved copy.
class VEXAIGES_API Collection : public iges_entity {
public:
    [[nodiscard]] const std::vector<iges_entityHandle>& members() const { return members_; }
    [[nodiscard]] int count() const { return static_cast<int>(members_.size()); }
    /// Counts from 0. Null out of range.
    [[nodiscard]] iges_entityHandle get_entity(int index) const;
    [[nodiscard]] iges_entityHandle operator[](int index) const { return get_entity(index); }

    /// Of the members that were read; those added later do not count.
    [[nodiscard]] const Extent& extent() const { return extent_; }

protected:
    Collection() = default;
    Collection(int de, iges_scan& scan) : iges_entity(de, scan) {}

    /// The frame of the reading constructor: `parse` takes the members, and without any the
    /// collection is invalid. A cancelled read takes none.
    bool read_collection(iges_scan& scan, vexa::FunctionRef<void(const iges_pd_record&)> parse);
    /// Reads a member. Null, with a report where geometry is lost, unless it is valid.
    [[nodiscard]] static iges_entityHandle read_member(int de, iges_scan& scan, bool child);
    /// Appends a member that was read and marks it in-list, unless that would nest too deeply or
    /// unfold to too much; this is reported.
    bool take(const iges_entityHandle& member);

    std::vector<iges_entityHandle> members_;
    Extent extent_{.depth = 1};

private:
    void place(Placement& placement) override;
    void bake_matrix() override { apply_own_matrix(); }

    bool taken_ = false;   ///< It is a member of another collection.
    bool refused_ = false; ///< It has refused a member, and has said so.
};

} // namespace iges
