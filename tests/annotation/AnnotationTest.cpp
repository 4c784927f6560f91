/*
 * Builds small IGES files in memory, reads them through the library and checks what reaches the
 * callbacks for notes, leaders and dimensions. Each callback turns its record into one line of
 * text and appends it to a shared list, which the tests compare with the lines they expect. Both
 * that list and the callbacks are global, so the fixture empties the one before each test and
 * resets the others after it. The last two tests go round the callbacks and construct entity
 * classes straight from a scanned file.
 */
#include "entities/Dimensions.h"
#include "entities/VEXAIGESFuncCallBacks.h"
#include "entities/VEXAIGES_DimensionRecords.h"
#include "entities/iges_xform_124.h"
#include "support/Corpus.h"
#include "support/LibraryTest.h"
#include "support/Reading.h"

#include <span>

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Callbacks = VEXAIGESFuncCallBacks;

namespace {

// A null pointer gives "(none)", which keeps an absent text apart from an empty one. Each 16-bit
// unit is cut down to one char, so only texts of single-byte characters come through whole.
std::string narrow(const unsigned short* text)
{
    std::string result = text ? "" : "(none)";
    for (; text && *text; ++text)
        result += static_cast<char>(*text);
    return result;
}

/// Like `record`, but whole reals have no point.
template <class... Values>
std::string listed(int first, const Values&... values)
{
    // Only the point is erased, not the delimiter after it: "206,4.,5.;" becomes "206,4,5;", while
    // 0.5 keeps its point because a digit follows. Every erasure removes one match, so searching
    // again from the start comes to an end.
    std::string text = record(first, values...);
    for (const char* pointAndDelimiter : {".,", ".;"})
        for (std::size_t at; (at = text.find(pointAndDelimiter)) != std::string::npos;)
            text.erase(at, 1);
    return text;
}

// Each record as a line of text; "-" is an absent part.

std::string describe(const VEXAIGES_GeneralNoteEnt* note)
{
    // The loop tests the pointer too, so a null note stays "-" and is never read.
    std::string text = note ? "note" : "-";
    for (int i = 0; note && i < note->getNumTextStrings(); ++i)
        text += " '" + narrow(note->getText(i).getText()) + "'";
    return text;
}

std::string describe(const VEXAIGES_LeaderEnt* leader)
{
    if (!leader)
        return "-";
    // The array size counts single coordinates, not pairs: a leader with the two tail points 3,4
    // and 5,6 gives a span of four numbers.
    return listed(leader->getEntityId(), leader->getArrowHdXcoord(), leader->getArrowHdYcoord(),
                  std::span(leader->getTailCoordinatePairList(), leader->getArraySize()));
}

std::string describe(const VEXAIGES_WitnessLineEnt* line)
{
    if (!line)
        return "-";
    return listed(line->getEntityId(), line->getZdisplacement(),
                  std::span(line->getcoordList(), line->getArraySize()));
}

// The callbacks capture nothing, so this list is how their lines get back to the tests. It grows
// over several reads until a test clears it.
std::vector<std::string> received;

template <class... Parts>
bool receive(const std::string& head, const Parts*... parts)
{
    // The fold begins with the head and adds the parts in the order of the arguments; without
    // parts the line is the head alone. The static type of each pointer picks the `describe`, so
    // even a null part finds its overload and shows as "-".
    received.push_back((head + ... + (" " + describe(parts))));
    return true;
}

// Serves diameters and radii alike; the type of the callback it is assigned to settles `Record`.
template <class Record>
bool receiveArc(Record& d)
{
    return receive(listed(d.getEntityId(), d.getArcCenterX(), d.getArcCenterY()), d.getGenNote(),
                   d.getFirstLeader(), d.getSecondLeader());
}

void listenToEachKind()
{
    // "alone" marks a note or leader that was delivered by itself, not as part of a dimension.
    Callbacks::igesGeneralNoteEnt = [](auto& note) { return receive("alone", &note); };
    Callbacks::igesLeaderCallBack = [](auto& leader) { return receive("alone", &leader); };
    Callbacks::igesAngularDimensionEnt = [](auto& d) {
        return receive(listed(202, d.getVertexXcoord(), d.getVertexYcoord(), d.getRadius()), d.getGenNote(),
                       d.getFirstLeader(), d.getSecondLeader(), d.getFirstWitness(), d.getSecondWitness());
    };
    Callbacks::igesDiameterDimensionEnt = receiveArc;
    Callbacks::igesRadiusDimensionEnt = receiveArc;
    // The head is a bare number here, as this line shows no values of the dimension's own, just
    // its five parts.
    Callbacks::igesLinearDimensionEnt = [](auto& d) {
        return receive("216", d.getGenNote(), d.getFirstLeader(), d.getSecondLeader(), d.getFirstWitness(),
                       d.getSecondWitness());
    };
    Callbacks::igesOrdinateDimensionEnt = [](auto& d) {
        return receive("218", d.getGenNote(), d.getLeader(), d.getWitness());
    };
    Callbacks::igesPointDimensionEnt = [](auto& d) {
        return receive("220 " + narrow(d.getCurve()), d.getGenNote(), d.getLeader());
    };
}

std::string noteOf(const std::vector<std::string>& texts)
{
    std::vector<std::string> strings;
    // Every string states 99 characters whatever its real length, and leaves two fields blank. The
    // test on delimiters relies on both: it expects the true length, and zeros for the blanks.
    for (const std::string& text : texts)
        strings.push_back("99,4,2,,,0.5,1,1,7,8,9," + hollerith(text));
    return record(212, texts.size(), strings);
}

struct Annotation : LibraryTest {
    Annotation() { received.clear(); }
    ~Annotation() override
    {
        // This does not touch `VEXAIgesAnnotationCB_fct`, which goes on firing after a reset, so
        // that one is cleared separately.
        Callbacks::reset();
        VEXAIgesAnnotationCB_fct = nullptr;
    }

