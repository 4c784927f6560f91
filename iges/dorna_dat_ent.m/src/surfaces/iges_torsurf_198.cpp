/*
 * Adds a major and a minor radius to the centre, axis and reference direction kept by the base
 * class, which does the reading and writing. The radii are passed in the same order both ways, so
 * a change to one list needs the same change in the other.
 */
#include "entities/iges_torsurf_198.h"

#include "PrivateInterfaces/EntityValues.h"

iges_torsurf_198::iges_torsurf_198(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_surface(scan, {&major_radius_, &minor_radius_});
}

iges_torsurf_198::iges_torsurf_198(const iges_genpoint3& centre, const iges_genpoint3& axis,
                                   double majorRadius, double minorRadius, const iges_genpoint3* refdir,
                                   iges_xform_124Handle matrix)
    : EntityOf(centre, axis, refdir, std::move(matrix)), major_radius_(majorRadius),
      minor_radius_(minorRadius)
{}

int iges_torsurf_198::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_surface(directory, parameters, {major_radius_, minor_radius_});
}

void iges_torsurf_198::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    iges::set_bounds(uMin, uMax, 0, Gk_Def::TwoPi);
    iges::set_bounds(vMin, vMax, 0, Gk_Def::TwoPi);
}

// Both radii take the same factor, which keeps the proportions of the torus; the centre is not
// touched here.
void iges_torsurf_198::scale_sizes(double factor)
{
    major_radius_ *= factor;
    minor_radius_ *= factor;
}
