#pragma once

#include "file/Export.h"
#include "toolkit/document/VEXAAttributeExporter.h"
#include "toolkit/document/VEXADocumentFeatureExporter.h"

class IGES_DocumentTag;

/// The attributes of a reference axis system. A missing attribute answers VEXAResult::Failure, as
/// does every query about a group or a group's member.
class VEXAIGES_API VEXAIgesDocFeatureAttribExporter final : public VEXAKVRAttributeExporter {
public:
    VEXAResult GetColor(const VEXAIdentifier& item, std::span<double, 4> rgba) override;
    VEXAResult GetLabel(const VEXAIdentifier& item, VEXAString& label) override;
    /// "DE:<number>".
    VEXAResult GetStringId(const VEXAIdentifier& item, VEXAString& id) override;
};

/// Presents an IGES file's groups 402, and its views 410 as reference axis systems. It does not read
/// the file: pre-process the B-rep or the assembly exporter first.
class VEXAIGES_API VEXAIgesDocumentFeatureExporter final : public VEXADocumentFeatureExporter {
public:
    explicit VEXAIgesDocumentFeatureExporter(IGES_DocumentTag* document);

    VEXAResult GetAttributeExporter(VEXAAttributeExporter*& attributes) override;

    VEXAResult GetNumberOfReferenceAxisSystems(int& count) override;
    VEXAResult GetReferenceAxisSystemAt(int index, VEXAIdentifier& system) override;
    /// Fails for a view without a matrix.
    VEXAResult GetReferenceAxisSystemData(const VEXAIdentifier& system, std::span<double, 12> values,
                                          double& scale) override;

    /// Both counts are written, and the query fails, when they are 0.
    VEXAResult GetNumberOfAssociativeGroups(int& count) override;
    VEXAResult GetNumberOfAssociativeGroupEntities(const VEXAIdentifier& group, int& count) override;
    VEXAResult GetAssociativeGroupAt(int index, VEXAIdentifier& group) override;
    /// Every member has the identifier type of a group: tell them apart with IsAssociativeGroup.
    VEXAResult GetAssociativeGroupEntityAt(const VEXAIdentifier& group, int index,
                                           VEXAIdentifier& member) override;
    [[nodiscard]] bool IsAssociativeGroup(const VEXAIdentifier& item) override;

private:
    VEXAIgesDocFeatureAttribExporter attributes_;
};

/// A VEXARepresentation::Factory.
extern "C" VEXAIGES_API int VEXACreateIgesDocumentFeatureExporter(VEXADocument* document,
                                                                  VEXARepresentation*& representation);
