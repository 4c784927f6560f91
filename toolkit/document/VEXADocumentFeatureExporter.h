#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/document/VEXAIdentifier.h"
#include "toolkit/document/VEXARepresentation.h"

#include <span>

/// What a document holds beside its bodies and assemblies: groups and reference axis systems.
/// Indices count from 0. A query that a format does not supply answers VEXAResult::NotImplemented.
class VEXA_TOOLKIT_API VEXADocumentFeatureExporter : public VEXAExportRepresentation {
public:
    // Identifier types. They are compared by address.
    static const char VEXADocumentFeatureTypeReferenceAxisSystem[];
    static const char VEXADocumentFeatureTypeAssociativeGroup[];

    using VEXAExportRepresentation::VEXAExportRepresentation;

    /// "DocumentFeature".
    const VEXARepType& GetType() const override;

    virtual VEXAResult GetNumberOfReferenceAxisSystems(int& count);
    virtual VEXAResult GetReferenceAxisSystemAt(int index, VEXAIdentifier& system);
    /// The placement p -> scale * (R p) + t: `values` holds R column by column, then t.
    virtual VEXAResult GetReferenceAxisSystemData(const VEXAIdentifier& system, std::span<double, 12> values,
                                                  double& scale);
    /// Which axis system is the working one.
    virtual VEXAResult GetCurrentReferenceAxisSystem(VEXAIdentifier& system);

    /// The groups that are in no other group. A format may fail when it has none.
    virtual VEXAResult GetNumberOfAssociativeGroups(int& count);
    virtual VEXAResult GetAssociativeGroupAt(int index, VEXAIdentifier& group);
    /// A member is a further group, or has the native pointer of a body of the B-rep exporter.
    virtual VEXAResult GetNumberOfAssociativeGroupEntities(const VEXAIdentifier& group, int& count);
    virtual VEXAResult GetAssociativeGroupEntityAt(const VEXAIdentifier& group, int index,
                                                   VEXAIdentifier& member);
    [[nodiscard]] virtual bool IsAssociativeGroup(const VEXAIdentifier& item);
};
