#include "document/Documents.h"
#include "document/IGES_OptionDoc.h"
#include "document/IGES_PartTag.h"
#include "entities/iges_subfiginst_408.h"
#include "support/Reading.h"
#include "topology/IGES_BodyTag.h"

namespace {

using AssemblyReading = DocumentTest;
const Entry kChild{.status = kDependent};

template <class Tag>
VEXAString nameOf(const VEXAHandle<Tag>& tag)
{
    VEXAString name;
    EXPECT_EQ(tag->GetName(name), VEXAResult::Success);
    return name;
}

/// A marker at (1, 0, 0), doubled and moved to (10, 0, 0) in a sub-assembly, which is tripled,
/// turned about z and moved by (0, 0, 5) + (100, 0, 0): (12, 0, 0), (0, 36, 0), (100, 36, 5).
IgesFile nestedAssembly()
{
    IgesFile file;
    const int part = addSubfigure(file, {addLineFrom(file, 1, 0, 0, kChild)});
    const int inner = addInstance(file, part, {10, 0, 0}, 2, {.status = kDependent, .label = "INNER"});
    addInstance(file, addSubfigure(file, {inner}, {}, "SUB"), {100, 0, 0}, 3,
                {.matrix = file.addQuarterTurnAboutZ(0, 0, 5)});
    return file;
}

TEST_F(AssemblyReading, NestedPlacementsCompose)
{
    const auto reader = load(nestedAssembly());
    EXPECT_THAT(placedMarkers(*reader), AreAt({{100, 36, 5}}));

    const auto instance = as<IGES_AssemblyTag>(reader->GetRootAssembly()->GetComponentAt(0));
    double twelve[12];
    instance->GetTransform(twelve);
    EXPECT_THAT(twelve, testing::ElementsAre(0, 1, 0, -1, 0, 0, 0, 0, 1, 100, 0, 5));
    EXPECT_EQ(instance->getParent(), reader->GetRootAssembly());

    // Only the definition that held nothing but a part has been dissolved.
    const auto sub = instance->getDefinition();
    EXPECT_EQ(nameOf(sub), "SUB");
    ASSERT_EQ(sub->GetNumberOfComponents(), 1);
    EXPECT_THAT(nameOf(as<IGES_PartTag>(sub->GetComponentAt(0))), testing::EndsWith("INNER"));
}

TEST_F(AssemblyReading, TheToolkitsOwnTopInstanceGivesWayWithoutMovingAnything)
{
    IgesFile file = nestedAssembly();
    file.setGlobal(5, hollerith("Vandrix")).setGlobal(6, hollerith("3D Vandrix KORA/IGES"));

    const auto optimised = load(file);
    EXPECT_EQ(nameOf(optimised->GetRootAssembly()), "SUB");
    EXPECT_THAT(placedMarkers(*optimised), AreAt({{100, 36, 5}}));

    IGES_OptionDoc::setReadAssemblyOptimise(false);
    EXPECT_EQ(nameOf(load(file)->GetRootAssembly()), "");
}

TEST_F(AssemblyReading, TheMatricesOfMembersAndSubfiguresActOnceAndInnermostFirst)
{
    IgesFile file;
    const Entry shifted{.matrix = file.addShift(10, 0, 0), .status = kDependent};
    const int grouped = addGroup(file, {addFaceFrom(file, 2, 0, 0, shifted)}, shifted);
    const int part = addSubfigure(file, {addFaceFrom(file, 1, 0, 0, shifted), grouped},
                                  {.matrix = file.addQuarterTurnAboutZ()});
    const int sub = addSubfigure(file, {addInstance(file, part, {0, 100, 0}, 1, kChild)},
                                 {.matrix = file.addQuarterTurnAboutZ()});
    addInstance(file, sub);
    addInstance(file, sub, {0, 0, 7});

    EXPECT_THAT(placedMarkers(*load(file)), AreAt({{-111, 0, 0}, {-122, 0, 0}, {-111, 0, 7}, {-122, 0, 7}}));
}

TEST_F(AssemblyReading, AnInstanceInASubfigureIsPlacedOnlyThereEvenIfMarkedIndependent)
{
    IgesFile file;
    const int inner = addInstance(file, addSubfigure(file, {addLineFrom(file, 1, 0, 0)}), {10, 0, 0});
    addInstance(file, addSubfigure(file, {inner}), {0, 0, 5});

    EXPECT_THAT(placedMarkers(*load(file)), AreAt({{11, 0, 5}}));
}

TEST_F(AssemblyReading, AnInstanceWithASingularMatrixIsReportedAndLeftOut)
{
    IgesFile file;
    const int part = addSubfigure(file, {addLineFrom(file, 1, 0, 0, kChild)});
    const int flat = addInstance(file, part, {}, 1, {.matrix = file.add("124,1,0,0,9,0,0,0,0,0,0,0,0;")});
    addInstance(file, part, {0, 5, 0});

    EXPECT_THAT(placedMarkers(*load(file)), AreAt({{1, 5, 0}}));
    EXPECT_THAT(reports.lostDEs, testing::ElementsAre(flat));
}

TEST_F(AssemblyReading, ASubfigureIsOnePartWhoseFacesShareABody)
{
    IgesFile file;
    const int face = addFaceFrom(file, 1, 0, 0, kChild);
    const int group = addGroup(file, {face, addFaceFrom(file, 2, 0, 0, kChild)}, kChild);
    const int subfigure =
        addSubfigure(file, {face, addLineFrom(file, 3, 0, 0, kChild), group}, {}, "BRACKET");
    addInstance(file, subfigure);
    addInstance(file, subfigure, {0, 5, 0});

    const auto root = load(file)->GetRootAssembly();

    ASSERT_EQ(root->GetNumberOfComponents(), 2);
    const auto part = as<IGES_PartTag>(root->GetComponentAt(0))->getDefinition();
    EXPECT_EQ(root->GetComponentAt(1)->GetDefinition(), part.get());
    EXPECT_EQ(part->GetPartID(), std::to_string(subfigure));
    EXPECT_EQ(nameOf(part), "BRACKET");
    ASSERT_EQ(part->GetPartDefinitionCount(), 2);
    EXPECT_THAT(typesOf(part->GetPartDefinitionAt(0)->getEnt()), testing::ElementsAre(144, 144));
    EXPECT_EQ(nameOf(part->GetPartDefinitionAt(1)), "BRACKET");
}

TEST_F(AssemblyReading, AShellsFaceWithoutASurfaceIsReportedAndLeftOut)
{
    IgesFile file;
    const auto addFace = [&](int surface) {
        const int vertices = file.addChild("502,3,0,0,0,1,0,0,0,1,0;", {.form = 1});
        std::vector<int> edges;
        int vertex = 1;
        for (const char* line : {"110,0,0,0,1,0,0;", "110,1,0,0,0,1,0;", "110,0,1,0,0,0,0;"}) {
            edges.insert(edges.end(), {file.addChild(line), vertices, vertex, vertices, vertex % 3 + 1});
            ++vertex;
        }
        const int list = file.addChild(record(504, 3, edges), {.form = 1});
        const int loop =
            file.addChild(record(508, 3, 0, list, "1,1,0", 0, list, "2,1,0", 0, list, "3,1,0"), {.form = 1});
        return file.addChild(record(510, surface, 1, 1, loop), {.form = 1});
    };
    const int sound = addFace(addSquareFrom(file, 0, 0, 0, kChild));
    const int broken = addFace(file.addChild("128,1,1;"));
    const int shell = file.addChild(record(514, 2, sound, 1, broken, 1), {.form = 2});
    addInstance(file, addSubfigure(file, {shell}), {5, 0, 0});

    EXPECT_THAT(placedMarkers(*load(file)), AreAt({{5, 0, 0}}));
    EXPECT_THAT(reports.lostDEs, testing::Contains(broken));
}

TEST_F(AssemblyReading, AnEarlierDocumentLendsItsRootToNoOther)
{
    const auto first = load(nestedAssembly());
    const auto second = load(nestedAssembly());
    IgesFile plain;
    addLineFrom(plain, 0, 0, 0);

    EXPECT_FALSE(load(plain)->GetRootAssembly());
    EXPECT_THAT(placedMarkers(*first), AreAt({{100, 36, 5}}));
    EXPECT_THAT(placedMarkers(*second), AreAt({{100, 36, 5}}));
}

TEST_F(AssemblyReading, ADefinitionLivesAsLongAsTheLastDocumentThatReachesIt)
{
    auto reader = load(nestedAssembly());
    auto borrower = newReader();
    borrower->appendAssembly(
        as<IGES_AssemblyTag>(reader->GetRootAssembly()->GetComponentAt(0))->getDefinition());
    const auto part = as<IGES_PartTag>(borrower->GetRootAssembly()->GetComponentAt(0))->getDefinition();

    reader.reset();
    EXPECT_THAT(placedMarkers(*borrower), AreAt({{12, 0, 0}}));
    EXPECT_TRUE(borrower->GetRootAssembly()->isRoot());

    borrower.reset();
    EXPECT_FALSE(part->IsShared());
}

TEST_F(AssemblyReading, SharedSubfiguresAreBuiltOnce)
{
    constexpr int kLevels = 18;
    IgesFile file;
    int subfigure = addSubfigure(file, {addLineFrom(file, 0, 0, 0, kChild)});
    for (int level = 0; level < kLevels; ++level)
        subfigure = addSubfigure(file, {addInstance(file, subfigure, {}, 1, kChild),
                                        addInstance(file, subfigure, {1, 0, 0}, 1, kChild)});
    addInstance(file, subfigure);

    VEXADynamicArray<IGES_AssemblyDefinitionHandle> below;
    load(file)->GetRootAssembly()->fetchReferredCmpnts(below);
    EXPECT_EQ(below.size(), kLevels);
}

TEST_F(AssemblyReading, ASubfigureMadeToContainItselfIsCut)
{
    const auto subfigure = vexa::make<iges_subfigdef_308>();
    const auto instance = vexa::make<iges_subfiginst_408>(subfigure, 1.0, 0.0, 0.0, 1.0);
    subfigure->addEntity(wireFrom({{0, 0, 0}})->getIGESEntity());
    subfigure->addEntity(instance);

    const auto reader = newReader();
    EXPECT_TRUE(reader->PopulateAssemblyInfoFromSubfigInst(instance));
    reader->appendAssembly(IGES_AssemblyDefinition::prepareRootAssembliesAfterIgesRead().at(0));

    EXPECT_THAT(placedMarkers(*reader), AreAt({{1, 0, 0}}));
    subfigure->removeEntity(instance);
}

TEST_F(AssemblyReading, AnInstancePassesItsColourDownAndFollowsAUnit)
{
    constexpr int kGreen = 3;
    IgesFile file;
    addInstance(file, addSubfigure(file, {addLineFrom(file, 0, 0, 0, kChild)}), {1, 2, 3}, 5,
                {.color = kGreen});
    const auto entity = as<iges_subfiginst_408>(readEntities(file).at(0));
    const auto instance = vexa::make<IGES_AssemblyTag>(entity, nullptr);

    instance->transmitColortoDefnition();
    instance->applyUnit(VEXAMorph3D::scaling(10));

    EXPECT_EQ(entity->get_subfigdef()->get_entity(0)->color(), kGreen);
    EXPECT_THAT(Points({instance->getMorph().mapPoint({1, 0, 0}), entity->translation()}),
                AreAt({{15, 20, 30}, {10, 20, 30}}));
    IGES_DocumentTag::cleanAssemblyMaps();
    EXPECT_FALSE(instance->getDefinition());
}

TEST_F(AssemblyReading, AnInstanceKeepsItsParentWhileThatListsIt)
{
    const auto placed = vexa::make<IGES_AssemblyDefinition>();
    const auto instance = vexa::make<IGES_AssemblyTag>(placed, nullptr, nullptr);
    const auto parent = vexa::make<IGES_AssemblyDefinition>();
    parent->addSubReferences(instance);
    parent->addSubReferences(instance);

    EXPECT_EQ(parent->GetNumberOfComponents(), 1);
    EXPECT_FALSE(parent->GetComponentAt(1) || parent->GetComponentAt(-1));
    EXPECT_FALSE(instance->setParent(nullptr));
    EXPECT_FALSE(placed->isRoot());

    parent->unHook();
    EXPECT_FALSE(instance->getParent() || instance->getDefinition());
}

} // namespace
