/*
 * Reads, writes, evaluates and scales a parametric spline curve held as one polynomial per segment
 * and axis. On reading, each coefficient is multiplied by a factor taken from its segment's
 * length, so that a segment is evaluated with a local parameter from 0 to 1; writing converts back
 * with the same factors. The breaks therefore have to be in place before coefficients are
 * converted in either direction. Scaling touches the coefficients alone, so the parameter range
 * stays as it was.
 */
#include "entities/iges_parsplcrv_112.h"

#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "PrivateInterfaces/PolynomialSpline.h"
#include "file/iges_abort.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"
#include "toolkit/base/VEXAWarningEvent.h"

namespace {

using Data = iges_parsplcrv_112_data;
constexpr int kAxes = 3;
constexpr int kValuesPerSegment = kAxes * Data::kStride;

std::array<double, Data::kStride> factorsOf(const Data& data, int segment)
{
    return iges::powers_of(data.breaks[segment + 1] - data.breaks[segment]);
}

/// False when a coefficient is too large to compute with.
bool readCoefficients(const iges_pd_record& in, std::int64_t first, Data& data)
{
    // What a short record lacks stays 0.
    const std::int64_t present = std::min(std::ssize(data.coefficients), in.parameterCount() - first + 1);
    // With two segments the breaks fill parameters 5 to 7 and first is 8, so a record of 20
    // parameters supplies 13 of the 24 coefficients. A negative count skips the loop.
    for (int i = 0; i < present; ++i) {
        const int power = i % Data::kStride;
        // Powers beyond the order of the spline type stay 0, whatever the record holds for them.
        if (power >= data.order)
            continue;
        const double value = in.getReal(static_cast<int>(first + i));
        // A zero is skipped because 0 times an overflowed factor would be NaN and would reject the
        // whole curve.
        if (value != 0)
            data.coefficients[i] = value * factorsOf(data, i / kValuesPerSegment)[power];
        if (std::abs(value) >= Gk_Def::VEXA_SQRT_MAX_DBL || !std::isfinite(data.coefficients[i]))
            return false;
    }
    return true;
}

/// The value and the derivatives, each divided by its factorial, at the end of the curve: the
/// coefficients of a segment that would follow the last.
void writeTerminalValues(iges::ParameterWriter& out, const Data& data)
{
    const int last = data.segmentCount() - 1;
    for (int axis = 0; axis < kAxes; ++axis) {
        std::array<double, Data::kStride> c{};
        std::array<double, Data::kStride> factors{};
        // Without segments last is -1, and zeros go out instead of an index before the first
        // segment.
        if (last >= 0) {
            std::copy_n(data.polynomial(last, axis).begin(), data.order, c.begin());
            factors = factorsOf(data, last);
        }
        // This is the polynomial and its scaled derivatives at local parameter 1: coefficients 1,
        // 2, 3, 4 give 10, 20, 15, 4.
        const std::array atEnd{c[0] + c[1] + c[2] + c[3], c[1] + 2 * c[2] + 3 * c[3], c[2] + 3 * c[3], c[3]};
        for (int power = 0; power < Data::kStride; ++power)
            out << iges::file_coefficient(atEnd[power], factors[power]);
    }
}

} // namespace

// Horner's scheme from the highest power down: coefficients 1, 2, 3 at local 0.5 give 3, then 3.5,
// then 2.75. The segment index is not checked here.
VEXAPoint3D iges_parsplcrv_112_data::pointAt(int segment, double local) const
{
    VEXAPoint3D point;
    for (int axis = 0; axis < kAxes; ++axis)
        for (int power = order - 1; power >= 0; --power)
            point[axis] = point[axis] * local + polynomial(segment, axis)[power];
    return point;
}

iges_parsplcrv_112::iges_parsplcrv_112(int de, iges_scan& scan) : EntityOf(de, scan)
{
    if (iges_check_abort())
        return;
    read_entity(scan, [&](iges_pd_record& in) {
        constexpr int firstBreak = 5;
        const int segments = in.getInt(4);
        // The count is tested before it sizes the two arrays below.
        if (!iges::isPlausibleCount(in, segments))
            return false;

        Data& data = *data_.edit();
        data.order = iges::order_of_spline_type(in.getInt(1));
        data.continuity = in.getInt(2);
        data.dimension = in.getInt(3);
        data.breaks.resize(segments + 1);
        for (int i = 0; i <= segments; ++i)
            data.breaks[i] = in.getReal(firstBreak + i);
        data.coefficients.resize(std::size_t{kValuesPerSegment} * segments);
        // Order and breaks must be set by now, since the conversion uses both.
        if (readCoefficients(in, firstBreak + std::ssize(data.breaks), data))
            return true;

        // Drops the half-read values, so that a rejected curve keeps no partial data.
        data = {};
        scan.markRead(de);
        VEXAWarningEvent::Fire("112 enitty type having invlaid double values. Hence, ignoring this entity");
        return false;
    });
}

int iges_parsplcrv_112::write_to_iges_file(FILE* directory, FILE* parameters)
{
    if (!data_)
        return answer_without_data(-1);
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        const Data& data = *data_;
        out << iges::spline_type_of_order(data.order) << data.continuity << data.dimension
            << data.segmentCount() << data.breaks;
        // One iterator runs through the flat array; the loops must keep the order segment, axis,
        // power.
        auto coefficient = data.coefficients.begin();
        for (int segment = 0; segment < data.segmentCount(); ++segment)
            for (int axis = 0; axis < kAxes; ++axis)
                for (const double factor : factorsOf(data, segment))
                    out << iges::file_coefficient(*coefficient++, factor);
        writeTerminalValues(out, data);
    });
}

double iges_parsplcrv_112::getStartParam() const
{
    return data_->breaks.empty() ? 0 : data_->breaks.front();
}

double iges_parsplcrv_112::getEndParam() const
{
    return data_->breaks.empty() ? 0 : data_->breaks.back();
}

void iges_parsplcrv_112::place(iges::Placement& placement)
{
    compose_matrix(placement);
    if (placement.scale() != 1.0 && data_)
        for (double& coefficient : data_.edit()->coefficients)
            coefficient *= placement.scale();
}
