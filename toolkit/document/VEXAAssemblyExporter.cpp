#include "toolkit/document/VEXAAssemblyExporter.h"

#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/document/VEXAConverter.h"

const char VEXAAssemblyExporter::VEXAAssemblyTypeComponentDefinition[] =
    "VEXAAssemblyTypeComponentDefinition";

const VEXARepType& VEXAAssemblyExporter::GetType() const
{
    return VEXARepType::Assembly;
}

const VEXARepType& VEXAAssemblyExporter::GetAssemblyRepType() const
{
    return GetType();
}

VEXAResult VEXAAssemblyExporter::GetRootComponentCount(int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetRootComponent(int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetComponentCount(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetComponent(const VEXAIdentifier&, int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetInstanceInfo(const VEXAIdentifier&, VEXAString&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetInstanceName(const VEXAIdentifier&, VEXAString&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetInstanceTransform(const VEXAIdentifier&, std::span<double, 12>, double&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetInstanceDefinition(const VEXAIdentifier&, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::IsAssemblyDefinition(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetDefinitionName(const VEXAIdentifier&, VEXAString&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetDefinitionStoragePath(const VEXAIdentifier&, const VEXAString&,
                                                          VEXAString&, bool&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetDefinitionPartID(const VEXAIdentifier&, VEXAString&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetDefinitionOptions(const VEXAIdentifier&, VEXAOptions&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetDefinitionDocumentType(const VEXAIdentifier&, VEXAString&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::CreateDefinitionEmptyDocument(const VEXAIdentifier&, VEXAConverter*,
                                                               VEXADocumentHandle&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetDefinitionDocument(const VEXAIdentifier&, VEXADocumentHandle&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::ReleaseDefinitionDocument(VEXADocumentHandle&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXAAssemblyExporter::GetUniquePartsCount(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADefaultAssemblyExporter::GetDefinitionDocumentType(const VEXAIdentifier&, VEXAString& type)
{
    return GetDocument() ? GetDocument()->GetType(type) : VEXAResult::Failure;
}

VEXAResult VEXADefaultAssemblyExporter::CreateDefinitionEmptyDocument(const VEXAIdentifier& definition,
                                                                      VEXAConverter* converter,
                                                                      VEXADocumentHandle& document)
{
    VEXAString type;
    VEXADocumentFactory* factory = converter ? converter->GetDocumentFactory() : nullptr;
    if (!factory || GetDefinitionDocumentType(definition, type).IsFailure())
        return VEXAResult::Failure;
    return factory->CreateDocument(type, converter, document, /*forReading=*/true);
}

VEXAResult VEXADefaultAssemblyExporter::ReleaseDefinitionDocument(VEXADocumentHandle& document)
{
    document.reset();
    return VEXAResult::Success;
}

VEXAResult VEXADefaultAssemblyExporter::GetUniquePartsCount(const VEXAIdentifier& definition, int& count)
{
    if (!definition.IsValid())
        return VEXAResult::Failure;

    // The list grows while it is walked, and takes each definition once.
    VEXAHashList<VEXAIdentifier> definitions;
    definitions.insert(definition);
    count = 0;
    for (std::size_t next = 0; next < definitions.size(); ++next) {
        const VEXAIdentifier current = definitions[next];
        bool isAssembly = false;
        int components = 0;
        if (IsAssemblyDefinition(current, isAssembly).IsFailure())
            continue;
        if (!isAssembly)
            ++count;
        else if (GetComponentCount(current, components).IsFailure())
            continue;
        for (int index = 0; index < components; ++index) {
            VEXAIdentifier instance;
            VEXAIdentifier placed;
            if (GetComponent(current, index, instance).IsSuccess() &&
                GetInstanceDefinition(instance, placed).IsSuccess())
                definitions.insert(placed);
        }
    }
    return VEXAResult::Success;
}
