#pragma once

#include "entities/iges_curve.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/geometry/VEXACurve.h"
#include "toolkit/geometry/VEXACurvePreference.h"
#include "toolkit/geometry/VEXASequenceBaseCurve.h"
#include "topology/Handles.h"

#include <optional>
#include <utility>

class IGES_PCurveTag;
class iges_edgelist_504;
using iges_edgelist_504Handle = VEXAHandle<iges_edgelist_504>;

/// One use of an edge by a loop, or by a wire. See Handles.h for ownership.
///
/// A coedge that runs against its edge [a, b] has the domain [-b, -a]. Its trimming curve, in the
/// parameters of the face's toolkit surface, always runs along the coedge, over the coedge's domain.
///
/// Each constructor makes or finds the edge, and links the coedge after `previous`, which may be null.
class VEXAIGES_API IGES_CoedgeTag final : public IGES_EntityTag {
public:
    /// Empty and invalid.
    IGES_CoedgeTag() = default;
    /// From entities; either may be null.
    IGES_CoedgeTag(iges_curve* modelCurve, iges_curve* trimmingCurve, const IGES_LoopTagHandle& loop,
                   const IGES_CoedgeTagHandle& previous, IGES_BodyTag* body, bool sense, bool makeG1);
    /// Shares a curve tag and a trimming-curve tag; either may be null. `modelEnds`, when given, are the
    /// start and end that the curve tag evaluates to, found already.
    IGES_CoedgeTag(VEXASequenceBaseCurveHandle modelCurve, VEXASequenceBaseCurveHandle trimmingCurve,
                   const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous, IGES_BodyTag* body,
                   bool sense, bool makeG1,
                   const std::optional<std::pair<VEXAPoint3D, VEXAPoint3D>>& modelEnds = std::nullopt);
    /// Shares a curve tag; the trimming curve is an entity. Either may be null.
    IGES_CoedgeTag(VEXASequenceBaseCurveHandle modelCurve, const iges_curveHandle& trimmingCurve,
                   const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous, IGES_BodyTag* body,
                   bool sense, bool makeG1);
    /// A use of entry `index` (from 1) of an edge list. The faces of one shell share that edge, and its
    /// coedges become partners. Invalid, and unlinked, when the list has no such entry.
    IGES_CoedgeTag(const iges_curveHandle& trimmingCurve, const IGES_LoopTagHandle& loop,
                   const iges_edgelist_504Handle& list, int index, int orientation,
                   const IGES_CoedgeTagHandle& previous, IGES_BodyTag* body);
    /// A straight line, with a straight trimming curve when both uv points are given. Invalid, without
    /// edge and unlinked, when the two points coincide.
    IGES_CoedgeTag(const iges_genpoint3& start, const iges_genpoint3& end,
                   const iges_genpoint2Handle& uvStart, const iges_genpoint2Handle& uvEnd,
                   const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous, IGES_BodyTag* body,
                   bool = false);

    /// The entity of the trimming curve.
    [[nodiscard]] iges_entityHandle getIGESEntity() const override;
    [[nodiscard]] iges_ent_infoHandle getIGESInfo() const { return getIGESEntity(); }
    [[nodiscard]] bool isCoedgeValid() const { return valid_; }

    /// Null in a wire, as is the face.
    [[nodiscard]] const IGES_LoopTagHandle& getLoop() const { return loop_; }
    [[nodiscard]] IGES_FaceTagHandle getFace() const;
    [[nodiscard]] IGES_BodyTagHandle getBodyT() const;
    [[nodiscard]] const IGES_EdgeTagHandle& getEdge() const { return edge_; }
    [[nodiscard]] const IGES_CoedgeTagHandle& getNext() const { return next_; }
    [[nodiscard]] const IGES_CoedgeTagHandle& getPrevious() const { return previous_; }
    /// The next coedge in the ring around the edge; null when the edge has no other.
    [[nodiscard]] const IGES_CoedgeTagHandle& getPartner() const { return partner_; }
    /// Whether the coedge runs along its edge; true without an edge.
    [[nodiscard]] bool isForward() const { return !edge_ || sense_; }
    /// In the coedge's own direction. Both first make the edge, if only the trimming curve is there.
    [[nodiscard]] IGES_VertexTagHandle startVertex();
    [[nodiscard]] IGES_VertexTagHandle endVertex();

