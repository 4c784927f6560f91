/*
 * Holds a rational B-spline curve: reads and checks its definition, writes it back, and answers,
 * reverses and places its knots, weights and control points. Reading fills a local
 * iges_bsplinecrv_126_data and moves it into data_ once it is complete; later changes go through
 * data_.edit(). The parameter range, start_ and end_, is kept apart from that data, so reversing
 * has to treat both.
 */
#include "entities/iges_bsplinecrv_126.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_abort.h"
#include "file/iges_scan.h"

iges_bsplinecrv_126::iges_bsplinecrv_126(int de, iges_scan& scan) : EntityOf(de, scan)
{
    if (iges_check_abort())
        return;
    scan.markRead(de);
    read_entity(scan, [this](iges_pd_record& in) { return read_definition(in); });
}

bool iges_bsplinecrv_126::read_definition(const iges_pd_record& in)
{
    iges_bsplinecrv_126_data data;
    int lastIndex = 0;
    if (!iges::read_integers(
            in, 1, {&lastIndex, &data.degree, &data.planar, &data.closed, &data.polynomial, &data.periodic}))
        return false;
    if (lastIndex < 1 || data.degree < 1 || data.degree - 1 > lastIndex)
        return false;

    int next = 7;
    // A last index of 3 and degree 3 mean 4 points and 8 knots. The sum is 64 bits wide, as a
    // large index from the file would overflow an int.
    const std::int64_t knotCount = std::int64_t{lastIndex} + data.degree + 2;
    // Each point takes four parameters, a weight and three coordinates: with 8 knots from 7 on, 4
    // points fill 15 to 30. This has to be asked before the counts are narrowed to int and memory
    // is claimed for them.
    if (!in.holds(next + knotCount, lastIndex + std::int64_t{1}, 4))
        return false;
    const int count = lastIndex + 1;
    if (!iges::read_reals(in, next, static_cast<int>(knotCount), data.knots) ||
        !std::is_sorted(data.knots.begin(), data.knots.end()) ||
        !iges::read_reals(in, next, count, data.weights))
        return false;
    data.points.resize(count);
    for (VEXAPoint3D& point : data.points)
        if (!iges::read_point(in, next, point))
            return false;
    if (!in.getReal(next, start_) || !in.getReal(next + 1, end_))
        return false;

    data.normal = {0, 0, 1};
    // A component that cannot be read keeps its default, so a record without a normal gets the Z
    // axis.
    for (int axis = 0; axis < 3; ++axis)
        if (double component = 0; in.getReal(next + 2 + axis, component))
            data.normal[axis] = component;

    *data_.edit() = std::move(data);
    // Only two coinciding points of degree 1 are refused here. The data has to be stored by then,
    // because the end points are taken from data_.
    return count > 2 || data_->degree > 1 || getStartPoint() != getEndPoint();
}

iges_bsplinecrv_126::iges_bsplinecrv_126(iges_bsplinecrv_126_data data, iges_xform_124Handle matrix)
    : data_(std::move(data))
{
    setTransform(std::move(matrix));
    setValidity(true);
}

iges_bsplinecrv_126::iges_bsplinecrv_126(int count, int degree, int planar, int closed, int polynomial,
                                         int periodic, VEXADynamicArray<double> knots,
                                         VEXADynamicArray<double> weights,
                                         const VEXADynamicArray<iges_genpoint3Handle>& points,
                                         const iges_genpoint3& normal, iges_xform_124Handle matrix, bool)
    : iges_bsplinecrv_126({degree, planar, closed, polynomial, periodic, std::move(knots), std::move(weights),
                           iges::coordinates_of(points, count), normal.coordinates()},
                          std::move(matrix))
{}

int iges_bsplinecrv_126::write_to_iges_file(FILE* directory, FILE* parameters)
{
    if (!data_)
        return answer_without_data(0);
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        const iges_bsplinecrv_126_data& data = *data_;
        const std::size_t count = data.points.size();
        // The record states no knot count; a reader derives it from the last index and the degree,
        // so sizes that disagree would shift all that follows.
        if (count == 0 || data.weights.size() != count || data.knots.size() != count + data.degree + 1)
            return out.fail();
        out << count - 1 << data.degree << data.planar << data.closed << data.polynomial << data.periodic
            << data.knots << data.weights;
        for (const VEXAPoint3D& point : data.points)
            out << point;
        out << start_ << end_;
        // The normal is left out for a curve that is not planar; reading puts (0, 0, 1) in its
        // place.
        if (data.planar != 0)
            out << data.normal;
    });
}

iges_genpoint3 iges_bsplinecrv_126::getNormal() const
{
    return data_ ? iges_genpoint3(data_->normal) : iges_genpoint3();
}

std::unique_ptr<double[]> iges_bsplinecrv_126::getKnots() const
{
    return iges::owned_copy(knots());
}

std::unique_ptr<double[]> iges_bsplinecrv_126::getWeights() const
{
    return iges::owned_copy(weights());
}

VEXADynamicArray<iges_genpoint3> iges_bsplinecrv_126::getCtrlPoint() const
{
    return VEXADynamicArray<iges_genpoint3>(data_->points.begin(), data_->points.end());
}

iges_genpoint3Handle iges_bsplinecrv_126::GetControlPointAt(int index) const
{
    return iges::has_index(controlPoints(), index) ? vexa::make<iges_genpoint3>(controlPoints()[index])
                                                   : nullptr;
}

void iges_bsplinecrv_126::setControlPointAt(int index, const iges_genpoint3& point)
{
    if (iges::has_index(controlPoints(), index))
        data_.edit()->points[index] = point.coordinates();
}

iges_genpoint3 iges_bsplinecrv_126::getStartPoint() const
{
    return iges::first_point(controlPoints());
}

iges_genpoint3 iges_bsplinecrv_126::getEndPoint() const
{
    return iges::last_point(controlPoints());
}

void iges_bsplinecrv_126::setStartPoint(const iges_genpoint3&)
{
    VEXA_UNREACHABLE();
}

void iges_bsplinecrv_126::setEndPoint(const iges_genpoint3&)
{
    VEXA_UNREACHABLE();
}

iges_entityHandle iges_bsplinecrv_126::copy() const
{
    return data_ ? make_copy() : nullptr;
}

void iges_bsplinecrv_126::reverse()
{
    if (!data_)
        return;
    iges_bsplinecrv_126_data& data = *data_.edit();
    std::reverse(data.points.begin(), data.points.end());
    std::reverse(data.weights.begin(), data.weights.end());
    // Reversing alone would make the knots fall; negating them lets them rise again: 0, 0, 2, 2
    // becomes -2, -2, 0, 0.
    std::reverse(data.knots.begin(), data.knots.end());
    for (double& knot : data.knots)
        knot = -knot;
    // The range is mirrored with the knots: 0.5 to 2 becomes -2 to -0.5. The new end is formed
    // before start_ is overwritten.
    start_ = -std::exchange(end_, -start_);
}

void iges_bsplinecrv_126::place(iges::Placement& placement)
{
    const iges::Placement* rest = placement_of_data(placement);
    if (!rest || !data_)
        return;
    iges_bsplinecrv_126_data& data = *data_.edit();
    rest->move(data.points);
    // The normal is a direction, so it takes the affine part alone, without a shift.
    data.normal = rest->morph().affine() * data.normal;
}
