/*
 * Checks where nested subfigures end up, what a definition takes as its name and members, which
 * instances are left out, and how arrays unfold into instances. A test adds the inner entries
 * first, because an outer one names them by DE number, then reads the text and compares the
 * points, types or reports that come back. Settings in iges_options act on the reads that follow,
 * so a test has to set them before it reads.
 */
#include "Placed.h"

#include "entities/iges_subfiginst_408.h"
#include "file/iges_options.h"

#include <numbers>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Subfigure = LibraryTest;

iges_subfiginst_408Handle firstInstance(const std::string& text)
{
    return as<iges_subfiginst_408>(readEntities(text).at(0));
}

TEST_F(Subfigure, NestedUnderRotationsStaysInPlaceWhenMatricesAreBaked)
{
    IgesFile file;
    const int inner = file.addChild(definitionOf({file.addChild(lineFrom(1, 0, 0))}));
    const int placed =
        file.addChild(record(408, inner, 10, 0, 0, 2), {.matrix = file.addQuarterTurnAboutZ(0, 0, 5)});
    // This matrix turns (10,2,5) to (-2,10,5) and adds 100 to x, giving (98,10,5), and the last
    // instance adds 1000 to z. The line beside it goes from (0,3,0) to (-3,0,0) and then to
    // (97,0,0).
    const int outer = file.addChild(definitionOf({placed, file.addChild(lineFrom(0, 3, 0))}),
                                    {.matrix = file.addQuarterTurnAboutZ(100, 0, 0)});
    file.add(instanceOf(outer, 0, 0, 1000));
    // (1,0,0) doubled, turned and shifted is (10,2,5).
    const Points expected{{98, 10, 1005}, {97, 0, 1000}};

    const auto root = firstInstance(file);
    EXPECT_THAT(placedPoints(root), AreNear(expected));
    root->apply();
    EXPECT_FALSE(root->get_subfigdef()->get_xform());
    EXPECT_THAT(placedPoints(root), AreNear(expected));

    // The new turn acts after all that is already there and has to survive writing: (98,10,1005)
    // goes to (-9,100,1008).
    root->apply(quarterTurn(1, 2, 3));
    const std::string text = writeEntities({root});
    EXPECT_THAT(placedPoints(readEntities(text)), AreNear(quarterTurned(expected, {1, 2, 3})));
    const auto definitions = WrittenFile(text).ofType(308);
    EXPECT_EQ(definitions.at(0).integer(1), 0);
    EXPECT_EQ(definitions.at(1).integer(1), 1) << "the depth exceeds that of what is placed inside";
}

TEST_F(Subfigure, AUnitChangeScalesTranslationsAndNothingThatSharesTheMatrix)
{
    IgesFile file;
    const int inner = file.addChild(definitionOf({file.addChild(lineFrom(0, 0, 0))}));
    const int placed = file.addChild(instanceOf(inner, 1, 0, 0), {.matrix = file.addShift(0, 2, 0)});
    file.add(instanceOf(file.addChild(definitionOf({placed, file.addChild(lineFrom(0, 0, 3))}))));
    const auto definition = firstInstance(file)->get_subfigdef();
    // A copy taken before the change, to show that rescaling the member leaves it alone.
    const iges_entityHandle twin = definition->get_entity(0)->copy();

    // The member puts its line at (1,2,0), 1 from its translation and 2 from its matrix, and both
    // grow tenfold while its scale factor stays 1.
    definition->applyUnit(iges_xform_124(VEXAMorph3D::scaling(10)));
    EXPECT_THAT(placedPoints(definition), AreNear({{10, 20, 0}, {0, 0, 30}}));
    EXPECT_THAT(placedPoints(twin), AreNear({{1, 2, 0}}));
    EXPECT_EQ(as<iges_subfiginst_408>(definition->get_entity(0))->S(), 1.0);
}

