/*
 * Checks the small value types of the library against fixed answers, without writing a file:
 * points, matrices, colours, attributes, units, the file header and the read statistics. A test
 * sets a value, runs it through one or two calls and compares the outcome. Two tests also look at
 * state outside their own objects: line weights reach the header behind iges::writeHeader(), and
 * the unit lookups report through the fixture's reports.
 */
#include "entities/iges_color_314.h"
#include "entities/iges_entity_attribs.h"
#include "entities/iges_line_110.h"
#include "entities/iges_xform_124.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_statistics.h"
#include "file/iges_units.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"

using namespace testing;

namespace {

using Values = LibraryTest;

TEST_F(Values, PointsCompareWithATolerance)
{
    using P = iges_genpoint3;
    EXPECT_TRUE(P(1, 2, 3) == P(1 + 5e-7, 2, 3));
    EXPECT_FALSE(P(1, 2, 3) < P(1 + 5e-7, 2, 3));
    EXPECT_TRUE(P(1, 2, 3) < P(1, 2, 3 + 2e-6));
    // The x values differ by 5e-7 and count as equal, so y decides with 5 < 6 and z is not
    // reached.
    EXPECT_TRUE(P(1 + 5e-7, 5, 0) < P(1, 6, -9));
    const iges_genpoint2 a(1, 2), b(1 + 5e-7, 2);
    EXPECT_TRUE(a == b);
    // Through the base type the same pair is ordered, so here the 5e-7 that the equality ignores
    // does count.
    EXPECT_TRUE(static_cast<const iges_genpoint&>(a) < b);
}

TEST_F(Values, AMatrixKeepsItsScaleApart)
{
    iges_xform_124 outer({{0, -1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}});
    outer.setScale(2);
    iges_genpoint3 point(1, 2, 3);
    // The rotation turns (1, 2, 3) into (-2, 1, 3), the scale doubles that to (-4, 2, 6), and the
    // unscaled shift of (1, 1, 1) comes last.
    point.apply(outer);
    EXPECT_THAT(point, IsNear(-3, 3, 7));

    const iges_xform_124 inner(VEXAMorph3D({}, {1, 0, 0}, 5));
    for (const auto& [multiplyScales, scale] : {std::pair{false, 5.0}, {true, 10.0}}) {
        iges_xform_124 composed = inner;
        // The shift (1, 0, 0) is turned to (0, 1, 0), doubled and moved to (1, 3, 1) either way;
        // the flag decides only whether the scale stays 5 or becomes 5 * 2.
        composed.apply(outer, multiplyScales);
        EXPECT_THAT(composed.morph().translation(), IsNear(1, 3, 1));
        EXPECT_EQ(composed.getScale(), scale);
    }
    // Unlike apply, this leaves the scale out of the product: (0, 1, 0) + (1, 1, 1) gives (1, 2,
    // 1), and the scale of 2 remains.
    outer.multiply(inner);
    EXPECT_THAT(outer.morph().translation(), IsNear(1, 2, 1));
    EXPECT_THAT(
        std::tuple(outer.getScale(), outer.getElement(0, 1), outer.getElement(1, 3), outer.getElement(3, 3)),
        FieldsAre(2, -1, 2, 1));
}

TEST_F(Values, ARotationIsMadeOrthonormalAndAMirrorStaysOne)
{
    const double c = 0.707107; // As a file rounds it.
    for (const double z : {3.0, 1.0, -1.0}) {
        const VEXAAffine3D rotation =
            orthonormalRotation(VEXAAffine3D::FromColumns({c, c, 0}, {-c, c + 0.01, 0}, {0, 0, z}));
        // The second column gives up its error of 0.01 to stand square to the first; 1e-14 is far
        // tighter than the six digits given.
        EXPECT_THAT(rotation.GetColumn(1), IsNear(-std::sqrt(0.5), std::sqrt(0.5), 0, 1e-14));
        EXPECT_THAT(rotation.GetColumn(2), IsNear(0, 0, z > 0 ? 1 : -1, 1e-14));
    }
    // The second column is twice the first, so no perpendicular part is left to normalise.
    EXPECT_THROW(
        static_cast<void>(orthonormalRotation(VEXAAffine3D::FromColumns({1, 0, 0}, {2, 0, 0}, {0, 0, 1}))),
        Gk_Exception);

    EXPECT_TRUE(iges_xform_124({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}}).isIdentity());
    // An all-zero rotation makes the whole matrix count as identity, its shift of 1 included,
    // while beside a valid rotation even a shift of 1e-9 counts.
    EXPECT_TRUE(iges_xform_124({{0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}).isIdentity());
    EXPECT_FALSE(iges_xform_124({{1, 0, 0, 1e-9}, {0, 1, 0, 0}, {0, 0, 1, 0}}).isIdentity());
    EXPECT_FALSE(iges_xform_124({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}}).isIdentity());
}

