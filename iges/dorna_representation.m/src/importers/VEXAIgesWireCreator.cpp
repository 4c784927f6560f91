/*
 * Imports the curve of each edge, notes its ends where they matter, and adds the resulting
 * entities to one body. createWireBody gathers all the curves first, because the choice between a
 * polyline and other forms depends on the whole list. The edges are taken in the order given: they
 * are neither sorted nor reversed to make them meet. Along the way the global curve counters are
 * updated and edges without a curve are reported.
 */
#include "VEXAIgesWireCreator.h"

#include "ImportSupport.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_copsdata_106.h"
#include "file/Diagnostics.h"
#include "file/iges_options.h"
#include "toolkit/brep/GeometryQueries.h"
#include "toolkit/brep/Gk_ImportContext.h"
#include "toolkit/geometry/VEXACurve.h"

#include <algorithm>

// The tolerance option is in millimetres, while curve ends are compared in the source's unit. For
// a source in inches, 0.0254 mm becomes 0.001.
VEXAIgesWireCreator::VEXAIgesWireCreator(const iges::BRepSource& source, const Gk_ImportContext& context)
    : source_(source), tolerance_(IGES_OptionDoc::getWriteTolInMM() *
                                  vexa::unitScale(VEXAUnit::Millimeter, context.sourceUnit()))
{}

// True means that there were edges to write, not that their curves could be made.
bool VEXAIgesWireCreator::createWireBody(const VEXAIdentifiers& edges)
{
    iges::Stage stage("WireEdge", static_cast<int>(edges.size()), 1.0, iges::Stage::Leaf);
    // Only a polyline and the chaining of edges look at the ends; most wires are a single curve.
    const bool asPolyline = iges_options::get_iw_wire_as_copious() != 0;
    const bool needsEnds = asPolyline || edges.size() > 1;
    WrittenEdges written;
    written.reserve(edges.size());
    for (const VEXAIdentifier& edge : edges) {
        const iges_curveHandle curve = source_.importEdgeCurve(edge);
        // A failed edge stays in the list with a null curve and default ends, so that it can be
        // reported later. Nothing may use the ends without checking the curve.
        written.push_back({edge, curve, curve && needsEnds ? iges::endsOf(curve) : iges::CurveEnds()});
        stage.passed(static_cast<int>(written.size()));
    }

    // The chain test comes first because it needs just the ends at hand, while the linear test
    // goes back to the source for each edge. It also proves that no curve is null, which
    // addPolyline relies on.
    if (asPolyline && isOneChain(written) && allEdgesLinear(written))
        addPolyline(written);
    else
        addCurves(written);
    stage.finish();
    return !edges.empty();
}

bool VEXAIgesWireCreator::allEdgesLinear(const WrittenEdges& edges) const
{
    return std::ranges::all_of(edges, [this](const WrittenEdge& written) {
        const VEXAIdentifier curve = source_.get(&VEXABRepExporter::GetCurveFromEdge, written.edge);
        // A defined toolkit curve answers directly. Failing that the exporter is asked, and
        // without one the edge counts as not linear.
        if (const VEXABaseCurve3D* known = VEXACurve3D::Get(curve); known && known->isDefined())
            return known->GetVEXACurveType() == VEXACurveType::Line;
        return source_.geometry() &&
               vexa::queryCurveType(*source_.geometry(), curve) == VEXA3DCurveType::Line;
    });
}

// Compares the end of one edge with the start of the next, so two edges that meet end to end do
// not join.
bool VEXAIgesWireCreator::joins(const WrittenEdge& edge, const WrittenEdge& next) const
{
    return edge.curve && next.curve && (next.ends.start - edge.ends.end).length() <= tolerance_;
}

bool VEXAIgesWireCreator::isOneChain(const WrittenEdges& edges) const
{
    const auto breaks = [this](const WrittenEdge& edge, const WrittenEdge& next) {
        return !joins(edge, next);
    };
    // The first curve is checked on its own because a list of one edge has no neighbouring pair to
    // test.
    return !edges.empty() && edges.front().curve && std::ranges::adjacent_find(edges, breaks) == edges.end();
}

void VEXAIgesWireCreator::addPolyline(const WrittenEdges& edges)
{
    constexpr int kTriples = 2;
    VEXADynamicArray<iges_genpoint3Handle> points;
    points.reserve(edges.size() + 1);
    // Each edge gives its start and the last one also its end, so 3 edges make 4 points. Where
    // neighbours differ within the tolerance, the later edge's start is kept.
    for (const WrittenEdge& edge : edges)
        points.push_back(vexa::make<iges_genpoint3>(edge.ends.start));
    points.push_back(vexa::make<iges_genpoint3>(edges.back().ends.end));
    body_->addEnt(vexa::make<iges_copsdata_106_form12>(kTriples, static_cast<int>(points.size()), points));

    iges_options::iw_ncurve += static_cast<int>(edges.size());
    iges_options::iw_ccurve += static_cast<int>(edges.size());
}

void VEXAIgesWireCreator::addCurves(const WrittenEdges& edges)
{
    ++iges_options::iw_ncurve;
    ++iges_options::iw_ccurve;
    for (const WrittenEdge& edge : edges)
        source_.copyAttributes(edge.curve, edge.edge);

    if (edges.size() == 1 || iges_options::get_iw_Solid_as_Wires())
        addSeparately(edges);
    else
        addChains(edges);
}

void VEXAIgesWireCreator::addSeparately(const WrittenEdges& edges)
{
    for (const WrittenEdge& edge : edges) {
        if (edge.curve) {
            body_->addEnt(edge.curve);
        } else {
            reportMissing(edge.edge, "Wire create failed");
            --iges_options::iw_ccurve;
        }
    }
}

void VEXAIgesWireCreator::addChains(const WrittenEdges& edges)
{
    iges_compcur_102Handle chain;
    const WrittenEdge* last = nullptr;
    for (const WrittenEdge& edge : edges) {
        if (!edge.curve) {
            reportMissing(edge.edge, iges::kEdgeFailed);
            continue;
        }
        // After a failed edge, last still points to the edge before it. If the gap is wider than
        // the tolerance a new 102 begins; if the missing edge had no real length, the chain
        // carries on. Edges running 0 to 1, 1 to 2 and 5 to 6 give two chains.
        if (!last || !joins(*last, edge)) {
            chain = vexa::make<iges_compcur_102>();
            body_->addEnt(chain);
        }
        chain->addCurve(edge.curve);
        last = &edge;
    }
}

// A pole is an edge that shrinks to a point, so a missing curve there loses no geometry and gets a
// plain diagnostic.
void VEXAIgesWireCreator::reportMissing(const VEXAIdentifier& edge, const char* line) const
{
    if (source_.isPole(edge))
        iges::reportDiagnostic(line);
    else
        iges::reportLostGeometryLine(0, line);
}
