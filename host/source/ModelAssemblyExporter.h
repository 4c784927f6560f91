/*
 * Declares the exporter through which a model's tree is walked: from a root instance to its
 * definition, from there to the component instances, and so on down. The exporter keeps no
 * position of its own, so each step depends only on the identifier and index passed in.
 */
#pragma once

#include "host/source/ModelDocument.h"
#include "toolkit/document/VEXAAssemblyExporter.h"

namespace host {

/// Shows a model's assembly tree. A part's document is a ModelDocument with that part's bodies.
class ModelAssemblyExporter : public VEXADefaultAssemblyExporter {
public:
    explicit ModelAssemblyExporter(ModelDocument& document)
        : VEXADefaultAssemblyExporter(&document), model_(document.model())
    {}

    VEXAResult GetRootComponentCount(int& count) override;
    VEXAResult GetRootComponent(int index, VEXAIdentifier& instance) override;
    VEXAResult GetComponentCount(const VEXAIdentifier& definition, int& count) override;
    VEXAResult GetComponent(const VEXAIdentifier& definition, int index, VEXAIdentifier& instance) override;
    VEXAResult GetInstanceName(const VEXAIdentifier& instance, VEXAString& name) override;
    VEXAResult GetInstanceTransform(const VEXAIdentifier& instance, std::span<double, 12> values,
                                    double& scale) override;
    // Links the two kinds of identifier: names and placements belong to instances, while
    // components and bodies belong to definitions.
    VEXAResult GetInstanceDefinition(const VEXAIdentifier& instance, VEXAIdentifier& definition) override;
    VEXAResult IsAssemblyDefinition(const VEXAIdentifier& definition, bool& isAssembly) override;
    VEXAResult GetDefinitionName(const VEXAIdentifier& definition, VEXAString& name) override;
    VEXAResult CreateDefinitionEmptyDocument(const VEXAIdentifier& definition, VEXAConverter* converter,
                                             VEXADocumentHandle& document) override;
    // Fills the document passed in and does not create one, so CreateDefinitionEmptyDocument comes
    // first.
    VEXAResult GetDefinitionDocument(const VEXAIdentifier& definition, VEXADocumentHandle& document) override;

private:
    // A reference, not a copy: the model must outlive the exporter.
    const Model& model_;
};

} // namespace host
