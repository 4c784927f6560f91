#include "toolkit/document/VEXIConverterImpl.h"

#include <gmock/gmock.h>

namespace {

using Calls = std::vector<std::string>;

/// A format that only takes notes.
struct Notebook : VEXADocument {
    struct Exporter : VEXAExportRepresentation {
        explicit Exporter(Notebook* notebook) : VEXAExportRepresentation(notebook) {}
        const VEXARepType& GetType() const override { return VEXARepType::BRep; }
    };

    struct Importer : VEXAImportRepresentation {
        explicit Importer(Notebook* notebook) : VEXAImportRepresentation(notebook), calls(notebook->calls) {}
        const VEXARepType& GetType() const override { return VEXARepType::BRep; }
        VEXAResult DoImport(VEXAExportRepresentation*) override
        {
            calls.push_back("import " + GetUserValue<VEXAString>("Colour").value_or(""));
            return VEXAResult::Partial;
        }
        Calls& calls;
    };

    VEXAResult GetType(VEXAString&) const override { return VEXAResult::Success; }
    VEXAResult GetMorvaneExportRep(const VEXARepType&,
                                   VEXAHandle<VEXAExportRepresentation>& exporter) override
    {
        exporter = vexa::make<Exporter>(this);
        return VEXAResult::Success;
    }
    VEXAResult GetMorvaneImportRep(const VEXARepType&,
                                   VEXAHandle<VEXAImportRepresentation>& importer) override
    {
        importer = vexa::make<Importer>(this);
        return VEXAResult::Success;
    }
    VEXAResult DoPostProcess() override
    {
        calls.push_back("scale by " + std::to_string(GetTranslationContext()->GetScaleFactor()));
        return VEXAResult::Success;
    }

    Calls calls;
};

struct NotebookFactory : VEXADocumentFactory {
    VEXAResult CreateDocument(const VEXAString&, VEXAConverter*, VEXADocumentHandle& document, bool) override
    {
        document = vexa::make<Notebook>();
        return VEXAResult::Success;
    }
};

TEST(Converter, ANestedConversionHasTheOuterOptionsButItsOwnDocuments)
{
    const auto outer = vexa::make<VEXAConverter>();
    outer->SetDocumentFactory(vexa::make<NotebookFactory>());
    outer->AddUserOption("Colour", "red");
    VEXIDocumentImpl source(VEXADocumentHandle{vexa::make<Notebook>()});
    VEXIDocumentImpl target(VEXAString("NOTEBOOK"));
    target.SetUnit(VEXAUnit::Centimeter);

    EXPECT_EQ(VEXIConverterImpl(outer->CreateNested()).Convert(source, target), VEXAResult::Partial);

    EXPECT_THAT(vexa::handle_cast<Notebook>(target.Detach())->calls,
                testing::ElementsAre("import red", "scale by 0.100000"));
    EXPECT_EQ(outer->GetOutputDocument(), nullptr);
}

TEST(Converter, NothingPointsAtADocumentThatHasDied)
{
    const auto converter = vexa::make<VEXAConverter>();
    auto document = vexa::make<Notebook>();
    converter->SetInputDocument(document.get());
    const VEXARepresentationHandle exporter = document->Acquire<Notebook::Exporter>(VEXARepType::BRep);
    EXPECT_EQ(document->Acquire<Notebook::Exporter>(VEXARepType::BRep), exporter.get());

    document.reset();

    EXPECT_EQ(converter->GetInputDocument(), nullptr);
    EXPECT_EQ(exporter->GetDocument(), nullptr);
}

TEST(Converter, AMissingLibraryOrFactoryGivesNoRepresentation)
{
    VEXARepresentationHandle representation;
    EXPECT_TRUE(VEXARepresentation::LoadRepresentation("VEXAUnheardOf", "Create", nullptr, representation)
                    .IsFailure());
    EXPECT_TRUE(
        VEXARepresentation::LoadRepresentation("VEXAIges", "UnheardOf", nullptr, representation).IsFailure());
    EXPECT_FALSE(representation);
}

} // namespace
