#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/document/VEXADocument.h"

/// Builds a document's bodies from a VEXABRepExporter.
class VEXA_TOOLKIT_API VEXABRepImporter : public VEXAImportRepresentation {
public:
    using VEXAImportRepresentation::VEXAImportRepresentation;

    [[nodiscard]] const VEXARepType& GetType() const override { return VEXARepType::BRep; }
};

/// The base for an importer that leaves geometry in the source's unit, for its document to scale.
class VEXA_TOOLKIT_API VEXADefaultBRepImporter : public VEXABRepImporter {
public:
    using VEXABRepImporter::VEXABRepImporter;

    /// Sets the unit of the importer's document.
    VEXAResult SetUnit(VEXAUnit unit)
    {
        return GetDocument() ? GetDocument()->SetUnit(unit) : VEXAResult::Failure;
    }
};
