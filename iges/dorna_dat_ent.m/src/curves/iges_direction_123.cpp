/*
 * Holds a direction vector, reads it from the first three parameters, writes it and maps it when
 * placed.
 */
#include "entities/iges_direction_123.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_pd_record.h"

iges_direction_123::iges_direction_123()
{
    set_entity_use(Entity_Use_Status::Definition);
}

iges_direction_123::iges_direction_123(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) {
        direction_ = in.getPoint3(1);
        return true;
    });
}

// Goes through the default constructor, so that a direction made in code is marked as a definition
// too.
iges_direction_123::iges_direction_123(const iges_genpoint3& direction, iges_xform_124Handle matrix)
    : iges_direction_123()
{
    direction_ = direction.coordinates();
    setTransform(std::move(matrix));
    setValidity(true);
}

int iges_direction_123::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) { out << direction_; });
}

void iges_direction_123::place(iges::Placement& placement)
{
    // Mapped as a vector rather than as a point, as a direction has no position.
    direction_ = placement.morph().mapVector(direction_);
}
