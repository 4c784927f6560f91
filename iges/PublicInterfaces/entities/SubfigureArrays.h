#pragma once

#include "entities/iges_subfigdef_308.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAPoint.h"

class iges_circular_subfiginst_414;
class iges_rectangular_subfiginst_412;
using iges_circular_subfiginst_414Handle = VEXAHandle<iges_circular_subfiginst_414>;
using iges_rectangular_subfiginst_412Handle = VEXAHandle<iges_rectangular_subfiginst_412>;

namespace iges {

/// Copies of one subfigure definition at numbered positions. An array is only read: the reader
/// replaces it by its instances. One with more than a million positions is refused.
class VEXAIGES_API SubfigureArray : public iges_entity {
public:
    /// Writes nothing.
    int write_to_iges_file(FILE*, FILE*) override { return 1; }

    [[nodiscard]] const iges_subfigdef_308Handle& get_subfigdef() const { return definition_; }
    [[nodiscard]] int positionCount() const { return positions_; }
    /// The length of the list of positions, which are numbered from 1; 0 when all are used.
    [[nodiscard]] int dodontCount() const { return static_cast<int>(listed_.size()); }
    /// 0 when only the listed positions are used, 1 when all but these.
    [[nodiscard]] int dodontFlag() const { return list_flag_; }

    /// Appends a new, independent instance 408 for each position that is used. The array's matrix
    /// moves them; its angles shift them but never turn them. None without a valid definition.
    void getInstances(VEXADynamicArray<iges_entityHandle>& instances) const;

protected:
    SubfigureArray() = default;
    SubfigureArray(int de, iges_scan& scan) : iges_entity(de, scan) {}

    /// Reads the definition, the base point and the list whose length stands at `listIndex`. `parse`
    /// reads the rest, and gives the number of positions.
    void read_array(iges_scan& scan, int listIndex,
                    vexa::FunctionRef<std::int64_t(const iges_pd_record&)> parse);
    /// From the base point to a position, counted from 0.
    [[nodiscard]] virtual VEXAPoint3D offset(int position) const = 0;

    double scale_ = 1.0;

private:
    [[nodiscard]] bool uses(int position) const;

    iges_subfigdef_308Handle definition_;
    VEXAPoint3D base_;
    int positions_ = 0;
    int list_flag_ = 0;
    std::vector<int> listed_; ///< Sorted.
};

} // namespace iges

/// Columns along x and rows along y, turned about the lower left corner. Positions are numbered up
/// the first column, then up the next.
class VEXAIGES_API iges_rectangular_subfiginst_412 final
    : public iges::EntityOf<iges_rectangular_subfiginst_412, iges::SubfigureArray,
                            iges::EntityType::RectangularArray> {
public:
    iges_rectangular_subfiginst_412() = default;
    iges_rectangular_subfiginst_412(int de, iges_scan& scan);

private:
    [[nodiscard]] VEXAPoint3D offset(int position) const override;

    int rows_ = 0;
    double column_distance_ = 0.0;
    double row_distance_ = 0.0;
    double angle_ = 0.0;
};

/// Positions at equal angles on a circle, counter-clockwise about z.
class VEXAIGES_API iges_circular_subfiginst_414 final
    : public iges::EntityOf<iges_circular_subfiginst_414, iges::SubfigureArray,
                            iges::EntityType::CircularArray> {
public:
    iges_circular_subfiginst_414() = default;
    iges_circular_subfiginst_414(int de, iges_scan& scan);

private:
    [[nodiscard]] VEXAPoint3D offset(int position) const override;

    double radius_ = 0.0;
    double start_angle_ = 0.0;
    double delta_angle_ = 0.0;
};
