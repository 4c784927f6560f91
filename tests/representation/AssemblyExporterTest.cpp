/*
 * Reads small files through the assembly exporter and checks the tree it gives: a root instance,
 * its definition, and the component instances under that, each leading to a definition again. The
 * helpers walk this tree one level at a time, alternating between instances and definitions. A
 * test fills the file and sets user options before readRoot, which opens the document, acquires
 * the exporter and runs its preprocessing before the first query.
 */
#include "representation/Exporters.h"

#include "toolkit/base/VEXAOptionName.h"
#include "toolkit/document/VEXAAssemblyExporter.h"
#include "topology/IGES_BodyTag.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

class AssemblyExporter : public ExporterTest {
protected:
    /// The definition under the only root.
    VEXAIdentifier readRoot()
    {
        open(file);
        assembly = document->Acquire<VEXAAssemblyExporter>(VEXARepType::Assembly);
        succeed(assembly->ProcessUserOptions());
        succeed(assembly->DoPreProcess());
        int count = 0;
        VEXAIdentifier root;
        succeed(assembly->GetRootComponentCount(count));
        EXPECT_EQ(count, 1);
        // The file has one root, so index 1 is just past the end and must fail. Asking it first
        // lets the good call at index 0 have the last word on `root`.
        EXPECT_EQ(assembly->GetRootComponent(1, root).code(), VEXAResult::Failure);
        succeed(assembly->GetRootComponent(0, root));
        return definitionOf(root);
    }
    VEXAIdentifier definitionOf(const VEXAIdentifier& instance)
    {
        VEXAIdentifier definition;
        succeed(assembly->GetInstanceDefinition(instance, definition));
        return definition;
    }
    VEXAIdentifiers componentsOf(const VEXAIdentifier& definition)
    {
        // The count has to start at 0: for a part, GetComponentCount succeeds without writing to
        // it, and the list then comes out empty.
        int count = 0;
        succeed(assembly->GetComponentCount(definition, count));
        VEXAIdentifiers components(count);
        for (int index = 0; index < count; ++index)
            succeed(assembly->GetComponent(definition, index, components[index]));
        return components;
    }
    // Takes the query as a pointer to member, so that one helper serves names and part IDs. A
    // failed query gives "(fails)", which keeps it apart from one that succeeds with an empty
    // text.
    VEXAString textOf(VEXAResult (VEXAAssemblyExporter::*query)(const VEXAIdentifier&, VEXAString&),
                      const VEXAIdentifier& item)
    {
        VEXAString text;
        return (assembly->*query)(item, text).IsSuccess() ? text : "(fails)";
    }

    IgesFile file;
    VEXAAssemblyExporter* assembly = nullptr;
};

using Ask = VEXAAssemblyExporter;

