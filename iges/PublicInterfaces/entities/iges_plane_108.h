#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"

class iges_plane_108;
using iges_plane_108Handle = VEXAHandle<iges_plane_108>;

/// The plane A x + B y + C z = D: unbounded in form 0, bounded by a closed curve in forms 1 and -1.
///
/// The equation and the display point come before the plane's matrix. The bounding curve is in model
/// coordinates: the matrix has moved it already.
class VEXAIGES_API iges_plane_108 final
    : public iges::EntityOf<iges_plane_108, iges_surface, iges::EntityType::Plane> {
public:
    /// Empty and invalid.
    iges_plane_108() = default;
    /// An unbounded plane that is not physically dependent is refused, unless the read settings give
    /// it an extent.
    iges_plane_108(int de, iges_scan& scan);
    /// Reads the base of a trimmed surface, which needs no bounds of its own. The flag is not used.
    iges_plane_108(int de, iges_scan& scan, bool);
    /// `bound` is the extent that getBounds gives.
    iges_plane_108(double a, double b, double c, double d, iges_xform_124Handle matrix,
                   iges_curveHandle boundingCurve, const iges_genpoint3Handle& displayPoint, double size,
                   double bound);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }
    /// From 0 to the extent, in u and in v.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    [[nodiscard]] double get_A() const { return equation_.normal.x(); }
    [[nodiscard]] double get_B() const { return equation_.normal.y(); }
    [[nodiscard]] double get_C() const { return equation_.normal.z(); }
    [[nodiscard]] double get_D() const { return equation_.offset; }
    /// A coordinate of the display point: 1, 2 or 3 for x, y or z.
    [[nodiscard]] double get_location(int coordinate) const;

    /// Null for an unbounded plane.
    [[nodiscard]] const iges_curveHandle& bounding_curve() const { return bounding_curve_; }
    [[nodiscard]] bool is_bounded() const { return bounding_curve_.IsValid(); }
    /// Leaves the form as it is.
    void setBoundingCurve(iges_curveHandle curve) { bounding_curve_ = std::move(curve); }

    /// True when the point misses the equation, as it stands, by less than 0.01.
    [[nodiscard]] bool isPointOnPlane(const iges_genpoint3& point) const;
    /// True when a point of the model is within a distance of 0.01 of the plane, placed by its matrix.
    [[nodiscard]] bool isModelPointOnPlane(const VEXAPoint3D& point) const;
    [[nodiscard]] bool isXYPlane() const { return get_A() == 0 && get_B() == 0; }
    [[nodiscard]] bool isYZPlane() const { return get_B() == 0 && get_C() == 0; }
    [[nodiscard]] bool isZXPlane() const { return get_A() == 0 && get_C() == 0; }

private:
    struct Equation {
        VEXAPoint3D normal;
        double offset = 0;
    };

    void place(iges::Placement& placement) override;
    void read_values(const iges_pd_record& in);
    [[nodiscard]] bool read_bounds(int curvePointer, iges_scan& scan);
    [[nodiscard]] Equation model_equation() const;

    Equation equation_;
    iges_curveHandle bounding_curve_;
    VEXAPoint3D display_point_;
    double size_ = 0;
    double bound_ = 1;
};
