/*
 * Fills writer documents with bodies, groups and instances, saves them and checks the outcome
 * twice: on the entities and header fields of the written text, and by loading that text again and
 * comparing the markers. The usual order is to fill the document, post-process it and then save
 * it, which the save helper of the fixture does; tests of failing saves go through saveTo instead.
 * The header belongs to all writers together, so which of them still lives matters to its content.
 */
#include "document/Documents.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_line_110.h"
#include "file/iges_api.h"
#include "support/Reading.h"
#include "support/WellFormed.h"
#include "toolkit/document/VEXAAssemblyComponentTransform.h"
#include "toolkit/document/VEXAConverter.h"
#include "topology/IGES_BodyTag.h"

namespace {

// Given by columns: the x axis goes to y and the y axis to minus x, so (1, 0, 0) becomes (0, 1,
// 0).
const VEXAAffine3D kQuarterTurn = VEXAAffine3D::FromColumns({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});

class DocumentWriting : public DocumentTest {
protected:
    static IGES_DocumentTagHandle partFrom(const Points& starts)
    {
        auto part = newWriter();
        part->appendSolid(wireFrom(starts));
        return part;
    }

    static void place(const IGES_DocumentTagHandle& component, const IGES_DocumentTagHandle& parent,
                      const VEXAMorph3D& morph, double unitFactor = 1)
    {
        EXPECT_EQ(parent->AddAssemblyComponent(component.get(), VEXAAssemblyComponentTransform(morph),
                                               nullptr, "left front wheel", "WHEEL", unitFactor),
                  VEXAResult::Success);
    }

    // Saves without post-processing and hands back the result instead of failing the test, for
    // cases where the save is meant to go wrong.
    static VEXAResult saveTo(IGES_DocumentTag& writer, const std::string& path)
    {
        writer.SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(path)));
        return writer.DoSave();
    }
};

TEST_F(DocumentWriting, NestedScaledInstancesSurviveTheirDocumentsAndARoundTrip)
{
    const auto writer = newWriter();
    api_iges_define_author("Ada");
    {
        const auto part = partFrom({{1, 0, 0}});
        const auto sub = newWriter();
        place(part, sub, VEXAMorph3D({}, {1, 0, 0}, 2), 10);
        // Other documents come and go while the writer is being filled. Neither may clear the
        // shared header or the instances gathered so far.
        newReader().reset();
        newWriter().reset();
        place(part, sub, {});
        place(sub, writer, VEXAMorph3D(kQuarterTurn, {0, 0, 5}, 3));
    }
    // A load in between must not keep the root from getting its instance.
    EXPECT_EQ(open("no IGES")->preProcess(), VEXAResult::Failure);

    const std::string text = save(*writer);

    const WrittenFile file(text);
    // The part is placed twice, yet its line is written once, and both instances refer to it.
    EXPECT_EQ(file.ofType(110).size(), 1);
    EXPECT_EQ(file.ofType(308).size(), 3);
    // The label field has room for eight characters and keeps the last eight of "left front
    // wheel".
    EXPECT_EQ(file.ofType(408).at(0).label, "nt wheel");
    // The unit factor of 10 is not part of the instance's scale, which stays at 2 instead of 20.
    EXPECT_EQ(file.ofType(408).at(0).real(5), 2);
    EXPECT_EQ(file.global.at(21), hollerith("Ada"));
    // The first instance scales x = 1 by 2 and adds its shift of 1 times the unit factor 10,
    // giving 12. The outer one scales that by 3 to 36, turns it onto y and adds 5 in z. The second
    // instance has no placement of its own, so 1 becomes 3 in the same way.
    EXPECT_THAT(placedMarkers(*load(text)), AreAt({{0, 36, 5}, {0, 3, 5}}));
}

