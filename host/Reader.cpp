/*
 * Loads a file through the library and builds a model of its bodies, free surfaces, groups, views
 * and assembly tree. The steps run in a fixed order: the library is started, its lasting settings
 * are saved, the options are applied, the header is loaded, and the exporters are prepared before
 * they are queried. Items refer to one another by index into the model's lists, so the readers
 * keep maps from the library's identifiers to those indices. A group or definition that is met
 * again yields the index it already has.
 */
#include "host/Reader.h"

#include "document/IGES_OptionDoc.h"
#include "host/BodyReader.h"
#include "host/Documents.h"
#include "toolkit/base/ProgressEvents.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/brep/VEXAGeometryExporter.h"
#include "toolkit/document/VEXAAssemblyComponentTransform.h"
#include "toolkit/document/VEXAAssemblyExporter.h"
#include "toolkit/document/VEXAConverter.h"
#include "toolkit/document/VEXADocumentFeatureExporter.h"

#include <span>

namespace host {
namespace {

using IndexOf = VEXAHashMap<VEXAIdentifier, int>;

/// Fills an empty list with the bodies that hold anything, and gives the identifier of each in the
/// same order.
std::vector<VEXAIdentifier> readBodies(VEXABRepExporter& source, std::vector<Body>& bodies)
{
    VEXAGeometryExporter* geometry = nullptr;
    requireMemory(source.GetGeometryExporter(geometry).IsSuccess());
    int count = 0;
    // Nothing has been announced yet, so leaving here leaves no stage open for listeners.
    if (source.GetNumberOfBodies(count).IsFailure())
        return {};

    VEXAConversionStageEvent stage("Body", count, 1.0, true);
    VEXCEventBus::Fire(stage);
    std::vector<VEXAIdentifier> identifiers;
    identifiers.reserve(count);
    bodies.reserve(count);
    BodyReader reader(source);
    for (int index = 0; index < count; ++index) {
        // Numbered from one and fired before the read, so a listener shows the body in work, even
        // if it then fails or turns out empty.
        VEXAStartTranslateEntityEvent::Fire("Body", "BRep", index + 1);
        VEXAIdentifier identifier;
        if (source.GetBodyAt(index, identifier).IsFailure())
            continue;
        // Both lists grow together, so a position means the same body in each. If the second of
        // three bodies is empty, the third gets index 1 in both, not its index 2 in the source.
        if (Body body = reader.read(identifier); !isEmpty(body)) {
            identifiers.push_back(identifier);
            bodies.push_back(std::move(body));
        }
    }
    // The same event is fired again as finished, so that a listener that keeps a stack of stages
    // can drop this one.
    stage.SetFinished();
    VEXCEventBus::Fire(stage);
    return identifiers;
}

/// The placement that a query gives as twelve values and a scale.
template <class Exporter>
std::optional<VEXAMorph3D> placementOf(Exporter& source,
                                       VEXAResult (Exporter::*query)(const VEXAIdentifier&,
                                                                     std::span<double, 12>, double&),
                                       const VEXAIdentifier& item)
{
    std::array<double, VEXAAssemblyComponentTransform::ValueCount> values{};
    double scale = 1;
    // The caller decides what a missing placement means: a view falls back to a default one, while
    // an instance is left out.
    if ((source.*query)(item, values, scale).IsFailure())
        return std::nullopt;
    // A negative scale is a mirror, which a file that is written can hold in its matrix only.
    if (scale < 0) {
        constexpr int kMatrixValues = 9;
        // Changing the sign of both factors keeps their product: a matrix value of 1 with scale -2
        // becomes -1 with scale 2. The last three of the twelve values are left as they are.
        for (double& value : std::span(values).first(kMatrixValues))
            value = -value;
        scale = -scale;
    }
    return VEXAAssemblyComponentTransform(values.data(), scale).GetMorph();
}

// Reads groups and views into the model. Body members are resolved through the identifiers passed
// in, which are only viewed, so their list must outlive the reader. The look-up of bodies has to
// be filled before the first group is read, since a member not found there is dropped.
class FeatureReader {
public:
    /// The bodies are those of the model, in its order.
    FeatureReader(VEXADocumentFeatureExporter& source, std::span<const VEXAIdentifier> bodies, Model& model)
        : source_(source), attributes_(source), bodies_(bodies), model_(model)
    {}

    void readGroups()
    {
        int count = 0;
        (void)source_.GetNumberOfAssociativeGroups(count);
        // Few files have groups, so only those pay for a look-up of the bodies, and all at once.
        if (count > 0) {
            bodyIndices_.reserve(bodies_.size());
            for (std::size_t index = 0; index < bodies_.size(); ++index)
                bodyIndices_.insert(bodies_[index], static_cast<int>(index));
        }
        for (int index = 0; index < count; ++index)
            if (VEXAIdentifier group; source_.GetAssociativeGroupAt(index, group).IsSuccess())
                readGroup(group);
    }

