#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/document/VEXADocument.h"
#include "toolkit/document/VEXAIdentifier.h"
#include "toolkit/document/VEXARepresentation.h"

#include <span>

/// A format's assembly tree. An instance places a definition; a definition is a part, whose bodies
/// come in a document of their own, or an assembly of further instances. Definitions are shared,
/// and told apart by their native pointers. Indices count from 0. A query that a format does not
/// supply answers VEXAResult::NotImplemented.
class VEXA_TOOLKIT_API VEXAAssemblyExporter : public VEXAExportRepresentation {
public:
    /// The identifier type of a definition. It is compared by address.
    static const char VEXAAssemblyTypeComponentDefinition[];

    using VEXAExportRepresentation::VEXAExportRepresentation;

    /// "Assembly".
    const VEXARepType& GetType() const override;
    [[nodiscard]] virtual const VEXARepType& GetAssemblyRepType() const;

    /// A format may fail when it has no root.
    virtual VEXAResult GetRootComponentCount(int& count);
    virtual VEXAResult GetRootComponent(int index, VEXAIdentifier& instance);
    /// The instances placed in an assembly definition. A part leaves the outputs as they are.
    virtual VEXAResult GetComponentCount(const VEXAIdentifier& definition, int& count);
    virtual VEXAResult GetComponent(const VEXAIdentifier& definition, int index, VEXAIdentifier& instance);

    /// Whatever further text a format keeps about an instance.
    virtual VEXAResult GetInstanceInfo(const VEXAIdentifier& instance, VEXAString& info);
    virtual VEXAResult GetInstanceName(const VEXAIdentifier& instance, VEXAString& name);
    /// The placement p -> scale * (R p) + t in the parent: `values` holds R column by column, then t.
    virtual VEXAResult GetInstanceTransform(const VEXAIdentifier& instance, std::span<double, 12> values,
                                            double& scale);
    virtual VEXAResult GetInstanceDefinition(const VEXAIdentifier& instance, VEXAIdentifier& definition);

    virtual VEXAResult IsAssemblyDefinition(const VEXAIdentifier& definition, bool& isAssembly);
    virtual VEXAResult GetDefinitionName(const VEXAIdentifier& definition, VEXAString& name);
    /// The file that a definition came from, when that is not the document's own.
    virtual VEXAResult GetDefinitionStoragePath(const VEXAIdentifier& definition,
                                                const VEXAString& searchFolder, VEXAString& path,
                                                bool& isMissing);
    virtual VEXAResult GetDefinitionPartID(const VEXAIdentifier& definition, VEXAString& id);
    /// Adds the options under which the definition's document is to be read.
    virtual VEXAResult GetDefinitionOptions(const VEXAIdentifier& definition, VEXAOptions& options);
    /// The type of the document that can hold the definition, such as "IGES".
    virtual VEXAResult GetDefinitionDocumentType(const VEXAIdentifier& definition, VEXAString& type);
    /// Makes a document for GetDefinitionDocument to fill, with `converter` as its context.
    virtual VEXAResult CreateDefinitionEmptyDocument(const VEXAIdentifier& definition,
                                                     VEXAConverter* converter, VEXADocumentHandle& document);
    /// Fills an empty reader document with the definition's content.
    virtual VEXAResult GetDefinitionDocument(const VEXAIdentifier& definition, VEXADocumentHandle& document);
    virtual VEXAResult ReleaseDefinitionDocument(VEXADocumentHandle& document);
    /// The number of distinct part definitions at any depth below a definition; 1 for a part.
    virtual VEXAResult GetUniquePartsCount(const VEXAIdentifier& definition, int& count);
};

/// The base for a format whose parts live in documents of the same type as the assembly.
class VEXA_TOOLKIT_API VEXADefaultAssemblyExporter : public VEXAAssemblyExporter {
public:
    using VEXAAssemblyExporter::VEXAAssemblyExporter;

    /// The type of this exporter's own document.
    VEXAResult GetDefinitionDocumentType(const VEXAIdentifier& definition, VEXAString& type) override;
    /// A reader document of that type, from the converter's document factory.
    VEXAResult CreateDefinitionEmptyDocument(const VEXAIdentifier& definition, VEXAConverter* converter,
                                             VEXADocumentHandle& document) override;
    /// Empties the handle.
    VEXAResult ReleaseDefinitionDocument(VEXADocumentHandle& document) override;
    /// Counted by walking the tree.
    VEXAResult GetUniquePartsCount(const VEXAIdentifier& definition, int& count) override;
};
