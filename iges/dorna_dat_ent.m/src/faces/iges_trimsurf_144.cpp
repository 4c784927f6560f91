/*
 * Reads, writes and moves a surface trimmed by at most one outer loop and a list of inner loops.
 * The surface is read and checked first, then passed to the loops, which have to refer to the same
 * surface as this entity. Whatever replaces the surface must therefore go through setGeometry().
 */
#include "entities/iges_trimsurf_144.h"

#include "PrivateInterfaces/ChildReading.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_abort.h"
#include "file/iges_entity_factory.h"

namespace {

iges_crvparsurf_142Handle ifValid(const iges_crvparsurf_142Handle& boundary)
{
    return boundary && boundary->is_Valid() ? boundary : nullptr;
}

} // namespace

iges_trimsurf_144::iges_trimsurf_144(int de, iges_scan& scan) : EntityOf(de, scan)
{
    if (iges_check_abort())
        return;
    read_entity(scan, [&](iges_pd_record& in) {
        const int pointer = in.getInt(1);
        // The pointer is checked before it is used to look up the entry type.
        if (!scan.IsValidDE(pointer))
            return false;
        surface_ = scan.entryType(pointer) == iges::EntityType::Plane
                       ? iges_read_plane_by_DE(pointer, scan)
                       : iges_read_surface_by_DE(pointer, scan, true);
        if (!surface_ || !surface_->is_Valid() || !iges::isPlausibleCount(in, in.getInt(3)))
            return false;
        surface_->set_iges_status(iges::SubordinateSwitch::PhysicallyDependent);
        read_boundaries(in, scan);
        return true;
    });
}

void iges_trimsurf_144::read_boundaries(const iges_pd_record& in, iges_scan& scan)
{
    trimmed_outside_ = in.getInt(2);
    const int outer = in.getInt(4);
    if (outer > 0)
        outer_ = iges::read_boundary<iges_crvparsurf_142>(outer, scan, surface_, DE_line());
    // Parameter 3 holds the number of inner loops, whose pointers start at 5, after the outer one
    // at 4.
    inner_ = iges::read_boundaries<iges_crvparsurf_142>(in, {in, 5, in.getInt(3)}, scan, surface_, DE_line());

    // A single inner loop without an outer one is taken as the outer loop. With two or more there
    // is no telling which it would be, and they stay inner.
    if (outer <= 0 && inner_.size() == 1) {
        outer_ = inner_.front();
        inner_.clear();
    }
}

int iges_trimsurf_144::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << iges::required(surface_);
        // The loops are written before the counts and pointers, which use the numbers returned. If
        // no outer loop was written, the flag goes out as 0.
        const std::vector<int> outer = outer_ ? out.writeAll(std::array{outer_}) : std::vector<int>();
        const std::vector<int> inner = out.writeAll(inner_);
        out << (outer.empty() ? 0 : trimmed_outside_) << inner.size() << vexa::itemAt(outer, 0) << inner;
    });
}

void iges_trimsurf_144::setGeometry(iges_surfaceHandle surface)
{
    surface_ = std::move(surface);
    if (outer_)
        outer_->setGeometry(surface_);
    for (const iges_crvparsurf_142Handle& boundary : inner_)
        boundary->setGeometry(surface_);
}

void iges_trimsurf_144::addLoop(iges_crvparsurf_142Handle loop, bool outer)
{
    if (!loop)
        return;
    // Only the first outer loop takes that place; a later one joins the inner loops. The entity
    // becomes valid once an outer loop is present, so inner loops may be added first.
    if (outer && !outer_)
        outer_ = std::move(loop);
    else
        inner_.push_back(std::move(loop));
    if (outer_)
        setValidity(true);
}

iges_crvparsurf_142Handle iges_trimsurf_144::get_outer_crv() const
{
    return ifValid(outer_);
}

iges_crvparsurf_142Handle iges_trimsurf_144::get_inner_crv(int index) const
{
    return ifValid(vexa::itemAt(inner_, index));
}

void iges_trimsurf_144::place(iges::Placement& placement)
{
    apply();
    placement.move(surface_);
    placement.move(outer_);
    for (iges_crvparsurf_142Handle& boundary : inner_)
        placement.move(boundary);
    // The moved loops are pointed at the moved surface. The argument is a copy of the handle, so
    // assigning it back to surface_ loses nothing.
    setGeometry(surface_);
}
