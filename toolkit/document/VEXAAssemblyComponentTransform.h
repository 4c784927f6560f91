#pragma once

#include "toolkit/base/VEXAMorph.h"

/// A placement in the form in which it passes between representations: twelve doubles (the matrix
/// column by column, then the translation) and a scale that acts on the matrix only.
class VEXAAssemblyComponentTransform {
public:
    static constexpr int ValueCount = 12;

    /// The identity.
    VEXAAssemblyComponentTransform() = default;
    explicit VEXAAssemblyComponentTransform(const VEXAMorph3D& morph) : morph_(morph) {}
    VEXAAssemblyComponentTransform(const double* twelve, double scale) : morph_(VEXAMorph3D::scaling(scale))
    {
        Set(twelve);
    }

    /// Keeps the scale.
    void Set(const double* twelve)
    {
        const auto column = [twelve](std::size_t i) {
            return VEXAPoint3D(twelve[3 * i], twelve[3 * i + 1], twelve[3 * i + 2]);
        };
        morph_ =
            VEXAMorph3D(VEXAAffine3D::FromColumns(column(0), column(1), column(2)), column(3), GetScale());
    }

    void Get(double* twelve) const
    {
        for (int column = 0; column < 4; ++column) {
            const VEXAPoint3D values = column < 3 ? morph_.affine().GetColumn(column) : morph_.translation();
            for (int row = 0; row < 3; ++row)
                twelve[3 * column + row] = values[row];
        }
    }

    void SetScale(double scale) { morph_ = VEXAMorph3D(morph_.affine(), morph_.translation(), scale); }
    [[nodiscard]] double GetScale() const { return morph_.scaleFactor(); }

    [[nodiscard]] const VEXAMorph3D& GetMorph() const { return morph_; }

private:
    VEXAMorph3D morph_;
};
