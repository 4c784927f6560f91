/*
 * Presents an IGES document to the host as a tree of instances and definitions. DoPreProcess fills
 * roots_ with instances, so the root queries have nothing to give before it has run. From a root
 * the host goes to its definition, then to that definition's components, which are instances
 * again. Identifiers carry bare tag pointers; most queries turn them back into tags through ask or
 * tagOf and fail when no tag of the wanted class comes out.
 */
#include "representation/VEXAIgesAssemblyExporter.h"

#include "ExporterSupport.h"
#include "document/HostOptions.h"
#include "document/IGES_AssemblyDefinition.h"
#include "document/IGES_AssemblyTag.h"
#include "document/IGES_OptionDoc.h"
#include "document/IGES_PartDefinition.h"
#include "document/IGES_PartTag.h"
#include "file/Diagnostics.h"
#include "toolkit/base/VEXAOptionName.h"

using iges::ask;
using iges::tagOf;

namespace {

using Definition = VEXAIgesAssemblyComponentDefinition;

// Names the option both where the user's value is read and where GetDefinitionOptions hands it
// out, so the two cannot drift apart.
constexpr const char* kAddTopNode = "AddTopNodeForFreeParts";

// Roots and sub-references are instances, not definitions, so an assembly has to be wrapped before
// it can become either.
IGES_InstanceTagHandle placeUnmoved(const IGES_AssemblyDefinitionHandle& assembly)
{
    return vexa::make<IGES_AssemblyTag>(assembly, nullptr, nullptr);
}

// Gathers all solids of the document into a single part, however many there are, and places it
// with a default-constructed morph.
IGES_InstanceTagHandle makeFreeParts(IGES_DocumentTag& document)
{
    const VEXAString name = "FreeParts";
    const auto part = vexa::make<IGES_PartDefinition>(document.getSolids(), name);
    (void)part->SetName(name);
    return vexa::make<IGES_PartTag>(VEXAMorph3D(), "VEXAFreeParts", part, nullptr);
}

/// Succeeds without an answer for a part.
template <class Answer>
VEXAResult askIfAssembly(const VEXAIdentifier& definition, Answer answer)
{
    // The lambda returns nothing, so ask reports Success for any definition. For a part the cast
    // gives null, `answer` does not run, and the caller's output keeps the value it came with.
    return ask<Definition>(definition, [&](Definition& tag) {
        if (auto* assembly = dynamic_cast<IGES_AssemblyDefinition*>(&tag))
            answer(*assembly);
    });
}

} // namespace

int VEXACreateIgesAssemblyExporter(VEXADocument* document, VEXARepresentation*& representation)
{
    return iges::createRepresentation<VEXAIgesAssemblyExporter>(document, representation);
}

VEXAIgesAssemblyExporter::VEXAIgesAssemblyExporter(IGES_DocumentTag* document)
    : VEXADefaultAssemblyExporter(document)
{}

