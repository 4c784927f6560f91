#include "entities/iges_color_314.h"
#include "entities/iges_entity_attribs.h"
#include "entities/iges_line_110.h"
#include "entities/iges_xform_124.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Reading.h"

#include <climits>

using namespace testing;

namespace {

using Factory = LibraryTest;

constexpr const char* kLine = "110,0,0,0,1,0,0;";

TEST_F(Factory, ReadsAnEntityOnceAndRemembersWhoAsked)
{
    IgesFile file;
    const int line = file.add(kLine);
    ScannedFile in(file);
    const iges_entityHandle first = iges_read_entity_by_DE(line, in.scan, false);
    EXPECT_EQ(first->GetActualStatus(), 1);
    EXPECT_EQ(iges_read_entity_by_DE(line, in.scan, true), first);
    EXPECT_EQ(iges_read_curve_by_DE(line, in.scan), first);
    EXPECT_EQ(first->GetActualStatus(), 3);
}

TEST_F(Factory, APointerOfTheWrongKindGivesNothingAndTouchesNothing)
{
    IgesFile file;
    const int line = file.add(kLine);
    ScannedFile in(file);
    for (const int de : {0, -1, 2, 3, INT_MAX, INT_MIN}) {
        EXPECT_FALSE(iges_read_entity_by_DE(de, in.scan, false) || iges_read_curve_by_DE(de, in.scan) ||
                     iges_read_surface_by_DE(de, in.scan, true) || iges_read_color_by_DE(de, in.scan))
            << de;
    }
    EXPECT_FALSE(iges_read_color_by_DE(line, in.scan) || iges_read_xform_by_DE(line, in.scan, 0));
    EXPECT_FALSE(in.scan.isMarkedRead(line));

    const iges_entityHandle cached = in.read(line);
    reports.clear();
    EXPECT_FALSE(iges_read_surface_by_DE(line, in.scan, true));
    EXPECT_TRUE(cached->independent());
    EXPECT_EQ(reports.log(), "Entity #110 (DE: 1) is not a Surface. Ignored.\n");
    EXPECT_THAT(std::tuple(iges_get_entity_type_by_DE(2, in.scan), iges_get_entity_type_by_DE(3, in.scan)),
                FieldsAre(110, 0));
}

TEST_F(Factory, AnInvalidCurveIsNullOnEveryRequest)
{
    IgesFile file;
    file.add("110,0,0,0,0,0,0;");
    ScannedFile in(file);
    EXPECT_FALSE(iges_read_curve_by_DE(1, in.scan));
    EXPECT_FALSE(iges_read_curve_by_DE(1, in.scan));
    EXPECT_FALSE(in.read(1)->is_Valid());
}

TEST_F(Factory, OnlyAnUnsupportedTypeIsAnnounced)
{
    IgesFile file;
    const int matrix = file.addShift(1, 0, 0);
    const int block = file.add("150,1,1,1;");
    ScannedFile in(file);
    reports.clear();
    EXPECT_FALSE(iges_read_entity_by_DE(matrix, in.scan, false) || iges_read_curve_by_DE(block, in.scan) ||
                 iges_read_entity_by_DE(block, in.scan, false));
    EXPECT_EQ(reports.log(), "Entity #150 (DE: 3) is not supported. Ignored.\n");
}

TEST_F(Factory, EveryUserGetsAMatrixOfItsOwnWithItsParentsMultipliedIn)
{
    IgesFile file;
    const int matrix =
        file.add("124,1,0,0,1,0,1,0,3.E10,0,0,1,0;", {.matrix = file.addQuarterTurnAboutZ(0, 0, 5)});
    ScannedFile in(file);
    for (int user = 0; user < 4; ++user) {
        const iges_xform_124Handle own = iges_read_xform_by_DE(matrix, in.scan, 0);
        EXPECT_THAT(own->morph().mapPoint({1, 0, 0}), IsNear(0, 2, 5));
        EXPECT_EQ(own->get_xformPtr(), 0);
        own->scaleTrans(25.4);
    }
}

TEST_F(Factory, MatrixCyclesAndEndlessChainsAreCutAndReported)
{
    IgesFile cycle;
    cycle.addShift(1, 0, 0, {.matrix = 3});
    cycle.addShift(0, 1, 0, {.matrix = 1});
    cycle.add(kLine, {.matrix = 1});
    EXPECT_THAT(readEntities(cycle).at(0)->get_xform()->morph().translation(), IsNear(1, 1, 0));
    EXPECT_THAT(reports.lostDEs, Contains(1));

    IgesFile chain;
    int parent = 0;
    for (int link = 0; link < 20000; ++link)
        parent = chain.addShift(1, 0, 0, {.matrix = parent});
    chain.add(kLine, {.matrix = parent});
    EXPECT_THAT(readEntities(chain), SizeIs(1));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("nested too deeply"));
}

