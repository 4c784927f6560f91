/*
 * Checks what the reader and writer make of entities that list others: groups, views, drawings and
 * the like. The tests build a file in memory, read it and mostly compare where its lines end up.
 * Lines start at different x and matrices shift by different amounts, so a point shows which line
 * it belongs to and what has moved it. Much depends on who places a line that several entities
 * list, and on what is reported when a position is lost.
 */
#include "Placed.h"

#include "document/IGES_OptionDoc.h"
#include "entities/Containers.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_subfiginst_408.h"
#include "entities/iges_view_entity_410.h"
#include "file/iges_options.h"

using testing::ElementsAre;

namespace {

using Group = LibraryTest;

TEST_F(Group, AMemberOfTwoGroupsMovesWithEachAlone)
{
    IgesFile file;
    const int line = file.add(lineFrom(1, 0, 0), {.status = kLogicallyDependent});
    file.addChild(groupOf({line}), {.form = 7, .matrix = file.addShift(10, 0, 0)});
    file.addChild(groupOf({line}), {.form = 7, .matrix = file.addShift(0, 0, 5)});
    const Entities groups = readEntities(file);
    ASSERT_THAT(typesOf(groups), ElementsAre(402, 402));

    // The turn takes (11, 0, 0) to (0, 11, 0), while the other group's view of the same line stays
    // at (1, 0, 5). If the groups shared one line object, both would move.
    groups[0]->apply(quarterTurn());
    EXPECT_THAT(placedPoints(groups), AreNear({{0, 11, 0}, {1, 0, 5}}));
    // Without an argument, the group's own matrix is passed on to its members. It is gone
    // afterwards, and the points have not moved.
    groups[1]->apply();
    EXPECT_FALSE(groups[1]->get_xform());
    EXPECT_THAT(placedPoints(rewritten(groups)), AreNear({{0, 11, 0}, {1, 0, 5}}));
}

TEST_F(Group, ARootGroupLeavesOutWhatIsPlacedAlready)
{
    IgesFile file;
    const int instance =
        file.add(instanceOf(file.addChild(definitionOf({file.addChild(lineFrom(1, 0, 0))}))));
    const int shared = file.add(lineFrom(2, 0, 0));
    // The list also names the group itself, since nextDE is read before the group is added, then a
    // null pointer and a DE that does not exist. None of these may disturb the valid members.
    file.add(groupOf({instance, shared, file.nextDE(), 0, 999}), {.form = 1});
    // The shared line is listed again, yet it may appear only once among the points.
    file.add(groupOf({shared, file.add(lineFrom(3, 0, 0))}), {.form = 14});

    const Entities entities = readEntities(file);
    EXPECT_THAT(typesOf(entities), ElementsAre(408, 402, 402));
    EXPECT_THAT(placedPoints(entities), AreNear({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
}

TEST_F(Group, ARootGroupThatCannotPlaceAMemberAgainReportsTheLoss)
{
    IgesFile file;
    const int line = file.add(lineFrom(1, 0, 0), {.status = kLogicallyDependent});
    file.add(groupOf({line}), {.form = 7, .matrix = file.addShift(10, 0, 0)});
    file.add(groupOf({line}), {.form = 7});
    // The first group has already put the line at (11, 0, 0). This one would need it at (1, 0, 5)
    // as well, so it is reported; the group without a matrix is not.
    const int moved = file.add(groupOf({line}), {.form = 7, .matrix = file.addShift(0, 0, 5)});

    const Entities entities = readEntities(file);
    EXPECT_THAT(placedPoints(entities), AreNear({{11, 0, 0}}));
    EXPECT_THAT(reports.lostDEs, ElementsAre(moved));
}

TEST_F(Group, GroupsNestOnlyForTheModellingKernel)
{
    IgesFile file;
    const int line = file.add(lineFrom(1, 0, 0));
    const int other = file.add(lineFrom(2, 0, 0));
    const int outer = file.nextDE();
    // The next group will have the DE outer + 2, so the two groups list each other.
    file.add(groupOf({line, outer + 2}), {.form = 1});
    file.add(groupOf({other, outer}), {.form = 1, .status = kLogicallyDependent});
    EXPECT_THAT(typesOf(readEntities(file)), ElementsAre(402, 402));

    // With this processor the second group becomes a member of the first, where the default
    // reading returned both side by side.
    IGES_OptionDoc::setReadProcessor("KORA");
    const Entities entities = readEntities(file);
    ASSERT_THAT(desOf(entities), ElementsAre(outer));
    const auto inner = as<iges_associate_402>(as<iges_associate_402>(entities[0])->get_entity(1));
    EXPECT_TRUE(inner->GetIsChild());
    EXPECT_THAT(desOf(inner->members()), ElementsAre(other)) << "the cycle is cut";
}

TEST_F(Group, ThePlanarFormReadsBackAndCountsOnlyWhatWasWritten)
{
    IgesFile file;
    const int matrix = file.addShift(9, 9, 9);
    // Two matrices and three members, of which the middle one is a property. Together with the
    // null added below, it must not count: the text has one matrix, given as 0, and two members,
    // the lines at DE 1 and 3.
    file.add(record(402, 2, 3, matrix, matrix, file.add(lineFrom(1, 0, 0)), file.add("406,0;"),
                    file.add(lineFrom(2, 0, 0))),
             {.form = 16});
    const auto group = as<iges_associate_402>(readEntities(file).at(0));
    group->addEntity(nullptr);

    const std::string text = writeEntities({group});
    EXPECT_EQ(WrittenFile(text).ofType(402).at(0).text, "402,1,2,0,1,3;");
    EXPECT_THAT(placedPoints(readEntities(text)), AreNear({{1, 0, 0}, {2, 0, 0}}));
}

TEST_F(Group, CanBeReadAsASubfigure)
{
    IgesFile file;
    const int line = file.add(lineFrom(1, 0, 0));
    const int blanked = file.add(lineFrom(2, 0, 0), {.status = kBlanked});
    file.add(groupOf({line, blanked}), {.form = 1, .matrix = file.addShift(0, 5, 0), .color = 3});
    iges_options::ir_treat_GroupEntAsSubfig = 1;

    const Entities entities = readEntities(file);
    const auto definition = as<iges_subfiginst_408>(entities.at(0))->get_subfigdef();
    EXPECT_STREQ(definition->get_name(), "AssociativeInstance");
    // The group's colour has passed to its member.
    EXPECT_EQ(definition->get_entity(0)->color(), 3);
    // This takes out the blanked line, so one member is left for the counts below.
    definition->FilterDependentEntities();
    EXPECT_THAT(placedPoints(entities), AreNear({{1, 5, 0}}));

    // The instance is no member of its own definition, so this removes nothing.
    definition->removeEntity(entities[0]);
    EXPECT_EQ(definition->count(), 1);
    definition->removeEntity(definition->get_entity(0));
    EXPECT_EQ(definition->count(), 0);
}

using View = LibraryTest;

TEST_F(View, KeepsItsNumberAndMatrixAndIsWrittenInForm0)
{
    IgesFile file;
    file.add("410,7,2.5,0,0,0,0,0,0;", {.matrix = file.addShift(1, 2, 3)});
    file.add("410,8,1,0,0,1,0,0,0;", {.form = 1});
    Entities views = readEntities(file);
    // A view made in code, with a number but no file behind it, must be written like those that
    // were read.
    views.push_back(vexa::make<iges_view_entity_410>(9));

    const WrittenFile written(writeEntities(views));
    ASSERT_THAT(written.types(), ElementsAre(124, 410, 410, 410));
    // The scale of 2.5 is not kept: it is written as 1.
    EXPECT_EQ(written.at(3).text, "410,7,1.,0,0,0,0,0,0;");
    EXPECT_EQ(written.at(3).matrix, 1);
    EXPECT_EQ(written.at(5).form, 0);
    EXPECT_EQ(written.at(7).integer(1), 9);
}

using Container = LibraryTest;

TEST_F(Container, ReadsWhatItListsAndNothingElse)
{
    IgesFile file;
    const int a = file.addChild(lineFrom(1, 0, 0));
    const int b = file.addChild(lineFrom(2, 0, 0));
    const int skipped = file.addChild(lineFrom(3, 0, 0));
    // Here the views' places hold a line that must not be read; in the next two records it stands
    // for the matrices and for the note. Only a and b are real members.
    const int drawing = file.add(record(404, 2, skipped, 0, 0, skipped, 0, 0, 2, a, b));
    const int assembly = file.add(record(184, 2, a, b, skipped, skipped));
    const int symbol = file.add(record(228, skipped, 1, a, 1, b));

    // The pointer serves only to name the type T, and its value is never used. Each call scans the
    // file afresh, so marks from an earlier container cannot hide a miss.
    const auto check = [&]<class T>(int de, T*) {
        ScannedFile scanned(file);
        // All three types answer with 404, whatever their number in the file.
        EXPECT_EQ(scanned.construct<T>(de)->entity_id(), 404);
        for (const int entry : {a, b, de})
            EXPECT_TRUE(scanned.scan.isMarkedRead(entry)) << de;
        EXPECT_FALSE(scanned.scan.isMarkedRead(skipped)) << de;
    };
    check(drawing, static_cast<iges_drawing_entity_404*>(nullptr));
    check(assembly, static_cast<iges_solid_assembly_entity_184*>(nullptr));
    check(symbol, static_cast<iges_general_symbol_entity_228*>(nullptr));
    EXPECT_THAT(readEntities(file), testing::IsEmpty());
}

} // namespace
