#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/ObjectAllocator.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/geometry/Gk_Surface3.h"
#include "toolkit/geometry/VEXACurvePreference.h"
#include "toolkit/geometry/VEXASequenceBaseCurve.h"
#include "topology/Handles.h"

#include <optional>

class IGES_SurfaceTag;
class iges_bddsurf_143;
class iges_face_510;
class iges_trimsurf_144;
using IGES_SurfaceTagHandle = VEXAHandle<IGES_SurfaceTag>;

/// A surface bounded by loops: a trimmed surface 144, a bounded surface 143, a face 510, a bounded
/// plane 108, or a bare surface inside its natural boundary. See Handles.h for ownership.
///
/// The caller tests isValidFace() after building, and detaches and reports a face that failed.
class VEXAIGES_API IGES_FaceTag final : public IGES_EntityTag {
public:
    using Loops = vexa::PooledVector<IGES_LoopTagHandle>;
    using Edges = vexa::PooledVector<IGES_EdgeTagHandle>;

    /// Empty and invalid.
    IGES_FaceTag() = default;
    /// Builds nothing until InitTrimFace. Without a shell there is no body, and nothing is shared.
    IGES_FaceTag(const iges_entityHandle& entity, const IGES_ShellTagHandle& shell, bool sense);
    /// Builds the face of one piece of the split surface `entity`. `bounds` is the piece's rectangle in
    /// the entity's parameters, where that is not the entity's own.
    IGES_FaceTag(const IGES_SurfaceTagHandle& piece, const iges_entityHandle& entity,
                 const IGES_ShellTagHandle& shell, const std::optional<Gk_Span>& bounds = {});

    /// Builds the surface tag, loops, coedges, edges and vertices.
    void InitTrimFace();
    [[nodiscard]] bool isValidFace() const { return valid_; }

    [[nodiscard]] TypeEnm getType() const override { return FaceType; }
    [[nodiscard]] iges_entityHandle getIGESEntity() const override { return entity_; }
    [[nodiscard]] iges_ent_infoHandle getIGESInfo() const { return entity_; }
    /// Also makes the surface tag, when there is none yet.
    void setIGESEnttity(const iges_entityHandle& entity);

    [[nodiscard]] const IGES_ShellTagHandle& getShell() const { return shell_; }
    void SetShell(const IGES_ShellTagHandle& shell) { shell_ = shell; }
    /// True without a shell.
    [[nodiscard]] bool GetFaceShellOrientation() const;
    /// Whether the face's normal is the surface's.
    [[nodiscard]] bool isForward() const { return sense_; }
    void setSense(bool sense) { sense_ = sense; }

    [[nodiscard]] int getNumberOfLoops() const { return static_cast<int>(loops_.size()); }
    [[nodiscard]] IGES_LoopTagHandle getLoopAt(int index) const;
    [[nodiscard]] const Loops& getLoops() const { return loops_; }
    /// That of the first loop; undecided without one.
    [[nodiscard]] VEXACurvePreference getTrimCrvPref() const;
    /// The distinct edges of the loops, in the order met.
    [[nodiscard]] const Edges& getEdges() const { return edges_; }
    [[nodiscard]] int getNumberOfEdges() const { return static_cast<int>(edges_.size()); }
    [[nodiscard]] IGES_EdgeTagHandle getEdgeAt(int index) const;
    /// Lists the edges anew, after the loops have changed.
    void setEdgeTagVactor();

    [[nodiscard]] const IGES_SurfaceTagHandle& getSurface() const { return surface_; }
    /// The surface tag's span, which is not the face's extent; empty without a tag.
    [[nodiscard]] Gk_Span getSpan() const;
    /// The toolkit surface for the host, made once and kept. It ignores the face's sense. Null when the
    /// face has no surface, or has released it.
    [[nodiscard]] Gk_Surface3Handle GetSurface() const;
    /// The same surface as a new object, oriented by the face's sense and not kept.
    [[nodiscard]] Gk_Surface3Handle wrappedSurface() const;
    /// False when the file gives any of the face's boundaries in the surface's parameters.
    [[nodiscard]] bool shouldWeSimplify() const;

    /// Moves the surface only: edges and vertices are shared, and their owner moves them.
    void apply(const VEXAMorph3D& morph);
    /// Carries every trimming curve through the map.
    void apply(const Gk_BiLinMap& map);
    /// False while the trimming curves are still in the parameters of the IGES surface.
    [[nodiscard]] bool hasMappedTrimmingCurves() const { return mapped_; }
    void reparamPCurves();
    /// On a cylinder 192, moves the centres of circular edges onto the axis.
    void fixCylindricalFace();

    /// The sides of a surface's parameter rectangle, (ua, va) -> (ub, va) -> (ub, vb) -> (ua, vb), less
    /// those that collapse to a pole: as lines in the entity's parameters, and as curve tags.
    [[nodiscard]] VEXADynamicArray<iges_curveHandle> get2DCurvesForFreeSurf(const iges_surfaceHandle&) const;
    [[nodiscard]] VEXADynamicArray<VEXASequenceBaseCurveHandle>
    get3DCurvesForFreeSurf(const iges_surfaceHandle&) const;

    /// Releases the toolkit surface for good. Any thread may call it.
    void ReleaseGeometry();
    /// Detaches every loop, and leaves the face empty and without a shell.
    void detach();
    void unHook();
    /// Asks the processor, without waiting, for the tags and entities whose counts unHook lowers: the
    /// coedges' partners, the edges' curve entities, the vertices, the face's own entity and surface.
    /// Changes nothing.
    void fetchForUnhooking() const;

    /// \name Without effect.
    /// \{
    /// Fails, and leaves the box as it is.
    VEXAResult GetBoundingBox(VEXABox3D&) const { return VEXAResult::Failure; }
    bool addLoop(const IGES_LoopTagHandle&) { return false; }
    [[nodiscard]] VEXADynamicArray<IGES_VertexTagHandle> getVertices() const { return {}; }
    [[nodiscard]] double getDistance(const VEXAPoint3D&) const { return 0.0; }
    void dump(VEXAStreamFormatter&) const {}
    /// \}

private:
    [[nodiscard]] IGES_SurfaceTagHandle createSurface() const;
    void buildLoops();
    bool addBoundary(const iges_entityHandle& boundary, bool outer);
    void setBddLoopTagVector(const iges_bddsurf_143& face);
    void setTrimLoopTagVector(const iges_trimsurf_144& face);
    void setMSBOLoopTagVector(const iges_face_510& face);
    void setFreePlaneSurf();
    void setFreeSurfTagVector();
    void addNaturalBoundary(const Gk_Span& bounds);
    void spinSpindleTorus();
    void subsetSurface();
    void applySenseRulesOfSender();
    void finishLoops();

    bool sense_ = true;
    bool valid_ = false;
    bool mapped_ = false;
    IGES_ShellTagHandle shell_;
    iges_entityHandle entity_;
    IGES_SurfaceTagHandle surface_;
    mutable Gk_Surface3Handle keptSurface_;
    Loops loops_;
    Edges edges_;
};
