/*
 * Holds a single point, read from parameter 1 onwards and written back as it is. A point built in
 * memory is valid at once, while a read one depends on its record.
 */
#include "entities/iges_point_116.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_pd_record.h"

iges_point_116::iges_point_116(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) {
        point_ = in.getPoint3(1);
        return true;
    });
}

iges_point_116::iges_point_116(const iges_genpoint3& point, iges_xform_124Handle matrix)
    : point_(point.coordinates())
{
    setTransform(std::move(matrix));
    setValidity(true);
}

int iges_point_116::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) { out << point_; });
}

void iges_point_116::place(iges::Placement& placement)
{
    // A null answer means that nothing is left to apply to the coordinates themselves.
    if (const iges::Placement* rest = placement_of_data(placement))
        point_ = rest->morph().mapPoint(point_);
}
