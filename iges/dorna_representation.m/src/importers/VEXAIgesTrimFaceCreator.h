#pragma once

#include "BRepSource.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_bddsurf_143.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_trimsurf_144.h"
#include "toolkit/base/VEXABox.h"
#include "toolkit/geometry/VEXABaseCurve.h"

namespace iges {

/// The options that say how faces are written.
struct TrimSettings {
    using Preference = IGES_OptionDoc::eWriteTrimCurvePref;

    /// Under the JAMA flavour this switches the option for spline curves off, for good.
    [[nodiscard]] static TrimSettings read();

    bool asBoundedSurfaces;
    Preference preference;
    bool alwaysBothCurves; ///< Without it, only faces on a NURBS surface get both.
    bool modelCurvesAsSplines;
    bool closeParametricLoops;
};

} // namespace iges

/// Writes one face as a trimmed surface 144 or a bounded surface 143.
class VEXAIgesTrimFaceCreator {
public:
    VEXAIgesTrimFaceCreator(const iges::BRepSource& source, const iges::TrimSettings& settings)
        : source_(source), settings_(settings)
    {}

    /// Call it once. False when the face has no usable span, surface or outer boundary.
    [[nodiscard]] bool makeTrimFaceEntity(const VEXAIdentifier& face);
    /// Null unless the face was made.
    [[nodiscard]] const iges_entityHandle& getEntity() const { return entity_; }

private:
    /// The curves of one kind around a loop.
    struct LoopCurves {
        iges_compcur_102Handle composite; ///< Null when there are none.
        bool lacksSome = true;            ///< A coedge that needs a curve has none.

        [[nodiscard]] bool coversLoop() const { return composite && !lacksSome; }
    };
    struct Boundary {
        LoopCurves model;
        LoopCurves parametric;
    };
    /// Which of a coedge's curves is meant.
    enum class Space { Model, Parametric };

    [[nodiscard]] bool importSurface(const VEXAIdentifier& face, const Gk_Span& span);
    [[nodiscard]] VEXABox3D computeFaceBox(const VEXAIdentifier& face) const;
    [[nodiscard]] iges_entityHandle makeTrimmedSurfaceEntity(const VEXAIdentifier& face);
    [[nodiscard]] iges_entityHandle makeBoundedSurfaceEntity(const VEXAIdentifier& face);
    [[nodiscard]] iges_crvparsurf_142Handle makeCurveOnSurface(const VEXAIdentifier& loop) const;
    [[nodiscard]] Boundary chooseCurves(const VEXAIdentifier& loop) const;

    // In BoundaryCurves.cpp
    [[nodiscard]] LoopCurves makeLoopCurves(const VEXAIdentifier& loop, Space space) const;
    /// Each answers false when a coedge needs a curve of that kind and got none.
    [[nodiscard]] bool addLoopCurves(const VEXAIdentifier& loop, Space space,
                                     iges_compcur_102& composite) const;
    [[nodiscard]] bool addModelCurve(const VEXAIdentifier& coedge, iges_compcur_102& composite) const;
    [[nodiscard]] bool addParametricCurve(const VEXAIdentifier& coedge, iges_compcur_102& composite) const;
    [[nodiscard]] iges_curveHandle importModelCurve(const VEXAIdentifier& coedge,
                                                    const VEXAIdentifier& edge) const;
    [[nodiscard]] bool runsAlongCurve(const VEXAIdentifier& coedge, const VEXAIdentifier& edge) const;
    /// The toolkit curve that runs along the coedge over the coedge's domain; null when there is none.
    [[nodiscard]] VEXABaseCurve3DHandle curveAlong(const VEXAIdentifier& coedge) const;

    const iges::BRepSource& source_;
    const iges::TrimSettings& settings_;
    iges_entityHandle entity_;
    iges_surfaceHandle surface_;
    Gk_BiLinMap uvMap_; ///< From the face's parameters to those of `surface_`.
    bool uvMapIsExact_ = true;
    bool wantsBothCurves_ = false;
};
