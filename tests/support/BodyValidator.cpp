/*
 * Walks a built body face by face and wire edge by wire edge, and gathers a text for each rule
 * found broken. A face is checked downwards, from its loops to their coedges, edges and vertices,
 * and its curves are compared with the surface at sampled points. The entry number and the surface
 * in hand are shared state, which checkFace sets before any coedge is looked at. A missing link
 * that later steps would follow ends that branch; other faults are noted and the walk goes on.
 */
#include "support/BodyValidator.h"

#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_VertexTag.h"

#include <algorithm>

namespace {

/// Where along a curve it is sampled; not at halves and quarters, where the builders look.
constexpr double kSamples[] = {0.13, 0.47, 0.81};

/// Sees the geometry as a host does, through the toolkit's curves and surfaces.
class Validator {
public:
    explicit Validator(double tolerance) : tolerance_(tolerance) {}

    void checkFace(const IGES_FaceTagHandle& face, bool ofSolid)
    {
        enter(*face);
        surface_ = face->wrappedSurface();
        // The coedge checks evaluate surface_ without testing it, so an incomplete face is
        // reported once and left.
        if (!require(face->isValidFace() && surface_ && face->getNumberOfLoops() > 0, "a face is incomplete"))
            return;
        VEXAHashList<IGES_EdgeTagHandle> edges;
        for (const auto& loop : face->getLoops()) {
            require(loop->getFace() == face && loop->getNumberOfCoedges() > 0, "a loop is empty or astray");
            for (int i = 0; i < loop->getNumberOfCoedges(); ++i) {
                const IGES_CoedgeTagHandle coedge = loop->getCoedgeAt(i);
                // The index wraps, so the last coedge is checked against the first; in a loop of
                // one coedge, the next is the coedge itself.
                checkCoedge(coedge, loop, loop->getCoedgeAt((i + 1) % loop->getNumberOfCoedges()));
                // A sheet has border edges that one coedge uses alone, so partners are asked for
                // only in a solid.
                if (ofSolid)
                    checkPartner(coedge);
                edges.insert(coedge->getEdge());
            }
        }
        // The comparison goes position by position, so the order of the edges counts as well as
        // their presence.
        require(std::ranges::equal(edges.items(), face->getEdges()),
                "a face lists other edges than its loops use");
    }

    void checkWireEdge(const IGES_EdgeTagHandle& edge)
    {
        enter(*edge);
        // checkEdge passes over the end points of an edge without a curve, so the lack has to be
        // reported here.
        require(edge->getCurve().IsValid(), "a wire edge has no curve");
        checkEdge(edge);
    }

    std::vector<std::string> faults;

private:
    // Faults found further down carry the number of the face or wire edge entered last, not that
    // of the edge or vertex at fault; 0 stands for a tag without an entity.
    void enter(const IGES_EntityTag& tag) { de_ = tag.getIGESEntity() ? tag.getIGESEntity()->DE_line() : 0; }

    // Hands the condition back, so that a caller can stop where its next step needs what has just
    // failed.
    bool require(bool condition, const std::string& fault)
    {
        if (!condition)
            faults.push_back("DE " + std::to_string(de_) + ": " + fault);
        return condition;
    }

    void requireNear(const VEXAPoint3D& a, const VEXAPoint3D& b, const char* fault)
    {
        // The negated comparison also catches a distance that is NaN. With a tolerance of 1e-7, a
        // gap of 5e-7 is reported as "by 5.000000 tolerances".
        if (const double distance = a.DistanceTo(b); !(distance <= tolerance_))
            require(false, fault + (", by " + std::to_string(distance / tolerance_) + " tolerances"));
    }

    // False means that a vertex or its point is missing, and the caller must not go on to use the
    // end points. Other faults are noted but still give true.
    bool checkEdge(const IGES_EdgeTagHandle& edge)
    {
        for (const auto& vertex : {edge->getStartVertex(), edge->getEndVertex()}) {
            if (!require(vertex && vertex->getPoint(), "an edge lacks a vertex"))
                return false;
            const auto listed = vertex->getEdges();
            // A closed edge has the same vertex at both ends, and that vertex must still list it
            // once, not twice.
            require(std::ranges::count(listed, edge) == 1, "a vertex does not list its edge once");
            // The list holds the edge under test too, so that edge must itself have a coedge.
            for (const auto& other : listed)
                require(other->getCoedge() &&
                            (other->getStartVertex() == vertex || other->getEndVertex() == vertex),
                        "a vertex lists a false edge");
        }
        // An edge without a curve is no fault here; checkCoedge then demands a trimming curve in
        // its place.
        if (const VEXACurve3DHandle curve = edge->wrappedCurve()) {
            const Gk_Domain domain = edge->getDomain();
            requireNear(curve->eval(domain.low()), *edge->getStartVertex()->getPoint(),
                        "an edge misses its start");
            requireNear(curve->eval(domain.high()), *edge->getEndVertex()->getPoint(),
                        "an edge misses its end");
        }
        return true;
    }

