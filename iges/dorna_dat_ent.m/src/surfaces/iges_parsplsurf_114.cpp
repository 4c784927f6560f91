/*
 * Keeps a grid of polynomial patches and converts it from and to the file. In the file a
 * polynomial runs over the true length of its interval, in memory over 0 to 1, so termFactors
 * gives the factor between the two. Storage must be prepared in order: set_nseg for the numbers of
 * intervals, set_max_ord_s, then set_max_ord_t, which lays out the coefficients from what the
 * others set. Orders, breaks and coefficients may be filled in after that. position alone knows
 * the layout, and the coefficient accessors go through it.
 */
#include "entities/iges_parsplsurf_114.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "PrivateInterfaces/PolynomialSpline.h"
#include "file/iges_abort.h"

namespace {

using iges::kCubicOrder;
constexpr int kCoordinates = 3;
constexpr int kValuesPerCoordinate = kCubicOrder * kCubicOrder;
constexpr int kValuesPerPatch = kCoordinates * kValuesPerCoordinate;
constexpr int kUnspecifiedPatchType = 0;

/// The factor from the file's coefficient to the local one, for each term of a patch.
std::array<double, kValuesPerCoordinate> termFactors(const iges_parsplsurf_114& surface, int patch)
{
    const auto inS = iges::powers_of(surface.end_par_s(patch) - surface.start_par_s(patch));
    const auto inT = iges::powers_of(surface.end_par_t(patch) - surface.start_par_t(patch));
    std::array<double, kValuesPerCoordinate> factors;
    // s runs fastest among the terms. With kCubicOrder 4, term 6 is s squared times t, so an
    // interval of 2 in s and 3 in t gives the factor 2 * 2 * 3 = 12.
    for (int term = 0; term < kValuesPerCoordinate; ++term)
        factors[term] = inS[term % kCubicOrder] * inT[term / kCubicOrder];
    return factors;
}

void writeEmptyPatches(iges::ParameterWriter& out, int count)
{
    constexpr std::array<double, kValuesPerPatch> zeros{};
    for (int i = 0; i < count; ++i)
        out << zeros;
}

/// The number of the last interval that starts at or before `parameter`; -1 when there is none.
int intervalOf(const std::vector<double>& breaks, double parameter)
{
    if (breaks.empty())
        return -1;
    // The last break is left out of the search so that the end of the range belongs to the last
    // interval. With breaks 0, 1, 2 the parameter 2 gives interval 1, and -0.5 gives -1.
    return static_cast<int>(std::upper_bound(breaks.begin(), breaks.end() - 1, parameter) - breaks.begin()) -
           1;
}

} // namespace

iges_parsplsurf_114::iges_parsplsurf_114(int de, iges_scan& scan) : EntityOf(de, scan)
{
    if (iges_check_abort())
        return;
    if (!read_entity(scan, [this](iges_pd_record& in) { return read_grid(in); }))
        data_ = {};
}

bool iges_parsplsurf_114::read_grid(const iges_pd_record& in)
{
    int type = 0;
    int countS = 0;
    int countT = 0;
    // Parameter 2 is passed over; the breaks start at parameter 5, those of s before those of t.
    int next = 5;
    if (!iges::read_integers(in, 1, {&type}) || !iges::read_integers(in, 3, {&countS, &countT}) ||
        countS < 0 || countT < 0 || !in.holds(next, std::int64_t{countS} + countT + 2))
        return false;

    // A file has one more patch than is used at the end of each column, and one more column.
    const int firstPatch = next + countS + countT + 2;
    // The spare patch makes a column countT + 1 slots long. With 2 by 3 patches the coefficients
    // start at parameter 5 + 2 + 3 + 2 = 12, and patch (1, 0) is in slot 4, at 12 + 4 * 48 = 204.
    const auto slotOf = [&](int i, int j) { return std::int64_t{i} * (countT + 1) + j; };
    // This looks no further than the last patch in use, so a record may end without the spare
    // ones. The counts are known to fit the record before any storage is set up for them.
    if (countS > 0 && countT > 0 && !in.holds(firstPatch, slotOf(countS - 1, countT - 1), kValuesPerPatch))
        return false;

    // These three calls size the arrays and have to stay in this order, since set_max_ord_t uses
    // the numbers of patches and the room in s.
    set_nseg(countS, countT);
    set_max_ord_s(kCubicOrder);
    set_max_ord_t(kCubicOrder);
    for (Axis& axis : data_.edit()->axes) {
        std::fill(axis.orders.begin(), axis.orders.end(), iges::order_of_spline_type(type));
        // `next` moves on from the breaks of s to those of t. Equal neighbours are accepted and
        // give an interval of no length.
        if (!iges::read_reals(in, next, axis.count + 1, axis.breaks) ||
            !std::is_sorted(axis.breaks.begin(), axis.breaks.end()))
            return false;
    }
    for (int patch = 0; patch < countS * countT; ++patch)
        if (!read_patch(in, patch,
                        static_cast<int>(firstPatch + kValuesPerPatch * slotOf(column(patch), row(patch)))))
            return false;
    return true;
}

