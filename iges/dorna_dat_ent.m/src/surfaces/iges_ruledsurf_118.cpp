/*
 * Describes a surface spanned between two rails, each of them a curve or a point. Reading checks
 * the type of each rail before loading it and accepts one point at most, since two points span
 * only a line. Both parameters run from 0 to 1, whatever the ranges of the rails.
 */
#include "entities/iges_ruledsurf_118.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_entity_factory.h"
#include "file/iges_scan.h"

namespace {

iges_entityHandle readRail(int pointer, iges_scan& scan)
{
    // The type is looked up in the scan first, so an entity that cannot be a rail is not read at
    // all. The empty handle makes the constructor refuse the surface.
    const int type = scan.entryType(pointer);
    if (!isCurveType(type) && type != iges::EntityType::Point)
        return {};
    return iges_read_entity_by_DE(pointer, scan, true);
}

bool isPoint(const iges_entityHandle& rail)
{
    return rail->entity_id() == iges::EntityType::Point;
}

} // namespace

iges_ruledsurf_118::iges_ruledsurf_118(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        first_ = readRail(in.getInt(1), scan);
        second_ = readRail(in.getInt(2), scan);
        direction_ = in.getInt(3);
        developable_ = in.getInt(4);
        // The handles must be tested first, because isPoint dereferences its argument.
        return first_ && second_ && !(isPoint(first_) && isPoint(second_));
    });
}

iges_ruledsurf_118::iges_ruledsurf_118(iges_entityHandle first, iges_entityHandle second, int direction,
                                       int developable, iges_xform_124Handle matrix)
    : first_(std::move(first)), second_(std::move(second)), direction_(direction), developable_(developable)
{
    setTransform(std::move(matrix));
    setValidity(true);
}

int iges_ruledsurf_118::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << iges::required(first_) << iges::required(second_) << direction_ << developable_;
    });
}

void iges_ruledsurf_118::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    iges::set_bounds(uMin, uMax, 0, 1);
    iges::set_bounds(vMin, vMax, 0, 1);
}

void iges_ruledsurf_118::place(iges::Placement& placement)
{
    // Dropped whether or not the rails move below, so nothing held from before the placement is
    // used after it.
    converted_.reset();
    if (iges::Placement* rest = placement_of_data(placement)) {
        rest->move(first_);
        rest->move(second_);
    }
}
