#include "toolkit/document/VEXARepresentation.h"

#include "toolkit/document/SharedLibrary.h"
#include "toolkit/document/VEXADefaultHeaderExporter.h"
#include "toolkit/document/VEXADocument.h"

VEXAResult VEXARepresentation::LoadRepresentation(std::string_view library, const char* factory,
                                                  VEXADocument* document,
                                                  VEXARepresentationHandle& representation)
{
    representation = nullptr;
    // The header exporter is too small to be a library of its own.
    if (library == VEXADefaultHeaderExporter::Library)
        library = "VEXAToolkit";
    const auto create = vexa::findFunction<Factory>(library, factory);
    if (!create)
        return VEXAResult::NotAvailable;

    VEXARepresentation* made = nullptr;
    const VEXAResult result = static_cast<VEXAResult::Code>(create(document, made));
    representation = made;
    return result;
}

VEXAConverter* VEXARepresentation::GetTranslationContext() const
{
    return document_ ? document_->GetTranslationContext() : nullptr;
}

VEXAResult VEXARepresentation::GetOption(std::string_view name, VEXAOption*& option)
{
    option = options_.GetOption(name);
    return option ? VEXAResult::Success : VEXAResult::NotAvailable;
}

VEXAResult VEXARepresentation::GetUserOption(std::string_view name, VEXAOption*& option) const
{
    option = nullptr;
    return document_ ? document_->GetUserOption(name, option) : VEXAResult::NotAvailable;
}
