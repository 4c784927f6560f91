#pragma once

#include "entities/iges_curve.h"

class iges_line_110;
using iges_line_110Handle = VEXAHandle<iges_line_110>;

/// The segment from a start point, at parameter 0, to an end point, at 1.
class VEXAIGES_API iges_line_110 final
    : public iges::EntityOf<iges_line_110, iges_curve, iges::EntityType::Line> {
public:
    /// Empty and invalid.
    iges_line_110() = default;
    /// Invalid when the line has no length, or a coordinate beyond +-2147483647.
    iges_line_110(int de, iges_scan& scan);
    iges_line_110(const iges_genpoint3& start, const iges_genpoint3& end, iges_xform_124Handle matrix = {});
    /// Copies the two points; invalid when either is null.
    iges_line_110(const iges_genpoint3Handle& start, const iges_genpoint3Handle& end,
                  iges_xform_124Handle matrix = {});

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// The plain coordinates of the ends, which spare the copies into point objects.
    [[nodiscard]] const VEXAPoint3D& start() const { return start_; }
    [[nodiscard]] const VEXAPoint3D& end() const { return end_; }
    [[nodiscard]] iges_genpoint3 getStartPoint() const override { return iges_genpoint3(start_); }
    [[nodiscard]] iges_genpoint3 getEndPoint() const override { return iges_genpoint3(end_); }
    void setStartPoint(const iges_genpoint3& point) override;
    void setEndPoint(const iges_genpoint3& point) override;
    [[nodiscard]] iges_curveHandle make_copy() const override { return fresh_copy(); }
    void reverse() override { std::swap(start_, end_); }

private:
    void place(iges::Placement& placement) override;

    // By value: a line is read often and its ends are read with it, so they live in the same memory.
    VEXAPoint3D start_ = iges_genpoint3::kUnsetPoint;
    VEXAPoint3D end_ = iges_genpoint3::kUnsetPoint;
};
