/*
 * Reads, writes, searches and places a numbered list of edges, each a curve with a start and an
 * end vertex. A vertex is named by a list and a number in it. Edges from reading, building and
 * placing all come in through addEdge(), which keeps edges_ and curve_des_ parallel. Edge numbers
 * start at 1, and loops refer to an edge by that number, so the order must be kept.
 */
#include "entities/iges_edgelist_504.h"

#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "RecordText.h"
#include "SharedListReader.h"
#include "file/Diagnostics.h"
#include "file/iges_entity_factory.h"
#include "file/iges_file_writer.h"

namespace {

using iges::VertexReference;

iges_genpoint3Handle pointOf(const VertexReference& vertex)
{
    return vertex.list ? vertex.list->get_vertex(vertex.index) : nullptr;
}

std::string textOf(const iges_504_edge& edge)
{
    using iges::writtenPointer;
    // Parts not yet written appear as 0, so write_504_edge must run before this text is made.
    return iges::recordText({writtenPointer(edge.get3dCurve()), writtenPointer(edge.start().list),
                             edge.start().index, writtenPointer(edge.end().list), edge.end().index});
}

} // namespace

iges_504_edge::iges_504_edge(iges_curveHandle curve, const iges_vertlist_502Handle& list, int start, int end)
    : iges_504_edge(std::move(curve), {list, start}, {list, end})
{}

iges_504_edge::iges_504_edge(iges_curveHandle curve, VertexReference start, VertexReference end)
    : curve_(std::move(curve)), start_(std::move(start)), end_(std::move(end)),
      curve_de_(curve_ ? curve_->DE_line() : 0)
{}

iges_504_edge::iges_504_edge(const iges_504_edge& other)
    : iges_504_edge(other.curve_, other.start_, other.end_)
{
    // The copy counts as one more use of the shared curve, which the destructor takes back.
    if (curve_)
        curve_->incrCurInsCount();
}

iges_504_edge::~iges_504_edge()
{
    if (curve_)
        curve_->decreCurInsCount();
}

iges_genpoint3Handle iges_504_edge::get_start_vert() const
{
    return pointOf(start_);
}

iges_genpoint3Handle iges_504_edge::get_end_vert() const
{
    return pointOf(end_);
}

void iges_504_edge::apply(const iges_xform_124& matrix)
{
    iges::Placement placement(matrix);
    place(placement);
}

void iges_504_edge::place(iges::Placement& placement)
{
    placement.move(curve_);
    // Moving can put another curve in place, so its entry number is read again.
    curve_de_ = curve_ ? curve_->DE_line() : 0;
    placement.move(start_.list);
    placement.move(end_.list);
}

void iges_504_edge::write_504_edge(FILE* directory, FILE* parameters)
{
    for (iges_entity* part :
         std::initializer_list<iges_entity*>{curve_.get(), start_.list.get(), end_.list.get()})
        if (part)
            part->write_to_iges_file(directory, parameters);
}

void iges_504_edge::write_to_iges_file(char*& cursor) const
{
    iges_pd_printf(&cursor, "%s", textOf(*this).c_str());
}

void iges_504_edge::write_to_iges_file(FILE* file) const
{
    std::fputs(textOf(*this).c_str(), file);
}

iges_edgelist_504::iges_edgelist_504(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        iges::SharedListReader<iges_vertlist_502> vertexLists(scan);
        const auto vertexAt = [&](int at) {
            return VertexReference{vertexLists(in.getInt(at)), in.getInt(at + 1)};
        };
        // Parameter 1 is the number of edges, and five follow for each: curve, start list, start
        // number, end list, end number. The first edge has 2 to 6, the second 7 to 11.
        const auto edges = iges::ParameterList::countedAt(in, 1, 5);
        edges_.reserve(edges.count());
        curve_des_.reserve(edges.count());
        for (const int at : edges) {
            iges_curveHandle curve = iges_read_curve_by_DE(in.getInt(at), scan);
            // A statement of its own makes sure that the start is read before the end, since the
            // order of evaluating arguments is not fixed.
            VertexReference start = vertexAt(at + 1);
            addEdge(vexa::make<iges_504_edge>(std::move(curve), std::move(start), vertexAt(at + 3)));
        }
        return true;
    });
}

