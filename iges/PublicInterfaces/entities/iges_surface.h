#pragma once

#include "entities/iges_entity.h"

class iges_surface;
using iges_surfaceHandle = VEXAHandle<iges_surface>;

/// A surface entity.
class VEXAIGES_API iges_surface : public iges_entity {
public:
    /// What vexa::handle_cast and vexa::downCast use.
    [[nodiscard]] static iges_surface* castFrom(iges_entity* entity)
    {
        return entity ? entity->asSurface() : nullptr;
    }
    [[nodiscard]] iges_surface* asSurface() final { return this; }

    /// The parameter range in which the file's trimming curves are given.
    virtual void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const = 0;

    /// Gives up one instance; a class with bulky data frees them when no other holder can read them.
    virtual void ReleaseData() {}
    /// The number of times a factory has handed the surface out.
    void incrSrfInstCount() { ++instances_; }
    void decreSrfInstCount() { --instances_; }

protected:
    iges_surface() = default;
    iges_surface(int de, iges_scan& scan) : iges_entity(de, scan) {}

    int instances_ = 1;
};
