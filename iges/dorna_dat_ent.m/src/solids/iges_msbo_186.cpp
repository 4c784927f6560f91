/*
 * Reads, writes, copies and moves a solid made of an outer shell and void shells, each with an
 * orientation. It also keeps sets of distinct edges and vertices, which reading does not fill:
 * GetUniqueEdges has to run before GetUniqueVertices, because the vertices are taken from the
 * edges gathered so far. Moving the solid discards both sets and builds them again. After a
 * successful read the solid's colour is offered to the faces of its outer shell.
 */
#include "entities/iges_msbo_186.h"

#include "OrientedList.h"
#include "PrivateInterfaces/ColorInheritance.h"
#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/Placement.h"
#include "document/IGES_OptionDoc.h"
#include "file/Diagnostics.h"
#include "file/iges_entity_factory.h"
#include "toolkit/base/VEXAOptions.h"

namespace {

/// A shell that a solid uses is no root, or it would come back as a solid of its own.
iges_shell_514Handle claimShell(int de, iges_scan& scan, bool child)
{
    iges_shell_514Handle shell = iges::read_as<iges_shell_514>(de, scan, child);
    if (shell)
        shell->set_root(false);
    return shell;
}

/// Visits the entries of each loop of a shell once, however often a file repeats a face or a loop.
void forEachEdgeUse(const iges_shell_514Handle& shell, vexa::FunctionRef<void(const iges_508_edge&)> visit)
{
    if (!shell)
        return;
    // Entities are told apart by address, so one set serves faces and loops alike.
    VEXAHashList<const iges_entity*> seen;
    const auto isNew = [&](const iges_entity* entity) { return entity && seen.insert(entity); };
    for (const iges_514_data& use : shell->faces()) {
        if (!isNew(use.face.get()))
            continue;
        for (const iges_loop_508Handle& loop : use.face->loops())
            if (isNew(loop.get()))
                std::ranges::for_each(loop->edges(), visit);
    }
}

} // namespace

iges_msbo_186::iges_msbo_186(int de, iges_scan& scan) : EntityOf(de, scan)
{
    const auto parse = [&](iges_pd_record& in) {
        // Some writers point at the solid itself when they mean the entry before it.
        const int outer = in.getInt(1);
        // A directory entry takes two lines, so the entry before DE 7 is DE 5. A solid at 7 that
        // names 7 therefore gets the shell at 5.
        shell_ = claimShell(outer == de ? de - 2 : outer, scan, true);
        if (!shell_ || !shell_->is_Valid())
            return false;
        orientation_ = in.getInt(2);
        const auto cavities = iges::ParameterList::countedAt(in, 3, 2);
        cavities.reportIfCut(de);
        for (const int at : cavities) {
            // A void that can't be read still takes its place in voids_ with a null shell, so the
            // check below can look at the last item and later voids keep their numbers.
            AddVoidShell(claimShell(in.getInt(at), scan, false), in.getInt(at + 1));
            if (!voids_.back().shell)
                iges::reportLostGeometry(de, "A void of a solid is missing.");
        }
        return true;
    };
    // An entry without parameter lines is not read at all. The colour has to wait for a successful
    // read, since the faces are reached through shell_.
    if (getNumparlines() != 0 && read_entity(scan, parse))
        propogateColor();
}

int iges_msbo_186::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        // The outer shell is required, so a pointer of 0 fails the write before anything of the
        // solid's own record is put out.
        const int outer = out.write(shell_.get());
        if (outer == 0)
            return out.fail();
        out << outer << orientation_;
        iges::writeOriented(out, voids_, &iges_186_shell::shell);
    });
}

// The copy starts out invalid until SetShell is called on it, and with empty edge and vertex sets,
// so that it does not hold on to those of its source.
iges_entityHandle iges_msbo_186::copy() const
{
    const iges_msbo_186Handle result = fresh_copy();
    result->setValidity(false);
    result->edges_.clear();
    result->vertices_.clear();
    return result;
}

void iges_msbo_186::SetShell(iges_shell_514Handle shell)
{
    shell_ = std::move(shell);
    setValidity(true);
}

// Unlike SetShell this leaves the validity alone: a void without an outer shell makes no solid.
void iges_msbo_186::AddVoidShell(iges_shell_514Handle shell, int orientation)
{
    voids_.push_back({std::move(shell), orientation});
}

iges_shell_514Handle iges_msbo_186::GetVoidShell(int index) const
{
    return vexa::itemAt(voids_, index).shell;
}

int iges_msbo_186::GetFaceVoidShellOrientation(int index) const
{
    // An index out of range gives 1 instead of failing.
    return index >= 0 && index < GetNoOfVoidShells() ? voids_[index].orientation : 1;
}

// Takes every edge of each list that the outer shell refers to, including edges that no loop uses.
// Edge lists are shared by many loops, so each is expanded only the first time it turns up.
void iges_msbo_186::GetUniqueEdges()
{
    VEXAHashList<const iges_edgelist_504*> lists;
    forEachEdgeUse(shell_, [&](const iges_508_edge& use) {
        if (use.list && lists.insert(use.list.get()))
            for (int i = 0; i < use.list->count(); ++i)
                edges_.insert(use.list->get_edge(i));
    });
}

void iges_msbo_186::GetUniqueVertices()
{
    for (const iges_504_edgeHandle& edge : edges_) {
        SetVertex(edge->get_start_vert());
        SetVertex(edge->get_end_vert());
    }
}

void iges_msbo_186::SetVertex(const iges_genpoint3Handle& point)
{
    if (point)
        vertices_.insert(point);
}

iges_504_edgeHandle iges_msbo_186::GetEdge(int index) const
{
    return vexa::itemAt(edges_.items(), index);
}

iges_genpoint3Handle iges_msbo_186::GetVertex(int index) const
{
    return vexa::itemAt(vertices_.items(), index);
}

void iges_msbo_186::propogateColor()
{
    // Colour number 0 means that no colour is assigned, so there is nothing to pass on.
    if (!shell_ || color() == 0)
        return;
    // The option decides whether the solid's colour replaces one that a face already has.
    const bool replace = VEXAOptionUtils::GetBoolValue(IGES_OptionDoc::OverrideFaceColorWithBodyColor);
    for (const iges_514_data& use : shell_->faces())
        if (use.face)
            iges::passColor(*this, *use.face, replace);
}

void iges_msbo_186::place(iges::Placement& placement)
{
    apply_own_matrix();
    placement.move(shell_);
    for (iges_186_shell& cavity : voids_)
        placement.move(cavity.shell);
    // The normal of a mirrored surface points to the other side, so the solid would be inside out.
    if (placement.morph().isMirror()) {
        // Swaps 0 and 1 for the outer shell and every void together, so that they still agree with
        // one another.
        orientation_ = !orientation_;
        for (iges_186_shell& cavity : voids_)
            cavity.orientation = !cavity.orientation;
    }

    // Not whole lists: these may hold the edges of every solid that is moved along with this one.
    edges_.clear();
    vertices_.clear();
    // A loop counts edges from 1 and get_edge from 0, so index 1 fetches item 0.
    forEachEdgeUse(shell_, [this](const iges_508_edge& use) {
        if (use.list)
            edges_.insert(use.list->get_edge(use.index - 1));
    });
    // Has to come last, since it reads the edges gathered just above.
    GetUniqueVertices();
}
