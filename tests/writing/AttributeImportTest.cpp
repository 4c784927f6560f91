/*
 * Sets attributes on model bodies, faces and points, writes them as IGES and reads the directory
 * entries back. A colour there is either a small number or, when negative, the negated directory
 * number of a colour definition whose three values are percentages. Attributes pass down from a
 * body to the entities that lack them, and the tests fix which entity ends up with which value.
 * The last test calls the setters directly on bodies held by the writer.
 */
#include "Importing.h"
#include "representation/VEXAIgesAttribImporter.h"
#include "toolkit/document/VEXARGBColor.h"
#include "topology/IGES_BodyTag.h"

namespace importing {
namespace {

using host::Body;
using testing::SizeIs;
using Font = VEXA_Attribute_Line_Font;
using Rgb = std::array<double, 3>;

constexpr auto kColor = &WrittenEntity::color;
constexpr auto kLevel = &WrittenEntity::level;
constexpr int kRed = 2;
constexpr Rgb kMixed{0.1, 0.2, 0.3};

using AttributeImport = ImportTest;

// Each point carries one line font or one special attribute. The label keeps its first eight
// characters, with the umlaut as an underscore, and a hidden point has 01 at the start of its
// status.
TEST_F(AttributeImport, AnItemsAttributesReachItsDirectoryEntry)
{
    Body& body = model.bodies.emplace_back(pointsAt(std::vector<Point>(6)));
    // The last value names no font of the enumeration and is written as font 1.
    const Font fonts[] = {Font::None, Font::Dashed, Font::Dotted, Font::Centreline, Font::Phantom, Font{7}};
    for (std::size_t i = 0; i < std::size(fonts); ++i)
        body.points[i].attributes.edit().lineFont = fonts[i];
    body.points[0].attributes = {.label = "gr\u00f6sser als acht",
                                 .color = Rgb{1, 0, 0},
                                 .level = 5,
                                 .lineWeight = 40,
                                 .lineFont = {},
                                 .visible = false};
    body.points[1].attributes.edit().color = body.points[2].attributes.edit().color = kMixed;
    // A component of 2 lies outside the range from 0 to 1, so no colour is written and the field
    // stays 0.
    body.points[3].attributes.edit().color = Rgb{2, 0, 0};

    const WrittenFile file = write();
    EXPECT_EQ(each(file, 116, &WrittenEntity::font), (Ints{0, 2, 5, 4, 3, 1}));
    const auto points = file.ofType(116);
    EXPECT_EQ((Ints{points[0].color, points[0].level, points[0].weight}), (Ints{kRed, 5, 40}));
    EXPECT_EQ(points[0].label, "gr_sser ");
    EXPECT_EQ(points[0].status.substr(0, 2), "01");
    EXPECT_EQ(file.global[16], "40");
    // The parts 0.1, 0.2 and 0.3 are written as 10, 20 and 30 percent.
    EXPECT_THAT(pointAt(file.at(-points[1].color), 1), IsNear(10, 20, 30));
    EXPECT_NE(points[1].color, points[2].color) << "each mixed colour has a definition of its own";
    EXPECT_EQ(points[3].color, 0);

    option("TranslateAttributes", false);
    EXPECT_EQ(each(write(), 116, kColor), Ints(6, 0));
}

TEST_F(AttributeImport, EveryEntityOfABodyTakesWhatItLacks)
{
    Body solids = solidAt({});
    solids.lumps.push_back({{tetrahedron(solids, {5, 0, 0})}});
    Body chains = wireThrough({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Edges 0 and 2 do not touch, so the wire gives two chains, and each must take the body's
    // attributes.
    chains.wire = {0, 2};
    model.bodies = {solids, chains, pointsAt(std::vector<Point>(3))};
    for (Body& body : model.bodies) {
        body.attributes.edit().color = kMixed;
        body.attributes.edit().level = 7;
    }
    model.bodies[2].points[2].attributes.edit().color = Rgb{1, 0, 0};
    model.bodies[2].points[2].attributes.edit().level = 3;

    option("TranslateSolidAsSolid", true);
    for (const bool layers : {false, true}) {
        SCOPED_TRACE(layers);
        option("TranslateLayersAndFilters", layers);
        const WrittenFile file = write();
        for (const int type : {186, 102, 116}) {
            auto entities = file.ofType(type);
            // Digits three and four of the status tell whether an entity depends on another. Only
            // independent ones are kept, since those stand for the body.
            std::erase_if(entities,
                          [](const WrittenEntity& entity) { return entity.status.substr(2, 2) != "00"; });
            // Only the first two are looked at, because the third point has a colour and level of
            // its own, which are checked below.
            for (const WrittenEntity& entity : {entities.at(0), entities.at(1)}) {
                ASSERT_LT(entity.color, 0) << type;
                EXPECT_THAT(pointAt(file.at(-entity.color), 1), IsNear(10, 20, 30));
                EXPECT_EQ(entity.level, 7) << type;
            }
        }
        EXPECT_EQ((Ints{file.ofType(116).back().color, file.ofType(116).back().level}), (Ints{kRed, 3}));
    }
}

// Written as sheets, the solid gives four faces and the sheet one. The solid's first face stays
// red, but its level 3 gives way to the body's 9 and its label to the body's blank one. The
// sheet's body sets nothing, so its face keeps everything.
TEST_F(AttributeImport, AFaceKeepsItsColourButTakesItsBodysLevelAndASolidsLabel)
{
    model.bodies = {solidAt({}), squareSheet()};
    host::Face& ofSolid = model.bodies[0].lumps[0].shells[0].faces[0];
    host::Face& ofSheet = model.bodies[1].sheets[0].faces[0];
    ofSolid.attributes = ofSheet.attributes = {
        .label = "the face", .color = Rgb{1, 0, 0}, .level = 3, .lineWeight = {}, .lineFont = {}};
    model.bodies[0].attributes = {
        .label = "", .color = Rgb{0, 0, 1}, .level = 9, .lineWeight = 2, .lineFont = {}};

    option("TranslateSolidAsSheets", true);
    for (const bool layers : {false, true}) {
        SCOPED_TRACE(layers);
        option("TranslateLayersAndFilters", layers);
        const WrittenFile file = write();
        EXPECT_EQ(each(file, 144, kColor), (Ints{kRed, 4, 4, 4, kRed}));
        EXPECT_EQ(each(file, 144, kLevel), (Ints{9, 9, 9, 9, 3}));
        // The surface beneath keeps the level of its own face, 3, even where the trimmed face on
        // it has taken 9.
        EXPECT_EQ(each(file, 122, kLevel), (Ints{3, 0, 0, 0, 3}));
        EXPECT_EQ(each(file, 144, &WrittenEntity::weight), (Ints{2, 2, 2, 2, 0}));
        EXPECT_EQ(file.ofType(144)[0].label, "        ");
        EXPECT_EQ(file.ofType(144)[4].label, "the face");
    }

    option("TranslateSolidAsSheets", false);
    option("TranslateSolidAsSolid", true);
    const WrittenFile solid = write();
    // Within a solid the colour goes to the plane that carries the face, and the 510 itself stays
    // at 0.
    EXPECT_EQ(each(solid, 190, kColor), (Ints{kRed, 0, 0, 0}));
    EXPECT_EQ(each(solid, 510, kColor), Ints(4, 0));
    EXPECT_EQ(each(solid, 186, &WrittenEntity::weight), Ints{0});
}

TEST_F(AttributeImport, TheSettersNeedAnEntityAndNamedColoursAreSharedInEachFile)
{
    using Importer = VEXAIgesAttribImporter;
    IGES_BodyTag empty;
    EXPECT_FALSE(Importer::setColor(&empty, {}));
    EXPECT_FALSE(Importer::setLayer(nullptr, 1));

    model.bodies = {pointsAt({{}}), pointsAt({{}})};
    // The second round makes a new file, which needs a colour definition of its own and not a
    // reference to the earlier one.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(import(), VEXAResult::Success);
        IGES_BodyTag* first = writer->GetSolidAt(0);
        EXPECT_TRUE(Importer::setColor(first, {1, 0, 0}) &&
                    Importer::setColor(writer->GetSolidAt(1), {1, 0, 0}));
        EXPECT_TRUE(Importer::setLabel(first, "123456789abc") && Importer::setLayer(first, 4) &&
                    Importer::setShow(first, false) && Importer::setThickness(first, 1));
        EXPECT_FALSE(Importer::setLabel(first, ""));

        const WrittenFile file = save();
        ASSERT_THAT(file.ofType(314), SizeIs(1));
        // Both points refer to the single definition, unlike the mixed colours of model items,
        // which get one each.
        EXPECT_EQ(each(file, 116, kColor), Ints(2, -file.ofType(314)[0].de));
        const WrittenEntity point = file.ofType(116)[0];
        // The setter keeps the last eight characters of a long label, so 123456789abc becomes
        // 56789abc, and the refused empty label has not replaced it.
        EXPECT_EQ(point.label + point.status.substr(0, 2), "56789abc01");
        EXPECT_EQ((Ints{point.level, point.weight}), (Ints{4, 1}));
    }
}

} // namespace
} // namespace importing
