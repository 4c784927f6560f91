#pragma once

#include "entities/iges_curve.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <span>

class iges_compcur_102;
using iges_compcur_102Handle = VEXAHandle<iges_compcur_102>;

/// A chain of curves. One that was read holds no matrix: its members have taken it.
class VEXAIGES_API iges_compcur_102 final
    : public iges::EntityOf<iges_compcur_102, iges_curve, iges::EntityType::CompositeCurve> {
public:
    /// Invalid until it gets a member.
    iges_compcur_102() = default;
    /// Drops and reports the members that cannot be used, and is valid even if none is left.
    /// Invalid when its count is negative or longer than its record.
    iges_compcur_102(int de, iges_scan& scan);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    [[nodiscard]] int count() const { return static_cast<int>(members_.size()); }
    /// Counts from 0; null out of range.
    [[nodiscard]] iges_curveHandle get_curve(int index) const;
    /// In chain order; none is null.
    [[nodiscard]] std::span<const iges_curveHandle> members() const { return members_; }
    /// True when every member is a line or a circular arc, which keep no data beside themselves; a
    /// composite that has lost its other members may still answer false. Told without a visit to any
    /// member, which is seldom in the cache once the file has been read.
    [[nodiscard]] bool onlyLinesAndArcs() const { return onlyLinesAndArcs_; }
    /// Ignores a null handle.
    void addCurve(iges_curveHandle curve);
    /// Ignores an index out of range.
    void removeCurve(int index);
    /// Removes, in one pass, the members for which `unwanted` answers true.
    void removeCurves(vexa::FunctionRef<bool(const iges_curveHandle&)> unwanted);
    /// Hands the composite's level down to the members that have none.
    void TransmitAttributes();

    /// Those of the first and the last member, in that member's coordinates.
    [[nodiscard]] iges_genpoint3 getStartPoint() const override;
    [[nodiscard]] iges_genpoint3 getEndPoint() const override;
    /// Copies of the members, in a composite that holds no matrix.
    [[nodiscard]] iges_curveHandle make_copy() const override;
    /// Does nothing.
    void reverse() override {}
    [[nodiscard]] bool isParametric() const override;

private:
    friend iges_curveHandle iges_copy_curve(const iges_curveHandle& curve);

    void place(iges::Placement& placement) override;
    void bake_matrix() override { apply_own_matrix(); }
    void read_members(const iges_pd_record& in, iges_scan& scan);
    [[nodiscard]] iges_compcur_102Handle deep_copy() const;
    void noteMembers();

    // Before the members, so that it takes the padding at the end of the curve's fields.
    bool onlyLinesAndArcs_ = true;
    VEXADynamicArray<iges_curveHandle> members_;
};
