#pragma once

#include "entities/iges_entity.h"
#include "entities/iges_genpoint.h"

class iges_curve;
using iges_curveHandle = VEXAHandle<iges_curve>;

/// A curve entity. Its points are in its own coordinates, before its matrix.
class VEXAIGES_API iges_curve : public iges_entity {
public:
    /// What vexa::handle_cast and vexa::downCast use.
    [[nodiscard]] static iges_curve* castFrom(iges_entity* entity)
    {
        return entity ? entity->asCurve() : nullptr;
    }
    [[nodiscard]] iges_curve* asCurve() final { return this; }

    /// The unset point when the curve has no data.
    [[nodiscard]] virtual iges_genpoint3 getStartPoint() const = 0;
    [[nodiscard]] virtual iges_genpoint3 getEndPoint() const = 0;
    [[nodiscard]] virtual double getStartParam() const { return 0; }
    [[nodiscard]] virtual double getEndParam() const { return 1; }

    /// A class that cannot move an end in one of these ways ignores the call.
    virtual void setStartParam(double) {}
    virtual void setEndParam(double) {}
    virtual void setStartPoint(const iges_genpoint3&) {}
    virtual void setEndPoint(const iges_genpoint3&) {}

    /// A new entity of the same geometry, without the directory entry's attributes.
    [[nodiscard]] virtual iges_curveHandle make_copy() const = 0;
    [[nodiscard]] iges_entityHandle copy() const override { return make_copy(); }
    /// Makes the curve run the other way, in the same place.
    virtual void reverse() = 0;
    [[nodiscard]] virtual bool isParametric() const { return false; }

    /// Gives up one instance; a class with bulky data frees them when no other holder can read them.
    virtual void ReleaseData() {}
    /// The number of times a factory has handed the curve out.
    void incrCurInsCount() { ++instances_; }
    void decreCurInsCount() { --instances_; }

protected:
    iges_curve() = default;
    iges_curve(int de, iges_scan& scan) : iges_entity(de, scan) {}

    int instances_ = 1;
};

/// As make_copy, but for every type of curve, and a composite keeps its matrix. Null for a null handle.
[[nodiscard]] VEXAIGES_API iges_curveHandle iges_copy_curve(const iges_curveHandle& curve);
inline void iges_copy_curve(iges_curveHandle& copy, const iges_curveHandle& curve)
{
    copy = iges_copy_curve(curve);
}
