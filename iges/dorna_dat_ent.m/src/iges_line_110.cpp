/*
 * Reads, writes and places a straight line given by two points and an optional matrix. The points
 * are stored as they stand before the matrix acts, and place() keeps to that split. Reading
 * refuses a line that is out of range or too short, while a line built from points is valid unless
 * a handle is null.
 */
#include "entities/iges_line_110.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_pd_record.h"

namespace {

constexpr double kLargestCoordinate = 2147483647.0;

bool isInRange(const VEXAPoint3D& point)
{
    return point.IsWithinTolerance({}, kLargestCoordinate);
}

} // namespace

iges_line_110::iges_line_110(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) {
        // Parameters 1 to 3 hold the start and 4 to 6 the end.
        start_ = in.getPoint3(1);
        end_ = in.getPoint3(4);
        return isInRange(start_) && isInRange(end_) && start_.DistanceTo(end_) > Gk_Def::FuzzReal;
    });
}

iges_line_110::iges_line_110(const iges_genpoint3& start, const iges_genpoint3& end,
                             iges_xform_124Handle matrix)
    : start_(start.coordinates()), end_(end.coordinates())
{
    setTransform(std::move(matrix));
    setValidity(true);
}

iges_line_110::iges_line_110(const iges_genpoint3Handle& start, const iges_genpoint3Handle& end,
                             iges_xform_124Handle matrix)
    : iges_line_110(iges_genpoint3(start), iges_genpoint3(end), std::move(matrix))
{
    // Must follow the delegated constructor, which sets the line valid even when a null handle
    // gave it a default point.
    setValidity(start && end);
}

int iges_line_110::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters,
                        [this](iges::ParameterWriter& out) { out << getStartPoint() << getEndPoint(); });
}

void iges_line_110::setStartPoint(const iges_genpoint3& point)
{
    start_ = point.coordinates();
}

void iges_line_110::setEndPoint(const iges_genpoint3& point)
{
    end_ = point.coordinates();
}

void iges_line_110::place(iges::Placement& placement)
{
    // The matrix takes the rotation and translation, so the points need only the scale.
    compose_matrix(placement);
    placement.rescale(std::span(&start_, 1));
    placement.rescale(std::span(&end_, 1));
}
