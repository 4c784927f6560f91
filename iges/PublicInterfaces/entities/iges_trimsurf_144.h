#pragma once

#include "entities/iges_crvparsurf_142.h"
#include "toolkit/base/VEXADynamicArray.h"

class iges_trimsurf_144;
using iges_trimsurf_144Handle = VEXAHandle<iges_trimsurf_144>;

/// A surface trimmed by an outer boundary, which may be the surface's own, and by holes.
///
/// One that was read still holds its matrix; apply() bakes it into the surface and the model curves.
class VEXAIGES_API iges_trimsurf_144 final
    : public iges::EntityOf<iges_trimsurf_144, iges_entity, iges::EntityType::TrimmedSurface> {
public:
    /// Invalid until it gets an outer boundary.
    iges_trimsurf_144() = default;
    /// Valid when its surface is, unless its count is negative or longer than its record. A boundary
    /// that cannot be read is reported. A lone inner boundary becomes the outer one.
    iges_trimsurf_144(int de, iges_scan& scan);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }

    [[nodiscard]] const iges_surfaceHandle& get_surface() const { return surface_; }
    /// Also gives the surface to the boundaries held now.
    void setGeometry(iges_surfaceHandle surface);

    /// A second outer boundary is taken as an inner one. Ignores a null handle.
    void addLoop(iges_crvparsurf_142Handle loop, bool outer);
    /// These give null for a boundary that is absent or invalid. The index counts from 0.
    [[nodiscard]] iges_crvparsurf_142Handle get_outer_crv() const;
    [[nodiscard]] iges_crvparsurf_142Handle get_inner_crv(int index) const;
    [[nodiscard]] int get_n_inner_crvs() const { return static_cast<int>(inner_.size()); }

private:
    void place(iges::Placement& placement) override;
    void bake_matrix() override { apply_own_matrix(); }
    void read_boundaries(const iges_pd_record& in, iges_scan& scan);

    iges_surfaceHandle surface_;
    int trimmed_outside_ = 1; ///< N1: 0 when the outer boundary is the surface's own.
    iges_crvparsurf_142Handle outer_;
    VEXADynamicArray<iges_crvparsurf_142Handle> inner_;
};