TEST_F(Values, AnRgbTripleChoosesItsColourNumber)
{
    using Rgb = std::array<double, 3>;
    // Components run from 0 to 1 here; 1.2 lies outside, so no colour is set and reading it back
    // gives -1 three times.
    const std::tuple<Rgb, int, Rgb> cases[] = {
        {{1, 1, 0}, 5, {1, 1, 0}}, {{.5, .5, .5}, 9, {.5, .5, .5}}, {{1.2, 0, 0}, 0, {-1, -1, -1}}};
    for (const auto& [given, number, answered] : cases) {
        iges_entity_attribs attributes;
        attributes.setColorAsRGB(given[0], given[1], given[2]);
        Rgb rgb{};
        attributes.getColorAsRGB(rgb[0], rgb[1], rgb[2]);
        EXPECT_THAT(std::pair(attributes.getColor(), rgb), Pair(number, answered));
    }
    EXPECT_STREQ(getColorNameFromRGB({100, 85, 0}), "Gold");
    EXPECT_STREQ(getColorNameFromRGB({100, 85, 0.5}), "MixedColor");
}

TEST_F(Values, AttributesReachTheEntityAndTheHeaviestLineTheHeader)
{
    iges_entity_attribs attributes;
    attributes.setLabel("ABCDEFGHIJ");
    attributes.setVisible(false);
    // The entity gets the last weight, 2, but the header keeps the largest, 5.
    for (const int weight : {3, 5, 2})
        attributes.setLineWeight(weight);
    iges_line_110 line;
    line.setAttrib(attributes);
    EXPECT_THAT(std::tuple(line.name(), line.hidden(), line.line_weight(), line.isAttribSet()),
                FieldsAre(StrEq("ABCDEFGH"), 1, 2, true));
    EXPECT_FALSE(line.IsNodeForConversion());
    EXPECT_EQ(iges::writeHeader().GetLineWeight(), 5);
    // This setter keeps the last eight characters, whereas setLabel above keeps the first eight.
    line.set_label("ABCDEFGHIJ");
    EXPECT_STREQ(line.name(), "CDEFGHIJ");
}

TEST_F(Values, UnitsAreKnownByFlagAndByName)
{
    // Flag and name are looked up apart: "feet" has the name FT but no flag.
    const std::tuple<const char*, int, const char*> names[] = {{"inch", 1, "INCH"},
                                                               {"In", 1, "IN"},
                                                               {"mm", 2, "MM"},
                                                               {"feet", 0, "FT"},
                                                               {"meter", 0, "M"},
                                                               {"UIN", 11, "UIN"},
                                                               {"yard", 0, "Unspecified"},
                                                               {nullptr, 0, "Unspecified"}};
    for (const auto& [text, flag, name] : names) {
        EXPECT_EQ(iges_unit_flag_from_text(text), flag);
        EXPECT_STREQ(getIgesUnitId(text), name);
    }
    EXPECT_EQ(get_ScaleFactor_From_IGESUnit(4), 12 * 25.4);
    EXPECT_EQ(get_ScaleFactor_From_IGESUnit(12), 1.0);
    EXPECT_THAT(reports.takeAssertions(), SizeIs(1));
}

TEST_F(Values, AHeaderCopiesAllButItsGroupTypesAndSurvivesItsOwnTexts)
{
    const std::string author(100, 'a');
    VEXAIgesHeaderInfo header;
    header.SetAuthor(author.c_str());
    // The argument points into the text being replaced, so the setter must not drop the old text
    // before it has copied the new one.
    header.SetAuthor(header.GetAuthor() + 1);
    header.SetGroupTypes({402});
    const VEXAIgesHeaderInfo copy = header;
    EXPECT_EQ(copy.GetAuthor(), author.substr(1));
    EXPECT_EQ(copy.GetFileName(), nullptr);
    EXPECT_THAT(copy.GetGroupTypesArray(), IsEmpty());
}

TEST_F(Values, StatisticsKeepTheirStagesApart)
{
    iges_statistics statistics;
    statistics.setTotalEntCount(7);
    statistics.incrementTrimSurfCount(0);
    statistics.incrementNonGeomCount(0);
    // The argument picks the stage, so counts for stages 1 and 3 must not show in the numbers
    // before the read.
    statistics.incrementMSBOsCount(1);
    statistics.incrementMSBOsCount(3);
    std::array<int, 9> n{};
    statistics.getStatisticsBeforeRead(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]);
    EXPECT_THAT(n, ElementsAre(7, 1, 0, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(statistics.getMSBOsCount(1), 1);
}

} // namespace
