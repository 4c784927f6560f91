/*
 * Reads, edits and writes copious data, a list of points taken from pairs, triples or sextuples of
 * numbers. CopiousData keeps the points in three dimensions whatever the layout; the entity
 * classes at the end pick the stride for read_points and decide on further checks and the root
 * flag. CopiousData2D holds its points at the common depth zt, while CopiousData3D gives each its
 * own z. The data can be released, so writing and editing look for it first.
 */
#include "entities/iges_copsdata_106.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "toolkit/base/ScopeExit.h"

#include <charconv>

namespace {

// The distance between the parameters of one point and the next.
constexpr int kPairs = 2;
constexpr int kTriples = 3;
constexpr int kSextuples = 6;

/// The interpretation flag IP of triples.
constexpr int kInterpretAsTriples = 2;

/// With six decimals, as long as that fits into a line.
void writeDepth(iges::ParameterWriter& out, double zt)
{
    std::array<char, 48> text;
    const auto [end, error] = std::to_chars(text.begin(), text.end(), zt, std::chars_format::fixed, 6);
    // A number too long for the buffer, such as 1e60, makes to_chars fail and is written the
    // ordinary way, as are infinities and NaN.
    if (error == std::errc() && std::isfinite(zt))
        out.verbatim({text.begin(), end});
    else
        out << zt;
}

} // namespace

namespace iges {

// Marked as not releasable, so that ReleaseData keeps points that came from a caller.
CopiousData::CopiousData(Data data, iges_xform_124Handle matrix) : data_(std::move(data)), releasable_(false)
{
    setTransform(std::move(matrix));
    setValidity(true);
}

bool CopiousData::read_points(const iges_pd_record& in, int stride)
{
    const int count = in.getInt(2);
    // Tested before assign, which claims memory for as many points as the file states.
    if (!isPlausibleCount(in, count))
        return false;
    const bool planar = stride == kPairs;
    Data& data = *data_.edit();
    data.interpretation = in.getInt(1);
    data.zt = planar ? in.getReal(3) : 0;
    // Points that the record is too short for keep this value, so the number of points stays as
    // stated.
    data.points.assign(count, {0, 0, data.zt});

    // Pairs have their common depth at 3, so their points start at 4; triples and sextuples start
    // at 3.
    int next = planar ? 4 : 3;
    for (auto point = data.points.begin(); point != data.points.end() && next <= in.parameterCount();
         ++point) {
        *point = {in.getReal(next), in.getReal(next + 1), planar ? data.zt : in.getReal(next + 2)};
        // Pairs begin at 4, 6 and 8, sextuples at 3, 9 and 15. Of a sextuple only the first three
        // numbers are kept.
        next += stride;
    }
    return true;
}

bool CopiousData::has_extent() const
{
    // Judges lists of exactly two points; any other count passes.
    return points().size() != 2 || points()[0].DistanceTo(points()[1]) >= Gk_Def::FuzzPos;
}

iges_genpoint3 CopiousData::getStartPoint() const
{
    return first_point(points());
}

iges_genpoint3 CopiousData::getEndPoint() const
{
    return last_point(points());
}

iges_curveHandle CopiousData::make_copy() const
{
    auto result = vexa::handle_cast<CopiousData>(clone());
    result->make_fresh();
    result->set_form(form());
    return result;
}

void CopiousData::ReleaseData()
{
    if (releasable_)
        data_.releaseInstance(instances_);
}

void CopiousData::move_points(const Placement* placement)
{
    if (!placement || !data_)
        return;
    Data& data = *data_.edit();
    placement->move(data.points);
    // zt has to follow the scale of the points, as it is stored apart from them.
    data.zt *= placement->scale();
}

CopiousData2D::CopiousData2D(int interpretation, int count,
                             const VEXADynamicArray<iges_genpoint2Handle>& points, double zt,
                             iges_xform_124Handle matrix)
    : CopiousData({interpretation, zt, {}}, std::move(matrix))
{
    // getNumPoints counts what was added, so a null handle, which addPoint passes over, uses up
    // none of count.
    for (const iges_genpoint2Handle& point : points)
        if (getNumPoints() < count)
            addPoint(point);
}

int CopiousData2D::write_to_iges_file(FILE* directory, FILE* parameters)
{
    if (!data_)
        return answer_without_data(form() == CopiousForm::WitnessLine ? -1 : 0);
    return write_entity(directory, parameters, [this](ParameterWriter& out) {
        out << data_->interpretation << points().size();
        writeDepth(out, data_->zt);
        for (const VEXAPoint3D& point : points())
            out << point.x() << point.y();
    });
}

iges_genpoint2Handle CopiousData2D::getPoint(int index) const
{
    return has_index(points(), index) ? vexa::make<iges_genpoint2>(points()[index].x(), points()[index].y())
                                      : nullptr;
}

void CopiousData2D::addPoint(const iges_genpoint2Handle& point)
{
    if (point && data_)
        data_.edit()->points.emplace_back(point->x(), point->y(), getZvalue());
}

void CopiousData2D::setZvalue(double zt)
{
    if (Data* data = data_.edit()) {
        data->zt = zt;
        // The depth is stored in each point as well, and both must agree.
        for (VEXAPoint3D& point : data->points)
            point[2] = zt;
    }
}

// Replaces the first point, with the common depth in place of the given z; CopiousData3D inserts a
// new point instead.
void CopiousData2D::setStartPoint(const iges_genpoint3& point)
{
    if (!points().empty())
        data_.edit()->points.front() = {point.x(), point.y(), getZvalue()};
}

void CopiousData2D::setEndPoint(const iges_genpoint3& point)
{
    if (!points().empty())
        data_.edit()->points.back() = {point.x(), point.y(), getZvalue()};
}

int CopiousData3D::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return data_ ? write_triples(directory, parameters, data_->interpretation) : answer_without_data(-1);
}