TEST_F(DocumentWriting, TheLastWriterTakesTheHeaderAndThePartsWithIt)
{
    const auto body = wireFrom({{0, 0, 0}});
    auto writer = newWriter();
    api_iges_define_author("Ada");
    writer->appendAssembly(writer->createAssembly({}, {}, {{body}}, {}, {}));

    // No other writer is left, so this clears the author from the shared header and releases the
    // body held by the assembly, leaving the test's handle as its only owner.
    writer.reset();

    EXPECT_EQ(iges::writeHeader().GetAuthor(), nullptr);
    EXPECT_FALSE(body->IsShared());
}

TEST_F(DocumentWriting, ACreatedAssemblyKeepsEveryScale)
{
    const auto writer = newWriter();
    const auto body = wireFrom({{1, 0, 0}});
    const auto sub = writer->createAssembly({}, {VEXAMorph3D({}, {10, 0, 0}, 2)}, {{body}}, {}, {});
    // The body's own part is not moved, so x = 1 is scaled to 3 and turned to (0, 3, 5). In the
    // nested assembly 1 becomes 2 + 10 = 12, the component's shift makes it 13, and the outer
    // scale 39. Losing the inner scale would give 36.
    writer->appendAssembly(writer->createAssembly(VEXAMorph3D(kQuarterTurn, {0, 0, 5}, 3), {{}}, {{body}},
                                                  {VEXAMorph3D::shift({1, 0, 0})}, {sub}));

    const std::string text = save(*writer);

    EXPECT_EQ(WrittenFile(text).ofType(110).size(), 1);
    EXPECT_THAT(placedMarkers(*load(text)), AreAt({{0, 3, 5}, {0, 39, 5}}));
}

TEST_F(DocumentWriting, AGroupListsEveryEntityOfItsBodies)
{
    const auto writer = partFrom({{1, 0, 0}, {2, 0, 0}});
    const auto inner =
        vexa::make<VEXAIGESGroup>(VEXADynamicArray<IGES_EntityTagHandle>{writer->getSolids()[0]});
    // The outer group lists the inner one and an empty one. The empty group is not written and not
    // listed, which is why the text below names a single member.
    writer->AppendGroup(vexa::make<VEXAIGESGroup>(
        VEXADynamicArray<IGES_EntityTagHandle>{inner, vexa::make<VEXAIGESGroup>()}));

    const WrittenFile file(save(*writer));

    ASSERT_THAT(file.types(), testing::ElementsAre(110, 110, 402, 402));
    // Entries are numbered 1, 3, 5 and 7, because each takes two lines in the directory. The body
    // is replaced by its two lines, 1 and 3.
    EXPECT_EQ(file.at(5).text, "402,2,1,3;");
    EXPECT_EQ(file.at(7).text, "402,1,5;");
    // The third and fourth digits of the status tell how an entity depends on others. Whatever a
    // group lists has 02, and only the outermost group, entry 7, stands on its own with 00.
    for (const WrittenEntity& entity : file.entities)
        EXPECT_EQ(entity.status.substr(2, 2), entity.de == 7 ? "00" : "02") << entity.de;
}

/// A source whose format allows any unit.
struct ForeignDocument : VEXADocument {
    VEXAResult GetType(VEXAString&) const override { return VEXAResult::Success; }
};

TEST_F(DocumentWriting, BodiesAreScaledFromTheInputsUnitIntoTheWrittenOne)
{
    IGES_OptionDoc::setReadUserScale(2);
    const struct {
        VEXAUnit input, output;
        const char* flag;
        double x;
    } cases[] = {{VEXAUnit::Inch, VEXAUnit::Inch, "1", 1},
                 {VEXAUnit::Inch, VEXAUnit::Millimeter, "2", 2 * 25.4},
                 {VEXAUnit::Yard, VEXAUnit::Foot, "4", 2 * 3},
                 {VEXAUnit::Unitless, VEXAUnit::Centimeter, "10", 2 * 0.1}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.flag);
        const auto input = vexa::make<ForeignDocument>();
        const auto writer = partFrom({{1, 0, 0}});
        const auto converter = vexa::make<VEXAConverter>();
        converter->SetInputDocument(input.get());
        converter->SetOutputDocument(writer.get());
        EXPECT_EQ(input->SetUnit(each.input), VEXAResult::Success);
        EXPECT_EQ(writer->SetUnit(each.output), VEXAResult::Success);
        // Once the unit of a writer is chosen, a second choice is refused, and the first one is
        // what the file states.
        EXPECT_EQ(writer->SetUnit(VEXAUnit::Yard), VEXAResult::Failure);
        writer->SetUnitString();

        const std::string text = save(*writer);

        EXPECT_EQ(WrittenFile(text).global.at(14), each.flag);
        EXPECT_THAT(placedMarkers(*load(text)), AreAt({{each.x, 0, 0}}));
    }
}

