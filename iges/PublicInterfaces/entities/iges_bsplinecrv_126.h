#pragma once

#include "entities/SharedData.h"
#include "entities/iges_curve.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <memory>
#include <span>

class iges_bsplinecrv_126;
using iges_bsplinecrv_126Handle = VEXAHandle<iges_bsplinecrv_126>;

/// The definition of a B-spline curve. The four flags are the file's PROP1 to PROP4.
struct iges_bsplinecrv_126_data {
    int degree = 0;
    int planar = 0;
    int closed = 0;
    int polynomial = 0; ///< 0 for a rational curve.
    int periodic = 0;
    std::vector<double> knots;       ///< As many as points, plus the degree, plus 1.
    std::vector<double> weights;     ///< One to a point.
    std::vector<VEXAPoint3D> points; ///< Not multiplied by their weights.
    VEXAPoint3D normal;              ///< Of the plane of a planar curve.
};

/// A rational B-spline curve over the range [V0, V1] of its knots.
///
/// After ReleaseData the numbers below are -1, the spans empty and the arrays null.
class VEXAIGES_API iges_bsplinecrv_126 final
    : public iges::EntityOf<iges_bsplinecrv_126, iges_curve, iges::EntityType::BSplineCurve> {
public:
    /// Empty and invalid.
    iges_bsplinecrv_126() = default;
    /// Invalid for a short record, falling knots, and a segment between two equal points.
    iges_bsplinecrv_126(int de, iges_scan& scan);
    /// Checks nothing, and leaves V0 and V1 at 0.
    explicit iges_bsplinecrv_126(iges_bsplinecrv_126_data data, iges_xform_124Handle matrix = {});
    /// The same from the first `count` of the points; `count` is the file's K + 1.
    iges_bsplinecrv_126(int count, int degree, int planar, int closed, int polynomial, int periodic,
                        VEXADynamicArray<double> knots, VEXADynamicArray<double> weights,
                        const VEXADynamicArray<iges_genpoint3Handle>& points, const iges_genpoint3& normal,
                        iges_xform_124Handle matrix, bool ignored = false);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// These views last until the curve changes or releases its data.
    [[nodiscard]] std::span<const double> knots() const { return data_->knots; }
    [[nodiscard]] std::span<const double> weights() const { return data_->weights; }
    [[nodiscard]] std::span<const VEXAPoint3D> controlPoints() const { return data_->points; }

    /// The number of control points, which is the file's K + 1.
    [[nodiscard]] int getIndex() const { return getNoCtrlPts(); }
    [[nodiscard]] int getNoCtrlPts() const { return data_.ifHeld(controlPoints().size()); }
    [[nodiscard]] int getNoKnots() const { return data_.ifHeld(knots().size()); }
    [[nodiscard]] int getDegree() const { return data_.ifHeld(data_->degree); }
    [[nodiscard]] int isPlanar() const { return data_.ifHeld(data_->planar); }
    [[nodiscard]] int isClosed() const { return data_.ifHeld(data_->closed); }
    /// PROP3, against its name: 0 for a rational curve, 1 for a polynomial one.
    [[nodiscard]] int isRational() const { return data_.ifHeld(data_->polynomial); }
    [[nodiscard]] int isPeriodic() const { return data_.ifHeld(data_->periodic); }
    [[nodiscard]] iges_genpoint3 getNormal() const;

    /// Copies that belong to the caller.
    [[nodiscard]] std::unique_ptr<double[]> getKnots() const;
    [[nodiscard]] std::unique_ptr<double[]> getWeights() const;
    [[nodiscard]] VEXADynamicArray<iges_genpoint3> getCtrlPoint() const;
    /// A copy of a control point, counted from 0; null out of range.
    [[nodiscard]] iges_genpoint3Handle GetControlPointAt(int index) const;
    /// Ignores an index out of range.
    void setControlPointAt(int index, const iges_genpoint3& point);

    /// The first and the last control point, which are the ends only of a clamped curve.
    [[nodiscard]] iges_genpoint3 getStartPoint() const override;
    [[nodiscard]] iges_genpoint3 getEndPoint() const override;
    [[nodiscard]] double getStartParam() const override { return data_ ? start_ : -1; }
    [[nodiscard]] double getEndParam() const override { return data_ ? end_ : -1; }
    void setStartParam(double parameter) override { start_ = parameter; }
    void setEndParam(double parameter) override { end_ = parameter; }
    void setStartPoint(double parameter) { start_ = parameter; }
    void setEndPoint(double parameter) { end_ = parameter; }
    /// Not supported: these assert.
    void setStartPoint(const iges_genpoint3& point) override;
    void setEndPoint(const iges_genpoint3& point) override;

    [[nodiscard]] iges_curveHandle make_copy() const override { return fresh_copy(); }
    /// Null after ReleaseData.
    [[nodiscard]] iges_entityHandle copy() const override;
    /// The parameter t becomes -t.
    void reverse() override;
    void ReleaseData() override { data_.releaseInstance(instances_); }

private:
    void place(iges::Placement& placement) override;
    [[nodiscard]] bool read_definition(const iges_pd_record& in);

    iges::SharedData<iges_bsplinecrv_126_data> data_;
    double start_ = 0;
    double end_ = 0;
};
