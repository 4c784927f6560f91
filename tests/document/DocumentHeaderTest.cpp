#include "document/Documents.h"
#include "file/iges_api.h"
#include "support/Reading.h"
#include "toolkit/document/VEXAConverter.h"
#include "toolkit/document/VEXADefaultHeaderExporter.h"

namespace {

using DocumentHeader = DocumentTest;
using testing::HasSubstr;

IgesFile part()
{
    IgesFile file;
    addLineFrom(file, 0, 0, 0);
    return file;
}

VEXAString textOf(IGES_DocumentTag& document, const char* key)
{
    return document.GetFileHeader()->GetValue(key).ValueOr<VEXAString>("(none)");
}

TEST_F(DocumentHeader, ComesFromTheDocumentsOwnFile)
{
    api_define_iges_start_section("for the next file written");
    const auto reader = open(
        part().setStart("first file").setUnit(1, "INCH").setGlobal(21, hollerith("Ada")).setGlobal(23, "9"));
    ASSERT_EQ(reader->DoLoadHeader(), VEXAResult::Success);
    ASSERT_EQ(open(part().setStart("second file"))->DoLoadHeader(), VEXAResult::Success);
    ASSERT_EQ(reader->DoLoadHeader(), VEXAResult::Success);

    EXPECT_THAT(textOf(*reader, VEXAFileHeader::COMMENT), HasSubstr("first file"));
    EXPECT_EQ(textOf(*reader, VEXAFileHeader::AUTHOR), "Ada");
    EXPECT_EQ(textOf(*reader, VEXAFileHeader::VERSION), "5.1");
    EXPECT_EQ(reader->GetFileHeader()->GetValue("Units ID"), 1);
    VEXAUnit unit{};
    EXPECT_EQ(reader->GetUnit(unit), VEXAResult::Success);
    EXPECT_EQ(unit, VEXAUnit::Inch);
    EXPECT_EQ(reader->GetNumberOfSolids(), 0);

    const auto* exporter = reader->Acquire<VEXADefaultHeaderExporter>(VEXARepType::Header);
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->GetFileHeader(), reader->GetFileHeader());
}

TEST_F(DocumentHeader, BothFormsOfTheDateAreUnderstood)
{
    const std::pair<const char*, const char*> cases[] = {{"991231.235959", "Dec 31, 99"},
                                                         {"20240315.120000", "Mar 15, 2024"},
                                                         {"991", "(none)"},
                                                         {"yesterday", "(none)"}};
    for (const auto& [time, date] : cases) {
        VEXAIgesHeaderInfo record;
        record.SetCreateTime(time);
        const auto reader = newReader();
        EXPECT_EQ(reader->UpdateFileHeaderInfo(&record), VEXAResult::Success);
        EXPECT_EQ(textOf(*reader, VEXAFileHeader::MODIFICATION_DATE), date);
    }
}

TEST_F(DocumentHeader, AFailureIsReportedEveryTime)
{
    EXPECT_EQ(newReader()->DoLoadHeader(), VEXAResult::NotAvailable);

    const auto missing = newReader();
    missing->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(folder.path("missing.igs"))));
    const auto foreign = open("This is no IGES file.\n");
    for (int request = 0; request < 2; ++request) {
        EXPECT_EQ(missing->DoLoadHeader(), VEXAResult::CannotOpenFile);
        EXPECT_EQ(foreign->DoLoadHeader(), VEXAResult::Failure);
        EXPECT_EQ(foreign->getFileHeader(), nullptr);
        EXPECT_EQ(foreign->preProcess(), VEXAResult::Failure);
    }
    EXPECT_EQ(IGES_DocumentTag::getFileHeader(folder.write("foreign", "no IGES\n").c_str()), nullptr);
    EXPECT_NE(IGES_DocumentTag::getFileHeader(folder.write("sound", part().text()).c_str()), nullptr);
}

TEST_F(DocumentHeader, AStreamServesTheHeaderAndThenTheModel)
{
    const auto stream = streamOf(part().setGlobal(21, hollerith("Ada")).text());
    const auto reader = newReader();
    reader->SetFileHandle(vexa::make<VEXAFile>(stream.get()));

    ASSERT_EQ(reader->DoLoadHeader(), VEXAResult::Success);
    EXPECT_EQ(textOf(*reader, VEXAFileHeader::AUTHOR), "Ada");
    EXPECT_EQ(reader->preProcess(), VEXAResult::Success);
    EXPECT_EQ(reader->GetNumberOfSolids(), 1);
}

