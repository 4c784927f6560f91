#include "toolkit/document/VEXAConverter.h"

#include "toolkit/document/SharedLibrary.h"
#include "toolkit/document/VEXADocument.h"

namespace {

VEXAString libraryOfFormat(const VEXAString& type)
{
    VEXAString library = "VEXA" + type.substr(0, 1);
    for (std::size_t i = 1; i < type.size(); ++i)
        library += vexa::toLower(type[i]);
    return library;
}

VEXAUnit unitOf(const VEXADocument* document)
{
    VEXAUnit unit = VEXAUnit::Unknown;
    if (document)
        (void)document->GetUnit(unit);
    return unit;
}

} // namespace

VEXAResult VEXADocumentFactory::CreateDocument(const VEXAString& type, VEXAConverter* converter,
                                               VEXADocumentHandle& document, bool forReading)
{
    document = nullptr;
    const VEXAString library = libraryOfFormat(type);
    const VEXAString entryPoint = library + (forReading ? "CreateReaderDocument" : "CreateWriterDocument");
    const auto create = vexa::findFunction<int (*)(VEXADocument*&)>(library, entryPoint.c_str());
    if (!create)
        return VEXAResult::Unsupported;

    VEXADocument* made = nullptr;
    const VEXAResult result = static_cast<VEXAResult::Code>(create(made));
    document = made;
    if (document)
        document->SetTranslationContext(converter);
    return result;
}

VEXAConverter::VEXAConverter() : factory_(vexa::make<VEXADocumentFactory>()) {}

VEXAConverterHandle VEXAConverter::CreateNested() const
{
    auto nested = vexa::make<VEXAConverter>();
    nested->options_ = options_;
    nested->factory_ = factory_;
    return nested;
}

void VEXAConverter::SetInputDocument(VEXADocument* document)
{
    if (document)
        document->SetTranslationContext(this);
    input_ = document;
}

void VEXAConverter::SetOutputDocument(VEXADocument* document)
{
    if (document)
        document->SetTranslationContext(this);
    output_ = document;
}

double VEXAConverter::GetScaleFactor() const
{
    return vexa::unitScale(unitOf(input_), unitOf(output_));
}

void VEXAConverter::forget(const VEXADocument* document)
{
    if (input_ == document)
        input_ = nullptr;
    if (output_ == document)
        output_ = nullptr;
}
