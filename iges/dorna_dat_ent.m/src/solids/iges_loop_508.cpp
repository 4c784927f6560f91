/*
 * Reads, writes and moves a loop, kept as a list of edge uses: a shared edge list, an index into
 * it and an orientation. Parameter-space curves stand apart in pcurves_, matched to edges_ by
 * position. Reading walks entries of varying length, and moving hands each use to an
 * EdgeRelocation that the whole placement shares.
 */
#include "entities/iges_loop_508.h"

#include "EdgeRelocation.h"
#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "PrivateInterfaces/ReadPass.h"
#include "SharedListReader.h"
#include "file/iges_entity_factory.h"

namespace {

using iges::ParameterList;

// The type number of an entry that uses an edge. Reading steps over entries of other types, and
// writing puts out only this one.
constexpr int kEdgeEntry = 0;
/// The parameters of an entry before its parameter-space curves, the last of them their count.
constexpr int kEntryWidth = 5;

using EdgeLists = iges::SharedListReader<iges_edgelist_504>;

iges_508_edge readEntry(const iges_pd_record& in, int at, EdgeLists& lists, iges_scan& scan)
{
    iges_508_edge use{lists(in.getInt(at + 1)), in.getInt(at + 2), in.getInt(at + 3)};
    // The list is shared freely, so it is the edge's curve that counts as used. Nothing counts for an
    // edge without a curve, whose DE is 0.
    if (use.list && !scan.admitUse(use.list->get_curve_DE(use.index)))
        use.list.reset();
    return use;
}

std::vector<iges_508_pcurve> readPCurves(const iges_pd_record& in, const ParameterList& pairs,
                                         iges_scan& scan)
{
    std::vector<iges_508_pcurve> pcurves;
    pcurves.reserve(pairs.count());
    for (const int pair : pairs)
        pcurves.push_back({in.getInt(pair), iges_read_curve_by_DE(in.getInt(pair + 1), scan)});
    return pcurves;
}

} // namespace

iges_loop_508::iges_loop_508(int de, iges_scan& scan) : EntityOf(de, scan)
{
    bool isSingleVertex = false;
    read_entity(scan, [&](iges_pd_record& in) {
        const auto list = ParameterList::countedAt(in, 1, kEntryWidth);
        list.reportIfCut(de);
        const int entries = list.count();
        edges_.reserve(entries);
        // The first entry starts at 2, so its curve count stands at 1 + 5 = 6. It is kept whatever
        // the type of that entry.
        first_pcurve_count_ = in.getInt(1 + kEntryWidth);
        EdgeLists lists(scan);
        // Each entry's curve count decides where the next one starts. An entry at 2 with one curve
        // has its count at 6 and its pair at 7 and 8, so the next entry starts at 9. The test
        // against parameterCount ends the walk when the record is shorter than its count claims.
        for (int entry = 0, at = 2; entry < entries && at <= in.parameterCount(); ++entry) {
            const auto pcurves = ParameterList::countedAt(in, at + kEntryWidth - 1, 2);
            if (in.getInt(at) == kEdgeEntry) {
                edges_.push_back(readEntry(in, at, lists, scan));
                if (pcurves.count() > 0) {
                    // Earlier edges without curves get empty lists here, which keeps positions
                    // matched. If only the third edge has curves, the size goes from 0 to 3 and
                    // the first two stay empty.
                    pcurves_.resize(edges_.size());
                    pcurves_.back() = readPCurves(in, pcurves, scan);
                }
            }
            at = pcurves.after();
        }
        // A loop whose one entry is no edge is refused too, but it is not reported as unreadable.
        isSingleVertex = entries == 1 && edges_.empty();
        return !isSingleVertex;
    });
    if (!is_Valid() && !isSingleVertex)
        iges::reportUnreadable(de);
}

int iges_loop_508::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << edges_.size();
        for (int entry = 0; entry < no_of_edges(); ++entry) {
            const iges_508_edge& use = edges_[static_cast<std::size_t>(entry)];
            out << kEdgeEntry << iges::optional(use.list) << use.index << use.orientation
                << pcurves(entry).size();
            for (const iges_508_pcurve& pcurve : pcurves(entry))
                out << pcurve.isoparametric << iges::optional(pcurve.curve);
        }
    });
}

void iges_loop_508::addEdge(iges_edgelist_504Handle list, int index, int orientation)
{
    edges_.push_back({std::move(list), index, orientation});
    setValidity(true);
}

iges_curveHandle iges_loop_508::get_EdgeCurve(int i) const
{
    // Here i counts entries from 0, while the stored index counts edges within the list from 1 and
    // is passed on as it stands.
    return isEdge(i) && edges_[i].list ? edges_[i].list->get_curve(edges_[i].index) : nullptr;
}

void iges_loop_508::place(iges::Placement& placement)
{
    // The first loop to be moved creates the relocation and leaves it on the placement. With one
    // of its own, each loop would know nothing of the edges that other loops had already handed
    // over.
    std::shared_ptr<iges::EdgeRelocation>& relocation = placement.edges();
    if (!relocation)
        relocation = std::make_shared<iges::EdgeRelocation>();
    for (iges_508_edge& use : edges_)
        relocation->move(use, placement);
}
