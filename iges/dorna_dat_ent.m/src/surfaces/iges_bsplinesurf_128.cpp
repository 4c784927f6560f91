/*
 * Reads, keeps, places and writes a rational B-spline surface. Reading goes in two steps:
 * readHeader takes the counts and checks them against the length of the record, then read_net
 * takes knots, weights, points and the parameter range, and stores them once they are complete. In
 * memory the net runs fastest in v and in the file fastest in u; inFileOrder translates between
 * the two for both reading and writing. The arrays sit in data_, which can be released, so the
 * methods that write or give bounds first check that it is held.
 */
#include "entities/iges_bsplinesurf_128.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_abort.h"

namespace {

using Data = iges_bsplinesurf_128_data;
constexpr int kFirstKnot = 10;

// RecordTooShort is kept apart from Bad because it alone is worth a second attempt with a repaired
// record.
enum class Header { Complete, RecordTooShort, Bad };

/// Reads the counts and flags, and checks that the record holds all that they announce.
Header readHeader(const iges_pd_record& in, Data& data)
{
    int lastU = 0;
    int lastV = 0;
    if (!iges::read_integers(in, 1,
                             {&lastU, &lastV, &data.degreeU, &data.degreeV, &data.closedU, &data.closedV,
                              &data.polynomial, &data.periodicU, &data.periodicV}))
        return Header::Bad;
    if (lastU < 0 || lastV < 0 || data.degreeU < 1 || data.degreeV < 1)
        return Header::Bad;

    constexpr int rangeValues = 4;
    // The file gives the last index, so a count is one more. The sums are done in 64 bits because
    // a last index near the largest int would overflow before the check could refuse it.
    const std::int64_t countU = lastU + std::int64_t{1};
    const std::int64_t countV = lastV + std::int64_t{1};
    const std::int64_t knots = countU + data.degreeU + 1 + countV + data.degreeV + 1;
    // Each net position takes four numbers, a weight and three coordinates. With last indices 3
    // and 3 and degrees 3 and 3 there are 16 knots, 4 range values and 16 positions, which take 64
    // numbers.
    if (!in.holds(kFirstKnot + knots + rangeValues, countU * countV, 4))
        return Header::RecordTooShort;
    data.countU = lastU + 1;
    data.countV = lastV + 1;
    return Header::Complete;
}

bool isConstant(const std::vector<double>& knots)
{
    // A vector without two different neighbours is constant, and so is an empty one. readNet
    // refuses a surface when this is true of both directions.
    return std::adjacent_find(knots.begin(), knots.end(), std::not_equal_to()) == knots.end();
}

/// Visits the positions in the net in the order of a file, where u runs fastest, until `visit` fails.
template <class Visit>
bool inFileOrder(const Data& data, Visit visit)
{
    // With countU 2 and countV 3 the positions visited are 0, 3, 1, 4, 2, 5.
    for (int v = 0; v < data.countV; ++v)
        for (int u = 0; u < data.countU; ++u)
            if (!visit(static_cast<std::size_t>(u) * data.countV + v))
                return false;
    return true;
}

bool readNet(const iges_pd_record& in, int& next, Data& data)
{
    if (!iges::read_reals(in, next, data.countU + data.degreeU + 1, data.knotsU) ||
        !iges::read_reals(in, next, data.countV + data.degreeV + 1, data.knotsV) ||
        (isConstant(data.knotsU) && isConstant(data.knotsV)))
        return false;
    data.weights.resize(static_cast<std::size_t>(data.countU) * data.countV);
    data.points.resize(data.weights.size());
    // The weights of the whole net come before the first point. Both passes advance the same
    // `next`, so they must run in this order, and the second does not start if the first fails.
    return inFileOrder(data, [&](std::size_t at) { return in.getReal(next++, data.weights[at]); }) &&
           inFileOrder(data, [&](std::size_t at) { return iges::read_point(in, next, data.points[at]); });
}

bool hasMatchingCounts(const Data& data)
{
    // Data handed to a constructor is not compared with its counts there, so writing checks it
    // here before indexing the arrays.
    const std::int64_t count = std::int64_t{data.countU} * data.countV;
    return data.countU > 0 && data.countV > 0 && std::ssize(data.points) == count &&
           std::ssize(data.weights) == count && std::ssize(data.knotsU) - data.countU - 1 == data.degreeU &&
           std::ssize(data.knotsV) - data.countV - 1 == data.degreeV;
}

} // namespace

iges_bsplinesurf_128::iges_bsplinesurf_128(int de, iges_scan& scan) : EntityOf(de, scan)
{
    if (iges_check_abort())
        return;
    read_entity(scan, [&](iges_pd_record& in) {
        Data data;
        const Header header = readHeader(in, data);
        if (header != Header::RecordTooShort)
            return header == Header::Complete && read_net(in, std::move(data));

        // Some systems let the end of a line stand for a delimiter.
        int opened = 0;
        // The same parameter lines are read again with a line end allowed to act as a delimiter;
        // `opened` tells whether that changed anything. If it is 0 the record is simply too short,
        // and parsing it again would give the same answer.
        const iges_pd_record repaired(scan, pd_pointer_, pd_line_count_, de, &opened, 1);
        const bool parsed =
            opened && readHeader(repaired, data) == Header::Complete && read_net(repaired, std::move(data));
        // took_every_number stands first so that it is called even when parsing has failed.
        return took_every_number(repaired, scan) && parsed;
    });
}

