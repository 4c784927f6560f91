/*
 * Describes a surface made by turning a generatrix curve about an axis between two angles, where u
 * follows the generatrix and v is the angle. Reading needs both curves and then rejects a line
 * turned about a line if it sweeps no area. Placement moves the two curves and leaves the angles
 * alone.
 */
#include "entities/iges_revsurf_120.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_entity_factory.h"
#include "file/verev_MesgMgr.h"

namespace {

/// Files round a full turn to as few as two decimals.
constexpr double kFullTurnTolerance = 0.01;

bool isLine(const iges_curveHandle& curve)
{
    return curve && curve->entity_id() == iges::EntityType::Line;
}

bool coincide(const VEXAPoint3D& a, const VEXAPoint3D& b)
{
    return iges_genpoint3(a) == iges_genpoint3(b);
}

} // namespace

iges_revsurf_120::iges_revsurf_120(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        axis_ = iges_read_curve_by_DE(in.getInt(1), scan);
        if (!axis_)
            return false;
        generatrix_ = iges_read_curve_by_DE(in.getInt(2), scan);
        if (!generatrix_) {
            verev_MesgMgr::PrintMesg(iges::Message::NotASurface, kType, de);
            return false;
        }
        start_angle_ = in.getReal(3);
        end_angle_ = in.getReal(4);
        // Comes last because the check uses both curves and both angles.
        return !isDegenerate();
    });
}

// Takes the curves as given: isDegenerate is not consulted, and the angles are not set here.
iges_revsurf_120::iges_revsurf_120(iges_curveHandle axis, iges_curveHandle generatrix,
                                   iges_xform_124Handle matrix)
    : axis_(std::move(axis)), generatrix_(std::move(generatrix))
{
    setTransform(std::move(matrix));
    setValidity(true);
}

bool iges_revsurf_120::isDegenerate() const
{
    if (!isLine(axis_) || !isLine(generatrix_))
        return false;
    const VEXAPoint3D axisStart = axis_->placed(axis_->getStartPoint().coordinates());
    const VEXAPoint3D axisEnd = axis_->placed(axis_->getEndPoint().coordinates());
    const VEXAPoint3D start = generatrix_->placed(generatrix_->getStartPoint().coordinates());
    const VEXAPoint3D end = generatrix_->placed(generatrix_->getEndPoint().coordinates());

    const bool startTouches = coincide(start, axisStart) || coincide(start, axisEnd);
    const bool endTouches = coincide(end, axisStart) || coincide(end, axisEnd);
    // If both ends of the generatrix meet ends of the axis, it lies on the axis and sweeps
    // nothing. If neither does, the surface is accepted without measuring it.
    if (startTouches == endTouches)
        return startTouches;
    const VEXAPoint3D freeEnd = startTouches ? end : start;
    const double radius = (freeEnd - axisStart).VectorProduct((axisEnd - axisStart).Normalized()).Length();
    // One end on the axis gives a cone, whose area is half of angle times radius times slant
    // length. An axis along z from the origin and a generatrix from there to (3,0,4) have radius 3
    // and slant 5, so a full turn gives 15π. The area is zero if the free end lies on the extended
    // axis, and negative if the end angle is below the start angle.
    const double sweptArea = 0.5 * (end_angle_ - start_angle_) * radius * start.DistanceTo(end);
    return Gk_Func::lesseq(sweptArea, 0);
}

int iges_revsurf_120::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << iges::required(axis_) << iges::required(generatrix_) << start_angle_ << end_angle_;
    });
}

void iges_revsurf_120::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    iges::set_bounds(uMin, uMax, generatrix_ ? generatrix_->getStartParam() : 0,
                     generatrix_ ? generatrix_->getEndParam() : 1);
    // An end angle of 6.28 is 0.0032 short of a full turn and is reported as exactly 2π. The
    // stored angle, which is also the one written, stays 6.28.
    const bool endsAtFullTurn = Gk_Func::equal(end_angle_, Gk_Def::TwoPi, kFullTurnTolerance);
    iges::set_bounds(vMin, vMax, start_angle_, endsAtFullTurn ? Gk_Def::TwoPi : end_angle_);
}

void iges_revsurf_120::place(iges::Placement& placement)
{
    // Mirrored curves would be turned the wrong way round.
    if (iges::Placement* rest = placement_of_data(placement, placement.morph().isMirror())) {
        rest->move(axis_);
        rest->move(generatrix_);
    }
}
