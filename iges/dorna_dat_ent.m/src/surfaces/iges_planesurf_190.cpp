/*
 * Leaves reading and writing of the location, normal and optional reference direction to the base
 * class, passing an empty size list because this plane has no dimensions, and reports the unit
 * square as its parameter range.
 */
#include "entities/iges_planesurf_190.h"

#include "PrivateInterfaces/EntityValues.h"

iges_planesurf_190::iges_planesurf_190(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_surface(scan, {});
}

iges_planesurf_190::iges_planesurf_190(const iges_genpoint3& location, const iges_genpoint3& normal,
                                       const iges_genpoint3* refdir, iges_xform_124Handle matrix)
    : EntityOf(location, normal, refdir, std::move(matrix))
{}

int iges_planesurf_190::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_surface(directory, parameters, {});
}

void iges_planesurf_190::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    iges::set_bounds(uMin, uMax, 0, 1);
    iges::set_bounds(vMin, vMax, 0, 1);
}
