#pragma once

#include "entities/SharedData.h"
#include "entities/iges_curve.h"

#include <span>
#include <vector>

class iges_parsplcrv_112;
using iges_parsplcrv_112Handle = VEXAHandle<iges_parsplcrv_112>;

/// The polynomials of a parametric spline curve. Each is in rising powers of its segment's local
/// parameter, which runs from 0 at one break point to 1 at the next.
struct VEXAIGES_API iges_parsplcrv_112_data {
    static constexpr int kStride = 4; ///< Coefficients held for one coordinate of one segment.

    int order = kStride;              ///< Coefficients in use, in every segment; the others are 0.
    int continuity = 0;               ///< H, as read.
    int dimension = 0;                ///< NDIM, as read.
    std::vector<double> breaks;       ///< One more than there are segments; as read, so they may fall.
    std::vector<double> coefficients; ///< Power k of axis c in segment i stands at 12 i + 4 c + k.

    [[nodiscard]] int segmentCount() const
    {
        return static_cast<int>(coefficients.size() / (std::size_t{3} * kStride));
    }
    /// The coefficients in use for one axis (0 to 2) of one segment (from 0).
    [[nodiscard]] std::span<const double> polynomial(int segment, int axis) const
    {
        return std::span(coefficients).subspan((std::size_t{3} * segment + axis) * kStride, order);
    }
    [[nodiscard]] VEXAPoint3D pointAt(int segment, double local) const;
};

/// A curve of polynomial segments, cubic at most. It is only ever read, never built from values.
class VEXAIGES_API iges_parsplcrv_112 final
    : public iges::EntityOf<iges_parsplcrv_112, iges_curve, iges::EntityType::ParametricSplineCurve> {
public:
    /// A short record reads as zeros. Coefficients that would overflow make the curve invalid.
    iges_parsplcrv_112(int de, iges_scan& scan);

    /// -1 after ReleaseData.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// Without segments and break points after ReleaseData.
    [[nodiscard]] const iges_parsplcrv_112_data& data() const { return *data_; }

    /// Always the unset point; evaluate data() instead.
    [[nodiscard]] iges_genpoint3 getStartPoint() const override { return {}; }
    [[nodiscard]] iges_genpoint3 getEndPoint() const override { return {}; }
    /// The first and the last break point; 0 without any.
    [[nodiscard]] double getStartParam() const override;
    [[nodiscard]] double getEndParam() const override;
    /// Null; iges_copy_curve can copy this curve.
    [[nodiscard]] iges_curveHandle make_copy() const override { return {}; }
    /// Does nothing.
    void reverse() override {}
    /// True for a curve that was read with no segments.
    [[nodiscard]] bool isParametric() const override { return data_ && data_->segmentCount() == 0; }
    void ReleaseData() override { data_.releaseInstance(instances_); }

private:
    friend iges_curveHandle iges_copy_curve(const iges_curveHandle& curve);

    void place(iges::Placement& placement) override;

    iges::SharedData<iges_parsplcrv_112_data> data_;
};
