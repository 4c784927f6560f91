#pragma once

#include "entities/AnnotationEntity.h"
#include "entities/iges_genpoint.h"

#include <vector>

class iges_leader_214;
using iges_leader_214Handle = VEXAHandle<iges_leader_214>;

/// An arrow: its head, and the tails of the segments that lead away from it. The form is its shape.
class VEXAIGES_API iges_leader_214 final
    : public iges::EntityOf<iges_leader_214, iges::AnnotationEntity, iges::EntityType::Leader> {
public:
    iges_leader_214() = default;
    iges_leader_214(int de, iges_scan& scan);

    /// The same points, matrix and colour under a fresh directory entry.
    [[nodiscard]] iges_leader_214Handle make_copy() const;

    [[nodiscard]] int getNumSeg() const { return static_cast<int>(tails_.size()); }
    [[nodiscard]] double getArrowHeight() const { return arrow_height_; }
    [[nodiscard]] double getArrowWidth() const { return arrow_width_; }
    [[nodiscard]] double getZ() const { return z_; }
    [[nodiscard]] iges_genpoint2 getArrowHeadpt() const { return iges_genpoint2(head_); }
    /// Counts from 0. The origin out of range.
    [[nodiscard]] iges_genpoint2 getTailCoord(int index) const;
    [[nodiscard]] iges_genpoint2 operator[](int index) const { return getTailCoord(index); }

private:
    double arrow_height_ = 0.0;
    double arrow_width_ = 0.0;
    double z_ = 0.0;
    VEXAPoint2D head_;
    std::vector<VEXAPoint2D> tails_;
};
