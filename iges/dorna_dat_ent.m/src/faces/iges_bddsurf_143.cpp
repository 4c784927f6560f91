/*
 * Reads, writes and moves a surface together with the boundaries that limit it. The surface is
 * read first because it is handed to every boundary read after it, and an unreadable surface or an
 * implausible boundary count rejects the entity.
 */
#include "entities/iges_bddsurf_143.h"

#include "PrivateInterfaces/ChildReading.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_abort.h"
#include "file/iges_entity_factory.h"

iges_bddsurf_143::iges_bddsurf_143(int de, iges_scan& scan) : EntityOf(de, scan)
{
    if (iges_check_abort())
        return;
    read_entity(scan, [&](iges_pd_record& in) {
        type_ = in.getInt(1);
        surface_ = iges_read_surface_by_DE(in.getInt(2), scan, false);
        if (!surface_ || !iges::isPlausibleCount(in, in.getInt(3)))
            return false;
        surface_->set_iges_status(iges::SubordinateSwitch::PhysicallyDependent);
        boundaries_ = iges::read_boundaries<iges_boundary_141>(in, iges::ParameterList::countedAt(in, 3),
                                                               scan, surface_, de);
        return true;
    });
}

int iges_bddsurf_143::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << type_ << iges::required(surface_);
        // The children are written before the count, which is taken from the numbers returned and
        // not from boundaries_.
        const std::vector<int> boundaries = out.writeAll(boundaries_);
        out << boundaries.size() << boundaries;
    });
}

void iges_bddsurf_143::addBoundary(iges_boundary_141Handle boundary)
{
    // Null is refused here because place() dereferences each boundary.
    if (!boundary)
        return;
    boundaries_.push_back(std::move(boundary));
    setValidity(true);
}

iges_boundary_141Handle iges_bddsurf_143::get_boundary(int index) const
{
    return vexa::itemAt(boundaries_, index);
}

void iges_bddsurf_143::place(iges::Placement& placement)
{
    apply();
    // The surface moves first, so that each boundary can then be given the handle that surface_
    // holds after the move.
    placement.move(surface_);
    for (iges_boundary_141Handle& boundary : boundaries_) {
        placement.move(boundary);
        boundary->setGeometry(surface_);
    }
}
