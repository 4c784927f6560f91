// Writes a program's own model, a list of flat discs, as trimmed surfaces. The library asks for the
// model through an exporter, which need answer only the queries that its kind of model is asked.
// host/source/ has exporters for solids, wires, assemblies and groups.

#include "document/IGES_DocumentTag.h"
#include "file/IGES_System.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXAFile.h"
#include "toolkit/brep/VEXABRepExporter.h"
#include "toolkit/brep/VEXABRepImporter.h"
#include "toolkit/brep/VEXAGkGeometryExporter.h"
#include "toolkit/document/VEXAConverter.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"

#include <cstdio>

namespace {

// Both pieces of geometry are made once here and kept by handle, so the exporter gives out the
// same plane and rim however often it is asked.
struct Disc {
    // The plane's axes have length 1, so its parameters are plain distances from the centre. The
    // rim has two perpendicular half axes of the same length r, which makes the ellipse a circle,
    // running from the x axis towards the y axis.
    Disc(const VEXAPoint3D& centre, double r)
        : radius(r), plane(vexa::make<Gk_Plane3>(centre, VEXAPoint3D(1, 0, 0), VEXAPoint3D(0, 1, 0))),
          rim(vexa::make<VEXAEllipse3D>(centre, VEXAPoint3D(r, 0, 0), VEXAPoint3D(0, r, 0)))
    {}

    double radius;
    Gk_BaseSurface3Handle plane;
    VEXABaseCurve3DHandle rim; ///< Counter-clockwise, so the material lies on its left.
};

/// A disc is a body of one shell, face, loop, coedge and edge, so its address identifies them all.
class DiscExporter final : public VEXADefaultBRepExporter {
    using Id = const VEXAIdentifier&;
    using Out = VEXAIdentifier&;

public:
    // Identifiers will hold the addresses of elements of discs_, so the vector must not grow,
    // shrink or be reordered after construction.
    DiscExporter(VEXADocument* document, std::vector<Disc> discs)
        : VEXADefaultBRepExporter(document), discs_(std::move(discs)), geometry_(document)
    {}

    VEXAResult GetGeometryExporter(VEXAGeometryExporter*& out) override { return give(out, &geometry_); }
    VEXAResult GetNumberOfBodies(int& count) override { return give(count, static_cast<int>(discs_.size())); }
    VEXAResult GetBodyAt(int index, Out body) override
    {
        // The index is not checked here and has to stay below the count from GetNumberOfBodies.
        // This address is where all the identifiers further down start.
        return give(body, {&discs_[index], VEXABRepTypeBody, this});
    }

    VEXAResult GetNumberOfShellsFromBody(Id, int& count) override { return give(count, 1); }
    VEXAResult GetShellFromBodyAt(Id id, int, Out shell) override
    {
        return giveAs(shell, id, VEXABRepTypeShell);
    }
    VEXAResult GetNumberOfFacesFromShell(Id, int& count) override { return give(count, 1); }
    VEXAResult GetFaceFromShellAt(Id id, int, Out face) override
    {
        return giveAs(face, id, VEXABRepTypeFace);
    }

    VEXAResult GetSurfaceFromFace(Id id, Out surface) override
    {
        // Geometry is identified together with geometry_, the exporter that GetGeometryExporter
        // hands out, and not with this class.
        return give(surface, discOf(id).plane->GetIdentifier(&geometry_));
    }
    VEXAResult GetFaceSense(Id, bool& forward) override { return give(forward, true); }
    VEXAResult GetFaceSpan(Id id, Range u, Range v) override
    {
        // This is the square around the disc, which the rim then trims. For a radius of 20, both u
        // and v run from -20 to 20.
        u[0] = v[0] = -discOf(id).radius;
        u[1] = v[1] = discOf(id).radius;
        return VEXAResult::Success;
    }
    VEXAResult GetNumberOfLoopsFromFace(Id, int& count) override { return give(count, 1); }
    VEXAResult GetLoopFromFaceAt(Id id, int, Out loop) override { return giveAs(loop, id, VEXABRepTypeLoop); }

