/*
 * Describes a sphere by centre and radius and, in the parameterised form alone, by an axis and an
 * optional reference direction too. Reading and writing both branch on the form, so the two must
 * agree on which values a record holds.
 */
#include "entities/iges_sphsurf_196.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"

iges_sphsurf_196::iges_sphsurf_196(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        if (!read_location(in.getInt(1), scan) || (form() == Parameterised && !read_axis(in.getInt(3), scan)))
            return false;
        radius_ = in.getReal(2);
        read_refdir(in.getInt(4), scan);
        return true;
    });
}

// Without an axis, the base class is given the z direction.
iges_sphsurf_196::iges_sphsurf_196(const iges_genpoint3& centre, double radius, const iges_genpoint3* axis,
                                   const iges_genpoint3* refdir, iges_xform_124Handle matrix)
    : EntityOf(centre, axis ? *axis : iges_genpoint3(0, 0, 1), refdir, std::move(matrix)), radius_(radius)
{}

int iges_sphsurf_196::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << iges::required(get_location()) << radius_;
        if (form() != Parameterised)
            return;
        out << iges::required(get_axis());
        // The reference direction is the last value, so it can be left out without shifting
        // another.
        if (get_refdir())
            out << iges::required(get_refdir());
    });
}

void iges_sphsurf_196::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    iges::set_bounds(uMin, uMax, 0, Gk_Def::TwoPi);
    iges::set_bounds(vMin, vMax, 0, Gk_Def::TwoPi);
}
