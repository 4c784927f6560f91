#include "toolkit/brep/VEXABRepExporterUtils.h"

using vexa::forEachChild;
namespace step = vexa::step;

namespace {

template <class Visit>
void forEachCoedgeOfFace(VEXABRepExporter& source, const VEXAIdentifier& face, Visit&& visit)
{
    forEachChild(source, face, step::loopsOfFace,
                 [&](const VEXAIdentifier& loop) { forEachChild(source, loop, step::coedgesOfLoop, visit); });
}

using Neighbour = VEXAResult (VEXABRepExporter::*)(const VEXAIdentifier&, VEXAIdentifier&);

/// What a query gives; an invalid identifier when it fails.
VEXAIdentifier neighbour(VEXABRepExporter& source, Neighbour query, const VEXAIdentifier& item)
{
    VEXAIdentifier found;
    return (source.*query)(item, found).IsSuccess() ? found : VEXAIdentifier();
}

bool isFreeBoundary(VEXABRepExporter& source, const VEXAIdentifier& coedge)
{
    const VEXAIdentifier partner = neighbour(source, &VEXABRepExporter::GetPartnerCoedge, coedge);
    if (partner.IsValid() && partner != coedge)
        return false;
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
    const auto addShell = [&](const VEXAIdentifier& shell) {
        forEachChild(*source, shell, step::facesOfShell,
                     [&](const VEXAIdentifier& face) { faces.push_back(face); });
    };
    forEachChild(*source, body, step::lumpsOfBody, [&](const VEXAIdentifier& lump) {
        forEachChild(*source, lump, step::subLumpsOfLump, [&](const VEXAIdentifier& subLump) {
            forEachChild(*source, subLump, step::shellsOfSubLump, addShell);
        });
    });
    return VEXAResult::Success;
}

VEXAResult VEXABRepExporterUtils::GetVerticesAndEdgesFrom3DLumps(VEXABRepExporter* source,
                                                                 const VEXAIdentifier& body,
                                                                 VEXAHashList<VEXAIdentifier>& edges,
                                                                 VEXAHashList<VEXAIdentifier>& vertices,
                                                                 int& edgeCount, int& vertexCount)
{
    VEXADynamicArray<VEXAIdentifier> faces;
    if (const VEXAResult result = GetFacesFrom3DLumpsInBody(source, body, faces); result.IsFailure())
        return result;

    const auto addEdgeOf = [&](const VEXAIdentifier& coedge) {
        const VEXAIdentifier edge = neighbour(*source, &VEXABRepExporter::GetEdgeFromCoedge, coedge);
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
            open = open || isFreeBoundary(*source, coedge);
        });
    });
    return VEXAResult::Success;
}
