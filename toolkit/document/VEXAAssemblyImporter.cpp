#include "toolkit/document/VEXAAssemblyImporter.h"

#include "toolkit/document/VEXAAssemblyExporter.h"
#include "toolkit/document/VEXIConverterImpl.h"

VEXAResult VEXAAssemblyImporter::CreateDefinitionContext(const VEXAIdentifier& definition,
                                                         VEXAConverterHandle& converter) const
{
    const VEXAConverter* outer = GetTranslationContext();
    converter = outer ? outer->CreateNested() : vexa::make<VEXAConverter>();
    // A source need not have options for its definitions.
    if (auto* source = dynamic_cast<VEXAAssemblyExporter*>(definition.GetRepresentation()))
        (void)source->GetDefinitionOptions(definition, converter->GetUserOptions());
    return VEXAResult::Success;
}

VEXAResult VEXADefaultAssemblyImporter::UpdateUnitOf(VEXIDocumentImpl& target) const
{
    VEXAUnit unit = VEXAUnit::Unknown;
    if (!GetDocument() || GetDocument()->GetUnit(unit).IsFailure())
        return VEXAResult::Failure;
    target.SetUnit(unit);
    return VEXAResult::Success;
}
