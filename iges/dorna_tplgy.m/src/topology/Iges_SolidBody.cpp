/*
 * Keeps the lumps of a solid and derives its shells, faces and edges from them. CreateLump empties
 * the cached lists, which getFaces and getEdges fill again when next asked. checkBuiltTopology
 * judges the topology by the lumps' tallies where it can, and falls back on checkTopology, which
 * walks every coedge.
 */
#include "topology/Iges_SolidBody.h"

#include "../repair/Repair.h"
#include "Building.h"
#include "TagMover.h"
#include "entities/iges_msbo_186.h"
#include "file/IGES_Def.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_LumpTag.h"
#include "topology/IGES_VertexTag.h"

namespace {

/// One partner, which runs the other way, and a shared vertex with each neighbour.
bool isSound(const IGES_CoedgeTagHandle& coedge)
{
    // Partners must name each other: in a ring of three, where A names B and B names C, A fails.
    // For a coedge from P to Q, the previous one must end at P and the next one begin at Q.
    const IGES_CoedgeTagHandle& partner = coedge->getPartner();
    const IGES_CoedgeTagHandle& previous = coedge->getPrevious();
    const IGES_CoedgeTagHandle& next = coedge->getNext();
    return partner && partner->getPartner() == coedge && partner->isForward() != coedge->isForward() &&
           previous && iges::vertexOf(*previous, false) == iges::vertexOf(*coedge, true) && next &&
           iges::vertexOf(*next, true) == iges::vertexOf(*coedge, false);
}

bool isSoundFace(const IGES_FaceTagHandle& face)
{
    // A face without loops passes, as does a loop without coedges.
    return std::ranges::all_of(
        face->getLoops(), [](const auto& loop) { return std::ranges::all_of(loop->getCoedges(), isSound); });
}

} // namespace

void Iges_SolidBody::CreateLump(const iges_entityHandle& solid)
{
    // Room is made first, so that the push cannot fail once the lump is built.
    lumps_.reserve(lumps_.size() + 1);
    lumps_.push_back(vexa::make<IGES_LumpTag>(vexa::handle_cast<iges_msbo_186>(solid), owner_));
    faces_.clear();
    edges_.clear();
}

void Iges_SolidBody::checkTopology()
{
    // For a group child the flag keeps the value it had.
    if (!groupChild_)
        topologyBad_ = !std::ranges::all_of(getFaces(), isSoundFace);
}

void Iges_SolidBody::checkBuiltTopology()
{
    // The tallies are counted while the shells are built, so this shortcut fits only a solid fresh
    // from building. One lump whose uses do not pair sends all faces through the full check.
    if (!std::ranges::all_of(lumps_, [](const auto& lump) { return lump->useTally().pairsEveryUse(); }))
        checkTopology();
    else if (!groupChild_)
        topologyBad_ = false;
}

void Iges_SolidBody::refineTopology()
{
    // The face sets are looked at only when the coedge repair returns true.
    if (repairLoopCoedges(*this))
        repairShellFaceSets(*this);
}

IGES_LumpTagHandle Iges_SolidBody::getLumpAt(int index) const
{
    return vexa::itemAt(lumps_, index);
}

VEXADynamicArray<IGES_ShellTagHandle> Iges_SolidBody::getShells() const
{
    VEXADynamicArray<IGES_ShellTagHandle> shells;
    for (const auto& lump : lumps_)
        shells.insert(shells.end(), lump->getShells().begin(), lump->getShells().end());
    return shells;
}

const VEXADynamicArray<IGES_FaceTagHandle>& Iges_SolidBody::getFaces() const
{
    if (faces_.empty())
        faces_ = iges::facesOf(getShells());
    return faces_;
}

const VEXADynamicArray<IGES_EdgeTagHandle>& Iges_SolidBody::getEdges() const
{
    if (edges_.empty())
        edges_ = iges::edgesOf(getFaces());
    return edges_;
}

void Iges_SolidBody::move(iges::TagMover& mover)
{
    for (const auto& lump : lumps_)
        mover.moveLump(*lump);
    // Only the first 186 has a lump, but all of them are written.
    if (lumps_.empty() || IGES_Def::status() == IGES_Def::Writing)
        for (const auto& element : elements_)
            mover.moveEntity(element);
}

void Iges_SolidBody::dismantle()
{
    // Handles left in these lists would keep faces and edges alive after their shells let go of
    // them.
    faces_.clear();
    edges_.clear();
    for (auto& lump : lumps_) {
        lump->dismantle();
        lump.reset();
    }
    lumps_.clear();
    dropLinks();
}

void Iges_SolidBody::unHook()
{
    for (const auto& lump : lumps_)
        lump->unHook();
    dropLinks();
}