    void checkCoedge(const IGES_CoedgeTagHandle& coedge, const IGES_LoopTagHandle& loop,
                     const IGES_CoedgeTagHandle& next)
    {
        // Both directions are compared, since a list in the right order can still have a wrong
        // link back.
        require(coedge->getLoop() == loop && coedge->getNext() == next && next->getPrevious() == coedge,
                "the links of a loop disagree with its list");
        const IGES_EdgeTagHandle& edge = coedge->getEdge();
        // The order matters: the edge is tested before its coedges are read, and its vertices
        // before the gap check below uses their points.
        if (!require(edge && std::ranges::count(edge->getCoedges(), coedge) == 1,
                     "a coedge is not its edge's") ||
            !checkEdge(edge))
            return;
        // The next coedge may not have been checked yet, so its start vertex is tested first.
        if (next->startVertex())
            requireNear(*coedge->endVertex()->getPoint(), *next->startVertex()->getPoint(),
                        "a loop has a gap");
        require(edge->getCurve() || coedge->getPCurve(), "a coedge has no curve of either kind");
        // A trimming curve is compared with the edge's curve as well, so the edge is projected
        // onto the surface only where there is none.
        if (coedge->getPCurve())
            checkTrimmingCurve(*coedge);
        else if (edge->getCurve())
            checkOnSurface(*edge);
    }

    /// An edge that a trimming curve follows lies on the surface.
    void checkTrimmingCurve(IGES_CoedgeTag& coedge)
    {
        const VEXACurve2DHandle trimming = coedge.wrappedPCurve();
        const Gk_Domain domain = coedge.getDomain();
        // The samples below are placed in the coedge's domain but fed to the trimming curve, which
        // is right only if both domains agree.
        require(domain.isSame(coedge.getPcrvDomain(), 1e-9), "a trimming curve has not its coedge's domain");
        // Takes a share of the domain, 0 for its low end and 1 for its high end, through the
        // trimming curve to surface parameters and on to a point in space.
        const auto pointAt = [&](double share) { return surface_->eval(trimming->eval(domain.at(share))); };
        // The ends are the coedge's, not the edge's: a trimming curve runs the way of its coedge.
        requireNear(pointAt(0), *coedge.startVertex()->getPoint(), "a trimming curve misses its start");
        requireNear(pointAt(1), *coedge.endVertex()->getPoint(), "a trimming curve misses its end");

        const VEXACurve3DHandle curve = coedge.getEdge()->wrappedCurve();
        if (!curve)
            return;
        // Parameters on the edge's curve nearest to the samples; their order tells the direction.
        // On a straight edge with an even domain of 0 to 10, a forward coedge gives 1.3, 4.7 and
        // 8.1, a reversed one 8.7, 5.3 and 1.9. Where the outer samples lie within the tolerance
        // of each other, the order is not judged.
        std::vector<double> feet;
        for (const double share : kSamples) {
            feet.push_back(curve->invertWithin(pointAt(share), coedge.getEdge()->getDomain()));
            requireNear(curve->eval(feet.back()), pointAt(share), "a trimming curve leaves its edge");
        }
        // Only a closed curve can meet both its vertices and still run the wrong way.
        if (pointAt(kSamples[0]).DistanceTo(pointAt(kSamples[2])) > tolerance_)
            require((feet.front() < feet.back()) == coedge.isForward(), "a trimming curve runs backwards");
    }

    void checkOnSurface(const IGES_EdgeTag& edge)
    {
        for (const double share : kSamples) {
            const VEXAPoint3D point = edge.wrappedCurve()->eval(edge.getDomain().at(share));
            // Going to surface parameters and back gives a point on the surface, so the distance
            // to the original shows how far the edge lies off it.
            requireNear(surface_->eval(surface_->invert(point)), point, "an edge leaves its surface");
        }
    }

    void checkPartner(const IGES_CoedgeTagHandle& coedge)
    {
        const IGES_CoedgeTagHandle& partner = coedge->getPartner();
        // The links must be mutual and the directions opposite; a missing partner fails the first
        // test and is not followed.
        require(partner && partner->getPartner() == coedge && partner->getEdge() == coedge->getEdge() &&
                    partner->isForward() != coedge->isForward(),
                "an edge is not used once in each direction");
    }

    double tolerance_;
    int de_ = 0;
    Gk_Surface3Handle surface_;
};

} // namespace

const std::vector<IGES_FaceTagHandle>& facesOf(const IGES_BodyTag& body)
{
    return body.IsTopologyBody() ? body.getFaces() : body.getTrimFaces();
}

std::vector<std::string> faultsOf(const IGES_BodyTag& body, double tolerance)
{
    Validator validator(tolerance);
    for (const auto& face : facesOf(body))
        validator.checkFace(face, body.IsTopologyBody());
    for (const auto& edge : body.getWireEdges())
        validator.checkWireEdge(edge);
    // A member of a local object is not moved on return by itself, so without the move the list
    // would be copied.
    return std::move(validator.faults);
}
