/*
 * Reads an orthographic view for its number and for the planes that clip it, and writes back a
 * view without clipping. The planes are read through the scan and their handles are not kept here.
 */
#include "entities/iges_view_entity_410.h"

#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "file/iges_abort.h"
#include "file/iges_entity_factory.h"
#include "file/iges_scan.h"

namespace {

constexpr int kOrthographicForm = 0;
constexpr int kClippingPlanes = 6;

} // namespace

iges_view_entity_410::iges_view_entity_410(int de, iges_scan& scan) : EntityOf(de, scan)
{
    const auto parse = [&](iges_pd_record& in) {
        // Another form is accepted without looking at its parameters, so view_number_ keeps its
        // initial value.
        if (form() != kOrthographicForm)
            return true;
        view_number_ = in.getInt(1);
        // The six pointers are parameters 3 to 8; one that does not lead to a plane is skipped.
        for (const int at : iges::ParameterList(in, 3, kClippingPlanes))
            if (scan.entryType(in.getInt(at)) == iges::EntityType::Plane)
                iges_read_entity_by_DE(in.getInt(at), scan, false);
        return true;
    };
    if (!iges_check_abort() && read_entity(scan, parse))
        scan.cacheEntity(de, this);
}

int iges_view_entity_410::write_to_iges_file(FILE* directory, FILE* parameters)
{
    setValidity(true);
    set_form(kOrthographicForm);
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        // The scale is written as 1 and the six plane pointers as 0, whatever the record held when
        // it was read.
        out << view_number_ << 1.0 << std::vector<int>(kClippingPlanes, 0);
    });
}
