#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"

class iges_crvparsurf_142;
using iges_crvparsurf_142Handle = VEXAHandle<iges_crvparsurf_142>;

/// A curve on a surface, given in the surface's parameter plane, in the model, or both. One that was
/// read holds no matrix: its model curve has taken it. apply() moves the model curve alone.
class VEXAIGES_API iges_crvparsurf_142 final
    : public iges::EntityOf<iges_crvparsurf_142, iges_entity, iges::EntityType::CurveOnSurface> {
public:
    /// Which curve the sending system trusts. A boundary 141 numbers them the other way round.
    enum Preference : int { Unspecified = 0, ParameterCurve = 1, ModelCurve = 2, Either = 3 };

    /// Invalid until setPreference.
    iges_crvparsurf_142() = default;
    /// Reads the surface too unless it is given. Valid when at least one of the curves is.
    iges_crvparsurf_142(int de, iges_scan& scan, iges_surfaceHandle surface = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }

    [[nodiscard]] const iges_surfaceHandle& get_surface() const { return surface_; }
    void setGeometry(iges_surfaceHandle surface) { surface_ = std::move(surface); }
    /// Either curve can be null.
    [[nodiscard]] const iges_curveHandle& get_2D_curve() const { return parameter_curve_; }
    void set2DCurve(iges_curveHandle curve) { parameter_curve_ = std::move(curve); }
    [[nodiscard]] const iges_curveHandle& get_3D_curve() const { return model_curve_; }
    void set3DCurve(iges_curveHandle curve) { model_curve_ = std::move(curve); }
    [[nodiscard]] int getPreference() const { return preference_; }
    /// Also makes the entity valid.
    void setPreference(int preference);

    /// Not the valid flag: false when the model curve is a composite of just one or two lines, which
    /// encloses nothing.
    [[nodiscard]] bool isValid() const;

private:
    void place(iges::Placement& placement) override;
    void bake_matrix() override { apply_own_matrix(); }

    int creation_ = 1; ///< CRTN
    int preference_ = Unspecified;
    iges_surfaceHandle surface_;
    iges_curveHandle parameter_curve_;
    iges_curveHandle model_curve_;
};
