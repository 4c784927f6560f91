#pragma once

#include "entities/iges_subfigdef_308.h"
#include "toolkit/base/VEXAPoint.h"

class iges_subfiginst_408;
using iges_subfiginst_408Handle = VEXAHandle<iges_subfiginst_408>;

/// One placement of a subfigure definition: a point p of the definition goes to
/// matrix(S p) + (X, Y, Z). The translation is added last, and the matrix does not turn it.
///
/// The scale of a matrix given to apply or applyUnit acts on the translations only: whoever changes
/// the unit scales the definition's geometry itself. apply() bakes the definition's matrix, and
/// keeps the instance's.
class VEXAIGES_API iges_subfiginst_408 final
    : public iges::EntityOf<iges_subfiginst_408, iges_entity, iges::EntityType::SubfigureInstance> {
public:
    iges_subfiginst_408() = default;
    /// Valid when its definition is.
    iges_subfiginst_408(int de, iges_scan& scan);
    /// Valid unless the definition is null.
    iges_subfiginst_408(iges_subfigdef_308Handle definition, double x, double y, double z, double scale);
    /// Places, at the origin, a new definition with the group's members and colour.
    explicit iges_subfiginst_408(const iges_associate_402Handle& group);

    /// The instance's name is not written.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// Shares the definition, and keeps the directory entry.
    [[nodiscard]] iges_entityHandle copy() const override { return clone(); }

    [[nodiscard]] const iges_subfigdef_308Handle& get_subfigdef() const { return definition_; }
    [[nodiscard]] const VEXAPoint3D& translation() const { return translation_; }
    [[nodiscard]] double X() const { return translation_.x(); }
    [[nodiscard]] double Y() const { return translation_.y(); }
    [[nodiscard]] double Z() const { return translation_.z(); }
    [[nodiscard]] double S() const { return scale_; }
    /// The name of its last name property; empty when it has none.
    [[nodiscard]] const char* GetInstName() const { return name_.c_str(); }

    /// Multiplies both translations by the matrix's scale.
    void applyUnit(const iges_xform_124& unit);

private:
    void place(iges::Placement& placement) override;
    void bake_matrix() override;

    iges_subfigdef_308Handle definition_;
    VEXAPoint3D translation_;
    double scale_ = 1.0;
    Gk_String name_;
};
