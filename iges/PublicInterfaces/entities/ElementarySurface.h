#pragma once

#include "entities/iges_direction_123.h"
#include "entities/iges_point_116.h"
#include "entities/iges_surface.h"

namespace iges {

/// What the analytic surfaces 190 to 198 share: a location, an axis, and in form 1 a reference
/// direction that fixes the parameterisation. The matrices of these three take no part.
///
/// A surface that was read is invalid without its location, or without an axis that its form needs.
/// No value is checked: a radius can be negative, and a direction zero.
class VEXAIGES_API ElementarySurface : public iges_surface {
public:
    enum Form : int { Unparameterised = 0, Parameterised = 1 };

    [[nodiscard]] iges_entityHandle copy() const override { return clone(); }

    /// Other surfaces can share this point.
    [[nodiscard]] const iges_point_116Handle& get_location() const { return location_; }
    /// Null only in a valid surface that is a sphere read in form 0.
    [[nodiscard]] const iges_direction_123Handle& get_axis() const { return axis_; }
    /// Null in form 0, and when it could not be read.
    [[nodiscard]] const iges_direction_123Handle& get_refdir() const { return refdir_; }

protected:
    ElementarySurface() = default;
    ElementarySurface(int de, iges_scan& scan) : iges_surface(de, scan) {}
    /// Valid, and of form 1 when there is a reference direction.
    ElementarySurface(const iges_genpoint3& location, const iges_genpoint3& axis,
                      const iges_genpoint3* refdir, iges_xform_124Handle matrix);

    /// Follow the pointers of the record; false when the surface cannot do without one.
    [[nodiscard]] bool read_location(int pointer, iges_scan& scan);
    [[nodiscard]] bool read_axis(int pointer, iges_scan& scan);
    void read_refdir(int pointer, iges_scan& scan);

    /// Read and write the record of all but the sphere: location, axis, values, reference direction.
    void read_surface(iges_scan& scan, std::initializer_list<double*> values);
    int write_surface(FILE* directory, FILE* parameters, std::initializer_list<double> values);

    /// Multiplies the radii.
    virtual void scale_sizes(double) {}

private:
    void place(Placement& placement) override;

    iges_point_116Handle location_;
    iges_direction_123Handle axis_;
    iges_direction_123Handle refdir_;
};

} // namespace iges
