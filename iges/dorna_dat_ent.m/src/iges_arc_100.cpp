/*
 * Keeps a circular arc in a plane of constant z as centre and end points, along with a radius and
 * two angles derived from them. The points are what is read and written, so a change to either
 * form has to update the other. The end angle is kept above the start angle when both are derived,
 * which makes the arc run counterclockwise.
 */
#include "entities/iges_arc_100.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_pd_record.h"

namespace {

double angleOf(const VEXAPoint2D& direction)
{
    return Gk_Func::atan2(direction.y(), direction.x());
}

VEXAPoint2D swapped(const VEXAPoint2D& point)
{
    return {point.y(), point.x()};
}

/// What an end becomes when a caller insists on setting it by position.
void setEndByPosition(const iges_genpoint3& position, VEXAPoint2D& point, double& angle)
{
    VEXA_UNREACHABLE();
    point = {position.x(), position.y()};
    angle = std::abs(point.x()) < Gk_Def::FuzzReal ? Gk_Def::VEXAPI / 2 : std::atan(point.y() / point.x());
}

} // namespace

iges_arc_100::iges_arc_100(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) {
        zt_ = in.getReal(1);
        center_ = in.getPoint2(2);
        start_ = in.getPoint2(4);
        end_ = in.getPoint2(6);
        derive_radius_and_angles();
        return true;
    });
}

iges_arc_100::iges_arc_100(const iges_genpoint2& center, const iges_genpoint2& start,
                           const iges_genpoint2& end, double zt, iges_xform_124Handle matrix)
    : iges_arc_100(center, zt, 0.0, std::move(matrix))
{
    // The constructor delegated to has set a radius of 0 and a full turn; both are replaced here.
    start_ = start.coordinates();
    end_ = end.coordinates();
    derive_radius_and_angles();
}

iges_arc_100::iges_arc_100(const iges_genpoint2& center, double zt, double radius,
                           iges_xform_124Handle matrix)
    : zt_(zt), center_(center.coordinates()), radius_(radius), end_angle_(Gk_Def::TwoPi)
{
    setTransform(std::move(matrix));
    setValidity(true);
}

int iges_arc_100::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters,
                        [this](iges::ParameterWriter& out) { out << zt_ << center_ << start_ << end_; });
}

void iges_arc_100::setStartPoint(double angle)
{
    // Needs centre and radius to be set already. The angle is stored as given, without bringing it
    // into a range.
    start_ = point_at(angle);
    start_angle_ = angle;
}

void iges_arc_100::setEndPoint(double angle)
{
    end_ = point_at(angle);
    end_angle_ = angle;
}

void iges_arc_100::setStartPoint(const iges_genpoint3& point)
{
    setEndByPosition(point, start_, start_angle_);
}

void iges_arc_100::setEndPoint(const iges_genpoint3& point)
{
    setEndByPosition(point, end_, end_angle_);
}

void iges_arc_100::reverse()
{
    // The half turn is its own inverse: with it in both the matrix and the data, nothing moves.
    turn_matrix_over();

    // The half turn maps (x, y, z) to (y, x, -z).
    zt_ = -zt_;
    center_ = swapped(center_);
    // Swapping coordinates mirrors the arc, and exchanging its ends restores the counterclockwise
    // run. Start (1, 0) and end (-1, 0) become start (0, -1) and end (0, 1). The exchange reads
    // end_ before it is overwritten.
    end_ = swapped(std::exchange(start_, swapped(end_)));
    const double sweep = end_angle_ - start_angle_;
    // Sine and cosine change places because x and y did; adding the old sweep keeps a full circle
    // full.
    start_angle_ = angleOf({std::sin(end_angle_), std::cos(end_angle_)});
    end_angle_ = start_angle_ + sweep;
}

void iges_arc_100::place(iges::Placement& placement)
{
    compose_matrix(placement);
    const double scale = placement.scale();
    zt_ *= scale;
    center_ *= scale;
    start_ *= scale;
    end_ *= scale;
    radius_ *= scale;
    // A negative scale makes the radius negative and turns the ends by half a circle: at -1, start
    // (1, 0) becomes (-1, 0), so its angle goes from 0 to pi.
    if (scale < 0)
        derive_radius_and_angles();
}

void iges_arc_100::derive_radius_and_angles()
{
    radius_ = start_.DistanceTo(center_);
    start_angle_ = angleOf(start_ - center_);
    end_angle_ = angleOf(end_ - center_);
    // Equal angles become a full circle. A start at pi/2 and an end at 0 give an end of 2 pi, a
    // sweep of three quarters.
    if (Gk_Func::lesseq(end_angle_, start_angle_))
        end_angle_ += Gk_Def::TwoPi;
}

VEXAPoint2D iges_arc_100::point_at(double angle) const
{
    return center_ + radius_ * VEXAPoint2D(std::cos(angle), std::sin(angle));
}
