/*
 * Runs a model through the library's converter into an IGES file. writeModel starts the library,
 * applies the options, prepares the model for what they ask, imports it in one pass for each
 * representation type, and then post-processes and saves the target. Settings live in
 * IGES_OptionDoc's static functions; preparationFor and import read them from there, and so must
 * come after the options are applied. Bodies that fail are reported and do not stop the write.
 */
#include "host/Writer.h"

#include "document/IGES_OptionDoc.h"
#include "file/Diagnostics.h"
#include "host/Documents.h"
#include "host/Preparation.h"
#include "host/source/ModelDocument.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/brep/Gk_ImportMachine.h"
#include "toolkit/brep/VEXABRepImporter.h"

#include <functional>

namespace host {
namespace {

/// Starting the library leaves some write settings as they are, so one file's options would reach the next.
/// The guard puts them back.
auto keepLastingSettings()
{
    using Settings = IGES_OptionDoc;
    // Reads a setting now and returns a function that sets it back. The capture is by value,
    // because `value` is gone by the time that runs.
    const auto keep = []<class Value>(bool (*get)(Value&), bool (*set)(Value)) {
        Value value{};
        get(value);
        return [=] { set(value); };
    };
    VEXAString folder;
    Settings::getTempDirectory(folder);
    // The values differ in type, and std::function hides that, so one loop can restore them all.
    const std::array<std::function<void()>, 7> restorers{
        keep(Settings::getOptTransferAttribToIges, Settings::setOptTransferAttribToIges),
        keep(Settings::getOptWritePlaneAsSweep, Settings::setOptWritePlaneAsSweep),
        keep(Settings::getOptWritePlanarSheetAsBoundedPlane, Settings::setOptWritePlanarSheetAsBoundedPlane),
        keep(Settings::getWriteMSBOSurfAsParam, Settings::setWriteMSBOSurfAsParam),
        keep(Settings::getWriteWireAsCopious, Settings::setWriteWireAsCopious),
        keep(Settings::getEOLcharLenForWrite, Settings::setEOLcharLenForWrite),
        [folder] { Settings::setTempDirectory(folder.c_str()); }};
    return vexa::ScopeExit([restorers] {
        for (const auto& restore : restorers)
            restore();
    });
}

/// Seams in space alone do not tell a reader whether a 144 is all of a sphere or none of it.
bool trimsInSpaceOnly()
{
    using Settings = IGES_OptionDoc;
    auto preference = Settings::eWriteTrimCurvePref::ModelSpaceOnly;
    Settings::getOptWriteTrimCurvePref(preference);
    auto sheetType = Settings::ExportSheetType::TrimmedSurface;
    Settings::getExportSheetType(sheetType);
    return sheetType == Settings::ExportSheetType::TrimmedSurface &&
           preference == Settings::eWriteTrimCurvePref::ModelSpaceOnly;
}

/// What the settings ask of the source, once the importer has taken over the user's options.
Preparation preparationFor(const VEXABRepImporter& importer, const VEXADocument& source)
{
    const Gk_ImportMachine machine(importer.GetDocument()->GetXType(), source.GetXType());
    bool splines = false;
    IGES_OptionDoc::getOptWriteAsSplines(splines);
    auto flavor = IGES_OptionDoc::Flavor::None;
    IGES_OptionDoc::getWriteFlavor(flavor);
    // Splines may be asked for in three ways, and one is enough: the write option, the JAMA flavor
    // or the user value ConvertSpline, which counts as no when it is not set.
    return {.solidsAsFaces = !machine.filterForTplgy() && machine.adapterForTplgyToTrim(),
            .splineSurfaces = splines || flavor == IGES_OptionDoc::Flavor::JAMA ||
                              importer.GetUserValue<bool>("ConvertSpline").value_or(false),
            .bareClosedSurfaces = trimsInSpaceOnly()};
}

/// An importer also calls its work partial when the settings leave bodies out on purpose.
bool writesEveryKindOfBody()
{
    return IGES_OptionDoc::getImportFacesForWrite() && IGES_OptionDoc::getImportWiresForWrite();
}

void import(const VEXARepType& type, VEXADocument& source, VEXADocument& target, Writing& writing)
{
    auto& importer = representationOf<VEXAImportRepresentation>(target, type);
    VEXAResult result = importer.DoImport(&representationOf<VEXAExportRepresentation>(source, type));
    // Having nothing of this type to write is no loss.
    const bool isComplete = result.IsCompleteSuccess() || result == VEXAResult::Empty;
    if (!isComplete && writesEveryKindOfBody())
        iges::reportLostGeometryLine(0, "A body or part could not be written.");
    (void)importer.DoPostImport();
    // The passes share one Writing, so their items are appended and not assigned.
    const auto& items = importer.GetSummary().GetItems();
    writing.summary.insert(writing.summary.end(), items.begin(), items.end());
}

} // namespace

Writing writeModel(Model model, const std::string& path, const Options& options)
{
    const auto library = startLibraryAnew();
    // Locals go in reverse order, so the settings are put back while `library` is still held. They
    // must be recorded before the options change them.
    const auto restoreSettings = keepLastingSettings();
    IGES_OptionDoc::setWriteProcessor(options.processor.c_str());
    // Set before ProcessUserOptions, so that a user option can still choose otherwise.
    IGES_OptionDoc::setImportSolidsForWrite(true, IGES_OptionDoc::Dor_OutputType::Solids);

    const auto converter = vexa::make<VEXAConverter>();
    options.addTo(*converter);
    const VEXADocumentHandle target = createIgesDocument(*converter, path, /*forReading=*/false);
    converter->SetOutputDocument(target.get());
    auto& brep = representationOf<VEXABRepImporter>(*target, VEXARepType::BRep);
    (void)brep.ProcessUserOptions();

    // The source has to exist first, since preparationFor asks it for its type, but it gets the
    // bodies only once they are prepared.
    ModelDocument source(model);
    for (std::string& loss : prepareForWriting(model, preparationFor(brep, source)))
        iges::reportLostGeometryLine(0, std::move(loss));
    source.setBodies(model.bodies);
    converter->SetInputDocument(&source);
    (void)brep.SetExporterOptions(&representationOf<VEXAExportRepresentation>(source, VEXARepType::BRep));
    VEXAUnit unit = VEXAUnit::Millimeter;
    (void)target->GetDefaultUnit(unit);
    (void)target->SetUnit(unit);

    Writing writing;
    for (const VEXARepType& type : {VEXARepType::BRep, VEXARepType::DocumentFeature, VEXARepType::Assembly})
        import(type, source, *target, writing);
    // Only a post-process that succeeds leads to a save; otherwise its own result goes back to the
    // caller. The abort check in between throws before the save starts.
    writing.result = target->DoPostProcess();
    Gk_ErrMgr::checkAbort();
    if (writing.result.IsSuccess())
        writing.result = target->DoSave();
    // The library answers a cancelled write with a plain failure.
    Gk_ErrMgr::checkAbort();
    return writing;
}

} // namespace host
