/*
 * Walks through a model and throws at the first number that is not finite or index that names
 * nothing. Curves are evaluated at three places and surfaces at nine, so passing means that these
 * samples are finite, not the whole shape. Indices are tested by calling at() and dropping its
 * result, since the exception is all that matters. Bodies are followed down through shells, faces
 * and loops to their coedges, whether they stand in the model itself or in a definition.
 */
#include "ModelCheck.h"

#include <stdexcept>

namespace fuzz {
namespace {

constexpr double kFractions[] = {0, 0.37, 1};

void requireFinite(bool isFinite, const char* what)
{
    if (!isFinite)
        throw std::runtime_error(std::string(what) + " is not finite");
}

template <class Curve>
void checkCurve(const Curve& curve, const Gk_Domain& domain, const char* what)
{
    // The parameter is tested first, so a curve is not evaluated at an infinite one.
    for (const double fraction : kFractions)
        requireFinite(std::isfinite(domain.at(fraction)) && curve.eval(domain.at(fraction)).IsFinite(), what);
}

void checkSurface(const host::Face& face)
{
    if (!face.surface)
        throw std::runtime_error("a face has no surface");
    for (const double u : kFractions) {
        for (const double v : kFractions) {
            const VEXAPoint2D uv = face.span.at(u, v);
            requireFinite(uv.IsFinite() && face.surface->eval(uv).IsFinite(), "a surface");
        }
    }
}

void checkFace(const host::Face& face, const host::Body& body)
{
    checkSurface(face);
    for (const host::Loop& loop : face.loops) {
        for (const host::Coedge& coedge : loop.coedges) {
            (void)body.edges.at(coedge.edge);
            // A coedge may do without a trimming curve, but its edge must exist.
            if (coedge.pcurve.isDefined())
                checkCurve(coedge.pcurve, coedge.pcurve.domain(), "a trimming curve");
        }
    }
}

void checkBody(const host::Body& body)
{
    for (const VEXAPoint3D& vertex : body.vertices)
        requireFinite(vertex.IsFinite(), "a vertex");
    for (const host::FreePoint& free : body.points)
        requireFinite(free.point.IsFinite(), "a point");
    for (const host::Edge& edge : body.edges) {
        // kNone marks an end without a vertex and is left out. Any other negative index becomes a
        // huge unsigned one, which at() refuses.
        for (const int vertex : {edge.start, edge.end})
            if (vertex != host::kNone)
                (void)body.vertices.at(vertex);
        // The domain of a reversed edge has its signs turned against the curve's, so 2 to 5 is
        // evaluated as -5 to -2.
        if (edge.curve)
            checkCurve(*edge.curve, edge.forward ? edge.domain : edge.domain.negated(), "an edge");
    }
    for (const int edge : body.wire)
        (void)body.edges.at(edge);
    host::forEachShell(body, [&](const host::Shell& shell) {
        for (const host::Face& face : shell.faces)
            checkFace(face, body);
    });
}

void checkPlacement(const VEXAMorph3D& placement)
{
    // Whatever is not finite in the matrix, the scale or the shift shows in the image of the origin.
    requireFinite(placement.mapPoint({}).IsFinite(), "a placement");
}

void checkInstances(const std::vector<host::Instance>& instances, const host::Model& model)
{
    // Does not descend into the definition it names. check() visits all definitions in turn, so
    // one that contains itself cannot cause an endless walk.
    for (const host::Instance& instance : instances) {
        (void)model.definitions.at(instance.definition);
        checkPlacement(instance.placement);
    }
}

} // namespace

void check(const host::Model& model)
{
    for (const host::Body& body : model.bodies)
        checkBody(body);
    for (const host::Face& face : model.freeSurfaces)
        checkSurface(face);
    for (const host::Definition& definition : model.definitions) {
        for (const host::Body& body : definition.bodies)
            checkBody(body);
        checkInstances(definition.components, model);
    }
    checkInstances(model.roots, model);
    for (const host::View& view : model.views)
        checkPlacement(view.placement);
}

} // namespace fuzz
