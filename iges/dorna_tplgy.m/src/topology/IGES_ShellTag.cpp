#include "topology/IGES_ShellTag.h"

#include "Building.h"
#include "entities/iges_edgelist_504.h"
#include "entities/iges_loop_508.h"
#include "entities/iges_shell_514.h"
#include "toolkit/base/VEXAHashMap.h"
#include "topology/IGES_EntryTables.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_LumpTag.h"

#include <span>

namespace {

/// How the loops of a shell use one edge. Each balance is the forward uses less the backward ones.
struct EdgeUses {
    int count = 0;
    int balanceAsRead = 0;
    int balanceTurned = 0; ///< With the loops of the reversed faces turned round.
};

/// The uses of each entry of the edge lists that a shell's loops name: in a table by index, as the
/// shell's edges are, for entries of a list that is not too long, and hashed for the others.
class EdgeUseCounts {
public:
    explicit EdgeUseCounts(std::size_t faces) : faces_(faces) {}

    EdgeUses& operator[](const iges_508_edge& use)
    {
        const std::span<EdgeUses> table =
            use.list ? tables_.tableOf(use.list, iges::tabledEntries(faces_)) : std::span<EdgeUses>();
        if (use.index >= 1 && static_cast<std::size_t>(use.index) <= table.size())
            return table[use.index - 1];
        return hashed_[{use.list, use.index}];
    }

    /// Whether each edge that is used at all is used twice, and the balance is even.
    [[nodiscard]] bool pairOff(int EdgeUses::*balance) const
    {
        const auto pairs = [&](const EdgeUses& uses) { return uses.count == 2 && uses.*balance == 0; };
        return tables_.allOf([&](const EdgeUses& uses) { return uses.count == 0 || pairs(uses); }) &&
               std::ranges::all_of(hashed_, [&](const auto& entry) { return pairs(entry.second); });
    }

private:
    std::size_t faces_;
    IGES_EntryTables<iges_edgelist_504, EdgeUses> tables_;
    VEXAHashMap<IGES_EdgeKey, EdgeUses, IGES_EdgeKey::Hash> hashed_;
};

bool closesOnlyWithLoopsTurned(const iges_shell_514& shell)
{
    if (std::ranges::all_of(shell.faces(), [](const iges_514_data& use) { return use.orientation != 0; }))
        return false;
    EdgeUseCounts edges(shell.faces().size());
    for (const iges_514_data& use : shell.faces()) {
        if (!use.face)
            continue;
        for (const iges_loop_508Handle& loop : use.face->loops()) {
            for (const iges_508_edge& edge : loop->edges()) {
                const int direction = edge.orientation != 0 ? 1 : -1;
                EdgeUses& uses = edges[edge];
                ++uses.count;
                uses.balanceAsRead += direction;
                uses.balanceTurned += use.orientation != 0 ? direction : -direction;
            }
        }
    }
    return !edges.pairOff(&EdgeUses::balanceAsRead) && edges.pairOff(&EdgeUses::balanceTurned);
}

} // namespace

std::size_t IGES_EdgeKey::Hash::operator()(const IGES_EdgeKey& key) const noexcept
{
    return 31 * std::hash<iges_edgelist_504Handle>()(key.list) + static_cast<std::size_t>(key.index);
}

struct IGES_ShellTag::EdgeMap::Named {
    IGES_EntryTables<iges_edgelist_504, IGES_EdgeTag*> tables;
    VEXAHashMap<IGES_EdgeKey, IGES_EdgeTag*, IGES_EdgeKey::Hash> hashed;
    std::vector<IGES_EdgeTagHandle> parked;
};

IGES_ShellTag::EdgeMap::EdgeMap(std::size_t faces) : faces_(faces) {}
IGES_ShellTag::EdgeMap::EdgeMap(EdgeMap&&) noexcept = default;
IGES_ShellTag::EdgeMap& IGES_ShellTag::EdgeMap::operator=(EdgeMap&&) noexcept = default;
IGES_ShellTag::EdgeMap::~EdgeMap() = default;

