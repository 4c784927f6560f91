#include "host/Preparation.h"

#include "host/Directions.h"
#include "host/SolidSurfaces.h"
#include "host/outline/FaceOutline.h"
#include "host/outline/WorkAllowance.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"

#include <algorithm>
#include <optional>

namespace host {
namespace {

void dropPcurves(Face& face)
{
    face.preference = TrimPreference::ModelSpace;
    for (Loop& loop : face.loops)
        for (Coedge& coedge : loop.coedges)
            coedge.pcurve = {};
}

/// The face's surface as a net over its span; null when there is none.
Gk_BaseSurface3Handle splineOf(const Face& face, double size)
{
    const Gk_ApproxInfo closeness{1e-6 * size};
    const VEXABSplineNetDef3D net = face.surface->bspline(face.span, &closeness);
    return net.isDefined() ? vexa::make<Gk_BSSurface3>(net) : nullptr;
}

/// Any other face needs its boundary, since its surface is written larger: a 120 is always a full turn.
bool isWholeNet(const Face& face)
{
    const Gk_Span own = face.surface->principalSpan();
    return face.surface->GetGkSurfaceType3() == Gk_SurfaceType3::BSpline && face.span.u().isSame(own.u()) &&
           face.span.v().isSame(own.v());
}

/// True for all of a surface that has no rim: the region's only edges are seams.
bool isWholeClosedSurface(const FaceOutline::Region& region, const SurfaceChart& chart)
{
    constexpr double kNearlyAll = 1 - 1e-5;
    return region.size() == 1 && chart.isBoundless() &&
           region.front().signedArea() > kNearlyAll * chart.range(0).length() * chart.range(1).length();
}

/// A periodic 126 is written with the edge's range, but the standard defines it only between its knots, and
/// calls it closed only where its ends meet.
void cutPeriodicSpline(Edge& edge)
{
    const auto* definition = edge.curve ? vexa::definitionOf<VEXABSCurveDef3D>(*edge.curve) : nullptr;
    const Gk_Domain range = edge.forward ? edge.domain : edge.domain.negated();
    if (!definition || !definition->getData().isPeriodic() || definition->getData().domain().isSame(range))
        return;
    if (VEXABSplineDef3D part = definition->getData().subset(range); part.isDefined())
        edge.curve = vexa::make<VEXABSCurve3D>(std::move(part));
}

/// An entity keeps the first label and blank status that it is given, which are its item's, not its body's.
void inherit(ItemAttributes& item, const Attributes& body)
{
    if (item->label.empty() && !body.label.empty())
        item.edit().label = body.label;
    if (item->visible && !body.visible)
        item.edit().visible = false;
}

/// The importer writes a body with an open shell as faces, so it has to be prepared as faces.
bool hasClosedShells(const Body& body)
{
    std::vector<int> uses(body.edges.size());
    const auto allEdges = [&](const Shell& shell, auto holds) {
        for (const Face& face : shell.faces)
            for (const Loop& loop : face.loops)
                for (const Coedge& coedge : loop.coedges)
                    if (body.edges[coedge.edge].curve && !holds(uses[coedge.edge]))
                        return false;
        return true;
    };
    for (const Lump& lump : body.lumps)
        for (const Shell& shell : lump.shells) {
            allEdges(shell, [](int& count) { return ++count; });
            if (!allEdges(shell, [](int count) { return count > 1; }))
                return false;
            allEdges(shell, [](int& count) { return count--; });
        }
    return true;
}

constexpr const char* kCostlyFace = "Face that asks for more work than its curves justify was left out.";
constexpr const char* kUnpreparedFace =
    "Face of a solid that asks for more work than its curves justify was written as it was read.";

/// Prepares one body. Its edges are made anew, except for those of a solid that stays one.
class BodyPreparer {
public:
    BodyPreparer(Body& body, const Preparation& preparation, std::vector<std::string>& losses)
        : body_(body), preparation_(preparation), losses_(losses),
          keepsSolids_(!preparation.solidsAsFaces && !body.lumps.empty() && hasClosedShells(body)),
          made_(keepsSolids_ ? body : fresh_)
    {}

