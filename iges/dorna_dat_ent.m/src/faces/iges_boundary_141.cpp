/*
 * Reads, writes and moves the curves that bound a surface, each a model curve with a sense and its
 * pieces in the surface's parameter space. Reading walks a record of variable length, drops
 * degenerate curves, and accepts the boundary only if a curve and a surface remain and a simple
 * position test passes. The surface may come from the owner; otherwise it is read from the record.
 */
#include "entities/iges_boundary_141.h"

#include "PrivateInterfaces/ChildReading.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "entities/iges_plane_108.h"
#include "file/IGES_Def.h"
#include "file/iges_entity_factory.h"
#include "file/iges_read_passes.h"

iges_boundary_141::iges_boundary_141(int de, iges_scan& scan, iges_surfaceHandle surface)
    : EntityOf(de, scan), surface_(std::move(surface))
{
    read_entity(scan, [&](iges_pd_record& in) {
        scan.markRead(de);
        type_ = in.getInt(1);
        preference_ = in.getInt(2);
        if (!surface_)
            surface_ = iges_read_surface_by_DE(in.getInt(3), scan, false);
        if (iges::isPlausibleCount(in, in.getInt(4)))
            read_curves(in, scan);
        // The order matters: starts_on_surface() takes the front of curves_, which must not be
        // empty.
        if (curves_.empty() || !surface_ || !starts_on_surface())
            return false;
        apply();
        return true;
    });
}

void iges_boundary_141::read_curves(const iges_pd_record& in, iges_scan& scan)
{
    const int stated = in.getInt(4);
    int next = 5;
    int seen = 0;
    bool complete = true;
    // Each group is a curve, a sense, a count and that many pieces. With two pieces the first
    // group has its count at 7 and pieces at 8 and 9, so the next starts at 10. The loop also ends
    // with the record, which leaves seen below stated.
    for (; seen < stated && next <= in.parameterCount(); ++seen) {
        const int pointer = in.getInt(next);
        iges_boundary_curve curve{iges_read_curve_by_DE(pointer, scan), in.getInt(next + 1), {}};
        const auto pieces = iges::ParameterList::countedAt(in, next + 2);
        next = pieces.after();
        // A missing curve whose pointer names a mere point is no loss of geometry and causes no
        // report.
        complete = complete && (curve.model || iges::is_mere_point(pointer, scan));
        const bool degenerate = iges_is_degenerate_curve(curve.model, Gk_Def::FuzzPos);

        for (const int at : pieces) {
            iges_curveHandle piece = iges_read_curve_by_DE(in.getInt(at), scan);
            if (!iges_is_degenerate_curve(piece, IGES_Def::geomtolerance))
                curve.parametric.push_back(std::move(piece));
        }
        // A degenerate model curve is dropped together with its parametric pieces.
        if (!degenerate)
            curves_.push_back(std::move(curve));
    }
    if (!complete || seen < stated)
        iges::reportLostGeometry(DE_line(), "A curve of a boundary could not be read.");
}

// Tests only a plane whose first curve is a line; any other pairing passes. Both ends must lie on
// the plane in the same sense, either as stored or once placed: one end of each kind is not
// enough.
bool iges_boundary_141::starts_on_surface() const
{
    const auto plane = vexa::handle_cast<iges_plane_108>(surface_);
    const iges_curve& first = *curves_.front().model;
    if (!plane || first.entity_id() != iges::EntityType::Line)
        return true;
    const iges_genpoint3 start = first.getStartPoint();
    const iges_genpoint3 end = first.getEndPoint();
    const auto isOnPlaneOncePlaced = [&](const iges_genpoint3& point) {
        return plane->isModelPointOnPlane(placed(first.placed(point.coordinates())));
    };
    return (plane->isPointOnPlane(start) && plane->isPointOnPlane(end)) ||
           (isOnPlaneOncePlaced(start) && isOnPlaneOncePlaced(end));
}

int iges_boundary_141::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << type_ << preference_ << iges::required(surface_) << curves_.size();
        for (const iges_boundary_curve& curve : curves_) {
            out << iges::required(curve.model) << curve.sense;
            const std::vector<int> pieces = out.writeAll(curve.parametric);
            out << pieces.size() << pieces;
        }
    });
}

void iges_boundary_141::addCurve(iges_curveHandle curve, int sense)
{
    if (!curve)
        return;
    curves_.push_back({std::move(curve), sense, {}});
    setValidity(true);
}

const iges_boundary_curve& iges_boundary_141::curve(int index) const
{
    // Gives a bad index something to refer to that outlives the call.
    static const iges_boundary_curve none;
    return iges::has_index(curves_, index) ? curves_[index] : none;
}

bool iges_boundary_141::get_3D_curve_orientation(int index) const
{
    return curve(index).sense != iges_boundary_curve::Reversed;
}

int iges_boundary_141::get_no_2D_curves(int index) const
{
    return static_cast<int>(curve(index).parametric.size());
}

iges_curveHandle iges_boundary_141::get_2D_curve(int index, int piece) const
{
    // Stored pieces are handed out only for this type; for other types the answer is null.
    return type_ == ModelAndParametric ? vexa::itemAt(curve(index).parametric, piece) : nullptr;
}

void iges_boundary_141::place(iges::Placement& placement)
{
    apply();
    // Only the model curves move, since the pieces live in the surface's parameters. The owner
    // moves the surface and hands it back through setGeometry().
    for (iges_boundary_curve& curve : curves_)
        placement.move(curve.model);
}
