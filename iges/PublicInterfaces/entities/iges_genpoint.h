#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAPoint.h"

#include <cstdio>

class iges_genpoint;
class iges_genpoint2;
class iges_genpoint3;
class iges_xform_124;
using iges_genpointHandle = VEXAHandle<iges_genpoint>;
using iges_genpoint2Handle = VEXAHandle<iges_genpoint2>;
using iges_genpoint3Handle = VEXAHandle<iges_genpoint3>;

/// A point or vector of an entity, as a value that can also be shared.
///
/// The comparisons have a tolerance, so `<` is no strict order: it serves a map's keys, never a sort.
class VEXAIGES_API iges_genpoint : public VEXAReferenceCount {
public:
    /// Every coordinate of a point that was never set.
    static constexpr double kUnset = -11111.0;

    [[nodiscard]] double x() const { return x_; }
    [[nodiscard]] double y() const { return y_; }
    [[nodiscard]] virtual double length() const = 0;
    virtual void apply(const iges_xform_124& matrix) = 0;
    virtual void scale(double factor) = 0;

    /// Both write each coordinate after a comma. The first gives the number of characters.
    virtual int write_to_iges_file(char*& cursor) const;
    virtual void write_to_iges_file(FILE* file) const;

    /// Within 1e-10 in each coordinate.
    bool operator==(const iges_genpoint& other) const;
    bool operator<(const iges_genpoint& other) const;

protected:
    iges_genpoint() = default;
    iges_genpoint(double x, double y) : x_(x), y_(y) {}

    double x_ = kUnset;
    double y_ = kUnset;
};

class VEXAIGES_API iges_genpoint2 final : public iges_genpoint {
public:
    /// The coordinates of a point that was never set, for the classes that keep only coordinates.
    static constexpr VEXAPoint2D kUnsetPoint{kUnset, kUnset};

    iges_genpoint2() = default;
    iges_genpoint2(double x, double y) : iges_genpoint(x, y) {}
    explicit iges_genpoint2(const VEXAPoint2D& point) : iges_genpoint(point.x(), point.y()) {}

    [[nodiscard]] VEXAPoint2D coordinates() const { return {x_, y_}; }
    [[nodiscard]] double length() const override { return coordinates().Length(); }
    /// Uses neither the third row nor the third column.
    void apply(const iges_xform_124& matrix) override;
    void scale(double factor) override { *this = iges_genpoint2(factor * coordinates()); }

    iges_genpoint2 operator+(const iges_genpoint2& other) const { return {x_ + other.x_, y_ + other.y_}; }
    iges_genpoint2 operator-(const iges_genpoint2& other) const { return {x_ - other.x_, y_ - other.y_}; }
    /// Closer than 1e-6 in each coordinate.
    bool operator==(const iges_genpoint2& other) const;
    bool operator<(const iges_genpoint2& other) const;
};

class VEXAIGES_API iges_genpoint3 final : public iges_genpoint {
public:
    /// The coordinates of a point that was never set, for the classes that keep only coordinates.
    static constexpr VEXAPoint3D kUnsetPoint{kUnset, kUnset, kUnset};

    iges_genpoint3() = default;
    iges_genpoint3(double x, double y, double z) : iges_genpoint(x, y), z_(z) {}
    explicit iges_genpoint3(const VEXAPoint3D& point) : iges_genpoint3(point.x(), point.y(), point.z()) {}
    /// A null handle gives the unset point; a 2D point gets z = 0.
    explicit iges_genpoint3(const iges_genpoint2Handle& point);
    explicit iges_genpoint3(const iges_genpoint3Handle& point);

    [[nodiscard]] double z() const { return z_; }
    [[nodiscard]] VEXAPoint3D coordinates() const { return {x_, y_, z_}; }
    void set_geometry(double x, double y, double z) { *this = {x, y, z}; }
    [[nodiscard]] double length() const override { return coordinates().Length(); }
    void apply(const iges_xform_124& matrix) override;
    void scale(double factor) override { *this = iges_genpoint3(factor * coordinates()); }

    int write_to_iges_file(char*& cursor) const override;
    void write_to_iges_file(FILE* file) const override;

    iges_genpoint3 operator+(const iges_genpoint3& other) const
    {
        return iges_genpoint3(coordinates() + other.coordinates());
    }
    iges_genpoint3 operator-(const iges_genpoint3& other) const
    {
        return iges_genpoint3(coordinates() - other.coordinates());
    }
    /// Closer than 1e-6 in each coordinate.
    bool operator==(const iges_genpoint3& other) const;
    bool operator<(const iges_genpoint3& other) const;

private:
    double z_ = kUnset;
};
