#pragma once

#include "toolkit/document/VEXARepresentation.h"

class VEXAFileHeader;

/// Presents the file header of any document.
class VEXA_TOOLKIT_API VEXADefaultHeaderExporter final : public VEXAExportRepresentation {
public:
    /// The names under which VEXARepresentation::LoadRepresentation finds it.
    static constexpr const char* Library = "VEXADefaultHeaderExporter";
    static constexpr const char* FactoryName = "VEXACreateDefaultHeaderExporter";

    explicit VEXADefaultHeaderExporter(VEXADocument* document) : VEXAExportRepresentation(document) {}

    [[nodiscard]] const VEXARepType& GetType() const override { return VEXARepType::Header; }

    /// Null until the document has loaded its header.
    [[nodiscard]] const VEXAFileHeader* GetFileHeader() const;
};

extern "C" VEXA_TOOLKIT_API int VEXACreateDefaultHeaderExporter(VEXADocument* document,
                                                                VEXARepresentation*& representation);