TEST_F(Factory, AMatrixThatCannotBeFollowedIsALossOfWhatItWouldHavePlaced)
{
    IgesFile file;
    const int point = file.add("116,1,2,3;");
    const int badParent = file.addShift(1, 0, 0, {.matrix = point});
    std::vector<int> users;
    const int tooLarge = file.add("124,1,0,0,1E400,0,1,0,0,0,0,1,0;");
    for (const int matrix : {point, file.nextDE() + 1, 999, -3, tooLarge})
        users.push_back(file.add(kLine, {.matrix = matrix}));
    const int outer = file.add(kLine, {.matrix = badParent});
    const Entities entities = readEntities(file);

    EXPECT_THAT(desOf(entities), IsSupersetOf({point, outer}));
    users.push_back(badParent);
    EXPECT_THAT(reports.lostDEs, UnorderedElementsAreArray(users));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("Transformation matrix " + std::to_string(point) +
                                                 " could not be read. DE: " + std::to_string(users[0])));
}

TEST_F(Factory, AColourThatHoldsTextIsReadAsFarAsItIsANumberAndOneTooLargeIsLeftOut)
{
    IgesFile file;
    const int text = file.add("314,50X,0,100;");
    const int tooLarge = file.add("314,1E400,0,0;");
    const int first = file.add(kLine, {.color = -text});
    const int second = file.add(kLine, {.color = -tooLarge});
    ScannedFile in(file);

    const iges_color_314Handle color = in.read(first)->get_colorEnt();
    ASSERT_TRUE(color);
    EXPECT_THAT(std::tuple(color->get_color_component(0), color->get_color_component(2)), FieldsAre(50, 100));
    EXPECT_FALSE(in.read(second)->get_colorEnt());
    EXPECT_THAT(reports.warnings,
                ElementsAre("Entity holds text where a number belongs, read as far as it is a number. DE: " +
                                std::to_string(text),
                            "Entity holds a number too large to be read. DE: " + std::to_string(tooLarge)));
}

TEST_F(Factory, ADirectoryNumberIsTheIntegerAtItsStartWhateverFollows)
{
    IgesFile file;
    const int de = file.add(kLine);
    const auto directoryLine = [&](std::vector<std::string>& lines, int number) -> std::string& {
        return *std::ranges::find_if(lines, [&](const std::string& line) {
            return line[72] == 'D' && std::stoi(line.substr(73)) == number;
        });
    };
    // The level is the second of a pair of fields and the weight the first, next to a blank colour.
    for (const auto& [text, number] : {std::pair{"       7", 7},
                                       {"12345678", 12345678},
                                       {"        ", 0},
                                       {"      -3", -3},
                                       {"  +5    ", 5},
                                       {"   12 34", 12},
                                       {"1       ", 1},
                                       {"     1/2", 1},
                                       {"      9:", 9},
                                       {"0000000A", 0},
                                       {"   :   4", 0},
                                       {"\x80      6", 0}}) {
        SCOPED_TRACE(text);
        std::vector<std::string> lines = file.lines();
        directoryLine(lines, de).replace(32, 8, text);
        directoryLine(lines, de + 1).replace(8, 16, std::string(text) + "        ");
        ScannedFile in(joinLines(lines));
        const iges_entityHandle line = in.read(de);
        ASSERT_TRUE(line);
        EXPECT_THAT(std::tuple(line->level(), line->line_weight(), line->color()),
                    FieldsAre(number, number, 0));
    }
}

TEST_F(Factory, DecodesTheDirectoryEntry)
{
    IgesFile file;
    file.setLineEnd("\r\n");
    const int color = file.add("314,100.,50.,0.,3HSUN;");
    const int fancy = file.add(kLine, {.form = 2,
                                       .color = -color,
                                       .status = "01010500",
                                       .label = "CIRCLE",
                                       .level = -4,
                                       .font = 7,
                                       .weight = 3});
    const int note = file.add(kLine, {.color = 12, .status = "00000100"});
    ScannedFile in(file);

    const iges_entityHandle line = in.read(fancy);
    EXPECT_THAT(std::tuple(line->form(), line->color(), line->get_colorEntityPtr(),
                           line->physically_dependent(), line->entity_use(), line->isa_root()),
                FieldsAre(2, 9, -color, true, Entity_Use_Status::Parametric2D, false));
    iges_entity_attribs attributes;
    line->getAttrib(attributes);
    std::array<double, 3> rgb{};
    attributes.getColorAsRGB(rgb[0], rgb[1], rgb[2]);
    EXPECT_THAT(rgb, ElementsAre(1, 0.5, 0));
    EXPECT_THAT(std::tuple(attributes.getLabel(), attributes.getLevel(), attributes.getLineFont(),
                           attributes.getLineWeight(), attributes.getVisible()),
                FieldsAre(StrEq("  CIRCLE"), -4, 0, 3, false));

    const iges_entityHandle target = in.read(note);
    EXPECT_THAT(std::tuple(target->color(), target->name(), target->isa_root()),
                FieldsAre(0, StrEq(""), false));
    iges_copy_entity_attributes(line, target);
    EXPECT_THAT(std::tuple(target->DE_line(), target->hidden(), target->name(), target->get_colorEnt()),
                FieldsAre(fancy, 1, StrEq("  CIRCLE"), line->get_colorEnt()));

    const std::string lines(in.scan.bytesAt(in.scan.lineOffset(iges_scan::Directory, fancy), 164));
    for (const auto& [field, text] :
         {std::pair{9, "01010500"}, {10, "      3"}, {18, "  CIRCLE"}, {21, ""}}) {
        char out[9];
        iges_base_entity::ir_get_DE_parameter(field, lines.c_str(), out, in.scan);
        EXPECT_STREQ(out, text);
    }
}

} // namespace
