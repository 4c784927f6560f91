#pragma once

#include "entities/iges_entity.h"
#include "entities/iges_genpoint.h"

class iges_direction_123;
using iges_direction_123Handle = VEXAHandle<iges_direction_123>;

/// A vector as read or given: not normalised, and possibly zero. apply() turns and scales it.
class VEXAIGES_API iges_direction_123 final
    : public iges::EntityOf<iges_direction_123, iges_entity, iges::EntityType::Direction> {
public:
    /// Unset and invalid.
    iges_direction_123();
    iges_direction_123(int de, iges_scan& scan);
    /// Physically dependent, and marked as a definition.
    explicit iges_direction_123(const iges_genpoint3& direction, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    [[nodiscard]] iges_genpoint3 getDirection() const { return iges_genpoint3(direction_); }
    [[nodiscard]] double x() const { return direction_.x(); }
    [[nodiscard]] double y() const { return direction_.y(); }
    [[nodiscard]] double z() const { return direction_.z(); }

private:
    void place(iges::Placement& placement) override;

    // Coordinates alone: a point object would add its own header to every direction entity.
    VEXAPoint3D direction_ = iges_genpoint3::kUnsetPoint;
};
