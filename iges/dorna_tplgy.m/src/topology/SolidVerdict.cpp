/// \file
/// The verdict that building a written solid's topology would give, found from its entities.
///
/// A solid made from a host's model is built into tags only to learn whether they are sound, and the
/// tags are dropped unread. For a solid whose every edge is used twice in each shell, once each way (as
/// read, or once the loops of the reversed faces are turned round, as the building then turns them), and
/// whose loops chain their vertices, the building's outcome is known beforehand: each shell's edge tags
/// pair those two uses as partners, and the vertex tags are shared by entry or by point object, so the
/// checks of Iges_SolidBody::checkTopology all pass, provided that every face converts. What is left
/// is the geometry, whose conversions are run here as the building runs them, face by face and in
/// each face's loops edge by edge, so that what they report goes out in the same order.
///
/// tests/writing/SolidVerdictTest.cpp writes solids both ways, and fails where the two disagree.

#include "PrivateInterfaces/SolidVerdict.h"
#include "Building.h"
#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_edgelist_504.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_shell_514.h"
#include "entities/iges_tabcyl_122.h"
#include "file/Diagnostics.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_SurfaceTag.h"
#include "toolkit/base/VEXAHashMap.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace iges {
namespace {

/// A surface whose face does nothing with it, once its loops are built, but map their trimming curves
/// linearly, of which a solid's face has none anyway. Whatever its conversion does, failure or error,
/// comes before the loops and is followed as the building follows it. Left out: a surface of revolution,
/// which its face subsets by its first edge, and surfaces whose parameters follow a general conic, or
/// might through an offset, since either step can fail once the loops are there.
bool isPlainSurface(const iges_surfaceHandle& surface)
{
    if (const auto* sweep = entityAs<iges_tabcyl_122>(surface)) {
        const iges_curveHandle& directrix = sweep->get_directrix();
        return !directrix || directrix->entity_id() != EntityType::ConicArc;
    }
    const int type = surface->entity_id();
    return type != EntityType::SurfaceOfRevolution && type != EntityType::OffsetSurface;
}

/// Lines, arcs and B-splines convert by themselves, and raise no error once their matrix has a place
/// (hasPlace); a composite would become one merged B-spline.
bool isPlainCurveType(int type)
{
    return type == EntityType::Line || type == EntityType::CircularArc || type == EntityType::BSplineCurve;
}

/// Whether the entity's matrix, if any, leaves space whole: the conversion raises an error otherwise.
bool hasPlace(const iges_entity& entity)
{
    return !entity.get_xform() || morphOf(entity).has_value();
}

/// How one shell's loops use one edge of a list.
struct EdgeUses {
    int forward = 0;
    int backward = 0;
    /// The same, with the loops of the reversed faces turned round.
    int forwardTurned = 0;
    int backwardTurned = 0;
    /// Whether a face that converts has used the edge yet: the building makes the edge's tag, and
    /// converts its curve, at that first use.
    bool made = false;
    /// Whether a use lies in a face that does not convert.
    bool inLostFace = false;
    bool inKeptFace = false;
    /// Found at the first use, so that the other uses need not visit the list's memory for it.
    const iges_504_edge* edge = nullptr;
};

/// The uses of the edges of each list that one shell's loops name, and whether the building turns the
/// loops of the shell's reversed faces round: it does where only that makes the uses pair off.
class EdgeTable {
public:
    /// Null for an index beyond the list.
    [[nodiscard]] EdgeUses* find(const iges_508_edge& use)
    {
        if (!use.list || use.index < 1 || use.index > use.list->count())
            return nullptr;
        if (use.list.get() != lastList_) {
            std::vector<EdgeUses>* uses = tables_.find(use.list.get());
            if (!uses) {
                tables_.insert(use.list.get(),
                               std::vector<EdgeUses>(static_cast<std::size_t>(use.list->count())));
                uses = tables_.find(use.list.get());
            }
            lastList_ = use.list.get();
            // The span outlives moves of the vector, which keep its storage.
            last_ = *uses;
        }
        return &last_[static_cast<std::size_t>(use.index - 1)];
    }

    template <class Visit>
    [[nodiscard]] bool allOf(Visit visit) const
    {
        return std::ranges::all_of(tables_, [&](const auto& table) {
            return std::ranges::all_of(table.second, [&](const EdgeUses& uses) {
                return (uses.forward == 0 && uses.backward == 0) || visit(uses);
            });
        });
    }