    /// The parts that `addDimension` puts after the dimension.
    enum Part { Note = 3, Leader1 = 5, Leader2 = 7, Witness1 = 9, Witness2 = 11, Circle = 13, Path = 15 };

    // An entity takes two lines of the directory, so the dimension is entry 1 and the parts follow
    // at 3, 5, 7 and on to 15. The order of the calls below has to match `Part`; a part added in
    // between would make the pointers in every dimension record name the wrong entity.
    static IgesFile withParts(const std::string& dimension, Entry entry = {}, const Entry& parts = {})
    {
        IgesFile file;
        file.add(dimension, std::move(entry));
        file.addChild(noteOf({"12.5"}), parts);
        file.addChild("214,2,0.1,0.05,0,1,2,3,4,5,6;", parts);
        file.addChild("214,1,0.1,0.05,0,7,8,9,10;");
        // Form 40 is what makes a 106 a witness line, so this part can take only the matrix from
        // `parts`, not the whole entry. The 106 of form 63 further down serves as a curve.
        file.addChild("106,1,3,2,0,0,0,1,0,5;", {.form = 40, .matrix = parts.matrix});
        file.addChild("106,1,3,3,4,0,4,1,4,5;", {.form = 40});
        file.addChild("100,0.,0.,0.,1.,0.,1.,0.;");
        file.addChild("106,1,3,0,0,0,1,0,1,1;", {.form = 63});
        return file;
    }
};

TEST_F(Annotation, EachKindOfDimensionReachesItsCallbackWithItsParts)
{
    const std::string note = " note '12.5'";
    const std::string leader1 = " 214,1,2,3,4,5,6;", leader2 = " 214,7,8,9,10;";
    const std::string witness1 = " 106,2,0,0,0,1,0,5;", witness2 = " 106,3,4,0,4,1,4,5;";
    // A braced list cannot be deduced as a template argument of `record`, and these lists mix
    // `Part` with int. Passing them through here yields a vector of ints.
    const auto pointers = [](std::vector<int> parts) { return parts; };
    // The expected lines follow the order of the callback, not of the record: a 202 names its
    // witness lines before its leaders, yet is shown with the leaders first. The single extra
    // pointer of a 218 lands in the leader's or the witness's place according to what it points
    // at. A 222 shows its second leader only in form 1. Pointers to the wrong kind of entity, or
    // to entry 999 beyond the file, leave their part absent without losing the dimension.
    const struct {
        std::string record;
        int form;
        std::string expected;
    } cases[] = {
        {record(202, pointers({Note, Witness1, Witness2}), 1, 2, 3, pointers({Leader1, Leader2})), 0,
         "202,1,2,3;" + note + leader1 + leader2 + witness1 + witness2},
        {record(206, pointers({Note, Leader1, Leader2}), 4, 5), 0, "206,4,5;" + note + leader1 + leader2},
        {record(216, pointers({Note, Leader1, Leader2, Witness1, Witness2})), 0,
         "216" + note + leader1 + leader2 + witness1 + witness2},
        {record(218, pointers({Note, Leader1})), 0, "218" + note + leader1 + " -"},
        {record(218, pointers({Note, Witness1})), 0, "218" + note + " -" + witness1},
        {record(220, pointers({Note, Leader1, Circle})), 0, "220 100,0.,0.,0.,1.,0.,1.,0.," + note + leader1},
        {record(220, pointers({Note, Leader1, Path})), 0, "220 106,1,3,0,0,0,1,0,1,1," + note + leader1},
        {record(220, pointers({Note, 0, 0})), 0, "220 (none)" + note + " -"},
        {record(222, pointers({Note, Leader1, 4, 5, Leader2})), 0, "222,4,5;" + note + leader1 + " -"},
        {record(222, pointers({Note, Leader1, 4, 5, Leader2})), 1, "222,4,5;" + note + leader1 + leader2},
        {record(216, pointers({Leader1, Note, 999, Circle, Note})), 0, "216 - - - - -"},
        {"206,3,5,7,4,5", 0, "206,0,0; - - -"}, // Its record does not open.
    };
    listenToEachKind();
    for (const auto& c : cases) {
        received.clear();
        // Nothing comes back as an ordinary entity, not even the circle and the path among the
        // parts.
        EXPECT_THAT(readEntities(withParts(c.record, {.form = c.form})), IsEmpty());
        // This must stop the test, because `front` of an empty vector is undefined.
        ASSERT_THAT(received, testing::Not(IsEmpty())) << c.record;
        // Only the first line counts: parts that the dimension did not take can follow with lines
        // of their own.
        EXPECT_EQ(received.front(), c.expected);
    }
}

TEST_F(Annotation, APartArrivesAloneUnlessAnEarlierDimensionTookIt)
{
    IgesFile file;
    const int before = file.addChild(noteOf({"before"}));
    const int line = file.add("110,0,0,0,1,1,1;");
    // `nextDE` is evaluated before the dimension is added and so gives its own entry; two further
    // on is the leader added next. The second leader's place names the line, which is the wrong
    // kind.
    file.add(record(206, before, file.nextDE() + 2, line, 0, 0));
    file.addChild("214,1,1,1,0,1,2,3,4;");
    file.add("214,1,1,1,0,5,6,7,8;");
    file.add(record(210, before, 0));
    file.add(record(204, before));

    listenToEachKind();
    // This callback hears of records of every delivered kind, after the callback for the kind
    // itself, hence the pairs of lines expected below.
    VEXAIgesAnnotationCB_fct = [](const VEXAIGES_EntInfo* any) {
        receive(std::to_string(any->getEntityId()));
    };
    EXPECT_THAT(desOf(readEntities(file)), ElementsAre(line))
        << "a wrong leader pointer does not swallow the line";
    // The note stands before the dimension and so arrives alone, then once more as its part. The
    // first leader comes after the dimension that took it and is not repeated; the second belongs
    // to nobody. The 210 and the 204 give no line.
    EXPECT_THAT(received, ElementsAre("alone note 'before'", "212", "206,0,0; note 'before' 214,1,2,3,4; -",
                                      "206", "alone 214,5,6,7,8;", "214"));
    EXPECT_THAT(reports.problemIds(), ElementsAre(iges::Message::UnsupportedEntity));

    received.clear();
    // With the callbacks for each kind gone, the general one still reports the same three records,
    // and still not the leader that was taken.
    Callbacks::reset();
    readEntities(file);
    EXPECT_THAT(received, ElementsAre("212", "206", "214"));
}

// A drawing lists notes and dimensions that their own pass has read and delivered already.
TEST_F(Annotation, ADrawingListsThemWithoutAWordOfLossOrASecondDelivery)
{
    IgesFile file;
    const int note = file.add(noteOf({"drawn"}));
    const int dimension = file.add(record(206, note, 0, 0, 4, 5));
    const int leader = file.add("214,1,1,1,0,5,6,7,8;");
    // Returns a copy of the lines, so the results of two reads can be compared although both fill
    // the same list.
    const auto delivered = [&](const IgesFile& read) {
        received.clear();
        readEntities(read);
        EXPECT_THAT(reports.problemIds(), IsEmpty());
        return received;
    };
    IgesFile drawn = file;
    drawn.add(record(404, 0, 3, note, dimension, leader));
    // The first read has no callbacks set and only checks that nothing is reported as a problem.
    delivered(drawn);
    listenToEachKind();
    EXPECT_THAT(delivered(drawn), testing::AllOf(testing::SizeIs(3), testing::Eq(delivered(file))));
}

TEST_F(Annotation, RecordsAndTheirPartsCarryAttributesColourAndMatrix)
{
    // The parts end at entry 15, so the shift added next is entry 17 and the colour after it 19;
    // swapping those two calls would break both pointers. In the directory a negative colour
    // number points to a colour entity, hence the minus sign below.
    const int matrix = 17, color = 19;
    IgesFile file = withParts(
        record(216, int{Note}, int{Leader1}, 0, int{Witness1}, 0),
        {.form = 2, .color = 3, .status = "01020100", .label = "DIM", .level = 4, .font = 5, .weight = 6},
        {.matrix = matrix, .color = -color});
    file.addShift(7, 8, 9, {.form = 1});
    file.addChild("314,50,25,100,4HPlum;");

    Callbacks::igesLinearDimensionEnt = [](VEXAIGES_LinearDimensionEnt& d) {
        // The status "01020100" is read in pairs of digits: blank status 1, subordinate status 2,
        // use flag 1.
        EXPECT_THAT((std::vector<int>{d.getFormId(), d.getDirectoryEntry(), d.getBlankStatus(),
                                      d.getSubordEntStatus(), d.getEntityUseFlag(), d.getColorNumber(),
                                      d.getLevel(), d.getLineFont(), d.getLineWeight()}),
                    ElementsAre(2, 1, 1, 2, 1, 3, 4, 5, 6));
        // The label keeps the blanks that pad it on the left to eight columns.
        EXPECT_EQ(narrow(d.getEntityLabel()), "     DIM");
        // Colour 3 is a plain number, not a pointer, so there is no colour record to attach.
        EXPECT_FALSE(d.getTransform() || d.getRGBColor());

        // Indices start at zero: element (1, 3) is the shift in y, 8, and (3, 3) belongs to the
        // fourth row, which is 0,0,0,1. With form 1 in front, each part gives "1,8,1;".
        for (const VEXAIGES_EntInfo* part : std::initializer_list<const VEXAIGES_EntInfo*>{
                 d.getGenNote(), d.getFirstLeader(), d.getFirstWitness()})
            if (const VEXAIGES_TransformEnt* transform = part->getTransform())
                receive(
                    listed(transform->getFormId(), transform->getElement(1, 3), transform->getElement(3, 3)));
        // A colour that comes from an entity leaves the colour number at 0.
        if (const VEXAIGES_ColorInfo* rgb = d.getGenNote()->getRGBColor())
            receive(listed(d.getGenNote()->getColorNumber(), rgb->GetRedComponent(), rgb->GetGreenComponent(),
                           rgb->GetBlueComponent(), narrow(rgb->GetColorName())));
        return true;
    };
    readEntities(file);
    EXPECT_THAT(received, ElementsAre("1,8,1;", "1,8,1;", "1,8,1;", "0,50,25,100,Plum;"));
}

TEST_F(Annotation, DelimitersInATextDoNotShiftTheNextOne)
{
    // The text has 302 characters, of which 255 are expected back. Its comma lies in the part cut
    // off, which still has to be skipped in full for the later strings to be read from the right
    // place.
    const std::string longText = std::string(300, 'x') + ",y";
    IgesFile file;
    file.add(noteOf({"A,B C", longText, "end,", "last"}));
    Callbacks::igesGeneralNoteEnt = [](VEXAIGES_GeneralNoteEnt& note) {
        // Index 3 is "last", the string behind all the awkward ones; a single field out of step
        // would show in its numbers.
        const VEXAIGES_GeneralText t = note.getText(3);
        return receive(listed(t.getNumChar(), t.getBoxWidth(), t.getBoxHeight(), t.getFontCode(),
                              t.getSlantAngle(), t.getRotAngle(), t.getMirrorFlag(), t.getIntTextFlag(),
                              t.getStartX(), t.getStartY(), t.getZdepth()),
                       &note);
    };
    readEntities(file);
    EXPECT_THAT(received, ElementsAre("4,4,2,0,0,0.5,1,1,7,8,9; note 'A,B C' '" + longText.substr(0, 255) +
                                      "' 'end,' 'last'"));
}

TEST_F(Annotation, TheNotesOfTheStandardFilesArrive)
{
    SKIP_WITHOUT_CORPUS();
    listenToEachKind();
    readEntitiesFromPath(corpusPath("standard/f100x.igs"));
    EXPECT_THAT(received, AllOf(Contains("alone note 'XT'"), Contains("alone note 'EXAMPLE 2'")));
    // The list would otherwise still hold the first file's notes, and the next check is for exact
    // content.
    received.clear();
    readEntitiesFromPath(corpusPath("standard/f104x.igs"));
    EXPECT_THAT(received,
                ElementsAre("alone note 'PARABOLA'", "alone note 'HYPERBOLA'", "alone note 'ELLIPSE'"));
}

TEST_F(Annotation, TheClassesThatNoPassReadsHoldTheirParts)
{
    // The label below claims this many leaders but names two; the count has to come from what the
    // record holds.
    const int huge = 2147483647;
    IgesFile file =
        withParts(record(204, std::vector<int>{Note, Circle, Path, Leader1, Leader2, Witness1, 0}));
    const int label = file.add(record(210, std::vector<int>{Note, huge, Leader1, Leader2}));
    const int symbol = file.add(record(228, std::vector<int>{Note, 3, 0, Note, Circle, 1, Leader2}));
    const int area = file.add(record(230, std::vector<int>{Path, 2, 3, 4, 5, 6, 7, 3, Circle, 0, Path}));
    ScannedFile scanned(file);

    const auto curve = scanned.construct<iges_curvedim_204>(1);
    EXPECT_THAT(desOf({curve->getGenNote(), curve->getFirstCurve(), curve->getSecondCurve(),
                       curve->secondLeader(), curve->firstWitness()}),
                ElementsAre(Note, Circle, Path, Leader2, Witness1));
    const auto labelled = scanned.construct<iges_generallabel_210>(label);
    EXPECT_EQ(labelled->leaderCount(), 2);
    // Each entity constructs a note of its own, although both point to the same entry, whereas the
    // circle compared below is one object shared by both.
    EXPECT_NE(labelled->getGenNote(), curve->getGenNote());
    const auto symbolised = scanned.construct<iges_generalsymbol_228>(symbol);
    EXPECT_EQ(symbolised->geomCount(), 3);
    EXPECT_EQ(symbolised->getGeometry(1), curve->getFirstCurve());
    EXPECT_EQ(symbolised->getLeader(0)->getTailCoord(0).x(), 9);
    const auto hatched = scanned.construct<iges_sectionarea_230>(area);
    // The area itself is listed as its three coordinates, 3,4,5, between the pattern code and the
    // distance.
    EXPECT_EQ(listed(hatched->getPatternCode(), *hatched, hatched->distance(), hatched->sectionAngle(),
                     hatched->numIslandsCrvs()),
              "2,3,4,5,6,7,3;");
    // A zero pointer keeps its place as a null, so the third island is still found at index 2.
    EXPECT_FALSE(hatched->getIsland(1));
    EXPECT_EQ(hatched->getIsland(2), hatched->exteriorCrv());
}

TEST_F(Annotation, AnEntityIsMovedByItsMatrixAndCopiedWithoutItsEntry)
{
    ScannedFile scanned(withParts(record(202, int{Note}, 0, 0, 1, 2, 3, int{Leader1}, 0), {.level = 4}));
    const auto dimension = scanned.construct<iges_angulardim_202>(1);
    const double rows[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 matrix(rows);
    matrix.setScale(2);
    dimension->apply(matrix);
    dimension->apply(matrix);
    // The matrix doubles and then shifts by 5, and the dimension's own X stays 1: the first call
    // takes it to 7, the second to 19. The new matrix is thus put after the one already held.
    EXPECT_EQ(dimension->get_xform()->morph().mapPoint({dimension->X(), 0, 0}).x(), 2 * (2 * 1 + 5) + 5);

    const auto copy = dimension->make_copy();
    EXPECT_EQ(copy->getGenNote(), dimension->getGenNote());
    // The copy shares the note with its source, but drops the level set above, the matrix and its
    // validity.
    EXPECT_FALSE(copy->level() || copy->get_xform() || copy->is_Valid());

    dimension->firstLeader()->apply(matrix);
    const auto leader = dimension->firstLeader()->make_copy();
    // A leader differs from the dimension here: its copy stays valid and has a matrix, though a
    // separate object, and only the directory line is gone.
    EXPECT_TRUE(leader->is_Valid() && leader->get_xform() && leader->DE_line() == 0);
    EXPECT_NE(leader->get_xform(), dimension->firstLeader()->get_xform());
    EXPECT_STREQ(dimension->getGenNote()->make_copy()->getTextString(0).getText(), "12.5");
}

} // namespace
