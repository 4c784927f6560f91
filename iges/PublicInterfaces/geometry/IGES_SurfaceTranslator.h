#pragma once

#include "entities/iges_surface.h"
#include "geometry/SurfaceMapping.h"
#include "toolkit/base/VEXABox.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"
#include "toolkit/geometry/Gk_SurfaceCallback3.h"
#include "toolkit/geometry/VEXACurveCallback.h"

namespace iges {

/// What the two surface translators share. Hand one to a surface's `traverse`, then take the entity,
/// which belongs to no document.
class VEXAIGES_API SurfaceCallback : public Gk_SurfaceCallback3 {
public:
    /// Null when nothing was written.
    [[nodiscard]] iges_surfaceHandle getSurface() const { return surface_; }
    /// The entity, read back.
    [[nodiscard]] Gk_BaseSurface3Handle getData() const;

    /// A translator offers no curve callbacks of its own.
    [[nodiscard]] VEXACurveCallback3D* objCurveCallback() const { return nullptr; }
    [[nodiscard]] VEXACurveCallback2D* parCurveCallback() const { return nullptr; }

protected:
    explicit SurfaceCallback(const Gk_Span& span) { setSpan(span); }

    /// Lets `write` work on the callback's span, map and sense, and keeps its entity unless that is null.
    void convert(vexa::FunctionRef<iges_surfaceHandle(SurfaceMapping&)> write);

private:
    iges_surfaceHandle surface_;
};

} // namespace iges

/// Writes a toolkit surface as the IGES entity of its kind: 190 to 198, 128, 120, 122 or 140. The
/// span limits the profile of a spun or swept surface. The entity has the definition's own parameters
/// and orientation, whatever the callback's map and sense.
class VEXAIGES_API IGES_SurfaceTranslator : public iges::SurfaceCallback {
public:
    explicit IGES_SurfaceTranslator(const Gk_Span& span) : SurfaceCallback(span) {}

    using SurfaceCallback::doCallback;
    void doCallback(const Gk_Plane3Def& plane, bool forward) override;
    void doCallback(const Gk_Cone3Def& cone, bool forward) override;
    /// The sphere gets the global axes.
    void doCallback(const Gk_Ellipsoid3Def& sphere, bool forward) override;
    void doCallback(const Gk_Torus3Def& torus, bool forward) override;
    void doCallback(const Gk_SpunSurface3Def& spun, bool forward) override;
    void doCallback(const Gk_SweptSurface3Def& swept, bool forward) override;
    void doCallback(const Gk_OffsetSurface3Def& offset, bool forward) override;
    void doCallback(const Gk_BSSurface3Def& spline, bool forward) override;

private:
    void convertPlainly(bool forward, vexa::FunctionRef<iges_surfaceHandle(iges::SurfaceMapping&)> write);
};

/// Writes the surface of a trimmed face as an entity whose parameters trimming curves can refer to: a
/// plane as a 122 or a 108, a cone, sphere or torus as a 120. A false sense turns the entity over.
/// Afterwards the callback's map leads from the entity's parameters to the face's.
class VEXAIGES_API IGES_TrimSurfaceTranslator : public iges::SurfaceCallback {
public:
    /// The face's box stands in where its span has no width.
    IGES_TrimSurfaceTranslator(const Gk_Span& span, const VEXABox3D& box) : SurfaceCallback(span), box_(box)
    {}

    using SurfaceCallback::doCallback;
    void doCallback(const Gk_Plane3Def& plane, bool forward) override;
    void doCallback(const Gk_Cone3Def& cone, bool forward) override;
    void doCallback(const Gk_Ellipsoid3Def& sphere, bool forward) override;
    void doCallback(const Gk_Torus3Def& torus, bool forward) override;
    void doCallback(const Gk_SpunSurface3Def& spun, bool forward) override;
    void doCallback(const Gk_SweptSurface3Def& swept, bool forward) override;
    void doCallback(const Gk_OffsetSurface3Def& offset, bool forward) override;
    void doCallback(const Gk_BSSurface3Def& spline, bool forward) override;

    /// An unbounded plane 108, whatever the settings.
    void doCallbackPlaneAsPlane(const Gk_Plane3Def& plane, bool forward);

private:
    VEXABox3D box_;
};
