#pragma once

#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/brep/VEXABRepExporter.h"

namespace vexa {

/// One step down the topology: the pair of queries that counts an item's children and fetches one.
struct BRepStep {
    VEXAResult (VEXABRepExporter::*count)(const VEXAIdentifier&, int&);
    VEXAResult (VEXABRepExporter::*at)(const VEXAIdentifier&, int, VEXAIdentifier&);
};

namespace step {
using Source = VEXABRepExporter;
inline constexpr BRepStep lumpsOfBody{&Source::GetNumberOfLumpsFromBody, &Source::GetLumpFromBodyAt};
inline constexpr BRepStep shellsOfBody{&Source::GetNumberOfShellsFromBody, &Source::GetShellFromBodyAt};
inline constexpr BRepStep wiresOfBody{&Source::GetNumberOfWiresFromBody, &Source::GetWireFromBodyAt};
inline constexpr BRepStep acornsOfBody{&Source::GetNumberOfAcornsFromBody, &Source::GetAcornFromBodyAt};
inline constexpr BRepStep subLumpsOfLump{&Source::GetNumberOfSubLumpsFromLump, &Source::GetSubLumpFromLumpAt};
inline constexpr BRepStep shellsOfSubLump{&Source::GetNumberOfShellsFromLump, &Source::GetShellFromLumpAt};
inline constexpr BRepStep facesOfShell{&Source::GetNumberOfFacesFromShell, &Source::GetFaceFromShellAt};
inline constexpr BRepStep loopsOfFace{&Source::GetNumberOfLoopsFromFace, &Source::GetLoopFromFaceAt};
inline constexpr BRepStep coedgesOfLoop{&Source::GetNumberOfCoedgesFromLoop, &Source::GetCoedgeFromLoopAt};
inline constexpr BRepStep edgesOfWire{&Source::GetNumberOfEdgesFromWire, &Source::GetEdgeFromWireAt};
inline constexpr BRepStep verticesOfAcorn{&Source::GetNumberOfVerticesFromAcorn,
                                          &Source::GetVertexFromAcornAt};
} // namespace step

/// How many children an item has; 0 when the source cannot tell.
[[nodiscard]] inline int countChildren(VEXABRepExporter& source, const VEXAIdentifier& parent,
                                       const BRepStep& step)
{
    int count = 0;
    return (source.*step.count)(parent, count).IsSuccess() ? count : 0;
}

/// An invalid identifier when the source fails to give the child.
[[nodiscard]] inline VEXAIdentifier childAt(VEXABRepExporter& source, const VEXAIdentifier& parent,
                                            const BRepStep& step, int index)
{
    // One named result, which the query writes in place: a copy just after the query would wait on its
    // stores.
    VEXAIdentifier child;
    if ((source.*step.at)(parent, index, child).IsFailure())
        child = {};
    return child;
}

/// Visits an item's children in order. One that the source fails to give is skipped, and makes the
/// answer false.
template <class Visit>
bool forEachChild(VEXABRepExporter& source, const VEXAIdentifier& parent, const BRepStep& step, Visit&& visit)
{
    int count = 0;
    if ((source.*step.count)(parent, count).IsFailure())
        return false;
    bool complete = true;
    for (int index = 0; index < count; ++index) {
        if (const VEXAIdentifier child = childAt(source, parent, step, index); child.IsValid())
            visit(child);
        else
            complete = false;
    }
    return complete;
}

using Neighbour = VEXAResult (VEXABRepExporter::*)(const VEXAIdentifier&, VEXAIdentifier&);

/// What a query gives; an invalid identifier when it fails.
[[nodiscard]] inline VEXAIdentifier neighbour(VEXABRepExporter& source, Neighbour query,
                                              const VEXAIdentifier& item)
{
    VEXAIdentifier found;
    if ((source.*query)(item, found).IsFailure())
        found = {};
    return found;
}

} // namespace vexa

/// Walks that work on any B-rep exporter. They list items in the order first met, and fail only for
/// a null source or an invalid identifier.
class VEXA_TOOLKIT_API VEXABRepExporterUtils {
public:
    /// Appends the faces of every shell of the body's lumps. Partial when the source failed to give some.
    static VEXAResult GetFacesFrom3DLumpsInBody(VEXABRepExporter* source, const VEXAIdentifier& body,
                                                VEXADynamicArray<VEXAIdentifier>& faces);
    /// Adds the edges of those faces and the edges' vertices. The counts are the lists' new sizes.
    static VEXAResult GetVerticesAndEdgesFrom3DLumps(VEXABRepExporter* source, const VEXAIdentifier& body,
                                                     VEXAHashList<VEXAIdentifier>& edges,
                                                     VEXAHashList<VEXAIdentifier>& vertices, int& edgeCount,
                                                     int& vertexCount);
    /// The number of faces in the body's sheet shells.
    [[nodiscard]] static int GetNumberOfFacesIn2DShellsFromBody(VEXABRepExporter* source,
                                                                const VEXAIdentifier& body);
    /// A shell is open when one of its coedges has no partner but itself. A coedge without a curve
    /// lies at a pole, and needs none.
    static VEXAResult IsShellOpen(VEXABRepExporter* source, const VEXAIdentifier& shell, bool& open);
};