TEST_F(AssemblyExporter, APartIsDefinedOnceAndComesInADocumentOfItsOwn)
{
    // The line is marked dependent, so it belongs to the subfigure and does not count as a free
    // part of its own.
    const int bolt = addSubfigure(file, {addLineFrom(file, 0, 0, 0, {.status = kDependent})}, {}, "BOLT");
    addInstance(file, bolt, {}, 1, {.label = "LEFTBOLT"});
    addInstance(file, bolt, {1, 0, 0});
    file.setUnit(1, "INCH");
    const VEXAIdentifier root = readRoot();
    const VEXAIdentifiers instances = componentsOf(root);
    ASSERT_THAT(instances, SizeIs(2));
    const VEXAIdentifier part = definitionOf(instances[0]);
    EXPECT_EQ(definitionOf(instances[1]), part);
    EXPECT_EQ(textOf(&Ask::GetInstanceName, instances[0]), "LEFTBOLT");
    EXPECT_EQ(textOf(&Ask::GetDefinitionName, part), "BOLT");
    EXPECT_EQ(textOf(&Ask::GetDefinitionName, instances[0]), "(fails)");
    EXPECT_EQ(textOf(&Ask::GetDefinitionPartID, root), "(fails)");

    // 77 is a marker: a part has no components to count, and the call succeeds but leaves the
    // argument as it was.
    int count = 77;
    succeed(assembly->GetComponentCount(part, count));
    EXPECT_EQ(count, 77);
    succeed(assembly->GetUniquePartsCount(root, count));
    EXPECT_EQ(count, 1);

    VEXAString path;
    // Starts as true so that the false expected below can only come from the call, which writes it
    // even though it fails.
    bool isMissing = true;
    EXPECT_EQ(assembly->GetDefinitionStoragePath(part, "", path, isMissing).code(), VEXAResult::Failure);
    EXPECT_FALSE(isMissing);

    VEXAOptions ofPart, ofAssembly;
    succeed(assembly->GetDefinitionOptions(part, ofPart));
    EXPECT_EQ(VEXAOptionUtils::GetStringValue(ofPart.GetOption(VEXAOptionName::QualificationName)),
              std::to_string(bolt));
    // The call fails for the root's definition and still fills in the options, so the result code
    // alone does not tell whether they were set.
    EXPECT_EQ(assembly->GetDefinitionOptions(root, ofAssembly).code(), VEXAResult::Failure);
    EXPECT_TRUE(VEXAOptionUtils::GetBoolValue(ofAssembly.GetOption("AddTopNodeForFreeParts")));

    // `own` goes out of scope at the end of each pass, so both documents are released before the
    // tree is asked again after the loop.
    for (const VEXAIdentifier& definition : {root, part}) {
        VEXADocumentHandle own;
        VEXAUnit unit{};
        succeed(assembly->CreateDefinitionEmptyDocument(definition, converter.get(), own));
        succeed(assembly->GetDefinitionDocument(definition, own));
        succeed(own->GetUnit(unit));
        EXPECT_EQ(unit, VEXAUnit::Inch);
        // The comparison gives 1 for the part and 0 for the root: the part's document holds one
        // solid, the assembly's none. The next line checks the reverse for the root assembly.
        EXPECT_EQ(vexa::handle_cast<IGES_DocumentTag>(own)->GetNumberOfSolids(), definition == part);
        EXPECT_EQ(vexa::handle_cast<IGES_DocumentTag>(own)->GetRootAssembly().IsValid(), definition == root);
    }
    EXPECT_EQ(definitionOf(componentsOf(root).at(1)), part)
        << "the documents that died took the tree with them";
}

TEST_F(AssemblyExporter, TheTopNodeHoldsTheFreePartsUnmovedAndDiesWithTheExporter)
{
    // This line stands outside any subfigure and is the free part. With the option set, it comes
    // under a node of its own, ahead of the instance.
    addLineFrom(file, 0, 0, 0);
    addInstance(file, addSubfigure(file, {addLineFrom(file, 1, 0, 0, {.status = kDependent})}));
    converter->AddUserOption("AddTopNodeForFreeParts", true);
    const VEXAIdentifiers top = componentsOf(readRoot());
    ASSERT_THAT(top, SizeIs(2));
    EXPECT_EQ(textOf(&Ask::GetInstanceName, top[0]), "VEXAFreeParts");
    EXPECT_EQ(textOf(&Ask::GetDefinitionPartID, definitionOf(top[0])), "FreeParts");
    EXPECT_THAT(componentsOf(definitionOf(top[1])), SizeIs(1));

    std::array<double, 12> values{};
    double scale = 0;
    succeed(assembly->GetInstanceTransform(top[0], values, scale));
    // The first nine values are the identity rotation and the last three a zero shift.
    EXPECT_THAT(values, ElementsAre(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0));
    EXPECT_EQ(scale, 1);

    // Once the document is gone, the test's handle must be the last one to the body. A node that
    // outlived the exporter would still share it.
    const IGES_BodyTagHandle freeBody = document->GetSolidAt(0);
    document.reset();
    EXPECT_FALSE(freeBody->IsShared());
}

TEST_F(AssemblyExporter, AFileThatCannotBeReadFailsAndHasNoRoot)
{
    open("not IGES");
    // Acquiring the exporter works even for this text; the failure first shows in DoPreProcess,
    // and asking for roots after that fails as well.
    assembly = document->Acquire<VEXAAssemblyExporter>(VEXARepType::Assembly);
    int count = 0;
    EXPECT_TRUE(assembly->DoPreProcess().IsFailure());
    EXPECT_EQ(assembly->GetRootComponentCount(count).code(), VEXAResult::Failure);
    EXPECT_THAT(reports.diagnostics(), testing::HasSubstr("PreProcess failed."));
}

} // namespace
