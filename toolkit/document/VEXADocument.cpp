#include "toolkit/document/VEXADocument.h"

#include "toolkit/document/VEXAConverter.h"

namespace {

template <class Representation>
Representation* findByType(const std::vector<VEXAHandle<Representation>>& kept, const VEXARepType& type)
{
    for (const auto& representation : kept) {
        if (representation->GetType() == type)
            return representation.get();
    }
    return nullptr;
}

template <class Representation, class Make>
VEXAResult acquire(std::vector<VEXAHandle<Representation>>& kept, const VEXARepType& type,
                   Representation*& out, Make make)
{
    out = findByType(kept, type);
    if (out)
        return VEXAResult::Success;

    VEXAHandle<Representation> made;
    const VEXAResult result = make(made);
    if (!result.IsSuccess())
        return result;
    if (!made)
        return VEXAResult::Failure;
    kept.push_back(made);
    out = made.get();
    return result;
}

} // namespace

VEXADocument::VEXADocument() = default;

VEXADocument::~VEXADocument()
{
    ReleaseRepresentations();
    SetTranslationContext(nullptr);
}

void VEXADocument::ReleaseRepresentations()
{
    const auto release = [](auto& kept) {
        for (const auto& representation : kept)
            representation->document_ = nullptr;
        kept.clear();
    };
    release(importers_);
    release(exporters_);
}

VEXAString VEXADocument::GetXType() const
{
    VEXAString type;
    (void)GetType(type);
    return type;
}

VEXAResult VEXADocument::GetUnit(VEXAUnit& unit) const
{
    if (unit_ == VEXAUnit::Unknown)
        return VEXAResult::NotAvailable;
    unit = unit_;
    return VEXAResult::Success;
}

VEXAResult VEXADocument::SetUnit(const VEXAUnit& unit)
{
    unit_ = unit;
    return VEXAResult::Success;
}

VEXAResult VEXADocument::GetDefaultUnit(VEXAUnit& unit) const
{
    unit = VEXAUnit::Millimeter;
    return VEXAResult::Success;
}

void VEXADocument::SetTranslationContext(VEXAConverter* converter)
{
    if (converter_ && converter_.get() != converter)
        converter_->forget(this);
    converter_ = converter;
}

VEXAConverter* VEXADocument::GetTranslationContext() const
{
    return converter_.get();
}

VEXAResult VEXADocument::GetUserOption(std::string_view name, VEXAOption*& option) const
{
    option = converter_ ? converter_->GetUserOptions().GetOption(name) : nullptr;
    return option ? VEXAResult::Success : VEXAResult::NotAvailable;
}

VEXAResult VEXADocument::SetInternalOption(const VEXAString&, const VEXAValue&)
{
    return VEXAResult::Success;
}

VEXAResult VEXADocument::GetSupportedExportRepTypes(VEXARepTypes&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocument::GetPreferredExportRepTypes(VEXARepTypes& types)
{
    return GetSupportedExportRepTypes(types);
}

VEXAResult VEXADocument::GetSupportedImportRepTypes(const VEXARepTypes&, VEXARepTypes&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocument::AcquireExportRep(const VEXARepType& type, VEXAExportRepresentation*& exporter)
{
    return acquire(exporters_, type, exporter, [&](auto& made) { return GetMorvaneExportRep(type, made); });
}

VEXAResult VEXADocument::AcquireImportRep(const VEXARepType& type, VEXAImportRepresentation*& importer)
{
    return acquire(importers_, type, importer, [&](auto& made) { return GetMorvaneImportRep(type, made); });
}

VEXAExportRepresentation* VEXADocument::GetExportRep(const VEXARepType& type) const
{
    return findByType(exporters_, type);
}

VEXAResult VEXADocument::GetMorvaneExportRep(const VEXARepType&,
                                             VEXAHandle<VEXAExportRepresentation>& exporter)
{
    exporter = nullptr;
    return VEXAResult::Unsupported;
}

VEXAResult VEXADocument::GetMorvaneImportRep(const VEXARepType&,
                                             VEXAHandle<VEXAImportRepresentation>& importer)
{
    importer = nullptr;
    return VEXAResult::Unsupported;
}

VEXAResult VEXADocumentUtils::GetTypeFromHeaderInfo(VEXADocument* document, VEXADocumentKind& kind)
{
    const VEXAFileHeader* header = document ? document->GetFileHeader() : nullptr;
    if (!header)
        return VEXAResult::NotAvailable;

    const VEXAValue type = header->GetValue(VEXAFileHeader::DOCUMENT_TYPE);
    if (type == "Part")
        kind = VEXADocumentKind::Part;
    else if (type == "Assembly")
        kind = VEXADocumentKind::Assembly;
    else if (type == "Part+Assembly")
        kind = VEXADocumentKind::PartAndAssembly;
    else
        return VEXAResult::NotAvailable;
    return VEXAResult::Success;
}

VEXAString VEXADocumentUtils::GetXType(const VEXADocument* document)
{
    return document ? document->GetXType() : VEXAString();
}
