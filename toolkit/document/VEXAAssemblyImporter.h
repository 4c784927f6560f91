#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/document/VEXAConverter.h"
#include "toolkit/document/VEXAIdentifier.h"
#include "toolkit/document/VEXARepresentation.h"

class VEXIDocumentImpl;

/// Builds a document's assembly tree from a VEXAAssemblyExporter.
class VEXA_TOOLKIT_API VEXAAssemblyImporter : public VEXAImportRepresentation {
public:
    using VEXAImportRepresentation::VEXAImportRepresentation;

    [[nodiscard]] const VEXARepType& GetType() const override { return VEXARepType::Assembly; }

    /// Makes the converter for one part's nested conversion. It has the options of this importer's
    /// own converter, and those that the exporter which owns `definition` asks for.
    VEXAResult CreateDefinitionContext(const VEXAIdentifier& definition,
                                       VEXAConverterHandle& converter) const;
};

/// The base for an importer that converts each part into a document of its own.
class VEXA_TOOLKIT_API VEXADefaultAssemblyImporter : public VEXAAssemblyImporter {
public:
    using VEXAAssemblyImporter::VEXAAssemblyImporter;

    /// Has a part converted into the unit of this importer's document. Fails when that is unknown.
    VEXAResult UpdateUnitOf(VEXIDocumentImpl& target) const;
};