bool iges_parsplsurf_114::read_patch(const iges_pd_record& in, int patch, int first)
{
    const auto factors = termFactors(*this, patch);
    // One span can cover the patch because with full cubic room in both directions the layout in
    // memory equals the order in the file: coordinate, power of t, power of s.
    const std::span values(&data_.edit()->coefficients[position(patch, 0, 0)], kValuesPerPatch);
    // Planar data may leave z out.
    constexpr int firstZ = 2 * kValuesPerCoordinate;
    if (!in.getReals(first, values.first(firstZ)))
        return false;
    for (int i = 0; i < kValuesPerPatch; ++i) {
        // z is fetched value by value, so a missing one does not fail the patch as a missing x or
        // y does.
        if (i >= firstZ)
            values[i] = in.getReal(first + i);
        values[i] *= factors[i % kValuesPerCoordinate];
        // A large coefficient times a power of a long interval can overflow, and such a patch is
        // refused.
        if (!std::isfinite(values[i]))
            return false;
    }
    return true;
}

int iges_parsplsurf_114::write_to_iges_file(FILE* directory, FILE* parameters)
{
    if (!data_)
        return answer_without_data(-1);
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        // The file has one spline type for the whole surface, and the order in s of the first
        // patch decides it.
        out << iges::spline_type_of_order(order_s(0)) << kUnspecifiedPatchType << count_s() << count_t();
        for (const Direction direction : {S, T})
            for (int i = 0; i <= data_->axes[direction].count; ++i)
                out << break_point(direction, i);
        for (int i = 0; i < count_s(); ++i) {
            for (int j = 0; j < count_t(); ++j)
                write_patch(out, patch_id(i, j));
            // These empty patches fill the slots that read_grid steps over. A grid of 2 by 3 is
            // written as 2 columns of 3 + 1 patches and a last column of 4, which makes 12.
            writeEmptyPatches(out, 1);
        }
        writeEmptyPatches(out, count_t() + 1);
    });
}

void iges_parsplsurf_114::write_patch(iges::ParameterWriter& out, int patch) const
{
    const auto factors = termFactors(*this, patch);
    // All sixteen terms of a cubic patch are written for each coordinate, even where the patches
    // have less room.
    for (int coordinate = 0; coordinate < kCoordinates; ++coordinate)
        for (int term = 0; term < kValuesPerCoordinate; ++term)
            out << iges::file_coefficient(coefficient(patch, coordinate, term), factors[term]);
}

void iges_parsplsurf_114::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    iges::set_bounds(uMin, uMax, param_s(0), param_s(count_s()));
    iges::set_bounds(vMin, vMax, param_t(0), param_t(count_t()));
}

void iges_parsplsurf_114::place(iges::Placement& placement)
{
    compose_matrix(placement);
    // The coefficients are linear in the coordinates, so scaling them scales the surface; the
    // parameters do not change.
    if (placement.scale() != 1.0 && data_)
        for (double& value : data_.edit()->coefficients)
            value *= placement.scale();
}

// Turns the normal round by exchanging s and t, which keeps the shape.
bool iges_parsplsurf_114::negate()
{
    if (!data_)
        return false;
    // The copy is needed because the loop overwrites coefficients that later patches still have to
    // read.
    const iges_parsplsurf_114 old = *this;
    Data& data = *data_.edit();
    // From here on the counts, rooms and patch numbers follow the new axes, while `old` answers by
    // the former ones.
    std::swap(data.axes[S], data.axes[T]);
    for (int patch = 0; patch < count_s() * count_t(); ++patch) {
        const int oldPatch = old.patch_id(row(patch), column(patch));
        // Swapping the axes moved the orders along, but in the old patch numbering, so they are
        // set again patch by patch.
        set_ord_s(patch, old.order_t(oldPatch));
        set_ord_t(patch, old.order_s(oldPatch));
        for (int coordinate = 0; coordinate < kCoordinates; ++coordinate)
            for (int term = 0; term < kValuesPerCoordinate; ++term) {
                // The powers change places: with kCubicOrder 4, term 6, s squared times t, comes
                // from term 9, s times t squared.
                const int oldTerm = term % kCubicOrder * kCubicOrder + term / kCubicOrder;
                set_coefficient(patch, coordinate, term, old.coefficient(oldPatch, coordinate, oldTerm));
            }
    }
    return true;
}

void iges_parsplsurf_114::get_nseg(int& countS, int& countT) const
{
    countS = count_s();
    countT = count_t();
}

void iges_parsplsurf_114::max_order(int& orderS, int& orderT) const
{
    orderS = data_->axes[S].room;
    orderT = data_->axes[T].room;
}

int iges_parsplsurf_114::patch_id(double s, double t) const
{
    return data_ ? patch_id(intervalOf(data_->axes[S].breaks, s), intervalOf(data_->axes[T].breaks, t)) : -1;
}

