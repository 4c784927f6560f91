/*
 * Walks any exporter's topology through its virtual queries to gather solid faces, edges and
 * vertices, to count sheet faces and to test whether a shell is open. Descents go through
 * vexa::forEachChild, which skips a child that the source cannot give, and links between items
 * through vexa::neighbour, which turns a failed query into an invalid identifier. The edge and
 * vertex listing builds on the face listing. Results gather in the caller's containers and in
 * locals that the visiting lambdas capture by reference.
 */
#include "toolkit/brep/VEXABRepExporterUtils.h"

using vexa::forEachChild;
using vexa::Neighbour;
using vexa::neighbour;
namespace step = vexa::step;

namespace {

template <class Visit>
void forEachCoedgeOfFace(VEXABRepExporter& source, const VEXAIdentifier& face, Visit&& visit)
{
    forEachChild(source, face, step::loopsOfFace,
                 [&](const VEXAIdentifier& loop) { forEachChild(source, loop, step::coedgesOfLoop, visit); });
}

bool isFreeBoundary(VEXABRepExporter& source, const VEXAIdentifier& coedge)
{
    const VEXAIdentifier partner = neighbour(source, &VEXABRepExporter::GetPartnerCoedge, coedge);
    if (partner.IsValid() && partner != coedge)
        return false;
    // Without this step, a side of a face shrunk to a point, as at a cone's tip, would make a
    // closed shell read as open.
    const VEXAIdentifier edge = neighbour(source, &VEXABRepExporter::GetEdgeFromCoedge, coedge);
    return edge.IsValid() && neighbour(source, &VEXABRepExporter::GetCurveFromEdge, edge).IsValid();
}

} // namespace

VEXAResult VEXABRepExporterUtils::GetFacesFrom3DLumpsInBody(VEXABRepExporter* source,
                                                            const VEXAIdentifier& body,
                                                            VEXADynamicArray<VEXAIdentifier>& faces)
{
    if (!source || !body.IsValid())
        return VEXAResult::Failure;
    VEXAResult result;
    // Marks the result Partial at whichever level falls short and carries on: if one of three
    // lumps cannot be fetched, the other two still add their faces.
    const auto walk = [&](const VEXAIdentifier& parent, const vexa::BRepStep& down, auto&& visit) {
        if (!forEachChild(*source, parent, down, visit))
            result = VEXAResult::Partial;
    };
    const auto addShell = [&](const VEXAIdentifier& shell) {
        walk(shell, step::facesOfShell, [&](const VEXAIdentifier& face) { faces.push_back(face); });
    };
    walk(body, step::lumpsOfBody, [&](const VEXAIdentifier& lump) {
        walk(lump, step::subLumpsOfLump,
             [&](const VEXAIdentifier& subLump) { walk(subLump, step::shellsOfSubLump, addShell); });
    });
    return result;
}

VEXAResult VEXABRepExporterUtils::GetVerticesAndEdgesFrom3DLumps(VEXABRepExporter* source,
                                                                 const VEXAIdentifier& body,
                                                                 VEXAHashList<VEXAIdentifier>& edges,
                                                                 VEXAHashList<VEXAIdentifier>& vertices,
                                                                 int& edgeCount, int& vertexCount)
{
    VEXADynamicArray<VEXAIdentifier> faces;
    // Also guards the dereferences of `source` below, and returns before either list or count is
    // touched.
    if (const VEXAResult result = GetFacesFrom3DLumpsInBody(source, body, faces); result.IsFailure())
        return result;

    const auto addEdgeOf = [&](const VEXAIdentifier& coedge) {
        const VEXAIdentifier edge = neighbour(*source, &VEXABRepExporter::GetEdgeFromCoedge, coedge);
        // An edge shared by two faces is met through two coedges, and the second stops here: a
        // cube's 24 coedges list 12 edges and 8 vertices. An edge already in the caller's list is
        // passed over too, along with its vertices.
        if (!edge.IsValid() || !edges.insert(edge))
            return;
        for (const Neighbour end :
             {&VEXABRepExporter::GetStartVertexFromEdge, &VEXABRepExporter::GetEndVertexFromEdge})
            if (const VEXAIdentifier vertex = neighbour(*source, end, edge); vertex.IsValid())
                vertices.insert(vertex);
    };
    for (const VEXAIdentifier& face : faces)
        forEachCoedgeOfFace(*source, face, addEdgeOf);
    edgeCount = static_cast<int>(edges.size());
    vertexCount = static_cast<int>(vertices.size());
    return VEXAResult::Success;
}

int VEXABRepExporterUtils::GetNumberOfFacesIn2DShellsFromBody(VEXABRepExporter* source,
                                                              const VEXAIdentifier& body)
{
    int count = 0;
    if (source)
        forEachChild(*source, body, step::shellsOfBody, [&](const VEXAIdentifier& shell) {
            // A shell whose count fails adds 0, and the others still count.
            count += vexa::countChildren(*source, shell, step::facesOfShell);
        });
    return count;
}

VEXAResult VEXABRepExporterUtils::IsShellOpen(VEXABRepExporter* source, const VEXAIdentifier& shell,
                                              bool& open)
{
    if (!source || !shell.IsValid())
        return VEXAResult::Failure;
    open = false;
    forEachChild(*source, shell, step::facesOfShell, [&](const VEXAIdentifier& face) {
        forEachCoedgeOfFace(*source, face, [&](const VEXAIdentifier& coedge) {
            // The walk has no early exit, so once a boundary is found, `||` spares the remaining
            // coedges their queries.
            open = open || isFreeBoundary(*source, coedge);
        });
    });
    return VEXAResult::Success;
}