    void readViews()
    {
        int count = 0;
        (void)source_.GetNumberOfReferenceAxisSystems(count);
        for (int index = 0; index < count; ++index) {
            VEXAIdentifier view;
            if (source_.GetReferenceAxisSystemAt(index, view).IsFailure())
                continue;
            // A view without a matrix looks along the model's own axes.
            const auto placement =
                placementOf(source_, &VEXADocumentFeatureExporter::GetReferenceAxisSystemData, view);
            attributes_.readInto(
                model_.views.emplace_back(View{.placement = placement.value_or(VEXAMorph3D())}), view);
        }
    }

private:
    /// A group comes after those that it holds.
    int readGroup(const VEXAIdentifier& identifier)
    {
        // A group can be reached both from the source's list and as a member of another. If A
        // holds B, reading A first gives B index 0 and A index 1, and the later visit to B just
        // returns 0.
        if (const int* known = groups_.find(identifier))
            return *known;
        // Built in a local, since reading a member group appends to the model's list and could
        // move its elements.
        Group group;
        int count = 0;
        (void)source_.GetNumberOfAssociativeGroupEntities(identifier, count);
        for (int index = 0; index < count; ++index) {
            VEXAIdentifier member;
            if (source_.GetAssociativeGroupEntityAt(identifier, index, member).IsFailure())
                continue;
            // A member that is neither a group nor a body kept in the model is passed over, which
            // includes bodies that were read as empty.
            if (source_.IsAssociativeGroup(member))
                group.groups.push_back(readGroup(member));
            else if (const int* body = bodyIndices_.find(member))
                group.bodies.push_back(*body);
        }
        // Appended only after the members, so the index is taken once theirs are settled.
        model_.groups.push_back(std::move(group));
        return groups_[identifier] = static_cast<int>(model_.groups.size()) - 1;
    }

    VEXADocumentFeatureExporter& source_;
    AttributeReader attributes_;
    std::span<const VEXAIdentifier> bodies_;
    Model& model_;
    IndexOf bodyIndices_;
    IndexOf groups_;
};

// Reads the assembly tree from its roots down. Instances and definitions call each other in turn:
// an instance asks for its definition's index, and an assembly definition reads its components as
// instances. A part placed many times is read once and shared by index.
class AssemblyReader {
public:
    AssemblyReader(VEXAAssemblyExporter& source, Model& model)
        : source_(source), attributes_(source), model_(model)
    {}

    void readRoots()
    {
        int count = 0;
        (void)source_.GetRootComponentCount(count);
        for (int index = 0; index < count; ++index)
            if (VEXAIdentifier root; source_.GetRootComponent(index, root).IsSuccess())
                appendInstance(root, model_.roots);
    }

private:
    void appendInstance(const VEXAIdentifier& identifier, std::vector<Instance>& instances)
    {
        VEXAIdentifier definition;
        const auto placement = placementOf(source_, &VEXAAssemblyExporter::GetInstanceTransform, identifier);
        // Tested before the definition is read, so an instance that is left out adds no definition
        // of its own to the model.
        if (!placement || source_.GetInstanceDefinition(identifier, definition).IsFailure())
            return;
        Instance instance{.definition = readDefinition(definition), .placement = *placement};
        attributes_.readInto(instance, identifier);
        (void)source_.GetInstanceName(identifier, instance.name);
        instances.push_back(std::move(instance));
    }

    /// A definition comes after those that it places.
    int readDefinition(const VEXAIdentifier& identifier)
    {
        if (const int* known = definitions_.find(identifier))
            return *known;
        // Kept in a local until it is whole: components read below append further definitions to
        // the model, and a reference into that list might not survive. This also places an
        // assembly after its parts, so an assembly that places one part twice gives the part index
        // 0 and itself index 1.
        Definition definition;
        (void)source_.IsAssemblyDefinition(identifier, definition.isAssembly);
        (void)source_.GetDefinitionName(identifier, definition.name);
        (void)source_.GetDefinitionPartID(identifier, definition.partId);
        if (definition.isAssembly)
            readComponents(identifier, definition.components);
        else
            readPart(identifier, definition.bodies);
        model_.definitions.push_back(std::move(definition));
        return definitions_[identifier] = static_cast<int>(model_.definitions.size()) - 1;
    }

    void readComponents(const VEXAIdentifier& assembly, std::vector<Instance>& components)
    {
        int count = 0;
        (void)source_.GetComponentCount(assembly, count);
        components.reserve(count);
        for (int index = 0; index < count; ++index)
            if (VEXAIdentifier component; source_.GetComponent(assembly, index, component).IsSuccess())
                appendInstance(component, components);
    }

