#include "IGES_ChainPath.h"
#include "Repair.h"
#include "entities/iges_genpoint.h"
#include "geometry/IGES_CurveTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_VertexTag.h"
#include "topology/Iges_SolidBody.h"

namespace {

using Coedges = IGES_LoopTag::Coedges;
using Path = std::deque<IGES_OrientedChain>;

/// How far apart two points may lie and still count as meeting.
double junctionFuzz()
{
    return 2 * Gk_Def::FuzzPos;
}

bool hasPoint(const IGES_VertexTagHandle& vertex)
{
    return vertex && vertex->getPoint() && vertex->getPoint()->IsFinite();
}

/// The junction where one chain ends and the next starts, with a sphere around its two vertices.
struct IGES_ChainLink {
    IGES_VertexTagHandle arriving;
    IGES_VertexTagHandle leaving;
    VEXAPoint3D centre;
    double radius;
};

/// The centre lies nearer to the vertex that has more edges.
IGES_ChainLink junctionSphere(const IGES_VertexTagHandle& arriving, const IGES_VertexTagHandle& leaving)
{
    const VEXAPoint3D a = *arriving->getPoint(), b = *leaving->getPoint();
    const double weightA = arriving->getNumberOfEdges(), weightB = leaving->getNumberOfEdges();
    if (weightA == 0 || weightB == 0)
        Gk_ErrMgr::raise(iges::kMalformedData);
    const VEXAPoint3D centre = (weightA * a + weightB * b) / (weightA + weightB);
    if (!centre.IsFinite())
        Gk_ErrMgr::raise(iges::kMalformedData);
    return {arriving, leaving, centre, std::max(centre.DistanceTo(a), centre.DistanceTo(b)) + junctionFuzz()};
}

/// Link i leads into chain i.
VEXADynamicArray<IGES_ChainLink> linksOf(const Path& path)
{
    VEXADynamicArray<IGES_ChainLink> links;
    const IGES_OrientedChain* previous = &path.back();
    for (const IGES_OrientedChain& chain : path)
        links.push_back(junctionSphere(std::exchange(previous, &chain)->end(), chain.start()));
    return links;
}

/// Junctions that overlap leave it open which vertices belong together.
void requireApart(const VEXADynamicArray<IGES_ChainLink>& links)
{
    std::vector<VEXAPoint3D> centres;
    for (const IGES_ChainLink& link : links)
        centres.push_back(link.centre);
    const vexa::PointTree tree(centres);
    for (const IGES_ChainLink& link : links) {
        // Of two spheres that overlap, the larger finds the other within this reach.
        const double reach = 2 * link.radius + Gk_Def::FuzzPos;
        tree.search(
            link.centre,
            [&](const VEXABox3D& box) { return box.squaredDistanceTo(link.centre) <= reach * reach; },
            [&](std::size_t index) {
                const IGES_ChainLink& other = links[index];
                if (&other != &link &&
                    link.centre.DistanceTo(other.centre) < link.radius + other.radius + Gk_Def::FuzzPos)
                    Gk_ErrMgr::raise(iges::kUnsupportedOperation);
            });
    }
}

/// The vertex with more edges stays, on a tie the arriving one.
void mergeJunctionVertices(const IGES_ChainLink& link)
{
    if (link.arriving == link.leaving)
        return;
    const bool keepArriving = link.arriving->getNumberOfEdges() >= link.leaving->getNumberOfEdges();
    IGES_VertexTag& kept = keepArriving ? *link.arriving : *link.leaving;
    if (!kept.takeOverEdges(keepArriving ? link.leaving : link.arriving))
        Gk_ErrMgr::raise(iges::kUnknownError);
    kept.setPoint(link.centre);
}

Coedges buildCoedgeOrder(const Path& path)
{
    const VEXADynamicArray<IGES_ChainLink> links = linksOf(path);
    requireApart(links);
    // Vertices first, so that a merge that fails leaves no coedge turned against its list.
    std::ranges::for_each(links, mergeJunctionVertices);

    Coedges order;
    for (const auto& [chain, reversed] : path) {
        if (reversed) {
            for (const auto& coedge : chain->coedges)
                coedge->reverse();
            order.insert(order.end(), chain->coedges.rbegin(), chain->coedges.rend());
        } else {
            order.insert(order.end(), chain->coedges.begin(), chain->coedges.end());
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const IGES_CoedgeTagHandle& next = order[(i + 1) % order.size()];
        order[i]->setNext(next);
        next->setPrev(order[i]);
    }
    return order;
}

bool isAloneInLoop(const IGES_CoedgeTagHandle& coedge)
{
    return coedge->getNext() == coedge && coedge->getPrevious() == coedge;
}

/// For a loop of one coedge between two vertices, whose curve must be closed. Where the vertices lie
/// apart and no other loop runs on from them, gives the edge one new vertex on its curve and answers true.
bool closeOnOwnCurve(const IGES_CoedgeTagHandle& coedge)
{
    const IGES_EdgeTagHandle& edge = coedge->getEdge();
    const IGES_CurveTag* curve = edge->curveTag();
    if (!curve || !curve->isClosed())
        Gk_ErrMgr::raise(iges::kMalformedData);
    const IGES_VertexTagHandle start = edge->getStartVertex(), end = edge->getEndVertex();
    const IGES_CoedgeTagHandle& partner = coedge->getPartner();
    if (start->getPoint()->IsWithinTolerance(*end->getPoint(), junctionFuzz()) ||
        (partner && partner != coedge && !isAloneInLoop(partner)))
        return false;

    const auto vertex =
        vexa::make<IGES_VertexTag>(edge, iges_genpoint3(curve->eval(curve->getDomain().start())));
    start->removeEdge(edge);
    end->removeEdge(edge);
    edge->setStartVertex(vertex);
    edge->setEndVertex(vertex);
    return true;
}

class IGES_LoopRepair {
public:
    explicit IGES_LoopRepair(const IGES_LoopTagHandle& loop) : loop_(loop)
    {
        if (loop->isValidLoop() && !loop->isDegenerate())
            cutIntoChains();
    }

    [[nodiscard]] bool allChainsClosed() const
    {
        return std::ranges::all_of(chains_, &IGES_CoedgeChain::isClosed);
    }

    void joinOpenChains()
    {
        // A closed chain has no place in the path, and the loop must not lose its coedges.
        if (std::ranges::any_of(chains_, &IGES_CoedgeChain::isClosed))
            Gk_ErrMgr::raise(iges::kUnsupportedOperation);
        for (const IGES_CoedgeChain& chain : chains_)
            if (!hasPoint(chain.start) || !hasPoint(chain.end))
                Gk_ErrMgr::raise(iges::kMalformedData);
        if (loop_->getNumberOfCoedges() > 1 || !closeOnOwnCurve(loop_->getCoedgeAt(0)))
            loop_->setCoedgeVector(buildCoedgeOrder(IGES_ChainPath(chains_).chains()));
    }

private:
    void cutIntoChains()
    {
        for (const auto& coedge : loop_->getCoedges()) {
            const IGES_VertexTagHandle start = coedge->startVertex();
            if (chains_.empty() || chains_.back().end != start)
                chains_.emplace_back().start = start;
            chains_.back().coedges.push_back(coedge);
            chains_.back().end = coedge->endVertex();
        }
    }

    IGES_LoopTagHandle loop_;
    VEXADynamicArray<IGES_CoedgeChain> chains_;
};

} // namespace

bool repairLoopCoedges(const Iges_SolidBody& solid)
{
    bool allRepaired = true;
    for (const auto& face : solid.getFaces()) {
        for (const auto& loop : face->getLoops()) {
            allRepaired &= iges::attemptRepair([&] {
                IGES_LoopRepair repair(loop);
                if (!repair.allChainsClosed())
                    repair.joinOpenChains();
            });
        }
    }
    return allRepaired;
}
