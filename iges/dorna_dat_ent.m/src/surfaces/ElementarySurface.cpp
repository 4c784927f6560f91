/*
 * Common ground for surfaces defined by a location, an axis, a few sizes and, in the parameterised
 * form, a reference direction. A derived surface hands its sizes to read_surface and
 * write_surface, which use the same order of parameters, so the order of its list is the order in
 * the file. A placement goes into the matrix, into this data, or partly into both, as
 * placement_of_data decides.
 */
#include "entities/ElementarySurface.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_entity_factory.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"

namespace iges {
namespace {

/// A new object for each surface; null when the pointer leads to no readable direction.
iges_direction_123Handle readDirection(int pointer, iges_scan& scan)
{
    if (scan.entryType(pointer) != EntityType::Direction)
        return {};
    const auto direction = vexa::make<iges_direction_123>(pointer, scan);
    return direction->is_Valid() ? direction : nullptr;
}

void turn(iges_direction_123Handle& direction, const VEXAAffine3D& rotation)
{
    // The direction is replaced and not altered, so another holder of the old object keeps its
    // value.
    if (direction)
        direction = vexa::make<iges_direction_123>(
            iges_genpoint3(rotation * direction->getDirection().coordinates()));
}

} // namespace

ElementarySurface::ElementarySurface(const iges_genpoint3& location, const iges_genpoint3& axis,
                                     const iges_genpoint3* refdir, iges_xform_124Handle matrix)
    : location_(vexa::make<iges_point_116>(location)), axis_(vexa::make<iges_direction_123>(axis)),
      refdir_(refdir ? vexa::make<iges_direction_123>(*refdir) : nullptr)
{
    // The form has to agree with the presence of refdir_, because read_refdir goes by the form
    // when the surface is read back.
    set_form(refdir ? Parameterised : Unparameterised);
    setTransform(std::move(matrix));
    setValidity(true);
}

bool ElementarySurface::read_location(int pointer, iges_scan& scan)
{
    location_ = read_as<iges_point_116>(pointer, scan, true);
    return location_ && location_->is_Valid();
}

bool ElementarySurface::read_axis(int pointer, iges_scan& scan)
{
    axis_ = readDirection(pointer, scan);
    return axis_.IsValid();
}

void ElementarySurface::read_refdir(int pointer, iges_scan& scan)
{
    // An unreadable reference direction leaves refdir_ null and does not make the surface fail.
    if (form() == Parameterised)
        refdir_ = readDirection(pointer, scan);
}

void ElementarySurface::read_surface(iges_scan& scan, std::initializer_list<double*> values)
{
    read_entity(scan, [&](iges_pd_record& in) {
        if (!read_location(in.getInt(1), scan) || !read_axis(in.getInt(2), scan))
            return false;
        // The sizes start at parameter 3 and the reference direction follows the last one:
        // parameter 4 for a single size, parameter 5 for two.
        int next = 3;
        for (double* value : values)
            *value = in.getReal(next++);
        read_refdir(in.getInt(next), scan);
        return true;
    });
}

int ElementarySurface::write_surface(FILE* directory, FILE* parameters, std::initializer_list<double> values)
{
    return write_entity(directory, parameters, [&](ParameterWriter& out) {
        out << required(location_) << required(axis_) << std::span(values);
        if (refdir_)
            out << required(refdir_);
    });
}

void ElementarySurface::place(Placement& placement)
{
    // The frame is right-handed whatever its directions, so a mirror has to go into the matrix.
    const Placement* rest = placement_of_data(placement, placement.morph().isMirror());
    // Null means that the matrix has taken the whole placement and the data must stay as it is.
    if (!rest)
        return;
    // Only the coordinates count, so the point's own apply, which may move its matrix, will not do.
    if (location_)
        location_ = vexa::make<iges_point_116>(
            iges_genpoint3(rest->morph().mapPoint(location_->getPoint().coordinates())));
    turn(axis_, rest->morph().affine());
    turn(refdir_, rest->morph().affine());
    // Turning leaves lengths alone, so the sizes need nothing but the scale factor.
    scale_sizes(rest->scale());
}

} // namespace iges
