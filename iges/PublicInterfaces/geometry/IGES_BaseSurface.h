#pragma once

#include "geometry/IGES_SurfaceTag.h"

class IGES_BaseSurface;
using IGES_BaseSurfaceHandle = VEXAHandle<IGES_BaseSurface>;

/// Shows a surface tag to the host as a toolkit surface, and keeps the tag alive. It holds no geometry
/// of its own, so it follows the tag when that is moved or its surface released.
class VEXAIGES_API IGES_BaseSurface final : public Gk_BaseSurface3 {
public:
    /// A null tag stands for one without a surface.
    explicit IGES_BaseSurface(IGES_SurfaceTagHandle tag);

    [[nodiscard]] Gk_SurfaceType3::Enum GetGkSurfaceType3() const override;
    [[nodiscard]] bool isAnalytic() const override;
    [[nodiscard]] Gk_Domain uPrincipalRange() const override;
    [[nodiscard]] Gk_Domain vPrincipalRange() const override;
    [[nodiscard]] std::vector<Gk_SurfacePole> getPoles() const override;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const override;
    VEXAPoint2D invert(const VEXAPoint3D& point, Gk_Flat3* flat = nullptr) const override;
    [[nodiscard]] VEXABSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* info = nullptr,
                                              Gk_SurfApproxInfoHandle* achieved = nullptr) const override;
    VEXAResult GetBoundingBox(const Gk_Span& span, VEXABox3D& box) const override;
    void traverse(Gk_SurfaceCallback3* callback) const override;
    /// Does nothing: a face is moved through its tag.
    void apply(const VEXAMorph3D&) override {}

    /// An adapter over the tag's `copy`, and so without a surface; see `clone` for the geometry.
    [[nodiscard]] Gk_BaseSurface3Handle copy() const;

private:
    IGES_SurfaceTagHandle tag_;
};
