/*
 * Builds annotation records directly, without a file, and pins down how they copy, assign, compare
 * and treat empty input. A helper fills the fields common to every record, so that each test
 * spells out just the ones it is about.
 */
#include "entities/VEXAIGES_DimensionRecords.h"

#include <gtest/gtest.h>

namespace {

template <class Record, class... Own>
Record recordOf(const char* label, Own... own)
{
    return Record(216, 0, 1, 0, 0, 0, 0, label, 0, 0, 0, own...);
}

VEXAIGES_WitnessLineEnt* newWitness(double x)
{
    const double points[] = {x, 0};
    // The array dies with this function while the tests read the coordinates later, so the record
    // has to hold its own copy.
    auto* line = new VEXAIGES_WitnessLineEnt(recordOf<VEXAIGES_WitnessLineEnt>("", 1, 0.0, 2, points));
    line->setTransform(new VEXAIGES_TransformEnt);
    return line;
}

TEST(AnnotationRecord, CopiesAreDeepAndLeaveOutTransformationAndColour)
{
    using Linear = VEXAIGES_LinearDimensionEnt;
    auto source = recordOf<Linear>("A", nullptr, nullptr, nullptr, newWitness(1), nullptr);
    source.setTransform(new VEXAIGES_TransformEnt);

    const Linear copy = source;
    EXPECT_NE(copy.getFirstWitness()->getcoordList(), source.getFirstWitness()->getcoordList());
    EXPECT_EQ(copy.getFirstWitness()->getcoordList()[0], 1);
    EXPECT_FALSE(copy.getTransform() || copy.getFirstWitness()->getTransform());
    EXPECT_TRUE(source.getTransform() && source.getFirstWitness()->getTransform());

    auto target = recordOf<Linear>("", nullptr, nullptr, nullptr, newWitness(2), newWitness(3));
    target.setOtherColor(new VEXAIGES_ColorInfo);
    // Assignment replaces the label and the parts, so the second witness line goes, but the target
    // keeps the colour it had.
    target = source;
    EXPECT_EQ(target.getEntityLabel()[0], 'A');
    EXPECT_EQ(target.getFirstWitness()->getcoordList()[0], 1);
    EXPECT_FALSE(target.getSecondWitness() || target.getTransform());
    EXPECT_TRUE(target.getRGBColor());
}

TEST(AnnotationRecord, EqualityComparesNumbersByValueAndTextsByAddress)
{
    const auto radius = [](const char* label, double x) {
        return recordOf<VEXAIGES_RadiusDimensionEnt>(label, x, 0.0, nullptr, nullptr, nullptr);
    };
    // An empty label is stored as null, which makes these two equal.
    EXPECT_TRUE(radius("", 1) == radius(nullptr, 1));
    EXPECT_FALSE(radius("", 1) == radius("", 2));
    const auto labelled = radius("A", 1);
    EXPECT_TRUE(labelled == labelled);
    // Equal letters in two records lie at different addresses, so a labelled record equals itself
    // but not its twin.
    EXPECT_FALSE(labelled == radius("A", 1));
}

TEST(AnnotationRecord, EmptyTextsAndMatricesFollowTheirOwnRules)
{
    const auto curve =
        recordOf<VEXAIGES_CurveDimensionEnt>("", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Unlike a label, an empty curve text stays a text; only null means that there is no curve.
    EXPECT_TRUE(curve.getFirstCurve());
    EXPECT_FALSE(curve.getSecondCurve() || curve.getEntityLabel());

    const VEXAIGES_GeneralText text(99, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, "\xD8 5");
    const auto note = recordOf<VEXAIGES_GeneralNoteEnt>("", 1, 1, &text);
    // The length is counted from the text, not taken from the 99 given. The byte 0xD8 must widen
    // without its sign, or it would read as 0xFFD8.
    EXPECT_EQ(note.getText(0).getNumChar(), 3);
    EXPECT_EQ(note.getText(0).getText()[0], 0xD8);
    // An index past the end yields a default text with font code 1, not the stored 2.
    EXPECT_EQ(note.getText(5).getFontCode(), 1);

    const double rows[3][4] = {{1, 2, 3, 4}};
    VEXAIGES_TransformEnt target;
    EXPECT_EQ(target.getElement(0, 0), 0);
    target.setFormId(1);
    target = VEXAIGES_TransformEnt(rows);
    EXPECT_EQ(target.getElement(0, 3), 4);
    // Assigning a matrix brings over the elements and leaves the form as it was.
    EXPECT_EQ(target.getFormId(), 1);
}

} // namespace