TEST_F(Subfigure, DelimitersInTheNameDoNotHideTheMembers)
{
    // Split at its commas, the name A,B,C would put B where the member count belongs, and the line
    // would be lost. The last name has 302 characters and comes back cut to 255.
    for (const std::string& name : {std::string("A,B,C"), std::string("A,"), std::string(300, 'x') + ",y"}) {
        IgesFile file;
        file.add(instanceOf(file.addChild(definitionOf({file.addChild(lineFrom(1, 2, 3))}, name))));
        const Entities entities = rewritten(readEntities(file));
        EXPECT_THAT(placedPoints(entities), AreNear({{1, 2, 3}})) << name;
        EXPECT_EQ(as<iges_subfiginst_408>(entities.at(0))->get_subfigdef()->get_name(), name.substr(0, 255));
    }
}

TEST_F(Subfigure, TakesTheLastNamePropertyAndAScaleOfOneByDefault)
{
    IgesFile file;
    const int first = file.addChild("406,1,5HFIRST;", {.form = 15});
    const int second = file.addChild("406,1,6HSECOND;", {.form = 15});
    const int numbers = file.addChild("406,2,1,2;", {.form = 1});
    const int line = file.addChild(lineFrom(0, 0, 0));
    // The definition ends with three properties. The third has another form and gives no name, so
    // the second one wins, over the first and over the name in the record itself.
    const int definition =
        file.addChild(record(308, 0, "3HOWN", 1, line, 1, line, 3, first, second, numbers));
    // Three instances without a usable scale: one leaves it empty, one ends before it and one
    // gives zero. All of them get 1.
    file.add(record(408, definition, "0,0,0,", 0, 2, first, numbers));
    file.add(record(408, definition));
    file.add(record(408, definition, "0,0,0,0", 2147483647, 2147483647));

    const Entities entities = readEntities(file);
    ASSERT_EQ(entities.size(), 3U);
    for (const auto& entity : entities)
        EXPECT_EQ(as<iges_subfiginst_408>(entity)->S(), 1.0);
    EXPECT_STREQ(as<iges_subfiginst_408>(entities[0])->GetInstName(), "FIRST");
    EXPECT_STREQ(as<iges_subfiginst_408>(entities[1])->GetInstName(), "");
    EXPECT_STREQ(as<iges_subfiginst_408>(entities[1])->get_subfigdef()->get_name(), "SECOND");
    EXPECT_EQ(WrittenFile(writeEntities(entities)).ofType(308).size(), 1U);
}

TEST_F(Subfigure, TakesTheMembersThatTheSettingsAllowAndWritesThoseThatCanBe)
{
    IgesFile file;
    const int line = file.addChild(lineFrom(0, 0, 0));
    const std::vector members{line,
                              line,
                              0,
                              line + 1,
                              file.addChild("110,0,0,0,0,0,0.00001;"),
                              file.addChild("116,1,2,3;", {.color = 4}),
                              file.addChild("106,1,4,0,0,0,1,0,0,1,1,1;", {.form = 32}),
                              file.add("214,1,1,1,0,0,0,1,1;", {.status = "00010100"}),
                              file.addChild("406,1,1HX;")};
    file.add(instanceOf(file.addChild(definitionOf(members), {.color = 3})));
    // Reads the file anew on each call, so options set just before take effect. The lambda returns
    // by value, so the list outlives the instance it came from.
    const auto membersRead = [&] { return firstInstance(file)->get_subfigdef()->members(); };

    // Of the three 110 entries before the point one is left. The 106 with its four points comes
    // back as two lines, and the 214 appears only once its setting is on.
    EXPECT_THAT(typesOf(membersRead()), ElementsAre(110, 116, 110, 110, 406));
    EXPECT_EQ(membersRead().at(0)->color(), 3);
    EXPECT_EQ(membersRead().at(1)->color(), 4);

    iges_options::ir_read_Dimension = 1;
    EXPECT_THAT(typesOf(membersRead()), ElementsAre(110, 116, 110, 110, 214, 406));
    // Six members are read here but four are written, and the count in the record has to be that
    // of the written ones.
    EXPECT_EQ(WrittenFile(writeEntities({firstInstance(file)})).ofType(308).at(0).integer(3), 4);

    iges_options::ir_read_Wires = iges_options::ir_read_FreePoint = 0;
    EXPECT_THAT(typesOf(membersRead()), ElementsAre(214, 406));
    EXPECT_THAT(reports.lostDEs, testing::Each(line + 1));
}

