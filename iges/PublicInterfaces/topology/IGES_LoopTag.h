#pragma once

#include "entities/iges_curve.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/ObjectAllocator.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/geometry/VEXACurvePreference.h"
#include "toolkit/geometry/VEXASequenceBaseCurve.h"
#include "topology/Handles.h"

#include <span>
#include <utility>
#include <vector>

class IGES_SurfaceTag;

/// One boundary of a face: a ring of coedges. See Handles.h for ownership.
///
/// A file may give a boundary twice, in model space and in the surface's parameters, and either chain
/// may be faulty. The loop pairs the two by position, tests each, and prefers the sounder one.
class VEXAIGES_API IGES_LoopTag final : public IGES_EntityTag {
public:
    /// All curve tags, or all trimming-curve tags. The tests pass over a null one.
    using Curves = VEXADynamicArray<VEXASequenceBaseCurveHandle>;
    /// The start and the end of each curve of a chain, in the chain's order, as the curves evaluate them.
    using CurveEnds = std::vector<std::pair<VEXAPoint3D, VEXAPoint3D>>;
    using Coedges = vexa::PooledVector<IGES_CoedgeTagHandle>;

    /// Whether a coedge whose two curves disagree loses the one that is not preferred.
    static bool reject2D_or_3D_curves;

    /// Empty and invalid.
    IGES_LoopTag() = default;
    /// An outer loop without entity, to be filled with setCoedgeVector.
    explicit IGES_LoopTag(const IGES_FaceTagHandle& face) : valid_(true), face_(face) {}
    /// Builds the coedges of a loop 508, a boundary 141 or 142, a composite or a closed curve. Any other
    /// entity, a line too, leaves the loop valid and empty.
    IGES_LoopTag(const iges_entityHandle& entity, const IGES_FaceTagHandle& face, bool outer);

    [[nodiscard]] iges_entityHandle getIGESEntity() const override { return entity_; }
    [[nodiscard]] const iges_entityHandle& getEnt() const { return entity_; }
    [[nodiscard]] const IGES_FaceTagHandle& getFace() const { return face_; }
    /// False for a 508 without edges.
    [[nodiscard]] bool isValidLoop() const { return valid_; }
    [[nodiscard]] bool isOuterLoop() const { return outer_; }
    void setIsOuterLoop(bool outer) { outer_ = outer; }
    [[nodiscard]] VEXACurvePreference getTrimCrvPref() const { return preference_; }
    void setTrimCrvPref(VEXACurvePreference preference) { preference_ = preference; }

    [[nodiscard]] int getNumberOfCoedges() const { return static_cast<int>(coedges_.size()); }
    [[nodiscard]] IGES_CoedgeTagHandle getCoedgeAt(int index) const;
    [[nodiscard]] const Coedges& getCoedges() const { return coedges_; }
    /// Takes coedges that are linked already.
    void setCoedgeVector(Coedges coedges) { coedges_ = std::move(coedges); }

    /// Built, yet without a coedge.
    [[nodiscard]] bool isDegenerate() const { return built_ && coedges_.empty(); }
    /// The single vertex of a degenerate loop. No builder keeps one, so this is null.
    [[nodiscard]] IGES_VertexTagHandle getVertex() const { return {}; }
    /// No area is computed.
    [[nodiscard]] double getLoopArea() const { return 0.0; }
    [[nodiscard]] bool is2dLoopCorrect() const { return true; }

    /// Turns the loop around: its order, its links and every coedge.
    void reverse();
    /// Gives every trimming curve the domain of its coedge.
    void reparamPCurves();

    /// \name Tests of the two chains, before the trimming curves are mapped
    /// \{
    /// `gap` is the widest joint, -1 when none was measured. `senseGood` is false when some curve's end
    /// is nearer to the next one's end than to its start. `ends`, when given, gets the ends of the curves,
    /// or nothing when some curve has no tag.
    bool is3dLoopClosed(const Curves& curves, double tolerance, double& gap, bool& senseGood,
                        CurveEnds* ends = nullptr) const;
    /// Joints that do not meet in (u, v) are measured on the surface, so a chain may close over a seam.
    bool is2dLoopClosed(const Curves& curves, double tolerance, double& gap) const;
    /// Whether every curve stays in the surface's parameter range; false for no curves.
    [[nodiscard]] bool is2dLoopCntdInSrf(const Curves& curves) const;
    /// Whether the chain runs back on itself: along one line, or along a seam.
    [[nodiscard]] bool is2DLoopContainsOverlappingCurve(const Curves& curves) const;
    /// Both give the curves, ordered and turned anew where that helps, and say whether they now close.
    /// `ends`, when given, gets the ends of the curves if they are given back as they came, else nothing.
    [[nodiscard]] Curves correctThreeDCurveSequence(Curves curves, bool& good, double& gap,
                                                    CurveEnds* ends = nullptr) const;
    [[nodiscard]] Curves correctTwoDCurveSequence(Curves curves, bool& good) const;
    /// Sets the preference from the chains' health, the entity, the options and the sending system.
    void findTrCrvPreference(bool parameterGood, bool modelGood);
    /// A rough test of the curves' start points against a B-spline surface; true on any other.
    [[nodiscard]] bool are3dCurvesLyingOnSurface(const Curves& curves) const;
    /// \}

    /// \name Corrections, after the trimming curves are mapped
    /// \{
    /// Makes each trimming curve follow its edge: turns what runs backwards, and pairs anew what was
    /// listed in another order. False when something stayed unmatched; that coedge then loses the curve
    /// that is not preferred, and a coedge without the preferred curve leaves the loop.
    bool correctCoedgeEdgeMatch();
    /// When an edge is shorter than `tolerance`, lowers that to half the shortest and answers true.
    bool HasEdgeLessThanTolerance(double& tolerance) const;
    /// Closes the curve of a loop of one coedge.
    void correctLoop(double tolerance);
    /// \}

    /// Detaches every coedge, and leaves the loop empty and without a face.
    void detach();
    void unHook();

private:
    using Entities = VEXADynamicArray<iges_curveHandle>;
    /// Simple curves in boundary order, wherever they are kept.
    using EntityList = std::span<const iges_curveHandle>;

    void buildCoedges();
    void setCompCurCoedgeTagvector();
    void setTrimCoedgeTagVector();
    void setBddCoedgeTagVector();
    bool setMSBOCoedgeTagVector();
    void makeTrimLoop(EntityList modelCurves, EntityList parameterCurves,
                      const VEXADynamicArray<int>& senses);
    bool checkModelChain(Curves& curves, CurveEnds& ends) const;
    bool checkParameterChain(Curves& curves) const;
    void distrustLinesOnTwistedPatch(EntityList modelCurves);
    [[nodiscard]] bool DoThreeDCrvsLieOnSurf(EntityList curves) const;
    void keepCoedgesWithPreferredCurve();
    void linkRing();
    [[nodiscard]] IGES_SurfaceTag* surfaceTag() const;

    bool outer_ = true;
    bool valid_ = false;
    bool built_ = false;
    VEXACurvePreference preference_ = VEXACurvePreference::Undecided;
    IGES_FaceTagHandle face_;
    iges_entityHandle entity_;
    Coedges coedges_;
};

/// The curves that one boundary curve stands for: the members of a composite at any depth, the B-spline
/// of copious data (a member stays as it is), or the curve itself. Nothing for null.
[[nodiscard]] VEXAIGES_API VEXADynamicArray<iges_curveHandle>
flattenLoopCurves(const iges_curveHandle& curve);
