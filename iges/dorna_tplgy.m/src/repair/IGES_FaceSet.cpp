// Two faces agree across an edge when their coedges run along it in opposite directions. A shell is cut
// into sets of faces that agree; then, ring by ring around the largest set, every other ring is turned.

#include "Repair.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/Iges_SolidBody.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace {

struct Face;
struct IGES_FaceSet;

/// Faces or sets, which are used up in any order and never come back.
template <class T>
class Candidates {
public:
    void add(T* item) { items_.push_back(item); }
    [[nodiscard]] const std::vector<T*>& all() const { return items_; }
    /// Null when all are taken.
    [[nodiscard]] T* firstRemaining()
    {
        while (next_ < items_.size() && items_[next_]->taken)
            ++next_;
        return next_ < items_.size() ? items_[next_] : nullptr;
    }

private:
    std::vector<T*> items_;
    std::size_t next_ = 0;
};

/// What the repair knows of an edge.
struct Edge {
    int uses = 0;
    int balance = 0;               ///< The forward uses less the reversed ones.
    Candidates<Face> faces;        ///< In the order of the edge's coedges.
    Candidates<IGES_FaceSet> sets; ///< Those in which it was left open.
    bool open = false;             ///< In the set at work.
    std::size_t slot = 0;          ///< Its place in OpenEdges, while it is open.
};

struct Face {
    IGES_FaceTag* tag = nullptr;
    std::vector<std::pair<const IGES_CoedgeTag*, Edge*>> uses;
    bool taken = false;
    const IGES_FaceSet* disagreesWith = nullptr; ///< The last set found to do so.
};

struct IGES_FaceSet {
    std::vector<Face*> faces;
    std::vector<Edge*> openEdges;
    bool taken = false;

    void flip() const
    {
        for (const Face* face : faces) {
            face->tag->setSense(!face->tag->isForward());
            for (const auto& loop : face->tag->getLoops())
                loop->reverse();
            for (const auto& [coedge, edge] : face->uses)
                edge->balance += coedge->isForward() ? 2 : -2;
        }
    }
};

/// Whether the faces on the edge disagree. Among more than two there is no telling which ones do.
bool isEdgeUseUnbalanced(const Edge& edge)
{
    const bool unbalanced = std::abs(edge.balance) > 1;
    if (unbalanced && edge.uses > 2)
        Gk_ErrMgr::raise(iges::kUnsupportedOperation);
    return unbalanced;
}

/// The rim of the set at work: the edges that it has met an odd number of times, in the order met.
class OpenEdges {
public:
    [[nodiscard]] bool empty() const { return count_ == 0; }

    /// Opens the edge, or closes it. No turning can mend a disagreement inside a set.
    void meet(Edge& edge)
    {
        if (isEdgeUseUnbalanced(edge) && edge.open)
            Gk_ErrMgr::raise(iges::kUnknownError);
        edge.open = !edge.open;
        count_ += edge.open ? 1 : -1;
        if (edge.open) {
            edge.slot = slots_.size();
            slots_.push_back(&edge);
        } else {
            slots_[edge.slot] = nullptr;
        }
    }

    /// The oldest edge that has not been passed over; null when there is none.
    [[nodiscard]] Edge* current()
    {
        while (current_ < slots_.size() && !slots_[current_])
            ++current_;
        return current_ < slots_.size() ? slots_[current_] : nullptr;
    }
    void passOver() { ++current_; }

    /// Gives the open edges and starts afresh.
    [[nodiscard]] std::vector<Edge*> take()
    {
        std::vector<Edge*> edges = std::exchange(*this, {}).slots_;
        std::erase(edges, nullptr);
        for (Edge* edge : edges)
            edge->open = false;
        return edges;
    }

private:
    std::vector<Edge*> slots_; ///< Null where an edge has closed.
    std::size_t current_ = 0;
    std::ptrdiff_t count_ = 0;
};

class ShellRepair {
public:
    explicit ShellRepair(const IGES_ShellTag& shell)
    {
        for (const auto& tag : shell.getFaces()) {
            Face& face = faces_[tag.get()];
            if (!std::exchange(face.tag, tag.get()))
                remainingFaces_.add(&face);
        }
        for (Face* face : remainingFaces_.all())
            for (const auto& loop : face->tag->getLoops())
                for (const auto& coedge : loop->getCoedges())
                    if (coedge->getEdge() && coedge->getPartner() && coedge->getPartner() != coedge)
                        face->uses.emplace_back(coedge.get(), &recordOf(*coedge->getEdge()));
    }

