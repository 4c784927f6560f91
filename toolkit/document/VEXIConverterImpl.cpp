/*
 * Copies bodies between two documents in memory. Convert first gives the target a document, if it
 * has none, and a unit, then registers both documents with the converter and runs the import from
 * one representation to the other. Failures up to pre-processing end the run early; from the
 * import on, later steps run regardless and the results are combined.
 */
#include "toolkit/document/VEXIConverterImpl.h"

namespace {

VEXAResult importBodies(VEXADocument& source, VEXADocument& target)
{
    VEXAExportRepresentation* exporter = nullptr;
    VEXAImportRepresentation* importer = nullptr;
    VEXAResult result = source.AcquireExportRep(VEXARepType::BRep, exporter);
    result &= target.AcquireImportRep(VEXARepType::BRep, importer);
    if (!result.IsSuccess())
        return result;

    result &= importer->SetExporterOptions(exporter);
    result &= exporter->DoPreProcess();
    if (!result.IsSuccess())
        return result;

    // What was imported is brought into the target's unit even when other bodies failed.
    result &= importer->DoImport(exporter);
    result &= importer->DoPostImport();
    result &= target.DoPostProcess();
    return result;
}

} // namespace

VEXAResult VEXIConverterImpl::Convert(VEXIDocumentImpl& source, VEXIDocumentImpl& target)
{
    if (!converter_ || !source.document_)
        return VEXAResult::InvalidIdentifier;
    if (const VEXAResult result = prepareTarget(target); !result.IsSuccess())
        return result;

    converter_->SetInputDocument(source.document_.get());
    converter_->SetOutputDocument(target.document_.get());
    return importBodies(*source.document_, *target.document_);
}

VEXAResult VEXIConverterImpl::prepareTarget(VEXIDocumentImpl& target)
{
    // A document already in the target is kept; the factory serves only an empty one.
    if (VEXADocumentFactory* factory = converter_->GetDocumentFactory(); factory && !target.document_) {
        const VEXAResult result =
            factory->CreateDocument(target.type_, converter_.get(), target.document_, false);
        if (!result.IsSuccess())
            return result;
    }
    if (!target.document_)
        return VEXAResult::NotAvailable;

    // A unit set on the target wins. Millimetres are the starting value, as the call's result is
    // ignored.
    VEXAUnit unit = VEXAUnit::Millimeter;
    (void)target.document_->GetDefaultUnit(unit);
    return target.document_->SetUnit(target.unit_.value_or(unit));
}
