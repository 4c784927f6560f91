#pragma once

#include "representation/VEXAIgesSurfaceImporter.h"
#include "toolkit/base/VEXABox.h"

/// Writes the surface of one trimmed face as an entity that covers the face, has the face's normal, and
/// has parameters that trimming curves can refer to: a plane as a 122 (or, by option, a 108), a
/// cylinder, cone, sphere or torus as a 120.
class VEXAIGES_API VEXAIgesTrimSurfaceImporter {
public:
    /// The face's box stands in where its span has no width.
    VEXAIgesTrimSurfaceImporter(VEXAGeometryExporter* exporter, const VEXAIdentifier& surface, bool faceSense,
                                const Gk_Span& faceSpan, const VEXABox3D& faceBox)
        : exporter_(exporter), identifier_(surface), mapping_{faceSpan, {}, faceSense}, box_(faceBox)
    {}

    /// As VEXAIgesSurfaceImporter's.
    void shareNets(iges::WrittenNets* nets) { nets_ = nets; }

    /// Can answer success and build nothing: test the entity.
    VEXAResult importTrimSurface();
    [[nodiscard]] iges_surfaceHandle getIgesSurface() const { return surface_; }
    /// From the entity's parameters to the face's.
    [[nodiscard]] Gk_BiLinMap getParamMap() const { return mapping_.map; }
    /// False where that map cannot carry trimming curves: a plane 108 has no parameters, and a circle or
    /// an ellipse written as a B-spline does not run by angle.
    [[nodiscard]] bool isParamMapExact() const { return mapIsExact_; }

private:
    VEXAResult importNurbsSurface();
    void importPlane();
    void importPlaneAsPlane(const VEXAPoint3D& origin, const VEXAPoint3D& normal);
    void importCylinderOrCone(VEXASurfaceType type);
    void importSphere();
    void importTorus();
    void importSpunSurface();
    void importSweptSurface();
    void importOffsetSurface();
    void handOver(vexa::FunctionRef<void(VEXAIgesSurfaceImporter&)> build);

    VEXAGeometryExporter* exporter_;
    VEXAIdentifier identifier_;
    iges_surfaceHandle surface_;
    iges::SurfaceMapping mapping_;
    VEXABox3D box_;
    bool parameterSense_ = true;
    bool mapIsExact_ = true;
    iges::WrittenNets* nets_ = nullptr;
    int nesting_ = 0; ///< The number of offsets that this surface is the base of.
};
