/*
 * Declares the exporter that a ModelDocument gives out for its document features, here associative
 * groups and reference axis systems. A nested group is reached through the group that holds it,
 * since the top-level list leaves it out.
 */
#pragma once

#include "host/source/ModelAttributeExporter.h"
#include "host/source/ModelDocument.h"
#include "toolkit/document/VEXADocumentFeatureExporter.h"

namespace host {

/// Shows a model's groups and views. A group lists its bodies, then its groups.
class ModelFeatureExporter : public VEXADocumentFeatureExporter {
public:
    explicit ModelFeatureExporter(ModelDocument& document);

    VEXAResult GetAttributeExporter(VEXAAttributeExporter*& attributes) override;
    VEXAResult GetNumberOfReferenceAxisSystems(int& count) override;
    VEXAResult GetReferenceAxisSystemAt(int index, VEXAIdentifier& system) override;
    VEXAResult GetReferenceAxisSystemData(const VEXAIdentifier& system, std::span<double, 12> values,
                                          double& scale) override;
    VEXAResult GetNumberOfAssociativeGroups(int& count) override;
    VEXAResult GetAssociativeGroupAt(int index, VEXAIdentifier& group) override;
    VEXAResult GetNumberOfAssociativeGroupEntities(const VEXAIdentifier& group, int& count) override;
    VEXAResult GetAssociativeGroupEntityAt(const VEXAIdentifier& group, int index,
                                           VEXAIdentifier& member) override;
    bool IsAssociativeGroup(const VEXAIdentifier& item) override;

private:
    // The index is a place in the given list, whose entries are in turn indices into the model's
    // groups.
    [[nodiscard]] VEXAIdentifier groupAt(const std::vector<int>& groups, int index);

    const Model& model_;
    // No body is set on it here, unlike the one in ModelBRepExporter.
    ModelAttributeExporter attributes_;
    std::vector<int> topGroups_; ///< Those in no other group.
};

} // namespace host
