#pragma once

#include "entities/iges_curve.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/geometry/VEXACurve.h"
#include "toolkit/geometry/VEXASequenceBaseCurve.h"
#include "topology/Handles.h"

#include <optional>
#include <utility>

class IGES_CurveTag;
namespace iges {
struct VertexReference;
}

/// A 3D curve between two vertices, used by one or more coedges. See Handles.h for ownership.
///
/// An edge finds its vertices in the vertex map of its first coedge's body, and makes those that are
/// not there; without a body it makes both. It may lack a curve, when its coedge has only a trimming
/// curve.
class VEXAIGES_API IGES_EdgeTag final : public IGES_EntityTag {
public:
    IGES_EdgeTag() = default;
    /// Shares vertices by position. The curve may be null.
    IGES_EdgeTag(const IGES_CoedgeTagHandle& coedge, const iges_curveHandle& curve,
                 const iges_genpoint3& start, const iges_genpoint3& end);
    /// An entry of a vertex list, and its point.
    struct ListVertex {
        const iges::VertexReference& entry;
        const iges_genpoint3Handle& point;
    };
    /// An entry of an edge list 504: shares vertices by entry of a vertex list or by point object (see
    /// IGES_BodyTag::VertexEntryInMap), never by position. A composite curve becomes one B-spline.
    IGES_EdgeTag(const IGES_CoedgeTagHandle& coedge, const iges_curveHandle& curve, const ListVertex& start,
                 const ListVertex& end);
    /// A straight line.
    IGES_EdgeTag(const iges_genpoint3& start, const iges_genpoint3& end, const IGES_CoedgeTagHandle& coedge,
                 bool = false);
    /// The vertices are the curve's ends. Copious data become a B-spline entity first.
    IGES_EdgeTag(iges_curve* curve, const IGES_CoedgeTagHandle& coedge, bool makeG1);
    /// Shares the curve tag. One without a toolkit curve leaves the edge without curve and vertices.
    IGES_EdgeTag(VEXASequenceBaseCurveHandle curve, const IGES_CoedgeTagHandle& coedge, bool = false);
    /// As the one above, with the start and end that the curve tag evaluates to, found already.
    IGES_EdgeTag(VEXASequenceBaseCurveHandle curve, const IGES_CoedgeTagHandle& coedge,
                 const std::pair<VEXAPoint3D, VEXAPoint3D>& ends);
    IGES_EdgeTag(const IGES_EdgeTag&) = delete;
    IGES_EdgeTag& operator=(const IGES_EdgeTag&) = delete;

    [[nodiscard]] TypeEnm getType() const override { return EdgeType; }
    /// The entity of the curve tag.
    [[nodiscard]] iges_entityHandle getIGESEntity() const override;
    [[nodiscard]] iges_ent_infoHandle getIGESInfo() const { return getIGESEntity(); }
    /// IGES_CurveTag::plainEntityDE of the curve tag; nothing without one.
    [[nodiscard]] std::optional<int> plainEntityDE() const;

    /// The first coedge; the others follow through its partners.
    [[nodiscard]] const IGES_CoedgeTagHandle& getCoedge() const { return coedge_; }
    [[nodiscard]] int getNumberOfCoedges() const;
    [[nodiscard]] IGES_CoedgeTagHandle getCoedgeAt(int index) const;
    [[nodiscard]] VEXADynamicArray<IGES_CoedgeTagHandle> getCoedges() const;
    [[nodiscard]] const IGES_VertexTagHandle& getStartVertex() const { return start_; }
    [[nodiscard]] const IGES_VertexTagHandle& getEndVertex() const { return end_; }

    /// These three assign and no more: partners and the vertices' edge lists are the caller's to mend.
    void setCoedge(const IGES_CoedgeTagHandle& coedge);
    void setStartVertex(const IGES_VertexTagHandle& vertex) { start_ = vertex; }
    void setEndVertex(const IGES_VertexTagHandle& vertex) { end_ = vertex; }

    /// The curve tag; null unless it holds a toolkit curve.
    [[nodiscard]] VEXASequenceBaseCurveHandle getCurve() const;
    /// The same, without taking a reference.
    [[nodiscard]] IGES_CurveTag* curveTag() const;
    /// [0, 0] without a curve.
    [[nodiscard]] Gk_Domain getDomain() const;
    /// False when the curve tag was reversed. The domain is then the negated one, and the point at t is
    /// that of the curve's definition at -t.
    [[nodiscard]] bool isForward() const;
    /// The toolkit curve for the host, made once and kept; null without a curve. Over getDomain() it
    /// runs from the start vertex to the end vertex.
    [[nodiscard]] VEXACurve3DHandle GetCurve() const;
    /// The same curve as a new object, which the edge does not keep.
    [[nodiscard]] VEXACurve3DHandle wrappedCurve() const;

    /// Replaces the curve and takes vertices at its ends. Without a curve they lie at the ends of the
    /// first coedge's trimming curve, in that curve's direction; without that either, there are none.
    void setCurve(const VEXASequenceBaseCurveHandle& curve);
    /// Replaces the curve and keeps the vertices.
    void replaceCurve(VEXASequenceBaseCurveHandle curve);
    /// Replaces the curve and keeps the vertices; ignores null. Copious data become a B-spline, in the
    /// caller's handle too.
    void setIgesCurve(iges_curveHandle& curve);
    /// Moves the curve only: the vertices are shared, and their owner moves them.
    void apply(const VEXAMorph3D& morph);

    /// Drops the curves; vertices and coedges stay.
    void releaseGeometry();
    /// Takes the edge off its vertices and drops its first coedge.
    void detach();
    void unHook();

    /// \name Without effect.
    /// \{
    /// Fails, and leaves the box as it is.
    VEXAResult GetBoundingBox(VEXABox3D&) const { return VEXAResult::Failure; }
    [[nodiscard]] double getDistance(const VEXAPoint3D&) const { return 0.0; }
    bool setTolerance() { return true; }
    void dump(VEXAStreamFormatter&) const {}
    /// \}

private:
    /// A coedge finds its place in the ring of partners.
    friend class IGES_CoedgeTag;

    template <class Point>
    [[nodiscard]] IGES_VertexTagHandle get_IGES_VertexTag(const Point& point);
    template <class Point>
    [[nodiscard]] IGES_VertexTagHandle takeVertexIn(IGES_VertexTagHandle& entry, const Point& point);
    [[nodiscard]] IGES_VertexTagHandle takeVertexIn(IGES_VertexTag*& entry, const VEXAPoint3D& point);
    template <class Point>
    void takeVertices(const Point& start, const Point& end);
    void takeVertices(const ListVertex& start, const ListVertex& end);
    void takeVerticesOfCurve();
    void leaveVertices();

    IGES_CoedgeTagHandle coedge_;
    /// The coedge behind which the newest partner went. No later one goes earlier, so the search resumes
    /// here.
    IGES_CoedgeTagHandle lastJoint_;
    IGES_VertexTagHandle start_;
    IGES_VertexTagHandle end_;
    VEXASequenceBaseCurveHandle curve_;
    mutable VEXACurve3DHandle keptCurve_;
};
