/*
 * Walks the component tree of another format's assembly and rebuilds it as IGES assemblies. Each
 * root leads to its definition; an assembly definition is imported component by component, and a
 * part definition is converted into a document of its own. Documents are kept by definition, so a
 * part used many times is converted once and placed many times. Failures are gathered in one
 * result while the walk goes on, and finished roots are handed to the importer's document.
 */
#include "representation/VEXAIgesAssemblyImporter.h"

#include "ImportSupport.h"
#include "PrivateInterfaces/Representations.h"
#include "entities/iges_subfigdef_308.h"
#include "file/Diagnostics.h"
#include "toolkit/base/TaskEvents.h"
#include "toolkit/brep/Gk_ImportContext.h"
#include "toolkit/document/VEXAAssemblyExporter.h"
#include "toolkit/document/VEXIConverterImpl.h"

namespace {

using iges::Stage;

constexpr const char* kFormat = "IGES";
// Names both the stage of a root and the events of the parts under it, so the two have to stay the
// same.
constexpr const char* kPartStage = "AssemblyRootPart";

} // namespace

/// One walk over a source's tree. It goes on past whatever fails, and remembers the worst result.
class VEXAIGES_LOCAL VEXAIgesAssemblyImporter::Import {
public:
    // The unit factor between the two documents is worked out once and goes with every component
    // that is placed.
    Import(VEXAIgesAssemblyImporter& importer, VEXAAssemblyExporter& source)
        : importer_(importer), source_(source),
          unitFactor_(
              Gk_ImportContext(importer.GetDocument(), source.GetDocument()).unitMorph().scaleFactor())
    {}

    void importRoot(int index)
    {
        VEXAIdentifier root;
        if (!succeeded(source_.GetRootComponent(index, root)))
            return;
        const VEXAIdentifier definition = definitionOf(root);
        if (!definition.IsValid())
            return;

        // Starts again for each root, because each root has a part stage of its own.
        partsTranslated_ = 0;
        int partCount = 0;
        (void)source_.GetUniquePartsCount(definition, partCount);
        // Without a part count there is no stage. If an exception leaves this method, finish() is
        // not reached and the stage stays unfinished.
        std::optional<Stage> stage;
        if (partCount > 0)
            stage.emplace(kPartStage, partCount, 1.0, Stage::HoldsStages);
        if (const IGES_DocumentTagHandle document = ImportDefinition(definition))
            placeRoot(root, definition, *document);
        if (stage)
            stage->finish();
    }

    [[nodiscard]] VEXAResult result() const
    {
        // A failure somewhere becomes Partial once at least one assembly has reached the writer.
        // With three roots of which one fails, the import is Partial; if nothing was handed over,
        // the failure stands.
        return producedRoot_ && worst_.IsFailure() ? VEXAResult::Partial : worst_;
    }

private:
    /// Takes note of a step's result. A part with nothing in it is no loss.
    bool succeeded(VEXAResult result)
    {
        // Empty is kept out of the combined result, so a part without content cannot spoil an
        // otherwise good import.
        if (result != VEXAResult::Empty)
            worst_ &= result;
        if (result.IsFailure())
            iges::reportLostGeometryLine(0, "Assembly component create failed");
        return result.IsSuccess();
    }

    /// Invalid for an instance that places nothing.
    VEXAIdentifier definitionOf(const VEXAIdentifier& instance)
    {
        VEXAIdentifier definition;
        // An invalid instance is passed over before the source is asked, so it is not noted as a
        // loss.
        return instance.IsValid() && succeeded(source_.GetInstanceDefinition(instance, definition))
                   ? definition
                   : VEXAIdentifier();
    }

    VEXAString nameOf(const VEXAIdentifier& definition)
    {
        VEXAString name;
        (void)source_.GetDefinitionName(definition, name);
        return name;
    }

    std::optional<VEXAAssemblyComponentTransform> transformOf(const VEXAIdentifier& instance)
    {
        return iges::placementOf(source_, &VEXAAssemblyExporter::GetInstanceTransform, instance);
    }

