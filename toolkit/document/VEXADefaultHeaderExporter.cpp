#include "toolkit/document/VEXADefaultHeaderExporter.h"

#include "toolkit/document/VEXADocument.h"

const VEXAFileHeader* VEXADefaultHeaderExporter::GetFileHeader() const
{
    return GetDocument() ? GetDocument()->GetFileHeader() : nullptr;
}

int VEXACreateDefaultHeaderExporter(VEXADocument* document, VEXARepresentation*& representation)
{
    return vexa::makeForHost<VEXADefaultHeaderExporter>(representation, document) ? VEXAResult::Success
                                                                                  : VEXAResult::Failure;
}
