#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/document/VEXARepresentation.h"

/// Builds a document's groups and reference axis systems from a VEXADocumentFeatureExporter. It runs
/// after the B-rep importer, whose bodies it finds through the document's linker.
class VEXA_TOOLKIT_API VEXADocumentFeatureImporter : public VEXAImportRepresentation {
public:
    using VEXAImportRepresentation::VEXAImportRepresentation;

    [[nodiscard]] const VEXARepType& GetType() const override { return VEXARepType::DocumentFeature; }
};