    VEXAResult IsLoopOuter(Id, bool& outer) override { return give(outer, true); }
    VEXAResult GetNumberOfCoedgesFromLoop(Id, int& count) override { return give(count, 1); }
    VEXAResult GetCoedgeFromLoopAt(Id id, int, Out coedge) override
    {
        return giveAs(coedge, id, VEXABRepTypeCoedge);
    }
    // Coedge, edge and face all answer true. Turning one of these senses alone would put the
    // material on the wrong side of the rim.
    VEXAResult GetCoedgeSense(Id, bool& forward) override { return give(forward, true); }
    VEXAResult GetCoedgeDomain(Id, Range domain) override
    {
        // A full turn lets the single coedge close the loop by itself.
        domain[0] = 0;
        domain[1] = Gk_Def::TwoPi;
        return VEXAResult::Success;
    }
    VEXAResult GetEdgeFromCoedge(Id id, Out edge) override { return giveAs(edge, id, VEXABRepTypeEdge); }
    VEXAResult GetCurveFromEdge(Id id, Out curve) override
    {
        return give(curve, discOf(id).rim->GetIdentifier(&geometry_));
    }
    VEXAResult GetEdgeSense(Id, bool& forward) override { return give(forward, true); }

private:
    // type_identity_t keeps the value out of deduction, so T comes from the output alone. That
    // lets callers pass a braced list for an identifier, or &geometry_ for a pointer to its base
    // class.
    template <class T>
    static VEXAResult give(T& out, const std::type_identity_t<T>& value)
    {
        out = value;
        return VEXAResult::Success;
    }
    VEXAResult giveAs(Out out, Id id, const char* type)
    {
        return give(out, {id.GetNativePointer(), type, this});
    }
    // The cast holds for identifiers made by GetBodyAt or giveAs, which carry a Disc address. One
    // made for the plane or the rim must not come here.
    static const Disc& discOf(Id id) { return *static_cast<const Disc*>(id.GetNativePointer()); }

    std::vector<Disc> discs_;
    VEXAGkGeometryExporter geometry_;
};

/// Tells the library the source's unit, which is millimetres unless SetUnit says otherwise.
struct DiscDocument final : VEXADocument {
    VEXAResult GetType(VEXAString& type) const override
    {
        type = "Discs";
        return VEXAResult::Success;
    }
};

} // namespace

// Returns 0 if the file was saved, 1 if a step failed and 2 for a wrong number of arguments.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: write_model OUT\n", stderr);
        return 2;
    }
    VEXAIgesLoader();
    // Declared before the documents and the converter, so it is destroyed after them, and the
    // library is unloaded on each return from here on.
    const vexa::ScopeExit stop([] { VEXAIgesUnloader(); });

    DiscDocument source;
    DiscExporter discs(&source, {{{0, 0, 0}, 20}, {{5, 0, 10}, 12}});

    VEXADocument* created = nullptr;
    if (VEXAIgesCreateWriterDocument(created) != 0)
        return 1;
    const VEXADocumentHandle target = created;
    target->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(argv[1])));

    const auto converter = vexa::make<VEXAConverter>();
    // Set before ProcessUserOptions is called below. The discs are in millimetres, so a radius of
    // 20 corresponds to 20 / 25.4, or about 0.787 inches.
    converter->AddUserOption("WriteUnit", "INCH");
    converter->SetInputDocument(&source);
    converter->SetOutputDocument(target.get());

    auto* importer = target->Acquire<VEXABRepImporter>(VEXARepType::BRep);
    // Merely a starting value: GetDefaultUnit fills it in, and if that fails the chain stops
    // before SetUnit.
    VEXAUnit unit = VEXAUnit::Millimeter;
    // The steps depend on this order, and && stops at the first that fails, so nothing is saved
    // after a failed import. Importing and saving must succeed completely, while the other steps
    // need just IsSuccess.
    const bool saved = importer && importer->ProcessUserOptions().IsSuccess() &&
                       importer->SetExporterOptions(&discs).IsSuccess() &&
                       target->GetDefaultUnit(unit).IsSuccess() && target->SetUnit(unit).IsSuccess() &&
                       importer->DoImport(&discs).IsCompleteSuccess() &&
                       importer->DoPostImport().IsSuccess() && target->DoPostProcess().IsSuccess() &&
                       target->DoSave().IsCompleteSuccess();
    if (!saved)
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return saved ? 0 : 1;
}
