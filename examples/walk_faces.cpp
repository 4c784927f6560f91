// Opens a file as a document, and walks the faces of its solids and sheets.
// Bodies inside an assembly are reached through the assembly exporter: see host/Reader.cpp.

#include "document/IGES_DocumentTag.h"
#include "file/IGES_System.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXAFile.h"
#include "toolkit/brep/GeometryQueries.h"
#include "toolkit/brep/VEXABRepExporterUtils.h"

#include <cstdio>

namespace {

const char* nameOf(VEXASurfaceType type)
{
    switch (type) {
    case VEXASurfaceType::Plane: return "plane";
    case VEXASurfaceType::Cylinder: return "cylinder";
    case VEXASurfaceType::Cone: return "cone";
    case VEXASurfaceType::Sphere: return "sphere";
    case VEXASurfaceType::Torus: return "torus";
    default: return "free-form surface";
    }
}

// Gathers the faces from two places into one array, those of the solid lumps and those of the
// sheets, then prints them together. The body must have been preprocessed, and not yet
// postprocessed.
void listFaces(VEXABRepExporter& brep, VEXAGeometryExporter& geometry, const VEXAIdentifier& body)
{
    VEXADynamicArray<VEXAIdentifier> faces;
    (void)VEXABRepExporterUtils::GetFacesFrom3DLumpsInBody(&brep, body, faces);
    // Appends to what the call above has found. As the result of that call is ignored, a body
    // without solid faces still gets its sheets listed.
    vexa::forEachChild(brep, body, vexa::step::shellsOfBody, [&](const VEXAIdentifier& sheet) {
        vexa::forEachChild(brep, sheet, vexa::step::facesOfShell,
                           [&](const VEXAIdentifier& face) { faces.push_back(face); });
    });
    for (const VEXAIdentifier& face : faces) {
        const VEXAIdentifier surface = vexa::neighbour(brep, &VEXABRepExporter::GetSurfaceFromFace, face);
        std::printf("%s with %d loop(s)\n", nameOf(vexa::querySurfaceType(geometry, surface)),
                    vexa::countChildren(brep, face, vexa::step::loopsOfFace));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: walk_faces FILE\n", stderr);
        return 2;
    }
    VEXAIgesLoader();
    // Covers each return below. Being declared before the document's handle, it runs after that
    // handle has been destroyed.
    const vexa::ScopeExit stop([] { VEXAIgesUnloader(); });

    VEXADocument* created = nullptr;
    if (VEXAIgesCreateReaderDocument(created) != 0)
        return 1;
    const VEXADocumentHandle document = created;
    document->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(argv[1])));

    auto* brep = document->Acquire<VEXABRepExporter>(VEXARepType::BRep);
    VEXAGeometryExporter* geometry = nullptr;
    int count = 0;
    // Evaluated from left to right up to the first failure, so the options are processed before
    // the file is, and the geometry and the count are asked for last. Past this test, `geometry`
    // and `count` have been filled in.
    if (!brep || brep->ProcessUserOptions().IsFailure() || brep->DoPreProcess().IsFailure() ||
        brep->GetGeometryExporter(geometry).IsFailure() || brep->GetNumberOfBodies(count).IsFailure()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    for (int index = 0; index < count; ++index) {
        VEXAIdentifier body;
        // A body that fails is passed over without a message, and the walk goes on with the next.
        // It does not change the exit code.
        if (brep->GetBodyAt(index, body).IsFailure() || brep->PreProcessBody(body).IsFailure())
            continue;
        // Has to come between the two processing calls, while the topology of the body exists.
        listFaces(*brep, *geometry, body);
        (void)brep->PostProcessBody(body); // Frees the body's topology, for good.
    }
}