TEST_F(Subfigure, AnInstanceOfSomethingElseIsReportedAndLeavesThatAlone)
{
    IgesFile file;
    const int line = file.add(lineFrom(0, 0, 0));
    const int instance = file.add(instanceOf(line));
    EXPECT_THAT(desOf(readEntities(file)), ElementsAre(line));
    EXPECT_THAT(reports.lostDEs, ElementsAre(instance));
}

TEST_F(Subfigure, AnInstancePlacedByANumberTooLargeForADoubleIsLeftOutAndReported)
{
    IgesFile file;
    const int definition = file.addChild(definitionOf({file.addChild(lineFrom(0, 0, 0))}));
    const int sound = file.add(record(408, definition, "1,0,0,2"));
    // A double ends near 1.8E308. Exponents written with E and with D both have to be caught, in a
    // translation and in a scale alike.
    const int shifted = file.add(record(408, definition, "1E400,0,0,2"));
    const int scaled = file.add(record(408, definition, "1,0,0,2D999"));
    EXPECT_THAT(desOf(readEntities(file)), ElementsAre(sound));
    EXPECT_THAT(reports.lostDEs, ElementsAre(shifted, scaled));
    EXPECT_THAT(reports.warnings,
                ElementsAre("Entity holds a number too large to be read. DE: " + std::to_string(shifted),
                            "Entity holds a number too large to be read. DE: " + std::to_string(scaled)));
}

TEST_F(Subfigure, ArraysBecomeInstances)
{
    const double quarter = std::numbers::pi / 2;
    // Known before any file exists, because the loop below adds the line, the definition and the
    // matrix in that order, at entries 1, 3 and 5.
    const int definition = 3;
    const int matrix = 5;
    // Copies run up each column before the next one starts, and a list of positions does not
    // change that order. The angle turns the step between copies, (10,0) to (0,10), but not the
    // line, while a matrix turns both. The circle has copies at 90, 180, 270 and 360 degrees, less
    // the second.
    const struct {
        const char* name;
        std::string record;
        int matrix;
        Points expected;
    } cases[] = {
        {"2 columns of 3",
         record(412, definition, 1, 0, 0, 0, 2, 3, 10, 20, 0, 0),
         0,
         {{1, 0, 0}, {1, 20, 0}, {1, 40, 0}, {11, 0, 0}, {11, 20, 0}, {11, 40, 0}}},
        {"an angle shifts but does not turn",
         record(412, definition, 2, 0, 0, 7, 2, 1, 10, 20, quarter, 0),
         0,
         {{2, 0, 7}, {2, 10, 7}}},
        {"a matrix, and no scale",
         record(412, definition, "", 0, 0, 0, 2, 1, 10, 20, 0, 0),
         matrix,
         {{0, 1, 9}, {0, 11, 9}}},
        {"only those listed",
         record(412, definition, 1, 0, 0, 0, 2, 3, 10, 20, 0, 2, 0, 4, 2),
         0,
         {{1, 20, 0}, {11, 0, 0}}},
        {"a circle, all but one",
         record(414, definition, 4, 0, 0, 1, 5, quarter, quarter, 1, 1, 2),
         0,
         {{1, 5, 1}, {1, -5, 1}, {6, 0, 1}}},
        {"an unknown flag", record(414, definition, 4, 0, 0, 0, 5, 0, quarter, 1, 2, 2), 0, {}},
        {"negative counts", record(412, definition, 1, 0, 0, 0, -2, -3, 10, 20, 0, 0), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IgesFile file;
        file.addChild(definitionOf({file.addChild(lineFrom(1, 0, 0))}));
        file.addQuarterTurnAboutZ(0, 0, 9);
        const int array = file.add(c.record, {.matrix = c.matrix});
        // The setting must make no difference to an array at the top level. It is left on for the
        // check as a member that follows.
        for (const bool onlyRoots : {false, true}) {
            iges_options::ir_read_TranslateOnlyRootEntities = onlyRoots;
            EXPECT_THAT(placedPoints(readEntities(file)), AreNear(c.expected));
        }

        file.add(instanceOf(file.addChild(definitionOf({array})), 100, 0, 0));
        EXPECT_THAT(placedPoints(readEntities(file)), AreNear(shifted(c.expected, {100, 0, 0})))
            << "as a member";
    }
}

} // namespace