    void run()
    {
        if (!keepsSolids_) {
            // Faces made anew have an edge and a vertex for each coedge, but where a seam cuts them.
            std::size_t coedges = 0;
            forEachShell(body_, [&](const Shell& shell) {
                for (const Face& face : shell.faces)
                    for (const Loop& loop : face.loops)
                        coedges += loop.coedges.size();
            });
            made_.edges.reserve(coedges + body_.wire.size());
            made_.vertices.reserve(coedges + 2 * body_.wire.size());
        }
        for (Lump& lump : body_.lumps)
            for (Shell& shell : lump.shells) {
                const LoopSense sense = loopSenseOf(body_, shell);
                if (!keepsSolids_) {
                    separateFaces(shell, sense);
                    continue;
                }
                prepareSolid(shell, sense);
                // The standard directs a loop 508 by its surface's normal, whatever the face's flag in the
                // shell 514, and the importer writes coedges as they are given.
                reverseLoopsOfReversedFaces(shell);
            }
        for (Shell& shell : body_.sheets) {
            separateFaces(shell, LoopSense::Unknown);
            for (Face& face : shell.faces)
                inherit(face.attributes, *body_.attributes);
        }
        for (FreePoint& point : body_.points)
            inherit(point.attributes, *body_.attributes);
        keepWire();
        std::ranges::for_each(made_.edges, cutPeriodicSpline);
        if (!keepsSolids_) {
            body_.edges = std::move(made_.edges);
            body_.vertices = std::move(made_.vertices);
        }
    }

private:
    /// The item's source is named, or else its body's.
    void report(const char* what, int sourceId)
    {
        const int id = sourceId > 0 ? sourceId : body_.sourceId;
        losses_.push_back(id > 0 ? std::string(what) + " DE: " + std::to_string(id) : what);
    }

    [[nodiscard]] bool needsSpline(const Face& face) const
    {
        return preparation_.splineSurfaces && face.surface->GetGkSurfaceType3() != Gk_SurfaceType3::BSpline;
    }

    static FaceOutline tryOutline(const Body& body, const Face& face, LoopSense sense)
    {
        Gk_ErrMgr::checkAbort();
        FaceOutline outline;
        return vexa::attempt([&] { outline = outlineOf(body, face, sense); }) ? std::move(outline)
                                                                              : FaceOutline();
    }

    /// Does the work on a face within the allowance that the face justifies. When the work outgrows it,
    /// what it made and reported is taken back, and the loss reported instead; false then.
    template <class Work>
    bool prepareWithinAllowance(const Face& face, const char* loss, Work&& work)
    {
        const std::size_t edges = made_.edges.size();
        const std::size_t vertices = made_.vertices.size();
        const std::size_t reports = losses_.size();
        if (withinAllowance(body_, face, work))
            return true;
        made_.edges.resize(edges);
        made_.vertices.resize(vertices);
        losses_.resize(reports);
        report(loss, face.sourceId);
        return false;
    }

    /// A face is prepared on a copy, which replaces it only if the work stays within the allowance. Once a
    /// face that stays flat has its outline, what is left to do costs no work, so that face is prepared
    /// in place.
    void prepareSolid(Shell& shell, LoopSense sense)
    {
        for (Face& face : shell.faces) {
            std::optional<Face> prepared;
            FaceOutline outline;
            const bool within = prepareWithinAllowance(face, kUnpreparedFace, [&] {
                if (face.surface && needsSeams(body_, face))
                    return addSeams(prepared.emplace(face));
                outline = tryOutline(body_, face, sense);
                if (!staysFlat(outline))
                    adoptOutline(prepared.emplace(face), outline, sense);
            });
            if (!within) {
                // Dropping the face would open the solid, and its edges may serve a reader yet.
                if (sense == LoopSense::MaterialRight)
                    std::ranges::for_each(face.loops, reverse);
            } else if (prepared) {
                face = std::move(*prepared);
            } else {
                adoptOutline(face, outline, sense);
            }
        }
    }

    /// True when adopting the outline cannot spend work: a plane is neither spun nor measured again.
    static bool staysFlat(const FaceOutline& outline)
    {
        return outline.regions.empty() || outline.surface->GetGkSurfaceType3() == Gk_SurfaceType3::Plane;
    }

    void adoptOutline(Face& face, const FaceOutline& outline, LoopSense sense)
    {
        if (sense == LoopSense::MaterialRight)
            std::ranges::for_each(face.loops, reverse);
        if (outline.regions.empty())
            return; // Dropping the face would open the solid, and its edges may serve a reader yet.
        const auto outer = face.loops.begin() + outline.outerLoop;
        std::rotate(face.loops.begin(), outer, outer + 1);
        for (Loop& loop : face.loops)
            loop.outer = &loop == &face.loops.front();
        adoptSurface(body_, face, outline);
    }

