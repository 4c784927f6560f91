#pragma once

#include "document/IGES_DocumentTag.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/document/VEXAAssemblyImporter.h"
#include "toolkit/document/VEXAIdentifier.h"

/// Writes another format's assembly tree as subfigure definitions 308 and instances 408.
///
/// Each definition is translated once, into a nested document in the writer document's unit; so set that
/// unit, and process the B-rep importer's options, first. The writer document owns all that it needs of
/// the nested ones, and the importer may die before it is saved.
class VEXAIGES_API VEXAIgesAssemblyImporter : public VEXADefaultAssemblyImporter {
public:
    explicit VEXAIgesAssemblyImporter(IGES_DocumentTag* document) : VEXADefaultAssemblyImporter(document) {}

    /// Empty for a source without roots. When a part or a component failed in whole or in part: Partial
    /// if some root was written, else that failure.
    VEXAResult DoImport(VEXAExportRepresentation* source) override;
    VEXAResult DoPostImport() override;

private:
    class Import;

    VEXAHashMap<VEXAIdentifier, IGES_DocumentTagHandle> definitionDocuments_;
};

extern "C" VEXAIGES_API int VEXACreateIgesAssemblyImporter(VEXADocument* document,
                                                           VEXARepresentation*& representation);
