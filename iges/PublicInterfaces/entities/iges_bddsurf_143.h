#pragma once

#include "entities/iges_boundary_141.h"

class iges_bddsurf_143;
using iges_bddsurf_143Handle = VEXAHandle<iges_bddsurf_143>;

/// A surface with boundaries: the outer one first, then the holes.
///
/// One that was read still holds its matrix; apply() bakes it into the surface and the model curves.
class VEXAIGES_API iges_bddsurf_143 final
    : public iges::EntityOf<iges_bddsurf_143, iges_entity, iges::EntityType::BoundedSurface> {
public:
    /// Invalid until it gets a boundary.
    iges_bddsurf_143() = default;
    /// Drops and reports the boundaries that cannot be used. Valid even without any; invalid
    /// without a surface, or when the count is negative or longer than the record.
    iges_bddsurf_143(int de, iges_scan& scan);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }

    [[nodiscard]] const iges_surfaceHandle& get_surface() const { return surface_; }
    /// Leaves the boundaries' surface as it is.
    void setGeometry(iges_surfaceHandle surface) { surface_ = std::move(surface); }
    /// Takes an iges_boundary_141::Type.
    void setBoundaryType(int type) { type_ = type; }

    /// Ignores a null handle.
    void addBoundary(iges_boundary_141Handle boundary);
    [[nodiscard]] int get_no_of_boundaries() const { return static_cast<int>(boundaries_.size()); }
    /// Counts from 0; null out of range.
    [[nodiscard]] iges_boundary_141Handle get_boundary(int index) const;

private:
    void place(iges::Placement& placement) override;
    void bake_matrix() override { apply_own_matrix(); }

    int type_ = iges_boundary_141::ModelOnly;
    iges_surfaceHandle surface_;
    VEXADynamicArray<iges_boundary_141Handle> boundaries_;
};