TEST_F(DocumentWriting, AFileThatWasNotWrittenNeverCountsAsSaved)
{
    const auto writer = partFrom({{0, 0, 0}});
    // Three places for the save to fail: no file handle at all, a folder that does not exist, and
    // a device that opens normally but refuses the data as if the disk were full. The last is
    // noticed only if the writes themselves are checked.
    EXPECT_EQ(writer->DoSave(), VEXAResult::CannotWriteFile);
    EXPECT_EQ(saveTo(*writer, folder.path("no/such/folder.igs")), VEXAResult::CannotWriteFile);
    EXPECT_EQ(saveTo(*writer, "/dev/full"), VEXAResult::CannotWriteFile);

    const std::string path = folder.path("d\xC3\xA9tail.igs");
    // A writer without content reports Empty, but still leaves a file behind.
    EXPECT_EQ(saveTo(*newWriter(), path), VEXAResult::Empty);
    EXPECT_TRUE(fileExists(path));

    // The name in the header is made ASCII, and is then that of another file.
    const std::string namesake = folder.write("d_tail.igs", "precious");
    // With its only entity invalid the writer has nothing to write, and the file from the save
    // above is removed. The removal has to go by the real path: going by the header's name would
    // delete the namesake.
    writer->GetSolidAt(0)->getIGESEntity()->setValidity(false);
    EXPECT_EQ(saveTo(*writer, path), VEXAResult::Empty);
    EXPECT_FALSE(fileExists(path));
    EXPECT_EQ(contentOf(namesake), "precious");
}

TEST_F(DocumentWriting, AStreamStaysOpen)
{
    const auto stream = streamOf("");
    const auto writer = partFrom({{0, 0, 0}});
    writer->SetFileHandle(vexa::make<VEXAFile>(stream.get()));

    EXPECT_EQ(writer->DoSave(), VEXAResult::Success);
    // Reading from the stream after the save works only if the writer did not close it. With no
    // path to take a name from, the header gets a placeholder.
    EXPECT_EQ(WrittenFile(contentOf(stream.get())).global.at(4), hollerith("NoName"));
}

TEST_F(DocumentWriting, TheFactoryFindsTheLibraryByTheFormatsName)
{
    const auto converter = vexa::make<VEXAConverter>();
    VEXADocumentHandle document;
    for (const bool forReading : {true, false}) {
        ASSERT_EQ(
            converter->GetDocumentFactory()->CreateDocument("IGES", converter.get(), document, forReading),
            VEXAResult::Success);
        EXPECT_EQ(as<IGES_DocumentTag>(document)->isReader(), forReading);
        EXPECT_EQ(as<IGES_DocumentTag>(document)->isWriter(), !forReading);
        // The handle here is the only owner, so neither the converter nor the factory keeps the
        // new document alive.
        EXPECT_FALSE(document->IsShared());
        EXPECT_EQ(VEXADocumentUtils::GetXType(document.get()), "Dorna");
    }
    // The handle still holds the writer from the last round and must come back empty, so that a
    // caller cannot go on with an old document.
    EXPECT_EQ(converter->GetDocumentFactory()->CreateDocument("UNHEARD", nullptr, document, true),
              VEXAResult::Unsupported);
    EXPECT_FALSE(document);
}

} // namespace
