#include "host/Preparation.h"

#include "host/outline/FaceOutline.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/geometry/Surfaces.h"

#include <algorithm>

namespace host {
namespace {

void reverse(Loop& loop)
{
    std::ranges::reverse(loop.coedges);
    for (Coedge& coedge : loop.coedges) {
        coedge.forward = !coedge.forward;
        coedge.pcurve.reverse();
    }
}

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

/// Prepares one body. Its edges are made anew, except for those of a solid that stays one.
class BodyPreparer {
public:
    BodyPreparer(Body& body, const Preparation& preparation, std::vector<std::string>& losses)
        : body_(body), preparation_(preparation), losses_(losses)
    {}

    void run()
    {
        const bool keepsSolids = !preparation_.solidsAsFaces && !body_.lumps.empty();
        if (keepsSolids) {
            made_.edges = body_.edges;
            made_.vertices = body_.vertices;
        }
        for (Lump& lump : body_.lumps)
            for (Shell& shell : lump.shells) {
                const LoopSense sense = loopSenseOf(body_, shell);
                if (keepsSolids)
                    prepareSolid(shell, sense);
                else
                    separateFaces(shell, sense);
            }
        for (Shell& shell : body_.sheets)
            separateFaces(shell, LoopSense::Unknown);
        keepWire();
        body_.edges = std::move(made_.edges);
        body_.vertices = std::move(made_.vertices);
    }

private:
    void report(const char* what, const Attributes& attributes)
    {
        const int id = attributes.sourceId > 0 ? attributes.sourceId : body_.attributes.sourceId;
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

    void prepareSolid(Shell& shell, LoopSense sense)
    {
        for (Face& face : shell.faces) {
            const FaceOutline outline = tryOutline(body_, face, sense);
            if (sense == LoopSense::MaterialRight)
                std::ranges::for_each(face.loops, reverse);
            if (outline.regions.empty() || face.loops.empty())
                continue; // Dropping the face would open the solid, and its edges may serve a reader yet.
            const auto outer = face.loops.begin() + outline.outerLoop;
            std::rotate(face.loops.begin(), outer, outer + 1);
            for (Loop& loop : face.loops)
                loop.outer = &loop == &face.loops.front();
            adoptSurface(face, outline);
            dropPcurves(face);
        }
    }

    void adoptSurface(Face& face, const FaceOutline& outline) const
    {
        const Gk_BaseSurface3Handle original = std::exchange(face.surface, outline.surface);
        face.span = {};
        for (const FaceOutline::Region& region : outline.regions)
            face.span.extend(outline.spanOf(region));
        if (needsSpline(face)) {
            if (Gk_BaseSurface3Handle spline = splineOf(face, outline.size))
                face.surface = std::move(spline);
        } else if (original->isAnalytic() && !face.surface->isAnalytic()) {
            // In a solid a torus needs no seam moved, and is better left a torus.
            face.surface = original;
            face.span = original->principalSpan();
        }
    }

    void separateFaces(Shell& shell, LoopSense sense)
    {
        std::vector<Face> faces;
        faces.reserve(shell.faces.size());
        for (Face& face : shell.faces) {
            // A face on its own has no shell to turn it over.
            if (!shell.forward) {
                face.forward = !face.forward;
                std::ranges::for_each(face.loops, reverse);
            }
            if (!addSeparately(body_, face, sense, faces))
                report("Face without a usable boundary was left out.", face.attributes);
        }
        shell = {std::move(faces), true};
    }

    /// Adds a face for each region of the face; false when there is none.
    bool addSeparately(const Body& body, const Face& face, LoopSense sense, std::vector<Face>& faces)
    {
        FaceOutline outline = tryOutline(body, face, sense);
        if (outline.regions.empty())
            return false;
        if (!outline.complete)
            report("Loop without a usable curve was left out.", face.attributes);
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
    bool addAsSpline(const Body& body, Face face, double size, std::vector<Face>& faces)
    {
        face.surface = splineOf(face, size);
        dropPcurves(face);
        return addSeparately(body, face, LoopSense::MaterialLeft, faces);
    }

    static Face faceOf(const Body& body, const Face& source, const FaceOutline& outline,
                       FaceOutline::Region& region, Body& target)
    {
        Face face{outline.surface,   source.forward,   outline.spanOf(region), {},
                  source.preference, source.unbounded, source.attributes};
        const SurfaceChart chart(outline.surface, outline.size);
        face.loops.reserve(region.size());
        for (TracedLoop& traced : region) {
            if (!source.forward)
                traced.reverse();
            Loop& loop = face.loops.emplace_back();
            loop.outer = face.loops.size() == 1;
            if (traced.source != kNone)
                loop.attributes = source.loops[traced.source].attributes;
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
            target.edges.push_back({std::move(trace.curve), domain, true, first + i, first + (i + 1) % count,
                                    trace.edge == kNone ? Attributes() : body.edges[trace.edge].attributes});
        }
    }

    void keepWire()
    {
        std::vector<int> wire;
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
                report("Edge without a curve was left out.", edge.attributes);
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
    Body made_; ///< Only its edges and vertices are used.
};

} // namespace

std::vector<std::string> prepareForWriting(Model& model, const Preparation& preparation)
{
    for (Face& surface : std::exchange(model.freeSurfaces, {})) {
        Body& sheet = model.bodies.emplace_back();
        sheet.attributes = surface.attributes;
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