    /// These three also link the other coedge back, unless it has such a link already.
    void setNext(const IGES_CoedgeTagHandle& next);
    void setPrev(const IGES_CoedgeTagHandle& previous);
    void setPartner(const IGES_CoedgeTagHandle& partner);
    /// Ignores null.
    void setEdge(IGES_EdgeTagHandle edge);
    void setSense(bool sense) { sense_ = sense; }
    /// Flips the sense and reverses the trimming curve.
    void reverse();

    /// The trimming-curve tag, or null.
    [[nodiscard]] const VEXASequenceBaseCurveHandle& getPCurve() const { return pcurve_; }
    [[nodiscard]] IGES_PCurveTag* pcurveTag() const;
    void setPCurve(VEXASequenceBaseCurveHandle curve);
    /// The toolkit curve for the host, made once and kept; null without a trimming curve.
    [[nodiscard]] VEXACurve2DHandle GetPCurve() const;
    /// The same curve as a new object, which the coedge does not keep.
    [[nodiscard]] VEXACurve2DHandle wrappedPCurve() const;
    /// The loop's preference; undecided in a wire.
    [[nodiscard]] VEXACurvePreference getPreferedForm() const;

    /// From the edge's curve when there is one, else the trimming curve's.
    [[nodiscard]] Gk_Domain getDomain() const;
    /// [0, 0] without a trimming curve.
    [[nodiscard]] Gk_Domain getPcrvDomain() const;
    /// The trimming curve at the ends of getDomain(); the origin without one.
    [[nodiscard]] VEXAPoint2D getStartPoint() const;
    [[nodiscard]] VEXAPoint2D getEndPoint() const;
    /// Gives the trimming curve the coedge's domain.
    void reparamPCurve();

    /// Tests whether the trimming curve, carried onto the surface, follows `edge` (null for the
    /// coedge's own) within the distance `tolerance`; false when it does not, or nothing can be told.
    /// `collapsed` says that it is a single point in space. `reversed`, written only where a direction
    /// was found, says that the coedge's sense must flip to agree with the edge.
    bool correctCoedgeEdgeSense(const IGES_EdgeTagHandle& edge, bool& collapsed, bool& reversed,
                                double tolerance) const;

    /// Drops the trimming curve.
    void releaseGeometry();
    /// Leaves the loop and the ring of partners; an edge that no other coedge uses is detached too.
    /// The neighbours in the loop are the caller's to relink.
    void detach();
    void unHook();

    /// \name Without effect.
    /// \{
    [[nodiscard]] IGES_CoedgeTagHandle inPartner() const { return {}; }
    [[nodiscard]] IGES_CoedgeTagHandle outPartner() const { return {}; }
    void dump(VEXAStreamFormatter&) const {}
    /// \}

private:
    /// An edge finds its vertices through the body and the trimming curve.
    friend class IGES_EdgeTag;

    template <class Build>
    void construct(const IGES_CoedgeTagHandle& previous, Build build);
    /// Shares the edge of the face's shell, and tallies the use in the shell's lump. `forward` is the
    /// use's sense.
    void get_IGES_EdgeTag(const iges_edgelist_504Handle& list, int index, bool forward);
    void joinPartners(IGES_EdgeTag& edge);
    void leavePartners();
    void dropLinks(bool keepPartner = false);
    void makeEdgeIfNone();
    [[nodiscard]] std::optional<std::pair<VEXAPoint3D, VEXAPoint3D>> endsOfTrimmingCurve() const;

    bool sense_ = true;
    bool valid_ = false;
    IGES_LoopTagHandle loop_;
    IGES_EdgeTagHandle edge_;
    IGES_CoedgeTagHandle next_;
    IGES_CoedgeTagHandle previous_;
    IGES_CoedgeTagHandle partner_;
    VEXASequenceBaseCurveHandle pcurve_;
    mutable VEXACurve2DHandle keptPCurve_;
    IGES_BodyTag* body_ = nullptr;
};
