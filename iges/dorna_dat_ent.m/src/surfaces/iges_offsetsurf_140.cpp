/*
 * Describes a surface by its distance from a base surface and a vector that indicates the side.
 * The base is read together with the offset and decides whether it is valid. It also supplies the
 * parameter range, and it moves along when the offset is placed.
 */
#include "entities/iges_offsetsurf_140.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_entity_factory.h"
#include "file/iges_pd_record.h"

iges_offsetsurf_140::iges_offsetsurf_140(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        indicator_ = in.getPoint3(1);
        distance_ = in.getReal(4);
        base_ = iges_read_surface_by_DE(in.getInt(5), scan, true);
        return base_ && base_->is_Valid();
    });
}

iges_offsetsurf_140::iges_offsetsurf_140(const iges_genpoint3& indicator, double distance,
                                         iges_surfaceHandle base, iges_xform_124Handle matrix)
    : indicator_(indicator.coordinates()), distance_(distance), base_(std::move(base))
{
    setTransform(std::move(matrix));
    setValidity(true);
}

int iges_offsetsurf_140::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << indicator_ << distance_ << iges::required(base_);
    });
}

void iges_offsetsurf_140::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    // An offset shares the parameters of its base; without a base the caller's variables stay
    // unchanged.
    if (base_)
        base_->getBounds(uMin, uMax, vMin, vMax);
}

void iges_offsetsurf_140::place(iges::Placement& placement)
{
    // The normal of a mirrored base surface points to the other side.
    if (iges::Placement* rest = placement_of_data(placement, placement.morph().isMirror())) {
        // Base, indicator and distance have to change together. The indicator is mapped as a
        // vector, so a translation leaves it alone, and a distance of 2 under a scale of 25.4
        // becomes 50.8.
        rest->move(base_);
        indicator_ = rest->morph().mapVector(indicator_);
        distance_ *= rest->scale();
    }
}