    void readPart(const VEXAIdentifier& part, std::vector<Body>& bodies)
    {
        // A part has a document of its own, which is created empty, filled, prepared, read and
        // then released. The bodies are taken out before the release. If loading or preparing
        // fails, the definition stays in the model without bodies.
        VEXADocumentHandle document;
        requireMemory(source_.CreateDefinitionEmptyDocument(part, source_.GetTranslationContext(), document)
                          .IsSuccess());
        // The identifiers that readBodies returns for a part are not kept, as groups are matched
        // only with the bodies that the model holds directly.
        auto& brep = representationOf<VEXABRepExporter>(*document, VEXARepType::BRep);
        if (source_.GetDefinitionDocument(part, document).IsSuccess() && brep.DoPreProcess().IsSuccess())
            readBodies(brep, bodies);
        (void)source_.ReleaseDefinitionDocument(document);
    }

    VEXAAssemblyExporter& source_;
    AttributeReader attributes_;
    Model& model_;
    IndexOf definitions_;
};

/// Starting the library leaves some read settings as they are, so one file's options would reach the
/// next. The guard puts them back.
auto keepLastingSettings()
{
    using Settings = IGES_OptionDoc;
    bool onlyRoots = true;
    Settings::getOptTranslateOnlyRootEntities(onlyRoots);
    // The values are captured at this call, so the guard must be made before any option of the new
    // read is applied.
    return vexa::ScopeExit([onlyRoots, wires = Settings::getReadWiresFromFile(),
                            groups = Settings::getReadGroupEntFromFile(),
                            asAssemblies = Settings::getReadGroupEntAsAssembly(),
                            blanked = Settings::getReadBlankedEntFromFile(),
                            annotation = Settings::getReadAnnotaionsFromFile()] {
        Settings::setOptTranslateOnlyRootEntities(onlyRoots);
        Settings::setReadWiresFromFile(wires);
        Settings::setReadGroupEntFromFile(groups);
        Settings::setReadGroupEntAsAssembly(asAssemblies);
        Settings::setReadBlankedEntFromFile(blanked);
        Settings::setReadAnnotaionsFromFile(annotation);
    });
}

VEXAResult readContents(VEXADocument& document, Model& model)
{
    auto& brep = representationOf<VEXABRepExporter>(document, VEXARepType::BRep);
    auto& assembly = representationOf<VEXAAssemblyExporter>(document, VEXARepType::Assembly);
    auto& features = representationOf<VEXADocumentFeatureExporter>(document, VEXARepType::DocumentFeature);

    // User options are processed before the preparation steps, and each result is merged into one
    // that is judged after the last of them.
    VEXAResult result = brep.ProcessUserOptions();
    result &= assembly.ProcessUserOptions();
    result &= brep.DoPreProcess();
    // A file that gave nothing would be read a second time, and report everything twice.
    if (result.IsCompleteSuccess())
        result &= assembly.DoPreProcess();
    result &= features.DoPreProcess();
    // Only a failure stops here. A result short of complete success has skipped the assembly's
    // preparation above, yet the contents are still read.
    if (result.IsFailure())
        return result;

    (void)document.GetUnit(model.unit);
    // The bodies come first, since the feature reader turns their identifiers into indices. This
    // list has to live until the groups are read, because the reader does not copy it.
    const std::vector<VEXAIdentifier> bodies = readBodies(brep, model.bodies);
    model.freeSurfaces = readFreeSurfaces(brep);
    FeatureReader featureReader(features, bodies, model);
    featureReader.readGroups();
    featureReader.readViews();
    AssemblyReader(assembly, model).readRoots();
    return result;
}

} // namespace

Reading readModel(const std::string& path, const Options& options)
{
    // The two guards end in reverse order, so the settings are put back before what starting the
    // library returned is given up. The document and converter, made later, go before both.
    const auto library = startLibraryAnew();
    const auto restoreSettings = keepLastingSettings();
    // The processor is not among the settings that the guard restores, so it is set for every
    // read.
    IGES_OptionDoc::setReadProcessor(options.processor.c_str());

    const auto converter = vexa::make<VEXAConverter>();
    options.addTo(*converter);
    const VEXADocumentHandle document = createIgesDocument(*converter, path, /*forReading=*/true);
    converter->SetInputDocument(document.get());

    Reading reading;
    reading.result = document->DoLoadHeader();
    // If the header fails to load, the caller gets that result with the header and model
    // untouched. Otherwise the result of reading the contents takes its place.
    if (reading.result.IsSuccess()) {
        reading.header = document->InitializeFileHeader();
        reading.result = readContents(*document, reading.model);
    }
    // The library answers a cancelled read with a plain failure. A file that could not be opened was
    // never begun, and a cancel that is on record then is that of an earlier read.
    if (reading.result != VEXAResult::CannotOpenFile)
        stopIfAborted();
    return reading;
}

} // namespace host
