#pragma once

#include "document/VEXAIGESGroup.h"
#include "toolkit/document/VEXADocumentFeatureImporter.h"

class IGES_DocumentTag;
class VEXADocumentFeatureExporter;

/// Writes another format's groups as associativities 402 and its reference axis systems as views 410.
/// It runs after the B-rep importer: a group keeps only those members that became bodies of the document.
class VEXAIGES_API VEXAIgesDocFeatureImporter : public VEXADocumentFeatureImporter {
public:
    explicit VEXAIgesDocFeatureImporter(IGES_DocumentTag* document);

    /// Always succeeds; what the source fails to give is left out.
    VEXAResult DoImport(VEXAExportRepresentation* source) override;
    /// Hands the groups to the document, which has had the views since DoImport.
    VEXAResult DoPostImport() override;

private:
    void importGroups(VEXADocumentFeatureExporter& source, IGES_DocumentTag& document);
    static void importWCS(VEXADocumentFeatureExporter& source, IGES_DocumentTag& document);

    VEXADynamicArray<VEXAIGESGroupHandle> groups_;
};

extern "C" VEXAIGES_API int VEXACreateIgesDocFeatureImporter(VEXADocument* document,
                                                             VEXARepresentation*& representation);
