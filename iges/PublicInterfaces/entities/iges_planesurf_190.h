/*
 * Represents an unbounded plane with no fields of its own: its state lives in the
 * elementary-surface base, and the class adds only construction, writing and nominal bounds.
 */
#pragma once

#include "entities/ElementarySurface.h"

class iges_planesurf_190;
using iges_planesurf_190Handle = VEXAHandle<iges_planesurf_190>;

/// An unbounded plane through a location.
class VEXAIGES_API iges_planesurf_190 final
    : public iges::EntityOf<iges_planesurf_190, iges::ElementarySurface, iges::EntityType::PlaneSurface> {
public:
    iges_planesurf_190() = default;
    iges_planesurf_190(int de, iges_scan& scan);
    iges_planesurf_190(const iges_genpoint3& location, const iges_genpoint3& normal,
                       const iges_genpoint3* refdir, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// The unit square.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    // The base's axis serves as the plane's normal, so whatever changes that axis changes this
    // too. It is a direction entity, not a bare vector.
    [[nodiscard]] const iges_direction_123Handle& get_normal() const { return get_axis(); }
};