TEST_F(DocumentHeader, TheModelComesFromTheFileAsTheHeaderFoundIt)
{
    // The file is loaded once, so the header and the model agree even when the file changes between.
    const std::string path = folder.write("part.igs", part().setGlobal(21, hollerith("Ada")).text());
    const auto reader = newReader();
    reader->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(path)));
    ASSERT_EQ(reader->DoLoadHeader(), VEXAResult::Success);
    IgesFile twoLines = part();
    addLineFrom(twoLines, 1, 1, 1);
    folder.write("part.igs", twoLines.text());

    EXPECT_EQ(reader->preProcess(), VEXAResult::Success);
    EXPECT_EQ(reader->GetNumberOfSolids(), 1);
    const auto later = newReader();
    later->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(path)));
    EXPECT_EQ(later->preProcess(), VEXAResult::Success);
    EXPECT_EQ(later->GetNumberOfSolids(), 2);
}

TEST_F(DocumentHeader, AStreamReopenedOnAnotherFileServesThatFile)
{
    const std::string first = folder.write("first.igs", part().text());
    IgesFile twoLines = part();
    addLineFrom(twoLines, 1, 1, 1);
    const std::string second = folder.write("second.igs", twoLines.text());
    const vexa::OwnedFile stream = VEXAFilePath(first).OpenFile("rb");
    const auto reader = newReader();
    reader->SetFileHandle(vexa::make<VEXAFile>(stream.get()));
    ASSERT_EQ(reader->DoLoadHeader(), VEXAResult::Success);

    // The stream keeps its address, but now reads another file.
    ASSERT_EQ(std::freopen(second.c_str(), "rb", stream.get()), stream.get());
    EXPECT_EQ(reader->preProcess(), VEXAResult::Success);
    EXPECT_EQ(reader->GetNumberOfSolids(), 2);
}

TEST_F(DocumentHeader, ScanningPrintsTheEntityTable)
{
    const auto log = streamOf("");
    IGES_DocumentTag::scanfile(folder.write("part.igs", part().text()).c_str(), log.get());
    EXPECT_THAT(reports.log(), HasSubstr("110"));
}

TEST_F(DocumentHeader, TheDocumentTypeOrElseTheContentsChooseTheRepresentations)
{
    using Type = VEXARepType;
    const auto preferred = [](IGES_DocumentTag& document) {
        VEXARepTypes types;
        EXPECT_EQ(document.GetPreferredExportRepTypes(types), VEXAResult::Success);
        return types;
    };
    const auto reader = open(part());
    EXPECT_EQ(preferred(*reader), VEXARepTypes({Type::BRep, Type::Assembly}));
    ASSERT_EQ(reader->preProcess(), VEXAResult::Success);
    EXPECT_EQ(preferred(*reader), VEXARepTypes({Type::BRep}));
    reader->InitializeFileHeader().SetValue(VEXAFileHeader::DOCUMENT_TYPE, "Assembly");
    EXPECT_EQ(preferred(*reader), VEXARepTypes({Type::Assembly}));

    const auto converter = vexa::make<VEXAConverter>();
    converter->SetInputDocument(reader.get());
    converter->AddUserOption("AddTopNodeForFreeParts", true);
    VEXARepTypes supported;
    EXPECT_EQ(reader->GetSupportedExportRepTypes(supported), VEXAResult::Success);
    EXPECT_EQ(supported, VEXARepTypes({Type::Assembly, Type::Assembly, Type::DocumentFeature, Type::Header}));

    VEXARepTypes imports;
    EXPECT_EQ(reader->GetSupportedImportRepTypes({Type::Geometry}, imports), VEXAResult::Failure);
    EXPECT_EQ(reader->GetSupportedImportRepTypes({Type::Header, Type::BRep}, imports), VEXAResult::Success);
    EXPECT_EQ(imports, VEXARepTypes({Type::BRep, Type::Header}));
    VEXAImportRepresentation* importer = nullptr;
    EXPECT_EQ(reader->AcquireImportRep(Type::Header, importer), VEXAResult::Unsupported);
}

// A host may ask for the free parts' top node without a user option, by the option's exact name.
TEST_F(DocumentHeader, AnInternalOptionAddsTheTopNodeForFreeParts)
{
    const auto reader = open(part());
    ASSERT_EQ(reader->preProcess(), VEXAResult::Success);
    const auto supported = [&] {
        VEXARepTypes types;
        EXPECT_EQ(reader->GetSupportedExportRepTypes(types), VEXAResult::Success);
        return types;
    };
    using Type = VEXARepType;
    EXPECT_EQ(supported(), VEXARepTypes({Type::BRep, Type::DocumentFeature, Type::Header}));
    EXPECT_EQ(reader->SetInternalOption("addtopnodeforfreeparts", true), VEXAResult::Success);
    EXPECT_EQ(supported(), VEXARepTypes({Type::BRep, Type::DocumentFeature, Type::Header}));
    EXPECT_EQ(reader->SetInternalOption("AddTopNodeForFreeParts", true), VEXAResult::Success);
    EXPECT_EQ(supported(), VEXARepTypes({Type::BRep, Type::Assembly, Type::DocumentFeature, Type::Header}));
}

} // namespace
