/*
 * Reads rectangular and circular arrays of a subfigure and expands them into single instances.
 * Each constructor gives read_array the index of its position list and a callback that reads its
 * own parameters and returns the number of positions. getInstances then walks the positions,
 * leaves out those that uses rejects and adds the offset of the concrete array to the base point.
 * expandWhileReading does the same, but first charges the allowance for array positions.
 */
#include "entities/SubfigureArrays.h"

#include "MemberReading.h"
#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ReadPass.h"
#include "PrivateInterfaces/ReadScope.h"
#include "entities/iges_subfiginst_408.h"
#include "entities/iges_xform_124.h"
#include "file/Diagnostics.h"

#include <cmath>

namespace iges {
namespace {

// The values of the flag in the record, which says whether the listed positions are the ones to
// use or to leave out.
enum ListFlag : int { OnlyListed = 0, AllButListed = 1 };

constexpr std::string_view kTooManyPositions = "Subfigure arrays have too many positions.";

} // namespace

void SubfigureArray::read_array(iges_scan& scan, int listIndex,
                                vexa::FunctionRef<std::int64_t(const iges_pd_record&)> parse)
{
    read_entity(scan, [&](iges_pd_record& in) {
        // Read the definition of a refused array too, or its members could pass for loose geometry.
        definition_ = readSubfigDef(in.getInt(1), scan);
        // Counted in 64 bits, so that a huge array is refused by the limit below and not wrapped
        // to a small number.
        const std::int64_t positions = parse(in);
        if (positions > kMaxArrayPositions) {
            reportLostGeometry(DE_line(), kTooManyPositions);
            return false;
        }
        // A negative count becomes 0, which gives an array without instances.
        positions_ = static_cast<int>(std::max<std::int64_t>(positions, 0));
        base_ = in.getPoint3(3);

        // The length stands at listIndex, the flag after it, and the position numbers from
        // listIndex + 2 on.
        for (const int at : ParameterList(in, listIndex + 2, in.getInt(listIndex)))
            listed_.push_back(in.getInt(at));
        // The binary search in uses needs the numbers in order.
        std::ranges::sort(listed_);
        if (!listed_.empty())
            list_flag_ = in.getInt(listIndex + 1);
        return true;
    });
    if (!definition_)
        reportUnreadable(DE_line());
}

bool SubfigureArray::uses(int position) const
{
    // The file numbers positions from 1 and this code from 0. With 2 listed, flag 0 uses only
    // position 1, and flag 1 uses all but position 1. An empty list uses every position, whatever
    // the flag.
    return listed_.empty() ||
           list_flag_ == (std::ranges::binary_search(listed_, position + 1) ? OnlyListed : AllButListed);
}

void SubfigureArray::getInstances(VEXADynamicArray<iges_entityHandle>& instances) const
{
    if (!definition_ || !definition_->is_Valid())
        return;
    for (int position = 0; position < positions_; ++position) {
        if (!uses(position))
            continue;
        const VEXAPoint3D at = base_ + offset(position);
        // An infinite or NaN coordinate makes the sum non-finite too. The expansion stops here,
        // but instances already added stay in the list.
        if (!std::isfinite(at.x() + at.y()))
            return reportLostGeometry(DE_line(), "A subfigure array reaches beyond all numbers.");
        const auto instance = vexa::make<iges_subfiginst_408>(definition_, at.x(), at.y(), at.z(), scale_);
        instance->setInlist(true);
        instance->set_iges_status(SubordinateSwitch::Independent);
        // The array's own matrix has to be carried over to each instance, since the offsets are
        // worked out without it.
        if (get_xform())
            instance->apply(*get_xform());
        instances.push_back(instance);
    }
}

std::vector<iges_entityHandle> expandWhileReading(const SubfigureArray& array)
{
    std::vector<iges_entityHandle> instances;
    // Charges all positions, including those the list leaves out. If the allowance is used up, the
    // result is empty.
    if (ReadScope::allowances().arrayPositions.spend(array.positionCount()))
        array.getInstances(instances);
    else
        reportLostGeometry(array.DE_line(), kTooManyPositions);
    return instances;
}

} // namespace iges

iges_rectangular_subfiginst_412::iges_rectangular_subfiginst_412(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_array(scan, 11, [this](const iges_pd_record& in) {
        scale_ = iges::readInstanceScale(in, 2);
        // One factor must be 64 bits wide before the product is formed: 100,000 columns by 100,000
        // rows are 10,000,000,000 positions, more than a 32-bit int holds.
        const std::int64_t columns = in.getInt(6);
        rows_ = std::max(in.getInt(7), 0);
        column_distance_ = in.getReal(8);
        row_distance_ = in.getReal(9);
        angle_ = in.getReal(10);
        return columns * rows_;
    });
}

VEXAPoint3D iges_rectangular_subfiginst_412::offset(int position) const
{
    // Positions run through one column before the next: with 3 rows, position 4 is column 1, row
    // 1. rows_ can't be 0 here when getInstances calls, as the array then has no positions.
    const int column = position / rows_;
    const int row = position % rows_;
    const double x = column * column_distance_;
    const double y = row * row_distance_;
    const double cosine = std::cos(angle_);
    // The grid is turned about the base point by the angle, in radians.
    const double sine = std::sin(angle_);
    return {x * cosine - y * sine, x * sine + y * cosine, 0.0};
}

iges_circular_subfiginst_414::iges_circular_subfiginst_414(int de, iges_scan& scan) : EntityOf(de, scan)
{
    // This record has its count at 2 and no scale, so scale_ is left as it was.
    read_array(scan, 9, [this](const iges_pd_record& in) {
        radius_ = in.getReal(6);
        start_angle_ = in.getReal(7);
        delta_angle_ = in.getReal(8);
        return in.getInt(2);
    });
}

VEXAPoint3D iges_circular_subfiginst_414::offset(int position) const
{
    // Position 0 lies at the start angle. With radius 5, start 0 and a step of pi/2, position 1
    // lies at about (0, 5).
    const double angle = start_angle_ + position * delta_angle_;
    return {radius_ * std::cos(angle), radius_ * std::sin(angle), 0.0};
}