IGES_ShellTag::EdgeMap::Named& IGES_ShellTag::EdgeMap::startNaming()
{
    named_ = std::make_unique<Named>();
    return *named_;
}

IGES_EdgeTag*& IGES_ShellTag::EdgeMap::operator[](const IGES_EdgeKey& key)
{
    // Made apart from the look-up, which a solid makes for each use of an edge.
    Named& named = named_ ? *named_ : startNaming();
    const std::span<IGES_EdgeTag*> table =
        key.list ? named.tables.tableOf(key.list, iges::tabledEntries(faces_)) : std::span<IGES_EdgeTag*>();
    if (key.index >= 1 && static_cast<std::size_t>(key.index) <= table.size())
        return table[key.index - 1];
    return named.hashed[key];
}

void IGES_ShellTag::EdgeMap::park(IGES_EdgeTagHandle edge)
{
    if (named_)
        named_->parked.push_back(std::move(edge));
}

void IGES_ShellTag::EdgeMap::clear()
{
    named_.reset();
}

IGES_ShellTag::IGES_ShellTag(const iges_shell_514Handle& shell, const IGES_LumpTagHandle& lump,
                             IGES_BodyTag* body, int orientation)
    : orientation_(orientation != 0), shell_(shell), lump_(lump), body_(body)
{
    if (shell)
        iges::undoOnFailure([this] { setFaceTagVector(); }, [this] { detach(); });
}

void IGES_ShellTag::setFaceTagVector()
{
    turnsLoops_ = closesOnlyWithLoopsTurned(*shell_);
    edgeMap_ = EdgeMap(shell_->faces().size());
    const IGES_ShellTagHandle self(this);
    faces_.reserve(shell_->faces().size());
    for (const iges_514_data& use : shell_->faces()) {
        Gk_ErrMgr::checkAbort();
        if (IGES_FaceTagHandle face = iges::buildFace(use.face, self, use.orientation != 0)) {
            // Counted while the face's loops are still in the cache.
            if (lump_)
                for (const IGES_LoopTagHandle& loop : face->getLoops())
                    lump_->useTally().coedges += loop->getCoedges().size();
            faces_.push_back(std::move(face));
        }
    }
    // No face joins a solid's shell later. The map holds none of the edges, so it goes without a visit
    // to any of them, and each edge dies with its last coedge.
    if (lump_)
        edgeMap_ = EdgeMap();
}

IGES_FaceTagHandle IGES_ShellTag::getFaceAt(int index) const
{
    return vexa::itemAt(faces_, index);
}

VEXADynamicArray<IGES_EdgeTagHandle> IGES_ShellTag::getEdges() const
{
    return iges::edgesOf(faces_);
}

void IGES_ShellTag::detach()
{
    const IGES_ShellTagHandle self(this);
    for (const auto& face : faces_)
        face->detach();
    faces_.clear();
    edgeMap_.clear();
    unHook();
}

void IGES_ShellTag::dismantle()
{
    const IGES_ShellTagHandle self(this);
    // With its faces' links up cut, only the owner and `self` hold a shell that nobody else can read.
    for (const auto& face : faces_)
        if (face->getShell().get() == this)
            face->SetShell({});
    const bool unshared = GetReferenceCount() == 2;
    lump_.reset();
    body_ = nullptr;
    // In a large solid the partners, curve entities and vertices whose counts unhooking a face lowers lie
    // far apart and out of the cache, and each would be waited for in turn. Asked for while the face
    // before is unhooked, they arrive together.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (i + 1 < faces_.size())
            faces_[i + 1]->fetchForUnhooking();
        auto& face = faces_[i];
        face->unHook();
        if (unshared)
            face.reset();
    }
    if (unshared)
        faces_.clear();
    edgeMap_.clear();
}

void IGES_ShellTag::unHook()
{
    const IGES_ShellTagHandle self(this);
    lump_.reset();
    body_ = nullptr;
    for (const auto& face : faces_)
        face->unHook();
    // The edges that it names may die now.
    edgeMap_.clear();
}
