/*
 * Answers questions about the assembly tree by turning identifiers back into the Instance or
 * Definition whose address they carry, and reading a member of it. The identifiers point straight
 * into the model, so its items must stay in place while any are in use. An identifier of the wrong
 * kind yields InvalidIdentifier. A part's document is made empty first and given its bodies by a
 * second call.
 */
#include "host/source/ModelAssemblyExporter.h"

#include "host/source/Identifiers.h"
#include "toolkit/base/Gk_ErrMgr.h"

namespace host {
namespace {

constexpr char kInstanceType[] = "Instance";

} // namespace

VEXAResult ModelAssemblyExporter::GetRootComponentCount(int& count)
{
    count = static_cast<int>(model_.roots.size());
    return VEXAResult::Success;
}

VEXAResult ModelAssemblyExporter::GetRootComponent(int index, VEXAIdentifier& instance)
{
    // An index outside the list still reports Success, with an invalid identifier as the answer,
    // so callers must look at the identifier as well.
    instance = identifyAt(model_.roots, index, kInstanceType, this);
    return VEXAResult::Success;
}

VEXAResult ModelAssemblyExporter::GetComponentCount(const VEXAIdentifier& definition, int& count)
{
    // The member pointer fixes the expected kind: an Instance's identifier is refused here, and
    // its definition must be fetched first.
    return countOf(definition, &Definition::components, count);
}

VEXAResult ModelAssemblyExporter::GetComponent(const VEXAIdentifier& definition, int index,
                                               VEXAIdentifier& instance)
{
    Gk_ErrMgr::checkAbort();
    return childOf(definition, &Definition::components, index, kInstanceType, instance);
}

VEXAResult ModelAssemblyExporter::GetInstanceName(const VEXAIdentifier& instance, VEXAString& name)
{
    return answer<Instance>(instance, name, &Instance::name);
}

VEXAResult ModelAssemblyExporter::GetInstanceTransform(const VEXAIdentifier& instance,
                                                       std::span<double, 12> values, double& scale)
{
    return placementOf<Instance>(instance, values, scale);
}

VEXAResult ModelAssemblyExporter::GetInstanceDefinition(const VEXAIdentifier& instance,
                                                        VEXAIdentifier& definition)
{
    // An instance refers to its definition by index. Instances with the same index get identifiers
    // with the same address, which shows that they share a part.
    return answer<Instance>(instance, definition, [this](const Instance& item) {
        return identifyAt(model_.definitions, item.definition, VEXAAssemblyTypeComponentDefinition, this);
    });
}

VEXAResult ModelAssemblyExporter::IsAssemblyDefinition(const VEXAIdentifier& definition, bool& isAssembly)
{
    return answer<Definition>(definition, isAssembly, &Definition::isAssembly);
}

VEXAResult ModelAssemblyExporter::GetDefinitionName(const VEXAIdentifier& definition, VEXAString& name)
{
    return answer<Definition>(definition, name, &Definition::name);
}

VEXAResult ModelAssemblyExporter::CreateDefinitionEmptyDocument(const VEXAIdentifier& /*definition*/,
                                                                VEXAConverter* converter,
                                                                VEXADocumentHandle& document)
{
    const auto part = vexa::make<ModelDocument>(model_);
    // Holds no bodies until GetDefinitionDocument puts in those of a definition.
    part->setBodies({});
    part->SetTranslationContext(converter);
    document = part;
    return VEXAResult::Success;
}

VEXAResult ModelAssemblyExporter::GetDefinitionDocument(const VEXAIdentifier& definition,
                                                        VEXADocumentHandle& document)
{
    const Definition* item = itemOf<Definition>(definition);
    const auto part = vexa::handle_cast<ModelDocument>(document);
    // The document must already be a ModelDocument, as CreateDefinitionEmptyDocument makes it.
    // Both checks come before the change, so a refused call leaves its bodies alone.
    if (!item || !part)
        return VEXAResult::InvalidIdentifier;
    part->setBodies(item->bodies);
    return VEXAResult::Success;
}

} // namespace host