void iges_parsplsurf_114::get_glob_param(int patch, double s, double t, double& u, double& v) const
{
    // The local parameters are fractions of the patch: in an interval from 2 to 4, s = 0.5 gives u
    // = 3.
    u = std::lerp(start_par_s(patch), end_par_s(patch), s);
    v = std::lerp(start_par_t(patch), end_par_t(patch), t);
}

void iges_parsplsurf_114::get_loc_param(int patch, double u, double v, double& s, double& t) const
{
    const auto fraction = [](double at, double start, double end) {
        // An interval of no length would divide by zero, so its fraction is 0. A value outside the
        // interval is not cut, and gives a fraction below 0 or above 1.
        return end == start ? 0 : (at - start) / (end - start);
    };
    s = fraction(u, start_par_s(patch), end_par_s(patch));
    t = fraction(v, start_par_t(patch), end_par_t(patch));
}

/// -1 for a term that the patches have no room for.
std::int64_t iges_parsplsurf_114::position(int patch, int coordinate, int index) const
{
    const int roomS = data_->axes[S].room;
    const int roomT = data_->axes[T].room;
    // The index counts terms as in a full cubic patch whatever the room is. With room 2 in both
    // directions index 5 is s times t and fits, while index 2 is s squared and does not.
    const int powerS = index % kCubicOrder;
    const int powerT = index / kCubicOrder;
    if (index < 0 || powerS >= roomS || powerT >= roomT)
        return -1;
    // s runs fastest, then t, the coordinate and the patch. With room 4 in both directions, patch
    // 1, coordinate 2 and index 6 give ((3 + 2) * 4 + 1) * 4 + 2 = 86.
    return ((std::int64_t{kCoordinates} * patch + coordinate) * roomT + powerT) * roomS + powerS;
}

int iges_parsplsurf_114::largest_order(Direction direction) const
{
    const std::vector<int>& orders = data_->axes[direction].orders;
    // Orders belong to patches, so a grid without patches has no maximum to take and yields 0.
    return data_.ifHeld(orders.empty() ? 0 : *std::max_element(orders.begin(), orders.end()));
}

int iges_parsplsurf_114::order(Direction direction, int patch) const
{
    return vexa::itemAt(data_->axes[direction].orders, patch);
}

double iges_parsplsurf_114::break_point(Direction direction, int index) const
{
    return vexa::itemAt(data_->axes[direction].breaks, index);
}

double iges_parsplsurf_114::coefficient(int patch, int coordinate, int index) const
{
    return vexa::itemAt(data_->coefficients, position(patch, coordinate, index));
}

void iges_parsplsurf_114::set_order(Direction direction, int patch, int order)
{
    // A patch number outside the grid is ignored without a message.
    if (iges::has_index(data_->axes[direction].orders, patch))
        data_.edit()->axes[direction].orders[patch] = order;
}

void iges_parsplsurf_114::set_break_point(Direction direction, int index, double value)
{
    if (iges::has_index(data_->axes[direction].breaks, index))
        data_.edit()->axes[direction].breaks[index] = value;
}

void iges_parsplsurf_114::set_coefficient(int patch, int coordinate, int index, double value)
{
    // position answers -1 for a term without room, which has_index turns away, so setting such a
    // term does nothing.
    if (const std::int64_t at = position(patch, coordinate, index); iges::has_index(data_->coefficients, at))
        data_.edit()->coefficients[at] = value;
}

void iges_parsplsurf_114::set_nseg_s(int count)
{
    set_count(S, count);
}

void iges_parsplsurf_114::set_nseg_t(int count)
{
    set_count(T, count);
}

void iges_parsplsurf_114::set_nseg(int countS, int countT)
{
    set_count(S, countS);
    set_count(T, countT);
}

void iges_parsplsurf_114::set_count(Direction direction, int count)
{
    if (!data_ || count < 0)
        return;
    std::array<Axis, 2>& axes = data_.edit()->axes;
    axes[direction].count = count;
    // Changing a count sets the breaks of this direction back to 0, so they must be filled in
    // afterwards.
    axes[direction].breaks.assign(count + std::size_t{1}, 0);
    // Both axes hold an order for each patch, and the number of patches depends on both counts, so
    // the two lists are renewed together. The coefficients keep their old size until set_max_ord_t
    // is called.
    for (Axis& axis : axes)
        axis.orders.assign(static_cast<std::size_t>(count_s()) * count_t(), 0);
}

void iges_parsplsurf_114::set_max_ord_s(int order)
{
    if (data_ && order >= 0)
        data_.edit()->axes[S].room = order;
}

void iges_parsplsurf_114::set_max_ord_t(int order)
{
    if (!data_ || order < 0)
        return;
    Data& data = *data_.edit();
    data.axes[T].room = order;
    // Whatever the coefficients held is replaced by zeros. For 2 by 3 patches with room 4 in both
    // directions there are 6 * 3 * 4 * 4 = 288 of them.
    data.coefficients.assign(data.axes[S].orders.size() * kCoordinates * data.axes[S].room * order, 0);
}
