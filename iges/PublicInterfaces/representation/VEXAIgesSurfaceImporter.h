#pragma once

#include "entities/iges_surface.h"
#include "geometry/SurfaceMapping.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/brep/VEXAGeometryExporter.h"
#include "toolkit/geometry/DerivedSurfaceDefinitions.h"

namespace iges {
class WrittenNets;
}

/// Writes the surface of one face of a solid as the IGES entity of its kind: 190 to 198, 120, 122, 140
/// or 128. Call importSurface or one builder, then take the entity, which is null after a failure.
class VEXAIGES_API VEXAIgesSurfaceImporter {
public:
    /// `span` is the face's. `parameterSense` serves makeBSplineSurface; importSurface asks the exporter.
    VEXAIgesSurfaceImporter(VEXAGeometryExporter* exporter, const VEXAIdentifier& surface, bool faceSense,
                            const Gk_Span& span, bool parameterSense)
        : exporter_(exporter), surface_(surface), mapping_{span}, parameterSense_(parameterSense),
          faceSense_(faceSense)
    {}
    virtual ~VEXAIgesSurfaceImporter() = default;

    /// The 128s that earlier faces of the file have written, for this one to share; null for none.
    void shareNets(iges::WrittenNets* nets) { nets_ = nets; }

    /// The entity keeps the surface's own normal: a shell's flag says how the face stands to it.
    VEXAResult importSurface();

    /// The builders turn the entity over when the sense is false, and keep the map in step.
    void makeRevolvedSurface(const VEXAPoint3D& axisPoint, const VEXAPoint3D& axisDirection,
                             const VEXAIdentifier& profile, bool forward);
    void makeTabulatedCylinder(const Gk_SweptSurface3Def& sweep, const VEXAIdentifier& profile,
                               const VEXAPoint3D& direction, bool forward);
    void makeBSplineSurface(const VEXABSplineNetDef3D& net, bool = false);

    /// The span, map and sense, for a caller of the builders to prepare.
    [[nodiscard]] iges::SurfaceMapping& mapping() { return mapping_; }
    [[nodiscard]] iges_surfaceHandle getIgesSurface() const { return result_; }
    /// After a builder, from the entity's parameters to the face's.
    [[nodiscard]] Gk_BiLinMap getParamMap() const { return mapping_.map; }

private:
    void importPlane();
    void importRound(VEXASurfaceType type);
    void importRevolved();
    void importExtruded();
    void importOffset();
    VEXAResult importNurbs();

    VEXAGeometryExporter* exporter_;
    VEXAIdentifier surface_;
    iges_surfaceHandle result_;
    iges::SurfaceMapping mapping_;
    bool parameterSense_;
    bool faceSense_;
    iges::WrittenNets* nets_ = nullptr;
    int nesting_ = 0; ///< The number of offsets that this surface is the base of.
};