    /// The writer takes assemblies, at the origin. Any other root gets one around it.
    void placeRoot(const VEXAIdentifier& root, const VEXAIdentifier& definition, IGES_DocumentTag& document)
    {
        // A root without a usable placement is still written, with a default transform. A
        // component in the same position is dropped in importComponents.
        const VEXAAssemblyComponentTransform transform =
            transformOf(root).value_or(VEXAAssemblyComponentTransform());
        // The test for solids tells a part's document from an assembly's. A part, or an assembly
        // that is moved, needs a wrapper to hold its placement.
        if (document.getSolids().empty() && transform.GetMorph().isIdentity())
            return handToWriter(document, nameOf(definition));
        IGES_DocumentTagHandle wrapper;
        place(wrapper, root, transform, definition, document);
        // The wrapper stays null when its document could not be made. The empty name leaves the
        // wrapper's assemblies with the names they already have.
        if (wrapper)
            handToWriter(*wrapper, {});
    }

    void handToWriter(const IGES_DocumentTag& document, const VEXAString& name)
    {
        IGES_DocumentTag* writer = iges::documentOf(importer_);
        if (!writer)
            return;
        for (const auto& assembly : document.GetAssemblies()) {
            // A root that is handed over directly was never placed as a component, so it gets its
            // name here.
            if (!name.empty())
                assembly->getSubFigDef()->setName(name);
            writer->appendAssembly(assembly);
            producedRoot_ = true;
        }
    }

    /// Null for a definition that gives nothing to write.
    IGES_DocumentTagHandle ImportDefinition(const VEXAIdentifier& definition)
    {
        // Both lookups come before the nesting check, so a definition that is already settled
        // costs no further walk, however deep it appears.
        if (const IGES_DocumentTagHandle* known = importer_.definitionDocuments_.find(definition))
            return *known;
        if (barren_.contains(definition))
            return {};
        // Guards against definitions that contain themselves. If A holds B and B holds A, the path
        // is A, B when A comes up again, so that inner A fails and B is built without it. Depth is
        // limited too: 256 nested definitions are entered, and the next one is cut.
        const iges::Nesting::Level level(nesting_, definition);
        bool isAssembly = false;
        if (!succeeded(level.isCut() ? VEXAResult::Failure
                                     : source_.IsAssemblyDefinition(definition, isAssembly)))
            return {};

        const IGES_DocumentTagHandle document =
            isAssembly ? importComponents(definition) : ImportPartDefinition(definition);
        if (!isAssembly)
            VEXAStartTranslateEntityEvent::Fire(kPartStage, VEXARepType::Assembly.GetName(),
                                                partsTranslated_++);
        // Recorded only after the whole subtree is done. Definitions that were cut, or whose kind
        // could not be found out, returned earlier and are in neither list.
        if (document)
            importer_.definitionDocuments_.insert(definition, document);
        else
            barren_.insert(definition);
        return document;
    }

    IGES_DocumentTagHandle importComponents(const VEXAIdentifier& assembly)
    {
        // Stays null until the first child is placed, so an assembly whose components all fail or
        // are empty ends up as barren.
        IGES_DocumentTagHandle document;
        int count = 0;
        (void)source_.GetComponentCount(assembly, count);
        for (int index = 0; index < count; ++index) {
            VEXAIdentifier component;
            if (!succeeded(source_.GetComponent(assembly, index, component)))
                continue;
            const VEXAIdentifier definition = definitionOf(component);
            const IGES_DocumentTagHandle child =
                definition.IsValid() ? ImportDefinition(definition) : nullptr;
            // No loss is noted here: a failure below has already been noted, and an empty child is
            // not one.
            if (!child)
                continue;
            // Without a valid transform the position is unknown, so the component is left out and
            // noted as a failure instead of being put at the origin.
            if (const auto transform = transformOf(component))
                place(document, component, *transform, definition, *child);
            else
                succeeded(VEXAResult::Failure);
        }
        return document;
    }

    /// Makes the parent's document when it is null.
    void place(IGES_DocumentTagHandle& parent, const VEXAIdentifier& instance,
               const VEXAAssemblyComponentTransform& transform, const VEXAIdentifier& definition,
               IGES_DocumentTag& child)
    {
        // The parent's document is made on demand. If that fails, parent stays null and a later
        // component tries again.
        if (!parent && !succeeded(createDocument(parent)))
            return;
        VEXAString name;
        (void)source_.GetInstanceName(instance, name);
        (void)parent->AddAssemblyComponent(&child, transform, nullptr, name, nameOf(definition), unitFactor_);
    }

    VEXAResult createDocument(IGES_DocumentTagHandle& document) const
    {
        VEXAConverter* converter = importer_.GetTranslationContext();
        VEXADocumentFactory* factory = converter ? converter->GetDocumentFactory() : nullptr;
        VEXADocumentHandle made;
        const VEXAResult result =
            factory ? factory->CreateDocument(kFormat, converter, made, false) : VEXAResult::Failure;
        document = vexa::handle_cast<IGES_DocumentTag>(made);
        // Combining with Failure keeps a factory that reports success but gives no IGES document
        // from passing as a success.
        if (!document)
            return result & VEXAResult::Failure;
        document->SetTranslationContext(nullptr);
        return result;
    }

