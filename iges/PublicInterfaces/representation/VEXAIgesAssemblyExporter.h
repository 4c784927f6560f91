#pragma once

#include "representation/VEXAIgesAttribExporter.h"
#include "toolkit/document/VEXAAssemblyExporter.h"

#include <vector>

class IGES_DocumentTag;
class IGES_InstanceTag;

/// Presents the subfigure definitions 308 and instances 408 of an IGES file as an assembly tree.
/// Bodies inside a subfigure are reached only from here, through GetDefinitionDocument.
///
/// An identifier's native pointer is an IGES_EntityTag; that of an instance has no type. A query
/// fails for an identifier that is invalid or of the wrong kind.
class VEXAIGES_API VEXAIgesAssemblyExporter final : public VEXADefaultAssemblyExporter {
public:
    explicit VEXAIgesAssemblyExporter(IGES_DocumentTag* document);

    /// The read options, and "AddTopNodeForFreeParts": when that is true, the bodies outside any
    /// subfigure become one more part, under a single root that holds everything.
    VEXAResult ProcessUserOptions() override;
    /// Reads the file, unless the document holds it already, and makes the roots. Call it once.
    VEXAResult DoPreProcess() override;
    VEXAResult GetAttributeExporter(VEXAAttributeExporter*& attributes) override;

    /// Fails when there is no root.
    VEXAResult GetRootComponentCount(int& count) override;
    VEXAResult GetRootComponent(int index, VEXAIdentifier& instance) override;
    VEXAResult GetComponentCount(const VEXAIdentifier& definition, int& count) override;
    /// Parts come before sub-assemblies. An index out of range gives an invalid identifier.
    VEXAResult GetComponent(const VEXAIdentifier& definition, int index, VEXAIdentifier& instance) override;

    /// Always fails.
    VEXAResult GetInstanceInfo(const VEXAIdentifier& instance, VEXAString& info) override;
    VEXAResult GetInstanceName(const VEXAIdentifier& instance, VEXAString& name) override;
    VEXAResult GetInstanceTransform(const VEXAIdentifier& instance, std::span<double, 12> values,
                                    double& scale) override;
    VEXAResult GetInstanceDefinition(const VEXAIdentifier& instance, VEXAIdentifier& definition) override;

    VEXAResult IsAssemblyDefinition(const VEXAIdentifier& definition, bool& isAssembly) override;
    VEXAResult GetDefinitionName(const VEXAIdentifier& definition, VEXAString& name) override;
    /// The path of the external reference that a part came from; fails for any other definition.
    VEXAResult GetDefinitionStoragePath(const VEXAIdentifier& definition, const VEXAString& searchFolder,
                                        VEXAString& path, bool& isMissing) override;
    /// The DE number of the part's 308, or "FreeParts". Fails for an assembly.
    VEXAResult GetDefinitionPartID(const VEXAIdentifier& definition, VEXAString& id) override;
    /// Answers as GetDefinitionPartID does, and adds "AddTopNodeForFreeParts" even when it fails.
    VEXAResult GetDefinitionOptions(const VEXAIdentifier& definition, VEXAOptions& options) override;
    /// The document, which must be an IGES one, shares the bodies with this exporter's: once they have
    /// been post-processed there, they are gone here too.
    VEXAResult GetDefinitionDocument(const VEXAIdentifier& definition, VEXADocumentHandle& document) override;

private:
    VEXAIgesAttribExporter attributes_;
    std::vector<VEXAHandle<IGES_InstanceTag>> roots_; ///< The only owner of a top node.
};

/// A VEXARepresentation::Factory.
extern "C" VEXAIGES_API int VEXACreateIgesAssemblyExporter(VEXADocument* document,
                                                           VEXARepresentation*& representation);
