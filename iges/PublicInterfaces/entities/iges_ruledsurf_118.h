#pragma once

#include "entities/iges_surface.h"

#include <memory>

namespace iges {
struct ConvertedNet;
}

class iges_ruledsurf_118;
using iges_ruledsurf_118Handle = VEXAHandle<iges_ruledsurf_118>;

/// The straight lines between two rails. Each rail is a curve or a point 116, but not both are points.
class VEXAIGES_API iges_ruledsurf_118 final
    : public iges::EntityOf<iges_ruledsurf_118, iges_surface, iges::EntityType::RuledSurface> {
public:
    /// Which points of the rails a ruling joins: those at equal fractions of their arc lengths, or of their
    /// parameter ranges.
    enum Form : int { EqualArcLengths = 0, EqualParameters = 1 };

    /// Empty and invalid.
    iges_ruledsurf_118() = default;
    /// The rails themselves need not be valid.
    iges_ruledsurf_118(int de, iges_scan& scan);
    iges_ruledsurf_118(iges_entityHandle first, iges_entityHandle second, int direction, int developable,
                       iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }
    /// The unit square.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    [[nodiscard]] const iges_entityHandle& get_first_entity() const { return first_; }
    [[nodiscard]] const iges_entityHandle& get_second_entity() const { return second_; }
    /// DIRFLG: 0 joins the start of one rail to the start of the other, 1 to its end.
    [[nodiscard]] int get_direction() const { return direction_; }

private:
    friend struct iges::ConvertedNet;

    void place(iges::Placement& placement) override;

    iges_entityHandle first_;
    iges_entityHandle second_;
    int direction_ = 0;
    int developable_ = 0;
    /// What the surface tags have made of the rails, for the next tag to share.
    mutable std::shared_ptr<const iges::ConvertedNet> converted_;
};