    IGES_DocumentTagHandle ImportPartDefinition(const VEXAIdentifier& definition)
    {
        Stage stage("VEXAStackedTranslationStage", 1, 1.0, Stage::HoldsStages);
        VEXAString format;
        if (source_.GetDefinitionDocumentType(definition, format).IsFailure())
            format = "UNKNOWN";
        VEXAStartTranslationTaskEvent::Fire(format, kFormat, true, nullptr, {}, {});

        VEXIDocumentImpl target{VEXAString(kFormat)};
        // Only the note of the result matters here. Whether the part is usable is decided below by
        // what the target holds, so a conversion with losses can still give solids to place.
        succeeded(convertPart(definition, target));

        VEXAEndTranslationTaskEvent::Fire(VEXAResult::Success, true);
        stage.finish();
        const auto document = vexa::handle_cast<IGES_DocumentTag>(target.Detach());
        // A part without solids gives null, which puts its definition among the barren ones and
        // leaves out its instances.
        return document && !document->getSolids().empty() ? document : nullptr;
    }

    // Runs in a fixed order: an empty document from the source, its loading, the conversion into
    // target, then the release. From the moment the part exists every return passes through the
    // release, even when loading fails, and the release's own result counts too.
    VEXAResult convertPart(const VEXAIdentifier& definition, VEXIDocumentImpl& target)
    {
        VEXAConverterHandle converter;
        (void)importer_.CreateDefinitionContext(definition, converter);
        VEXADocumentHandle part;
        VEXAResult result = source_.CreateDefinitionEmptyDocument(definition, converter.get(), part);
        if (!part)
            return result & VEXAResult::Failure;

        result = source_.GetDefinitionDocument(definition, part);
        // A document that loaded only in part is not converted. The unit of the target is updated
        // before Convert runs.
        if (result.IsCompleteSuccess()) {
            (void)importer_.UpdateUnitOf(target);
            // Declared inside this block so that it is gone before the part is released below.
            VEXIDocumentImpl from(part);
            result = VEXIConverterImpl(converter).Convert(from, target);
        }
        return result & source_.ReleaseDefinitionDocument(part);
    }

    VEXAIgesAssemblyImporter& importer_;
    VEXAAssemblyExporter& source_;
    double unitFactor_;
    // Definitions from the current root down to the one being imported; each level removes its own
    // entry when it ends.
    iges::Nesting nesting_;
    VEXAHashList<VEXAIdentifier> barren_; ///< Definitions that gave nothing, and are not tried again.
    VEXAResult worst_;
    // Set once the writer has taken an assembly, and never cleared during the walk.
    bool producedRoot_ = false;
    int partsTranslated_ = 0; ///< Under the current root.
};

int VEXACreateIgesAssemblyImporter(VEXADocument* document, VEXARepresentation*& representation)
{
    return iges::createRepresentation<VEXAIgesAssemblyImporter>(document, representation);
}

VEXAResult VEXAIgesAssemblyImporter::DoImport(VEXAExportRepresentation* source)
{
    auto* assembly = dynamic_cast<VEXAAssemblyExporter*>(source);
    if (!assembly)
        return VEXAResult::Failure;
    int count = 0;
    // A source that cannot count its roots is treated like one that has none: Empty, not a
    // failure.
    if (assembly->GetRootComponentCount(count).IsFailure() || count < 1)
        return VEXAResult::Empty;

    Import walk(*this, *assembly);
    Stage stage("AssemblyRoot", count, 1.0, Stage::HoldsStages, VEXARepType::Assembly);
    for (int index = 0; index < count; ++index) {
        walk.importRoot(index);
        // Sent for failed roots as well, so the progress reaches the full count: with 3 roots the
        // items are 1, 2 and 3.
        stage.passed(index + 1);
    }
    stage.finish();
    return walk.result();
}

VEXAResult VEXAIgesAssemblyImporter::DoPostImport()
{
    const IGES_DocumentTag* document = iges::documentOf(*this);
    if (!document)
        return VEXAResult::Failure;
    // Counts what the document holds by now, so it belongs after DoImport.
    GetSummary().AddItem("Assemblies", static_cast<int>(document->GetAssemblies().size()));
    return VEXAResult::Success;
}
