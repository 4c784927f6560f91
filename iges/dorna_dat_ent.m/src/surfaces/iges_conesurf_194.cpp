/*
 * Reads and writes a cone given by a radius and a half angle on top of the shared elementary
 * surface data. The angle is kept in the unit of the file, except that one read option has it
 * converted from degrees.
 */
#include "entities/iges_conesurf_194.h"

#include "PrivateInterfaces/EntityValues.h"
#include "file/iges_options.h"

iges_conesurf_194::iges_conesurf_194(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_surface(scan, {&radius_, &semi_angle_});
    if (iges_options::get_ir_read_for_AutoCAD() != 0)
        semi_angle_ *= Gk_Def::VEXAPI / 180;
}

iges_conesurf_194::iges_conesurf_194(const iges_genpoint3& location, const iges_genpoint3& axis,
                                     double radius, double semiAngle, const iges_genpoint3* refdir,
                                     iges_xform_124Handle matrix)
    : EntityOf(location, axis, refdir, std::move(matrix)), radius_(radius), semi_angle_(semiAngle)
{}

int iges_conesurf_194::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_surface(directory, parameters, {radius_, semi_angle_});
}

void iges_conesurf_194::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    // The data sets no length for the cone, so u gets a nominal 0 to 1, while v covers a full
    // turn.
    iges::set_bounds(uMin, uMax, 0, 1);
    iges::set_bounds(vMin, vMax, 0, Gk_Def::TwoPi);
}
