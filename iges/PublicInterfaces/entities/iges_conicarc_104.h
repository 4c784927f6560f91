#pragma once

#include "entities/iges_curve.h"

#include <array>

class iges_conicarc_104;
using iges_conicarc_104Handle = VEXAHandle<iges_conicarc_104>;

/// The part of A x^2 + B xy + C y^2 + D x + E y + F = 0, in the plane z = ZT, between two points.
class VEXAIGES_API iges_conicarc_104 final
    : public iges::EntityOf<iges_conicarc_104, iges_curve, iges::EntityType::ConicArc> {
public:
    /// Empty and invalid.
    iges_conicarc_104() = default;
    /// Invalid for an ellipse without real points. The ends are not checked against the equation.
    iges_conicarc_104(int de, iges_scan& scan);
    /// Takes the six coefficients A to F, and leaves the ends unset.
    iges_conicarc_104(const double* coefficients, double zt, iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// The six coefficients A to F.
    [[nodiscard]] const double* getCoeff() const { return coefficients_.data(); }
    [[nodiscard]] double getZT() const { return zt_; }
    [[nodiscard]] iges_genpoint2 getStart() const { return iges_genpoint2(start_); }
    [[nodiscard]] iges_genpoint2 getEnd() const { return iges_genpoint2(end_); }

    [[nodiscard]] iges_genpoint3 getStartPoint() const override { return {start_.x(), start_.y(), zt_}; }
    [[nodiscard]] iges_genpoint3 getEndPoint() const override { return {end_.x(), end_.y(), zt_}; }
    /// These ignore the point's z.
    void setStartPoint(const iges_genpoint3& point) override { start_ = {point.x(), point.y()}; }
    void setEndPoint(const iges_genpoint3& point) override { end_ = {point.x(), point.y()}; }
    [[nodiscard]] iges_curveHandle make_copy() const override { return fresh_copy(); }
    void reverse() override;

private:
    void place(iges::Placement& placement) override;
    [[nodiscard]] bool has_real_points() const;

    std::array<double, 6> coefficients_{};
    double zt_ = 0;
    VEXAPoint2D start_ = iges_genpoint2::kUnsetPoint;
    VEXAPoint2D end_ = iges_genpoint2::kUnsetPoint;
};
