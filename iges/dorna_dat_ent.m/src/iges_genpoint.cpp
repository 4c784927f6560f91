/*
 * Compares, moves and writes points of two and three coordinates. Apart from the order of
 * iges_genpoint3, the comparisons go through compare(), which takes the differences in turn, so
 * that nearly equal coordinates count as equal. iges_genpoint uses the tolerance FuzzReal, the
 * other two FuzzPos. To write a space point, the base writes x and y and z is added.
 */
#include "entities/iges_genpoint.h"

#include "PrivateInterfaces/PositionOrder.h"
#include "entities/iges_xform_124.h"
#include "file/iges_file_writer.h"

namespace {

enum class Order { Before, Same, After };

/// By the first coordinate whose difference is not negligible.
template <class IsNegligible>
Order compare(std::initializer_list<double> differences, IsNegligible isNegligible)
{
    // A negligible difference passes the decision on: with a tolerance of 0.01, {0.001, -5} gives
    // Before because of the second value, and {0.001, 0.002} gives Same.
    for (const double difference : differences) {
        if (!isNegligible(std::abs(difference)))
            return difference < 0 ? Order::Before : Order::After;
    }
    return Order::Same;
}

Order compareFinely(std::initializer_list<double> differences)
{
    // A difference equal to the tolerance counts as negligible here, but not in comparePositions.
    return compare(differences, [](double size) { return size <= Gk_Def::FuzzReal; });
}

Order comparePositions(std::initializer_list<double> differences)
{
    return compare(differences, [](double size) { return size < Gk_Def::FuzzPos; });
}

} // namespace

int iges_genpoint::write_to_iges_file(char*& cursor) const
{
    const int length = iges_pd_write_real(&cursor, x_);
    return length + iges_pd_write_real(&cursor, y_);
}

void iges_genpoint::write_to_iges_file(FILE* file) const
{
    iges_write_real(file, x_);
    iges_write_real(file, y_);
}

bool iges_genpoint::operator==(const iges_genpoint& other) const
{
    return compareFinely({x_ - other.x_, y_ - other.y_}) == Order::Same;
}

bool iges_genpoint::operator<(const iges_genpoint& other) const
{
    return compareFinely({x_ - other.x_, y_ - other.y_}) == Order::Before;
}

void iges_genpoint2::apply(const iges_xform_124& matrix)
{
    // The point is taken to lie at z = 0, and the z it gets from the matrix is dropped.
    const VEXAPoint3D moved = matrix.morph().mapPoint({x_, y_, 0});
    *this = {moved.x(), moved.y()};
}

bool iges_genpoint2::operator==(const iges_genpoint2& other) const
{
    return comparePositions({x_ - other.x_, y_ - other.y_}) == Order::Same;
}

bool iges_genpoint2::operator<(const iges_genpoint2& other) const
{
    return comparePositions({x_ - other.x_, y_ - other.y_}) == Order::Before;
}

iges_genpoint3::iges_genpoint3(const iges_genpoint2Handle& point)
{
    // A null handle leaves the coordinates as default construction gives them.
    if (point)
        set_geometry(point->x(), point->y(), 0);
}

iges_genpoint3::iges_genpoint3(const iges_genpoint3Handle& point)
{
    if (point)
        *this = *point;
}

void iges_genpoint3::apply(const iges_xform_124& matrix)
{
    *this = iges_genpoint3(matrix.morph().mapPoint(coordinates()));
}

int iges_genpoint3::write_to_iges_file(char*& cursor) const
{
    const int length = iges_genpoint::write_to_iges_file(cursor);
    return length + iges_pd_write_real(&cursor, z_);
}

void iges_genpoint3::write_to_iges_file(FILE* file) const
{
    iges_genpoint::write_to_iges_file(file);
    iges_write_real(file, z_);
}

bool iges_genpoint3::operator==(const iges_genpoint3& other) const
{
    return comparePositions({x_ - other.x_, y_ - other.y_, z_ - other.z_}) == Order::Same;
}

bool iges_genpoint3::operator<(const iges_genpoint3& other) const
{
    return iges::isBeforeInPosition(coordinates(), other.coordinates());
}