VEXAResult VEXAIgesAssemblyExporter::ProcessUserOptions()
{
    (void)transferImportOptions(this);
    // No value from the user differs from false: it leaves the option as it stands. The option is
    // a static of IGES_OptionDoc, and DoPreProcess reads it there, so this has to run first to
    // have an effect.
    const std::optional<bool> addTopNode = GetUserValue<bool>(kAddTopNode);
    if (addTopNode && IGES_OptionDoc::AddTopNodeForFreeParts)
        IGES_OptionDoc::AddTopNodeForFreeParts->SetValue(*addTopNode);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyExporter::DoPreProcess()
{
    IGES_DocumentTag* document = iges::documentOf(*this);
    if (!document)
        return VEXAResult::Failure;
    // A failure is reported but does not end the work: the roots are still built from what the
    // document holds, and the failure is returned at the end.
    const VEXAResult result = document->preProcess();
    if (result.IsFailure())
        iges::reportDiagnostic("PreProcess failed.");

    const auto assemblies = document->GetAssemblies();
    const bool hasFreeBodies = document->GetNumberOfSolids() > 0;
    // With the option on, 3 solids and 1 assembly give one root with two children, the free parts
    // and the assembly; 2 assemblies without solids also give one root. A lone assembly without
    // solids needs no extra level and becomes the root itself.
    if (VEXAOptionUtils::GetBoolValue(IGES_OptionDoc::AddTopNodeForFreeParts) &&
        (hasFreeBodies || assemblies.size() > 1)) {
        const auto top = vexa::make<IGES_AssemblyDefinition>();
        if (hasFreeBodies)
            top->addPartPlacement(makeFreeParts(*document));
        for (const IGES_AssemblyDefinitionHandle& assembly : assemblies)
            top->addSubReferences(placeUnmoved(assembly));
        roots_.push_back(placeUnmoved(top));
    } else {
        for (const IGES_AssemblyDefinitionHandle& assembly : assemblies)
            roots_.push_back(placeUnmoved(assembly));
    }
    return result;
}

VEXAResult VEXAIgesAssemblyExporter::GetAttributeExporter(VEXAAttributeExporter*& attributes)
{
    // The attribute exporter is a member, so the host gets a borrowed pointer that ends with this
    // object.
    attributes = &attributes_;
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyExporter::GetRootComponentCount(int& count)
{
    // An empty list is answered as a failure, not as a count of 0, and `count` is left untouched.
    if (roots_.empty())
        return VEXAResult::Failure;
    count = static_cast<int>(roots_.size());
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyExporter::GetRootComponent(int index, VEXAIdentifier& instance)
{
    if (index < 0 || index >= std::ssize(roots_))
        return VEXAResult::Failure;
    // The identifier gets a plain pointer, while roots_ keeps the handle to the instance. The type
    // stays null, which tagOf accepts.
    instance = iges::identifyTag(roots_[index].get(), nullptr, this);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyExporter::GetComponentCount(const VEXAIdentifier& definition, int& count)
{
    return askIfAssembly(definition, [&](auto& assembly) { count = assembly.GetNumberOfComponents(); });
}

VEXAResult VEXAIgesAssemblyExporter::GetComponent(const VEXAIdentifier& definition, int index,
                                                  VEXAIdentifier& instance)
{
    return askIfAssembly(definition, [&](auto& assembly) {
        instance = iges::identifyTag(assembly.GetComponentAt(index).get(), nullptr, this);
    });
}

VEXAResult VEXAIgesAssemblyExporter::GetInstanceInfo(const VEXAIdentifier& /*instance*/, VEXAString& /*info*/)
{
    return VEXAResult::Failure;
}

VEXAResult VEXAIgesAssemblyExporter::GetInstanceName(const VEXAIdentifier& instance, VEXAString& name)
{
    // This lambda returns a result, so ask passes on the tag's own answer; an instance that cannot
    // give a name can thus fail here.
    return ask<IGES_InstanceTag>(instance, [&](auto& tag) { return tag.GetName(name); });
}

VEXAResult VEXAIgesAssemblyExporter::GetInstanceTransform(const VEXAIdentifier& instance,
                                                          std::span<double, 12> values, double& scale)
{
    return ask<IGES_InstanceTag>(instance, [&](auto& tag) {
        tag.GetTransform(values.data());
        scale = tag.getMorph().scaleFactor();
    });
}

VEXAResult VEXAIgesAssemblyExporter::GetInstanceDefinition(const VEXAIdentifier& instance,
                                                           VEXAIdentifier& definition)
{
    // Written out instead of using ask, because there are two ways to fail: the identifier names
    // no instance, or the instance has no definition.
    auto* tag = tagOf<IGES_InstanceTag>(instance);
    Definition* placed = tag ? tag->GetDefinition() : nullptr;
    if (!placed)
        return VEXAResult::Failure;
    definition = iges::identifyTag(placed, VEXAAssemblyTypeComponentDefinition, this);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyExporter::IsAssemblyDefinition(const VEXAIdentifier& definition, bool& isAssembly)
{
    return ask<Definition>(definition, [&](auto& tag) { isAssembly = tag.IsAssembly(); });
}

VEXAResult VEXAIgesAssemblyExporter::GetDefinitionName(const VEXAIdentifier& definition, VEXAString& name)
{
    return ask<Definition>(definition, [&](auto& tag) { return tag.GetName(name); });
}

VEXAResult VEXAIgesAssemblyExporter::GetDefinitionStoragePath(const VEXAIdentifier& definition,
                                                              const VEXAString& /*searchFolder*/,
                                                              VEXAString& path, bool& isMissing)
{
    // Set before the query, so it is defined even when the query fails. The search folder plays no
    // part in the answer.
    isMissing = false;
    return ask<Definition>(definition, [&](auto& tag) { return tag.GetStoragePath(path); });
}

VEXAResult VEXAIgesAssemblyExporter::GetDefinitionPartID(const VEXAIdentifier& definition, VEXAString& id)
{
    // Only a part can have an ID: an assembly fails here just as a part with an empty ID does.
    const auto* part = tagOf<IGES_PartDefinition>(definition);
    if (!part || part->GetPartID().empty())
        return VEXAResult::Failure;
    id = part->GetPartID();
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyExporter::GetDefinitionOptions(const VEXAIdentifier& definition,
                                                          VEXAOptions& options)
{
    VEXAString id;
    const VEXAResult result = GetDefinitionPartID(definition, id);
    if (result.IsSuccess())
        options.AddOption(VEXAOptionName::QualificationName, id);
    // Added whether or not an ID was found, so `options` is written even when the returned result
    // is a failure.
    options.AddOption(kAddTopNode, true);
    return result;
}

VEXAResult VEXAIgesAssemblyExporter::GetDefinitionDocument(const VEXAIdentifier& definition,
                                                           VEXADocumentHandle& document)
{
    auto* tag = tagOf<Definition>(definition);
    auto* target = dynamic_cast<IGES_DocumentTag*>(document.get());
    // A null document is allowed and ends in Success below with nothing transferred; a document of
    // another class than IGES_DocumentTag fails.
    if (!tag || (document && !target))
        return VEXAResult::Failure;
    if (!target)
        return VEXAResult::Success;

    // When this exporter's document is missing or gives no unit, the target keeps the unit it has.
    if (VEXAUnit unit{}; GetDocument() && GetDocument()->GetUnit(unit).IsSuccess())
        (void)target->SetUnit(unit);
    // An assembly goes over as a whole, a part body by body. A part without bodies adds nothing
    // and still succeeds.
    if (auto* assembly = dynamic_cast<IGES_AssemblyDefinition*>(tag))
        target->appendAssembly(assembly);
    else if (const auto* part = dynamic_cast<IGES_PartDefinition*>(tag))
        for (const IGES_BodyTagHandle& body : part->GetPartDefinitions())
            target->appendSolid(body);
    return VEXAResult::Success;
}
