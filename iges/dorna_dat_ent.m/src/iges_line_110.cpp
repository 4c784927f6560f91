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
        const VEXAPoint3D start = in.getPoint3(1);
        const VEXAPoint3D end = in.getPoint3(4);
        start_ = vexa::make<iges_genpoint3>(start);
        end_ = vexa::make<iges_genpoint3>(end);
        return isInRange(start) && isInRange(end) && start.DistanceTo(end) > Gk_Def::FuzzReal;
    });
}

iges_line_110::iges_line_110(const iges_genpoint3& start, const iges_genpoint3& end,
                             iges_xform_124Handle matrix)
    : iges_line_110(vexa::make<iges_genpoint3>(start), vexa::make<iges_genpoint3>(end), std::move(matrix))
{}

iges_line_110::iges_line_110(iges_genpoint3Handle start, iges_genpoint3Handle end,
                             iges_xform_124Handle matrix)
    : start_(std::move(start)), end_(std::move(end))
{
    setTransform(std::move(matrix));
    setValidity(start_ && end_);
}

int iges_line_110::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters,
                        [this](iges::ParameterWriter& out) { out << getStartPoint() << getEndPoint(); });
}

void iges_line_110::setStartPoint(const iges_genpoint3& point)
{
    start_ = vexa::make<iges_genpoint3>(point);
}

void iges_line_110::setEndPoint(const iges_genpoint3& point)
{
    end_ = vexa::make<iges_genpoint3>(point);
}

void iges_line_110::place(iges::Placement& placement)
{
    compose_matrix(placement);
    placement.rescale(start_);
    placement.rescale(end_);
}