    /// Bounds a whole surface by its seams, each used both ways.
    void addSeams(Face& face)
    {
        face.loops.clear();
        alignSphere(face);
        FaceOutline outline = tryOutline(body_, face, LoopSense::MaterialLeft);
        if (outline.regions.empty())
            return;
        const SurfaceChart chart = outline.chart();
        if (!chart.isBoundless())
            return;
        Loop& loop = face.loops.emplace_back(Loop{.outer = true});
        std::vector<Trace>& sides = outline.regions.front().front().traces;
        addEdges(body_, sides, chart, loop, made_);
        for (std::size_t i = sides.size() / 2; i < sides.size(); ++i)
            loop.coedges[i] = {loop.coedges[i - sides.size() / 2].edge, false, {}};
        std::erase_if(loop.coedges, [this](const Coedge& side) { return !made_.edges[side.edge].curve; });
        if (chart.poles().empty()) {
            const int corner = made_.edges[loop.coedges.front().edge].start;
            for (const Coedge& side : loop.coedges)
                made_.edges[side.edge].start = made_.edges[side.edge].end = corner;
        }
        if (!face.forward)
            reverse(loop);
        adoptSurface(made_, face, outline);
    }

    void adoptSurface(const Body& body, Face& face, const FaceOutline& outline) const
    {
        dropPcurves(face);
        const Gk_BaseSurface3Handle original = std::exchange(face.surface, outline.surface);
        face.span = {};
        for (const FaceOutline::Region& region : outline.regions)
            face.span.extend(outline.spanOf(region));
        if (needsSpline(face)) {
            if (Gk_BaseSurface3Handle spline = splineOf(face, outline.size))
                face.surface = std::move(spline);
            return;
        }
        if (original->isAnalytic() && !face.surface->isAnalytic()) {
            // In a solid a torus needs no seam moved, and is better left a torus.
            face.surface = original;
            face.span = original->principalSpan();
        }
        spinUnlessElementary(body, face);
    }

    void separateFaces(Shell& shell, LoopSense sense)
    {
        SmallList<Face> faces;
        faces.reserve(shell.faces.size());
        for (Face& face : shell.faces) {
            // A face on its own has no shell to turn it over.
            if (!shell.forward) {
                face.forward = !face.forward;
                std::ranges::for_each(face.loops, reverse);
            }
            const std::size_t before = faces.size();
            bool added = false;
            if (!prepareWithinAllowance(face, kCostlyFace,
                                        [&] { added = addSeparately(body_, face, sense, faces); }))
                faces.resize(before);
            else if (!added)
                report("Face without a usable boundary was left out.", face.sourceId);
        }
        shell = {std::move(faces), true};
    }

    /// Adds a face for each region of the face; false when there is none.
    bool addSeparately(const Body& body, const Face& face, LoopSense sense, SmallList<Face>& faces)
    {
        FaceOutline outline = tryOutline(body, face, sense);
        if (outline.regions.empty())
            return false;
        if (!outline.complete)
            report("Loop without a usable curve was left out.", face.sourceId);
        bool added = false;
        for (FaceOutline::Region& region : outline.regions) {
            Body scratch;
            const bool again = needsSpline(face);
            Face piece = faceOf(body, face, outline, region, again ? scratch : made_);
            if (piece.span.isDegenerate())
                continue;
            if (again) {
                added |= addAsSpline(scratch, std::move(piece), outline.size, faces);
            } else {
                faces.push_back(std::move(piece));
                added = true;
            }
        }
        return added;
    }

    /// A net does not run by angle, so the pcurves have to be found again.
    bool addAsSpline(const Body& body, Face face, double size, SmallList<Face>& faces)
    {
        face.surface = splineOf(face, size);
        dropPcurves(face);
        return addSeparately(body, face, LoopSense::MaterialLeft, faces);
    }

    Face faceOf(const Body& body, const Face& source, const FaceOutline& outline, FaceOutline::Region& region,
                Body& target) const
    {
        Face face{.surface = outline.surface,
                  .attributes = source.attributes,
                  .sourceId = source.sourceId,
                  .forward = source.forward,
                  .span = outline.spanOf(region),
                  .preference = source.preference,
                  .unbounded = source.unbounded};
        const SurfaceChart chart = outline.chart();
        face.unbounded = (face.unbounded && isWholeNet(face)) ||
                         (preparation_.bareClosedSurfaces && isWholeClosedSurface(region, chart));
        face.loops.reserve(region.size());
        for (TracedLoop& traced : region) {
            if (!source.forward)
                traced.reverse();
            Loop& loop = face.loops.emplace_back();
            loop.outer = face.loops.size() == 1;
            if (traced.source != kNone) {
                loop.attributes = source.loops[traced.source].attributes;
                loop.sourceId = source.loops[traced.source].sourceId;
            }
            addEdges(body, traced.traces, chart, loop, target);
        }
        return face;
    }

