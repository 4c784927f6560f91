/*
 * Holds a conic arc as six coefficients, a depth zt and two end points in its own plane, with a
 * matrix that places the plane in space. Reversing and placing change the matrix, so the plane
 * data must change along with it.
 */
#include "entities/iges_conicarc_104.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_pd_record.h"

#include <algorithm>

iges_conicarc_104::iges_conicarc_104(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        for (int i = 0; i < std::ssize(coefficients_); ++i)
            coefficients_[i] = in.getReal(1 + i);
        zt_ = in.getReal(7);
        start_ = in.getPoint2(8);
        end_ = in.getPoint2(10);
        return has_real_points();
    });
}

iges_conicarc_104::iges_conicarc_104(const double* coefficients, double zt, iges_xform_124Handle matrix)
    : zt_(zt)
{
    std::copy_n(coefficients, coefficients_.size(), coefficients_.begin());
    setTransform(std::move(matrix));
    setValidity(true);
}

bool iges_conicarc_104::has_real_points() const
{
    const auto [a, b, c, d, e, f] = coefficients_;
    const bool isEllipse = a * c - 0.25 * b * b > 0;
    // With f below 0 the left side is negative at the origin, so real points exist. For x² + y² +
    // 1 = 0 the determinant below is 1, and the conic is refused.
    if (!isEllipse || a + c <= 0 || f < 0)
        return true;
    // The left side grows in every direction, and is not negative at the origin. It is negative
    // elsewhere exactly when this determinant is.
    return VEXAAffine3D::FromColumns({a, b / 2, d / 2}, {b / 2, c, e / 2}, {d / 2, e / 2, f}).Determinant() <
           0;
}

int iges_conicarc_104::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << coefficients_ << zt_ << start_ << end_;
    });
}

void iges_conicarc_104::reverse()
{
    // Seen from below, the same points run the other way round.
    turn_matrix_over();
    auto& [a, b, c, d, e, f] = coefficients_;
    // x and y change places, which leaves b and f alone; start (1, 0) and end (0, 2) become (2, 0)
    // and (0, 1).
    std::swap(a, c);
    std::swap(d, e);
    const VEXAPoint2D oldStart = std::exchange(start_, {end_.y(), end_.x()});
    end_ = {oldStart.y(), oldStart.x()};
    zt_ = -zt_;
}

void iges_conicarc_104::place(iges::Placement& placement)
{
    compose_matrix(placement);
    const double scale = placement.scale();
    if (scale == 1.0)
        return;
    zt_ *= scale;
    start_ *= scale;
    end_ *= scale;
    auto& [a, b, c, d, e, f] = coefficients_;
    // Makes the scaled points satisfy the equation again: on a unit circle, scale 2 turns a and c
    // from 1 into 0.25 while f stays -1, which is radius 2.
    for (double* quadratic : {&a, &b, &c})
        *quadratic /= scale * scale;
    d /= scale;
    e /= scale;
}