bool iges_bsplinesurf_128::read_net(const iges_pd_record& in, Data data)
{
    int next = kFirstKnot;
    std::array<double, 4> range;
    if (!readNet(in, next, data) || !in.getReals(next, range))
        return false;
    u_ = {range[0], range[1]};
    v_ = {range[2], range[3]};
    // The ranges are repaired while `data` still owns its knots; the move below would leave
    // nothing to compare with.
    u_.repair(data.knotsU, data.periodicU != 0);
    v_.repair(data.knotsV, data.periodicV != 0);
    *data_.edit() = std::move(data);
    return true;
}

void iges_bsplinesurf_128::Range::repair(std::span<const double> knots, bool periodic)
{
    // The tolerance makes a range of no length count as reversed too.
    const bool reversed = start + Gk_Def::FuzzReal > end;
    if (periodic) {
        VEXA_ASSERT(!reversed);
        return;
    }
    if (reversed)
        std::swap(start, end);
    // A range cannot reach beyond the knots: with knots from 0 to 1, a range of 2 to -1 is swapped
    // to -1 to 2 and then cut to 0 to 1.
    start = std::max(start, knots.front());
    end = std::min(end, knots.back());
    // Where the cut leaves a single value, the range is opened up to the last knot.
    if (Gk_Func::equal(start, end))
        end = knots.back();
}

iges_bsplinesurf_128::iges_bsplinesurf_128(Data data, iges_xform_124Handle matrix) : data_(std::move(data))
{
    setTransform(std::move(matrix));
    setValidity(true);
}

iges_bsplinesurf_128::iges_bsplinesurf_128(int countU, int countV, int degreeU, int degreeV, int closedU,
                                           int closedV, int polynomial, int periodicU, int periodicV,
                                           VEXADynamicArray<double> knotsU, VEXADynamicArray<double> knotsV,
                                           VEXADynamicArray<double> weights,
                                           const VEXADynamicArray<iges_genpoint3Handle>& points,
                                           iges_xform_124Handle matrix)
    : iges_bsplinesurf_128({countU, countV, degreeU, degreeV, closedU, closedV, polynomial, periodicU,
                            periodicV, std::move(knotsU), std::move(knotsV), std::move(weights),
                            iges::coordinates_of(points, std::ssize(points))},
                           std::move(matrix))
{}

int iges_bsplinesurf_128::write_to_iges_file(FILE* directory, FILE* parameters)
{
    if (!data_)
        return answer_without_data(-1);
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        const Data& data = *data_;
        // A mismatch fails the entity before the first value is put out.
        if (!hasMatchingCounts(data))
            return out.fail();
        // The file wants the last index, not the count, so 4 points in u are written as 3.
        out << data.countU - 1 << data.countV - 1 << data.degreeU << data.degreeV << data.closedU
            << data.closedV << data.polynomial << data.periodicU << data.periodicV << data.knotsU
            << data.knotsV;
        const auto writeNet = [&](const auto& values) {
            inFileOrder(data, [&](std::size_t at) {
                out << values[at];
                return true;
            });
        };
        writeNet(data.weights);
        writeNet(data.points);
        out << u_.start << u_.end << v_.start << v_.end;
    });
}

std::unique_ptr<double[]> iges_bsplinesurf_128::getKnotsU() const
{
    // The caller owns the copy and may change it without touching the surface.
    return iges::owned_copy(knotsU());
}

std::unique_ptr<double[]> iges_bsplinesurf_128::getKnotsV() const
{
    return iges::owned_copy(knotsV());
}

std::unique_ptr<double[]> iges_bsplinesurf_128::getWeights() const
{
    return iges::owned_copy(weights());
}

VEXADynamicArray<iges_genpoint3> iges_bsplinesurf_128::getCtrlPoint() const
{
    return VEXADynamicArray<iges_genpoint3>(data_->points.begin(), data_->points.end());
}

VEXADynamicArray<iges_genpoint3Handle> iges_bsplinesurf_128::getControlPtVec() const
{
    VEXADynamicArray<iges_genpoint3Handle> handles;
    handles.reserve(controlPoints().size());
    // New objects are made on each call, so altering one does not move the control point.
    for (const VEXAPoint3D& point : controlPoints())
        handles.push_back(vexa::make<iges_genpoint3>(point));
    return handles;
}

void iges_bsplinesurf_128::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    // Without data the caller's variables keep their values.
    if (!data_)
        return;
    iges::set_bounds(uMin, uMax, u_.start, u_.end);
    iges::set_bounds(vMin, vMax, v_.start, v_.end);
}

void iges_bsplinesurf_128::ReleaseData()
{
    data_.releaseInstance(instances_);
    // The conversion is dropped together with the data, and stays while data_ is still held.
    if (!data_)
        converted_.reset();
}

void iges_bsplinesurf_128::place(iges::Placement& placement)
{
    // A conversion made from the old position would no longer fit after the move.
    converted_.reset();
    if (const iges::Placement* rest = placement_of_data(placement); rest && data_)
        rest->move(data_.edit()->points);
}
