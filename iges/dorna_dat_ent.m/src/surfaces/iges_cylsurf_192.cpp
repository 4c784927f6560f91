/*
 * Reads and writes a cylinder, whose one size beyond the shared location and directions is its
 * radius.
 */
#include "entities/iges_cylsurf_192.h"

#include "PrivateInterfaces/EntityValues.h"

iges_cylsurf_192::iges_cylsurf_192(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_surface(scan, {&radius_});
}

iges_cylsurf_192::iges_cylsurf_192(const iges_genpoint3& location, const iges_genpoint3& axis, double radius,
                                   const iges_genpoint3* refdir, iges_xform_124Handle matrix)
    : EntityOf(location, axis, refdir, std::move(matrix)), radius_(radius)
{}

int iges_cylsurf_192::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_surface(directory, parameters, {radius_});
}

void iges_cylsurf_192::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    // The data sets no height for the cylinder, so u gets a nominal 0 to 1, while v covers a full
    // turn.
    iges::set_bounds(uMin, uMax, 0, 1);
    iges::set_bounds(vMin, vMax, 0, Gk_Def::TwoPi);
}
