/*
 * Describes a surface swept by moving a directrix curve along a straight line that ends at the
 * terminate point. Reading fails without a directrix, and placement has to move the curve and the
 * point together.
 */
#include "entities/iges_tabcyl_122.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_entity_factory.h"
#include "file/verev_MesgMgr.h"

iges_tabcyl_122::iges_tabcyl_122(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        directrix_ = iges_read_curve_by_DE(in.getInt(1), scan);
        if (!directrix_)
            return false;
        // A composite directrix is accepted only when this surface is a root entity; otherwise it
        // is reported and refused.
        if (directrix_->entity_id() == iges::EntityType::CompositeCurve && !isa_root()) {
            verev_MesgMgr::PrintMesg(iges::Message::CompositeDirectrix, kType);
            return false;
        }
        terminate_point_ = in.getPoint3(2);
        return true;
    });
}

iges_tabcyl_122::iges_tabcyl_122(iges_curveHandle directrix, const iges_genpoint3& terminatePoint,
                                 iges_xform_124Handle matrix)
    : directrix_(std::move(directrix)), terminate_point_(terminatePoint.coordinates())
{
    setTransform(std::move(matrix));
    setValidity(true);
}

int iges_tabcyl_122::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << iges::required(directrix_) << terminate_point_;
    });
}

void iges_tabcyl_122::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    iges::set_bounds(uMin, uMax, 0, 1);
    iges::set_bounds(vMin, vMax, 0, 1);
}

void iges_tabcyl_122::place(iges::Placement& placement)
{
    if (iges::Placement* rest = placement_of_data(placement)) {
        rest->move(directrix_);
        // The terminate point is a position and not a direction, so it takes the translation too.
        // A shift of 5 along z takes (0,0,10) to (0,0,15), and the sweep keeps its length because
        // the directrix shifts as well.
        terminate_point_ = rest->morph().mapPoint(terminate_point_);
    }
}