    bool turnsLoops = false;

private:
    VEXAHashMap<const iges_edgelist_504*, std::vector<EdgeUses>> tables_;
    const iges_edgelist_504* lastList_ = nullptr;
    std::span<EdgeUses> last_;
};

/// A vertex that is there, at a finite place: the building raises an error for an edge that ends
/// elsewhere.
bool isPlainVertex(const VertexReference& vertex)
{
    const iges_genpoint3Handle* point = vertex.list ? vertex.list->held(vertex.index) : nullptr;
    return point && *point && std::isfinite((*point)->coordinates().SquaredLength());
}

/// Whether the edge has both vertices and a curve that converts by itself.
bool isPlainEdge(const iges_504_edge* edge)
{
    if (!edge)
        return false;
    const iges_curveHandle& curve = edge->get3dCurve();
    return curve && isPlainCurveType(curve->entity_id()) && hasPlace(*curve) &&
           isPlainVertex(edge->start()) && isPlainVertex(edge->end());
}

bool isSameVertex(const VertexReference& a, const VertexReference& b)
{
    return a.list == b.list && a.index == b.index;
}

/// The loop's uses all name an edge whose ends and curve are there, and each ends where the next starts;
/// turned round, the loop chains as well.
bool isPlainLoop(const iges_loop_508& loop, bool ofReversedFace, EdgeTable& edges)
{
    const VertexReference* firstStart = nullptr;
    const VertexReference* lastEnd = nullptr;
    for (const iges_508_edge& use : loop.edges()) {
        EdgeUses* counted = edges.find(use);
        if (!counted)
            return false;
        if (!counted->edge) {
            counted->edge = use.list->get_edge(use.index - 1).get();
            if (!isPlainEdge(counted->edge))
                return false;
        }
        const bool forward = use.orientation != 0;
        ++(forward ? counted->forward : counted->backward);
        ++(forward != ofReversedFace ? counted->forwardTurned : counted->backwardTurned);
        // The vertex tags are shared by entry of a list or by point object, and one entry is one object.
        const VertexReference* from = &(forward ? counted->edge->start() : counted->edge->end());
        if (lastEnd && !isSameVertex(*lastEnd, *from))
            return false;
        if (!firstStart)
            firstStart = from;
        lastEnd = &(forward ? counted->edge->end() : counted->edge->start());
    }
    return lastEnd && isSameVertex(*lastEnd, *firstStart);
}

bool isPlainFace(const iges_face_510* face, bool reversed, EdgeTable& edges)
{
    if (!face || face->loops().empty())
        return false;
    const iges_surfaceHandle& surface = face->get_surface();
    if (!surface || !surface->is_Valid() || !isPlainSurface(surface))
        return false;
    return std::ranges::all_of(face->loops(), [&](const iges_loop_508Handle& loop) {
        return loop && isPlainLoop(*loop, reversed, edges);
    });
}

/// Each edge is used once each way, as read or with the loops of the reversed faces turned round, so that
/// the uses pair off as partners.
bool isPlainShell(const iges_shell_514* shell, EdgeTable& edges)
{
    if (!shell)
        return false;
    bool allForward = true;
    for (const iges_514_data& use : shell->faces()) {
        if (!isPlainFace(use.face.get(), use.orientation == 0, edges))
            return false;
        allForward = allForward && use.orientation != 0;
    }
    const bool pairAsRead =
        edges.allOf([](const EdgeUses& uses) { return uses.forward == 1 && uses.backward == 1; });
    edges.turnsLoops = !allForward && !pairAsRead && edges.allOf([](const EdgeUses& uses) {
        return uses.forwardTurned == 1 && uses.backwardTurned == 1;
    });
    return pairAsRead || edges.turnsLoops;
}

/// Converts as IGES_FaceTag::createSurface does, within the attempt of iges::buildFace.
bool surfaceConverts(const iges_face_510& face)
{
    bool defined = false;
    return vexa::attempt([&] { defined = IGES_SurfaceTag(face.get_surface(), true).isDefined(); }) && defined;
}

/// Converts as the tag of an edge's curve does. A line's toolkit curve would be made only to be dropped,
/// and it has one exactly when its definition is defined.
bool curveConverts(const iges_curveHandle& curve)
{
    if (curve->entity_id() == EntityType::Line)
        return IGES_CurveTag::lineOf(curve).isDefined();
    return IGES_CurveTag(curve).getGkCurve().IsValid();
}

/// Converts each surface, and each edge's curve at its first use in a face that converts, reporting what
/// the building reports. False when a curve's conversion raises an error.
bool convertGeometry(const iges_shell_514& shell, EdgeTable& edges)
{
    for (const iges_514_data& use : shell.faces()) {
        Gk_ErrMgr::checkAbort();
        const iges_face_510& face = *use.face;
        const bool kept = surfaceConverts(face);
        if (!kept)
            reportFailedEntity(use.face);
        // A turned loop makes its coedges from the last use on.
        const bool turned = edges.turnsLoops && use.orientation == 0;
        for (const iges_loop_508Handle& loop : face.loops()) {
            const auto& entries = loop->edges();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const iges_508_edge& edge = entries[turned ? entries.size() - 1 - i : i];
                EdgeUses& uses = *edges.find(edge);
                (kept ? uses.inKeptFace : uses.inLostFace) = true;
                if (!kept || std::exchange(uses.made, true))
                    continue;
                const iges_curveHandle& curve = uses.edge->get3dCurve();
                bool converted = false;
                if (!vexa::attempt([&] { converted = curveConverts(curve); }))
                    return false;
                if (!converted)
                    reportLostGeometry(curve->DE_line());
            }
        }
    }
    return true;
}

} // namespace

SolidVerdict verdictWithoutTopology(const iges_msbo_186& solid)
{
    std::vector<const iges_shell_514*> shells{solid.GetShell().get()};
    for (int i = 0; i < solid.GetNoOfVoidShells(); ++i)
        shells.push_back(solid.GetVoidShell(i).get());
    std::vector<EdgeTable> edges(shells.size());
    for (std::size_t i = 0; i < shells.size(); ++i)
        if (!isPlainShell(shells[i], edges[i]))
            return SolidVerdict::Unknown;

    for (std::size_t i = 0; i < shells.size(); ++i)
        if (!convertGeometry(*shells[i], edges[i]))
            return SolidVerdict::Unknown;
    // A face that fails takes away the partners of the uses of its edges in the faces that remain.
    const bool sound = std::ranges::all_of(edges, [](const EdgeTable& table) {
        return table.allOf([](const EdgeUses& uses) { return !(uses.inKeptFace && uses.inLostFace); });
    });
    return sound ? SolidVerdict::Sound : SolidVerdict::Unsound;
}

} // namespace iges
