#pragma once

#include "toolkit/geometry/AnalyticSurfaceDefinitions.h"
#include "toolkit/geometry/DerivedSurfaceDefinitions.h"

/// Is shown the definition of a surface by the surface's `traverse`. The bool of each call is the
/// sense of the definition's own parameters, which `traverse` always passes as true.
class VEXA_TOOLKIT_API Gk_SurfaceCallback3 {
public:
    virtual ~Gk_SurfaceCallback3() = default;

    virtual void doCallback(const Gk_Plane3Def&, bool) { fallBack(); }
    virtual void doCallback(const Gk_Cone3Def&, bool) { fallBack(); }
    virtual void doCallback(const Gk_Ellipsoid3Def&, bool) { fallBack(); }
    virtual void doCallback(const Gk_Torus3Def&, bool) { fallBack(); }
    virtual void doCallback(const Gk_SpunSurface3Def&, bool) { fallBack(); }
    virtual void doCallback(const Gk_SweptSurface3Def&, bool) { fallBack(); }
    virtual void doCallback(const Gk_OffsetSurface3Def&, bool) { fallBack(); }
    virtual void doCallback(const Gk_BSSurface3Def&, bool) { fallBack(); }
    virtual void doCallback(const VEXAConstRadiusRBBlendDef&, bool) { fallBack(); }
    virtual void doCallback(const VEXAConstRadiusRBBlendDefFromFillet&, bool) { fallBack(); }
    /// Called for every kind of surface whose `doCallback` is not overridden.
    virtual void doDefaultCallback(const Gk_BaseSurface3*) {}

    /// From the parameters of the definition to those of the surface that was traversed. It starts as
    /// the identity, and every wrapper on the way adds its own map.
    [[nodiscard]] const Gk_BiLinMap& getMap() const { return map_; }
    void setMap(const Gk_BiLinMap& map) { map_ = map; }
    /// The map F becomes F o first.
    void composeMap(const Gk_BiLinMap& first) { map_.compose(first); }
    /// Starts as true; every wrapper on the way whose sense is false toggles it.
    [[nodiscard]] bool getSense() const { return sense_; }
    void setSense(bool sense) { sense_ = sense; }
    void toggleSense() { sense_ = !sense_; }
    /// The part of the surface that the callback is about; `traverse` leaves it alone.
    [[nodiscard]] const Gk_Span& getSpan() const { return span_; }
    void setSpan(const Gk_Span& span) { span_ = span; }
    /// For `traverse`: names the surface whose definition is about to be shown.
    void setSurface(const Gk_BaseSurface3* surface) { surface_ = surface; }

protected:
    Gk_SurfaceCallback3() = default;
    Gk_SurfaceCallback3(const Gk_SurfaceCallback3&) = default;
    Gk_SurfaceCallback3& operator=(const Gk_SurfaceCallback3&) = default;

private:
    void fallBack() { doDefaultCallback(surface_); }

    Gk_BiLinMap map_;
    bool sense_ = true;
    Gk_Span span_;
    const Gk_BaseSurface3* surface_ = nullptr;
};