int CopiousData3D::write_triples(FILE* directory, FILE* parameters, int interpretation)
{
    return write_entity(directory, parameters, [&](ParameterWriter& out) {
        out << interpretation << points().size();
        for (const VEXAPoint3D& point : points())
            out << point;
    });
}

iges_genpoint3Handle CopiousData3D::getPoint(int index) const
{
    return has_index(points(), index) ? vexa::make<iges_genpoint3>(points()[index]) : nullptr;
}

void CopiousData3D::addPoint(const iges_genpoint3Handle& point)
{
    if (point)
        setEndPoint(*point);
}

// Puts a new point before the first, so calling it twice adds two points.
void CopiousData3D::setStartPoint(const iges_genpoint3& point)
{
    if (Data* data = data_.edit())
        data->points.insert(data->points.begin(), point.coordinates());
}

// Appends, which is also how addPoint works.
void CopiousData3D::setEndPoint(const iges_genpoint3& point)
{
    if (Data* data = data_.edit())
        data->points.push_back(point.coordinates());
}

} // namespace iges

iges_copsdata_106_form11_63::iges_copsdata_106_form11_63(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) { return read_points(in, kPairs) && has_extent(); });
}

iges_copsdata_106_form20_38::iges_copsdata_106_form20_38(int de, iges_scan& scan) : EntityOf(de, scan)
{
    if (read_entity(scan, [this](iges_pd_record& in) { return read_points(in, kPairs); }))
        set_root(true);
}

iges_copsdata_106_form40::iges_copsdata_106_form40(int de, iges_scan& scan) : EntityOf(de, scan)
{
    if (read_entity(scan, [this](iges_pd_record& in) { return read_points(in, kPairs); }))
        set_root(false);
}

iges_copsdata_106_form12::iges_copsdata_106_form12(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) { return read_points(in, kTriples) && has_extent(); });
}

iges_copsdata_106_form12::iges_copsdata_106_form12(int interpretation, int count,
                                                   const VEXADynamicArray<iges_genpoint3Handle>& points,
                                                   iges_xform_124Handle matrix)
    : EntityOf(Data{interpretation, 0, iges::coordinates_of(points, count)}, std::move(matrix))
{
    set_form(iges::CopiousForm::Path3D);
}

iges_copsdata_106_form3_13::iges_copsdata_106_form3_13(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) { return read_points(in, kSextuples); });
}

int iges_copsdata_106_form3_13::write_to_iges_file(FILE* directory, FILE* parameters)
{
    if (!data_)
        return answer_without_data(0);
    // The guard puts the entity's own form back on every way out. It must be made before set_form,
    // since it notes the form at that moment.
    const vexa::ScopeExit restoreForm([this, own = form()] { set_form(own); });
    set_form(iges::CopiousForm::Path3D);
    // The second half of each sextuple was not kept, so the points go out as plain triples under
    // the form Path3D.
    return write_triples(directory, parameters, kInterpretAsTriples);
}