    static void addEdges(const Body& body, std::vector<Trace>& traces, const SurfaceChart& chart, Loop& loop,
                         Body& target)
    {
        const int first = static_cast<int>(target.vertices.size());
        const int count = static_cast<int>(traces.size());
        loop.coedges.reserve(traces.size());
        for (int i = 0; i < count; ++i) {
            Trace& trace = traces[i];
            trace.completeCurve(chart);
            const Gk_Domain domain = trace.pcurve.domain();
            target.vertices.push_back(trace.curve ? trace.curve->eval(domain.low())
                                                  : chart.pointAt(trace.start()));
            loop.coedges.push_back({static_cast<int>(target.edges.size()), true, std::move(trace.pcurve)});
            Edge& edge = target.edges.emplace_back(Edge{.curve = std::move(trace.curve),
                                                        .domain = domain,
                                                        .start = first + i,
                                                        .end = first + (i + 1) % count});
            if (trace.edge != kNone) {
                edge.attributes = body.edges[trace.edge].attributes;
                edge.sourceId = body.edges[trace.edge].sourceId;
            }
        }
        // The importer knows a pole from a lost edge by its ends, which rounding may have parted.
        for (const Coedge& coedge : loop.coedges)
            if (const Edge& edge = target.edges[coedge.edge];
                !edge.curve &&
                target.vertices[edge.start].DistanceTo(target.vertices[edge.end]) <= chart.pointTolerance())
                target.vertices[edge.start] = target.vertices[edge.end];
    }

    void keepWire()
    {
        SmallList<int> wire;
        std::vector<int> newVertex(body_.wire.empty() ? 0 : body_.vertices.size(), kNone);
        const auto keepVertex = [&](int& vertex) {
            if (vertex != kNone && newVertex[vertex] == kNone) {
                newVertex[vertex] = static_cast<int>(made_.vertices.size());
                made_.vertices.push_back(body_.vertices[vertex]);
            }
            vertex = vertex == kNone ? kNone : newVertex[vertex];
        };
        for (const int index : body_.wire) {
            Edge edge = body_.edges[index];
            if (!edge.curve) {
                report("Edge without a curve was left out.", edge.sourceId);
                continue;
            }
            keepVertex(edge.start);
            keepVertex(edge.end);
            wire.push_back(static_cast<int>(made_.edges.size()));
            made_.edges.push_back(std::move(edge));
        }
        body_.wire = std::move(wire);
    }

    Body& body_;
    const Preparation& preparation_;
    std::vector<std::string>& losses_;
    /// A solid that stays one keeps its edges and vertices, and those made for it are added to them. No
    /// edge or vertex that was there is changed until the end, so reading the body reads what it was.
    const bool keepsSolids_;
    Body fresh_; ///< Otherwise the edges and vertices made anew; nothing else of it is used.
    Body& made_; ///< Where the edges and vertices made go.
};

/// Reading puts one nameless assembly around a file's instances, and writing gives it an instance. Where it
/// only holds such an assembly again, it goes, or every conversion would bury the parts deeper.
void dropWrapper(const Model& model, Instance& root)
{
    const Definition& wrapper = model.definitions[root.definition];
    if (!wrapper.name.empty() || wrapper.components.size() != 1 || !root.placement.isIdentity())
        return;
    // The importer does not write a root's name.
    const Instance& only = wrapper.components.front();
    if (model.definitions[only.definition].isAssembly && only.placement.isIdentity() && only.name.empty())
        root = only;
}

} // namespace

std::vector<std::string> prepareForWriting(Model& model, const Preparation& preparation)
{
    for (Instance& root : model.roots)
        dropWrapper(model, root);
    for (Face& surface : std::exchange(model.freeSurfaces, {})) {
        Body& sheet = model.bodies.emplace_back();
        sheet.attributes = surface.attributes;
        sheet.sourceId = surface.sourceId;
        surface.unbounded = true;
        sheet.sheets.emplace_back().faces.push_back(std::move(surface));
    }
    std::vector<std::string> losses;
    for (Body& body : model.bodies)
        BodyPreparer(body, preparation, losses).run();
    for (Definition& definition : model.definitions)
        for (Body& body : definition.bodies)
            BodyPreparer(body, preparation, losses).run();
    return losses;
}

} // namespace host