int iges_edgelist_504::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << count();
        for (const iges_504_edgeHandle& edge : edges_) {
            // The loss is reported but the edge is still written, so that the numbers of later
            // edges hold.
            if (!edge->curve_)
                iges::reportLostGeometry(DE_line(), "An edge is written without a curve.");
            out << iges::optional(edge->curve_);
            for (const VertexReference* vertex : {&edge->start_, &edge->end_})
                out << iges::optional(vertex->list) << vertex->index;
        }
    });
}

void iges_edgelist_504::addEdge(iges_504_edgeHandle edge)
{
    // An empty record in place of a missing one keeps the numbers of the edges after it.
    edges_.push_back(edge ? std::move(edge) : vexa::make<iges_504_edge>());
    curve_des_.push_back(edges_.back()->curveDE());
    // An edge keeps the first number it was given: one that is third in another list stays at 3
    // when it is added here as the first. find() therefore treats the number as a hint.
    if (edges_.back()->position_ == 0)
        edges_.back()->position_ = count();
    setValidity(true);
}

void iges_edgelist_504::addEdge(iges_curveHandle curve, const iges_vertlist_502Handle& list, int start,
                                int end)
{
    addEdge(vexa::make<iges_504_edge>(std::move(curve), list, start, end));
}

int iges_edgelist_504::find(const iges_504_edgeHandle& edge) const
{
    if (!edge || edge->position_ == 0)
        return 0;
    // The remembered number saves a search when it names this very edge; otherwise, as for an edge
    // numbered by another list, the whole list is searched. The result starts at 1, and 0 means
    // not found.
    if (numbered(edge->position_) == edge.get())
        return edge->position_;
    const auto found = std::ranges::find(edges_, edge);
    return found == edges_.end() ? 0 : static_cast<int>(found - edges_.begin()) + 1;
}

// Gives null for a number outside 1 to count(); the list keeps ownership.
iges_504_edge* iges_edgelist_504::numbered(int index) const
{
    return index >= 1 && index <= count() ? edges_[index - 1].get() : nullptr;
}

iges_504_edgeHandle iges_edgelist_504::get_edge(int index) const
{
    // Unlike numbered(), this counts from 0.
    return vexa::itemAt(edges_, index);
}

iges_curveHandle iges_edgelist_504::get_curve(int index) const
{
    const iges_504_edge* edge = numbered(index);
    return edge ? edge->get3dCurve() : nullptr;
}

int iges_edgelist_504::get_curve_DE(int index) const
{
    // This is the entry number noted when the edge was added; the edge is not asked again.
    return index >= 1 && index <= count() ? curve_des_[static_cast<std::size_t>(index - 1)] : 0;
}

iges_genpoint3Handle iges_edgelist_504::get_start_vert(int index) const
{
    const iges_504_edge* edge = numbered(index);
    return edge ? edge->get_start_vert() : nullptr;
}

iges_genpoint3Handle iges_edgelist_504::get_end_vert(int index) const
{
    const iges_504_edge* edge = numbered(index);
    return edge ? edge->get_end_vert() : nullptr;
}

void iges_edgelist_504::place(iges::Placement& placement)
{
    curve_des_.clear();
    // The old edges are taken out first, because addEdge() appends to edges_ during the loop and
    // refills curve_des_ from the moved curves.
    for (iges_504_edgeHandle& edge : std::exchange(edges_, {})) {
        // An edge held elsewhere too is copied, so that its other holders see it unmoved.
        if (edge->IsShared())
            edge = vexa::make<iges_504_edge>(*edge);
        edge->place(placement);
        addEdge(std::move(edge));
    }
}
