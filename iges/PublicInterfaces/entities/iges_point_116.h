#pragma once

#include "entities/iges_entity.h"
#include "entities/iges_genpoint.h"

class iges_point_116;
using iges_point_116Handle = VEXAHandle<iges_point_116>;

/// A point. Its display symbol is neither read nor written.
class VEXAIGES_API iges_point_116 final
    : public iges::EntityOf<iges_point_116, iges_entity, iges::EntityType::Point> {
public:
    /// Unset and invalid.
    iges_point_116() = default;
    iges_point_116(int de, iges_scan& scan);
    explicit iges_point_116(const iges_genpoint3& point, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }

    /// Before the entity's matrix.
    [[nodiscard]] iges_genpoint3 getPoint() const { return iges_genpoint3(point_); }
    void setPoint(const iges_genpoint3& point) { point_ = point.coordinates(); }
    [[nodiscard]] double x() const { return point_.x(); }
    [[nodiscard]] double y() const { return point_.y(); }
    [[nodiscard]] double z() const { return point_.z(); }

private:
    void place(iges::Placement& placement) override;

    // Coordinates alone: a point object would add its own header to every point entity.
    VEXAPoint3D point_ = iges_genpoint3::kUnsetPoint;
};