    void run()
    {
        std::vector<IGES_FaceSet*> bySize;
        while (remainingFaces_.firstRemaining())
            if (IGES_FaceSet& set = growFaceSet(); !set.openEdges.empty())
                bySize.push_back(&set);
        std::ranges::stable_sort(bySize, std::greater(), [](const auto* set) { return set->faces.size(); });

        remainingSets_ = bySize.size();
        for (IGES_FaceSet* set : bySize)
            if (!set->taken && remainingSets_ > 1)
                orientAround(*set);
    }

private:
    Edge& recordOf(const IGES_EdgeTag& tag)
    {
        Edge& edge = edges_[&tag];
        if (edge.uses > 0)
            return edge;
        for (const auto& coedge : tag.getCoedges()) {
            ++edge.uses;
            edge.balance += coedge->isForward() ? 1 : -1;
            if (const auto face = faces_.find(coedge->getFace().get()); face != faces_.end())
                edge.faces.add(&face->second);
        }
        return edge;
    }

    IGES_FaceSet& growFaceSet()
    {
        IGES_FaceSet& set = sets_.emplace_back();
        while (Face* face = nextFace(set))
            addFace(set, *face);
        set.openEdges = rim_.take();
        for (Edge* edge : set.openEdges)
            edge->sets.add(&set);
        return set;
    }

    /// A set that has closed goes on with any face. An edge that offers no face now never will, as faces
    /// only get fewer and disagreements more.
    Face* nextFace(const IGES_FaceSet& set)
    {
        if (rim_.empty())
            return remainingFaces_.firstRemaining();
        for (; Edge* edge = rim_.current(); rim_.passOver())
            if (Face* face = edge->faces.firstRemaining(); face && face->disagreesWith != &set)
                return face;
        return nullptr;
    }

    void addFace(IGES_FaceSet& set, Face& face)
    {
        face.taken = true;
        set.faces.push_back(&face);
        for (const auto& [coedge, edge] : face.uses) {
            rim_.meet(*edge);
            if (isEdgeUseUnbalanced(*edge))
                for (Face* neighbour : edge->faces.all())
                    neighbour->disagreesWith = &set;
        }
    }

    /// Makes all the sets that are connected to the reference agree with it.
    void orientAround(IGES_FaceSet& reference)
    {
        take(reference);
        absorb(reference.openEdges);
        for (bool flip = true; remainingSets_ > 0 && !rim_.empty(); flip = !flip) {
            for (const IGES_FaceSet* neighbour : takeNeighbours()) {
                if (flip)
                    neighbour->flip();
                absorb(neighbour->openEdges);
            }
        }
        if (!rim_.empty())
            Gk_ErrMgr::raise(iges::kUnknownError);
    }

    /// For each edge of the rim the first other set that has it; each set once.
    std::vector<IGES_FaceSet*> takeNeighbours()
    {
        const std::vector<Edge*> edges = rim_.take();
        absorb(edges);
        std::vector<IGES_FaceSet*> found;
        for (Edge* edge : edges) {
            found.push_back(edge->sets.firstRemaining());
            if (!found.back())
                Gk_ErrMgr::raise(iges::kUnknownError);
        }
        std::vector<IGES_FaceSet*> neighbours;
        for (IGES_FaceSet* set : found) {
            if (!set->taken) {
                take(*set);
                neighbours.push_back(set);
            }
        }
        return neighbours;
    }

    void take(IGES_FaceSet& set)
    {
        set.taken = true;
        --remainingSets_;
    }

    void absorb(const std::vector<Edge*>& openEdges)
    {
        for (Edge* edge : openEdges)
            rim_.meet(*edge);
    }

    // The records point at each other, so their containers must not move them. The maps are never walked.
    std::unordered_map<const IGES_FaceTag*, Face> faces_;
    std::unordered_map<const IGES_EdgeTag*, Edge> edges_;
    std::deque<IGES_FaceSet> sets_;
    Candidates<Face> remainingFaces_;
    std::size_t remainingSets_ = 0;
    OpenEdges rim_;
};

} // namespace

bool repairShellFaceSets(const Iges_SolidBody& solid)
{
    return iges::attemptRepair([&] {
        for (const auto& shell : solid.getShells())
            ShellRepair(*shell).run();
    });
}
