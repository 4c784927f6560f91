#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "toolkit/base/VEXADynamicArray.h"

class iges_boundary_141;
using iges_boundary_141Handle = VEXAHandle<iges_boundary_141>;

/// One stretch of a boundary: a model curve, and the curves that follow it in the parameter plane.
struct iges_boundary_curve {
    enum Sense : int { Forward = 1, Reversed = 2 };

    iges_curveHandle model;
    int sense = Forward; ///< Of the model curve alone.
    VEXADynamicArray<iges_curveHandle> parametric;
};

/// One closed boundary of a surface. One that was read holds no matrix: its model curves have taken
/// it. apply() moves the model curves alone.
class VEXAIGES_API iges_boundary_141 final
    : public iges::EntityOf<iges_boundary_141, iges_entity, iges::EntityType::Boundary> {
public:
    enum Type : int { ModelOnly = 0, ModelAndParametric = 1 };
    /// Which curves the sending system trusts. A curve 142 numbers them the other way round.
    enum Preference : int { Unspecified = 0, ModelCurves = 1, ParameterCurves = 2, Either = 3 };

    /// Invalid until it gets a curve.
    iges_boundary_141() = default;
    /// Reads the surface too unless it is given, and drops degenerate curves. Invalid without a surface
    /// or a curve, and when it starts with a line that leaves its plane 108.
    iges_boundary_141(int de, iges_scan& scan, iges_surfaceHandle surface = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }

    [[nodiscard]] const iges_surfaceHandle& get_surface() const { return surface_; }
    void setGeometry(iges_surfaceHandle surface) { surface_ = std::move(surface); }
    [[nodiscard]] int get_boundary_type() const { return type_; }
    void setBoundaryType(int type) { type_ = type; }
    [[nodiscard]] int get_curve_preference() const { return preference_; }
    void setCurvePreference(int preference) { preference_ = preference; }

    /// Takes an iges_boundary_curve::Sense. Ignores a null handle.
    void addCurve(iges_curveHandle curve, int sense);
    [[nodiscard]] int get_no_of_curves() const { return static_cast<int>(curves_.size()); }
    /// Indices count from 0. Out of range there is no curve, and the orientation is true.
    [[nodiscard]] iges_curveHandle get_3D_curve(int index) const { return curve(index).model; }
    /// False when the model curve runs against the boundary.
    [[nodiscard]] bool get_3D_curve_orientation(int index) const;
    [[nodiscard]] int get_no_2D_curves(int index) const;
    /// Null unless the type is ModelAndParametric.
    [[nodiscard]] iges_curveHandle get_2D_curve(int index, int piece) const;

private:
    void place(iges::Placement& placement) override;
    void bake_matrix() override { apply_own_matrix(); }
    void read_curves(const iges_pd_record& in, iges_scan& scan);
    [[nodiscard]] bool starts_on_surface() const;
    [[nodiscard]] const iges_boundary_curve& curve(int index) const;

    int type_ = ModelOnly;
    int preference_ = Unspecified;
    iges_surfaceHandle surface_;
    VEXADynamicArray<iges_boundary_curve> curves_;
};
