/*
 * Holds a plane as normal · p = offset, with a display point and perhaps a bounding curve. The
 * equation and display point stay in the plane's own coordinates, with the matrix applied on
 * demand by model_equation, while the bounding curve is moved to model space as soon as it is
 * read. Writing and placing must both respect that split, or the curve would be moved twice or the
 * equation not at all.
 */
#include "entities/iges_plane_108.h"

#include "PrivateInterfaces/EntityValues.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/Diagnostics.h"
#include "file/iges_entity_factory.h"
#include "file/iges_options.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/ScopeExit.h"

namespace {

constexpr double kOnPlaneTolerance = 0.01;

} // namespace

iges_plane_108::iges_plane_108(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        read_values(in);
        return read_bounds(in.getInt(5), scan);
    });
}

iges_plane_108::iges_plane_108(int de, iges_scan& scan, bool) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) {
        read_values(in);
        return true;
    });
}

void iges_plane_108::read_values(const iges_pd_record& in)
{
    equation_ = {in.getPoint3(1), in.getReal(4)};
    display_point_ = in.getPoint3(6);
    size_ = in.getReal(9);
}

bool iges_plane_108::read_bounds(int curvePointer, iges_scan& scan)
{
    // Form 0 counts as unbounded even when a curve pointer is given. The extent then comes from
    // the option, and a zero extent is accepted only for a physically dependent plane.
    if (curvePointer == 0 || form() == 0) {
        bound_ = iges_options::get_ir_read_UnboundPlnBnd();
        if (physically_dependent() || bound_ > 0)
            return true;
        verev_MesgMgr::PrintMesg(iges::Message::UnboundedPlane, DE_line());
        return false;
    }
    bounding_curve_ = iges_read_curve_by_DE(curvePointer, scan);
    // An unreadable curve is reported but still returns true, so the plane survives without its
    // boundary.
    if (!bounding_curve_)
        iges::reportLostGeometry(DE_line(), "The bounding curve of a plane could not be read.");
    else if (get_xform())
        iges::Placement(*get_xform()).move(bounding_curve_);
    return true;
}

iges_plane_108::iges_plane_108(double a, double b, double c, double d, iges_xform_124Handle matrix,
                               iges_curveHandle boundingCurve, const iges_genpoint3Handle& displayPoint,
                               double size, double bound)
    : equation_{{a, b, c}, d}, bounding_curve_(std::move(boundingCurve)),
      display_point_(displayPoint ? displayPoint->coordinates() : VEXAPoint3D()), size_(size), bound_(bound)
{
    setTransform(std::move(matrix));
    setValidity(true);
}

int iges_plane_108::write_to_iges_file(FILE* directory, FILE* parameters)
{
    Equation equation = equation_;
    VEXAPoint3D displayPoint = display_point_;
    // The matrix is captured before it is cleared below and put back on every way out, so writing
    // leaves the entity as it was.
    const vexa::ScopeExit restoreMatrix([this, own = get_xform()] { setTransform(own); });
    if (is_bounded() && get_xform()) {
        // A reader would move the bounding curve by the matrix a second time.
        equation = model_equation();
        displayPoint = get_xform()->morph().mapPoint(displayPoint);
        setTransform(nullptr);
    }
    return write_entity(directory, parameters, [&](iges::ParameterWriter& out) {
        out << equation.normal << equation.offset;
        if (is_bounded())
            out << iges::required(bounding_curve_);
        else
            out << 0.0;
        out << displayPoint << size_;
    });
}

// Gives the equation after the matrix. With a scale of 2, a shift of (0,0,1), normal (0,0,1) and
// offset 3, the result is normal (0,0,0.5) and offset 3.5, which is z = 7, just where z = 3 lands.
iges_plane_108::Equation iges_plane_108::model_equation() const
{
    if (!get_xform())
        return equation_;
    // A normal is mapped by the inverse transpose: the cofactors, over the determinant.
    const VEXAMorph3D& morph = get_xform()->morph();
    const VEXAPoint3D x = morph.mapVector({1, 0, 0});
    const VEXAPoint3D y = morph.mapVector({0, 1, 0});
    const VEXAPoint3D z = morph.mapVector({0, 0, 1});
    const auto cofactors =
        VEXAAffine3D::FromColumns(y.VectorProduct(z), z.VectorProduct(x), x.VectorProduct(y));
    const VEXAPoint3D normal = cofactors * equation_.normal / x.Dot(y.VectorProduct(z));
    // A matrix with zero determinant has no inverse and the division is not finite, so the stored
    // equation is returned unmapped.
    if (!normal.IsFinite())
        return equation_;
    return {normal, equation_.offset + normal.Dot(morph.translation())};
}

void iges_plane_108::getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    iges::set_bounds(uMin, uMax, 0, bound_);
    iges::set_bounds(vMin, vMax, 0, bound_);
}

double iges_plane_108::get_location(int coordinate) const
{
    if (coordinate >= 1 && coordinate <= 3)
        return display_point_[coordinate - 1];
    VEXA_UNREACHABLE();
    return 0;
}

bool iges_plane_108::isPointOnPlane(const iges_genpoint3& point) const
{
    return std::abs(equation_.offset - equation_.normal.Dot(point.coordinates())) < kOnPlaneTolerance;
}

bool iges_plane_108::isModelPointOnPlane(const VEXAPoint3D& point) const
{
    const Equation placed = model_equation();
    // The residual is the distance times the normal's length, so the tolerance is scaled alike.
    // With normal (0,0,0.5), a point 0.008 away gives 0.004, below the limit of 0.005.
    return std::abs(placed.offset - placed.normal.Dot(point)) < kOnPlaneTolerance * placed.normal.Length();
}

void iges_plane_108::place(iges::Placement& placement)
{
    compose_matrix(placement);
    // Dividing the normal scales the plane while the offset stays: normal (0,0,1) with offset 5 is
    // z = 5, and at scale 2 normal (0,0,0.5) gives z = 10.
    equation_.normal /= placement.scale();
    display_point_ *= placement.scale();
    // The curve is already in model space, so it takes the placement itself and not the composed
    // matrix.
    placement.move(bounding_curve_);
}
