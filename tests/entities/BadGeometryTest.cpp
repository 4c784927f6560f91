/*
 * Feeds malformed IGES parameter records to the reader and checks what becomes of them: an invalid
 * entity, a tolerated one, a warning, or a DE listed as lost. Most tests add the record under test
 * behind the same five children, so the pointers inside the parameter strings count on fixed DE
 * numbers. Results show in the entity that is read back and in `reports`, which gathers entries
 * until it is cleared. A loop that compares `reports` exactly therefore has to clear it or expect
 * the sum of its reads.
 */
#include "GeometryTest.h"

#include "entities/iges_compcur_102.h"
#include "file/iges_abort.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Starts with a line at DE 1, a point at 3, a direction at 5, a net at 7 and a composite at 9.
IgesFile fileWithChildren()
{
    IgesFile file;
    // The order of this list fixes the DEs: an entity takes two directory lines, so the numbers
    // are odd and the next record added gets 11. Inserting or moving a child changes what the
    // pointers in the cases below refer to.
    for (const char* parameters : {kLine, kPoint, "123,0,0,1;", kNet, "102,1,1;"})
        file.addChild(parameters);
    return file;
}

using BadGeometry = LibraryTest;

TEST_F(BadGeometry, IsInvalid)
{
    struct Case {
        const char* fault;
        std::string parameters; ///< Of the entity at DE 11.
        int form = 0;
    };
    // One bicubic patch: 16 coefficients for each of x, y and z.
    const std::vector<double> patch(48, 1.0);
    // Several rows sit just past a limit whose near side is in
    // IsToleratedWhereSomethingCanBeMadeOfIt: degree 3 with two control points against degree 2,
    // 31 patch coefficients against 32, two equal points in form 11 against form 20. The conic
    // 1,0,1,-4,0,5 is (x-2)^2 + y^2 = -1 and has no real points; with 1 as its last coefficient it
    // is a circle of radius sqrt(3). Rows whose fault begins with "its own" point at 11, the DE of
    // the record itself.
    const Case cases[] = {
        {"negative count", "102,-1,1;"},
        {"huge count", "102,2147483647,1;"},
        {"count beyond an int", "102,99999999999,1;"},
        {"no real points", "104,1,0,1,0,0,1,0,1,0,1,0;"},
        {"no real points, off the origin", "104,1,0,1,-4,0,5,0,1,0,1,0;"},
        {"huge count", "106,1,2000000000,0,0,0,1,1;", 11},
        {"huge count", "106,2,2000000000,0,0,0,1,1,1;", 12},
        {"huge count", "106,3,2000000000,0,0,0,1,1,1;", 13},
        {"negative count", "106,1,-5,0;", 11},
        {"two equal points", "106,1,2,0,1,1,1,1;", 11},
        {"two equal points", "106,2,2,1,1,0,1,1,0;", 12},
        {"free and unbounded", "108,0,0,1,0,0;", 1},
        {"negative count", "112,3,0,3,-1,0,1;"},
        {"huge count", "112,3,0,3,2147483647,0,1;"},
        {"huge coefficient", "112,3,0,3,1,0,1,-1E200;"},
        {"overflow on rescaling", "112,3,0,3,1,0,1E200,0,0,1,1;"},
        {"negative count", "114,3,0,-1,1,0,1,0,1;"},
        {"huge counts", "114,3,0,2147483647,2147483647,0,1,0,1;"},
        {"short", record(114, 3, 0, 1, 1, 0, 1, 0, 1, std::vector<double>(31, 1.0))},
        {"falling breaks", record(114, 3, 0, 1, 1, 0, 1, 1, 0, patch)},
        {"overflow on rescaling", record(114, 3, 0, 1, 1, 0, 1e200, 0, 1, patch)},
        {"two points", "118,3,3,0,0;"},
        {"a surface for a rail", "118,1,7,0,0;"},
        {"its own rail", "118,1,11,0,0;"},
        {"a point for the axis", "120,3,1,0,1;"},
        {"even pointer", "120,1,2,0,1;"},
        {"turns its axis", "120,1,1,0,1;"},
        {"pointer past the end", "122,99,0,0,1;"},
        {"one point", "126,0,1,0,0,1,0,0,0,1,1,0,0,0,0,1;"},
        {"degree 0", "126,1,0,0,0,1,0,0,1,2,1,1,0,0,0,1,0,0,0,1;"},
        {"degree too high", "126,1,3,0,0,1,0,0,0,0,1,1,1,1,1,0,0,0,1,0,0,0,1;"},
        {"huge counts", "126,2147483647,2147483647,0,0,1,0,0,0,1,1;"},
        {"falling knots", "126,1,1,0,0,1,0,0,1,0.999999999999,1,1,1,0,0,0,1,0,0,0,1;"},
        {"no V1", "126,1,1,0,0,1,0,0,0,1,1,1,1,0,0,0,1,0,0,0;"},
        {"text for a number", "126,1,1,0,0,1,0,0,0,1,1,1,1,0,0,X,1,0,0,0,1;"},
        {"two equal points", "126,1,1,0,0,1,0,0,0,1,1,1,1,1,0,0,1,0,0,0,1;"},
        {"negative count", "128,-2,-2,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1;"},
        {"huge counts", "128,2147483647,2147483647,1,1,0,0,1,0,0,0,0,1,1;"},
        {"huge degree", "128,1,1,2147483647,1,0,0,1,0,0,0,0,1,1;"},
        {"no V1", "128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0;"},
        {"constant knots", "128,1,1,1,1,0,0,1,0,0,0,0,0,0,5,5,5,5,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1;"},
        {"a surface for the base", "130,7,1,0,0,0,1,0,1,1,0,0,1,0,1;"},
        {"its own base", "130,11,1,0,0,0,1,0,1,1,0,0,1,0,1;"},
        {"a curve for the base", "140,0,0,1,1,1;"},
        {"its own base", "140,0,0,1,1,11;"},
        {"no curve", "141,0,1,7,1,3,1,0;"},
        {"huge counts", "141,0,1,7,2147483647,1,1,2147483647;"},
        {"no surface", "141,0,1,1,1,1,1,0;"},
        {"no curve", "142,1,7,3,11,1;"},
        {"a curve for the surface", "143,0,1,0;"},
        {"negative count", "143,0,7,-1;"},
        {"huge count", "143,0,7,2147483647,0,1;"},
        {"negative count", "144,7,0,-1,0;"},
        {"huge count", "144,7,1,2147483647,1,99;"},
        {"a curve for the surface", "144,1,0,0,0;"},
        {"its own surface", "144,11,0,0,0;"},
        {"a direction for the location", "190,5,5;"},
        {"a point for the axis", "192,3,3,1;"},
        {"short", "194,3;"},
        {"form 1 without an axis", "196,3,1;", 1},
        {"negative pointer", "198,-3,5,2,1;"},
    };
    for (const Case& bad : cases) {
        // The type number goes in front because one fault text serves several types, as in
        // "126,two equal points".
        SCOPED_TRACE(bad.parameters.substr(0, 4) + bad.fault);
        // A fresh file for each case keeps the bad record at DE 11, which the self-references
        // need.
        IgesFile file = fileWithChildren();
        file.add(bad.parameters, {.form = bad.form});
        // A record that fails still comes back as an entity, not as null, so the calls below have
        // something to work on.
        const iges_entityHandle entity = readLast(file);
        EXPECT_FALSE(entity->is_Valid());
        // What is left of it is still safe to use.
        entity->apply(iges_xform_124(VEXAMorph3D::scaling(2)));
        // Whether a copy comes back is left open; the call only has to run through.
        static_cast<void>(entity->copy());
    }
    // Of the others, only the spline that holds text for a number warns: that it does.
    const std::string invalidValues =
        "112 enitty type having invlaid double values. Hence, ignoring this entity";
    // Nothing clears the warnings inside the loop, so this is the sum over all cases in table
    // order: two from the 112 records, then one from the 126 record with an X among its
    // coordinates.
    EXPECT_THAT(
        reports.warnings,
        ElementsAre(invalidValues, invalidValues,
                    "Entity holds text where a number belongs, read as far as it is a number. DE: 11"));
}

// Both oversized numbers lie beyond the largest double, about 1.8E308; the second adds a sign and
// the D exponent. Each record is then read again with a number that fits, which shows that the
// size alone causes the loss.
TEST_F(BadGeometry, ANumberTooLargeForADoubleLeavesItsEntityOutWithAReport)
{
    // Adds an entity with `number` in one of its reals, and gives its DE and the DE of what is reported
    // lost: itself, or the composite that holds it and is kept without it.
    using Build = std::function<std::pair<int, int>(IgesFile&, const std::string& number)>;
    const auto alone = [](std::string before, std::string after) -> Build {
        // Captured by value, since the strings are parameters of `alone` and are gone by the time
        // the returned function runs.
        return [=](IgesFile& file, const std::string& number) {
            const int de = file.add(before + number + after);
            return std::pair(de, de);
        };
    };
    const std::string_view spline = kSpline; // It ends with its normal's z, "1.;".
    // The second line runs from (6, n, 6) to (6, 0, 6). Were the lost n taken as 0, the ends would
    // meet and the line could be dropped as a point, without a word about the number; with 1 it is
    // a sound line. The spline's row cuts off the last three characters of the record and puts the
    // number and a new semicolon in their place.
    const std::tuple<const char*, Build, const char*> cases[] = {
        {"line", alone("110,1,1,1,6,", ",6;"), "5."},
        {"line that the lost number makes a point", alone("110,6,", ",6,6,0,6;"), "1."},
        {"arc", alone("100,0,0,0,1,0,0,", ";"), "1."},
        {"point", alone("116,1,2,", ";"), "3."},
        {"spline's normal", alone(std::string(spline.substr(0, spline.size() - 3)), ";"), "1."},
        {"spline's weight", alone("126,1,1,0,0,0,0,0,0,1,1,", ",1,0,0,0,1,1,0,0,1,0,0,1;"), "1."},
        {"member of a composite",
         [](IgesFile& file, const std::string& number) {
             const int first = file.addChild("110,0,0,0,1,0,0;");
             const int member = file.addChild("110,1,0,0,1," + number + ",0;");
             // The warning names the member, but the loss is booked on the composite, so the two
             // DEs differ here alone.
             return std::pair(member, file.add(record(102, 2, first, member)));
         },
         "1."},
    };
    for (const auto& [name, build, sound] : cases) {
        for (const std::string number : {"1E400", "-1.D+309"}) {
            SCOPED_TRACE(std::string(name) + " with " + number);
            // The matchers below compare whole lists, so entries of the previous round would fail
            // them.
            reports.clear();
            IgesFile file;
            const auto [de, lost] = build(file, number);
            EXPECT_THAT(desOf(readEntities(file)), Not(Contains(de)));
            EXPECT_THAT(reports.lostDEs, ElementsAre(lost));
            EXPECT_THAT(reports.warnings,
                        ElementsAre("Entity holds a number too large to be read. DE: " + std::to_string(de)));
        }
        SCOPED_TRACE(std::string(name) + " with " + sound);
        reports.clear();
        IgesFile file;
        // The second DE is the one to look for among the entities read: a composite's member is a
        // child and does not stand there by itself.
        const int lost = build(file, sound).second;
        EXPECT_THAT(desOf(readEntities(file)), Contains(lost));
        EXPECT_THAT(reports.lostDEs, IsEmpty());
        EXPECT_THAT(reports.warnings, IsEmpty());
    }
}

TEST_F(BadGeometry, TextWhereANumberBelongsIsReadAsFarAsItIsANumberAndNoted)
{
    IgesFile file;
    // Reads as the end point (1.5, 0, 7): 1.5X gives its leading 1.5, and x, with no digits at
    // all, gives 0.
    const int noted = file.add("110,0,0,0,1.5X,x,7;");
    // Spellings that are numbers and must cause no note: a bare point on either side, D or d as
    // the exponent letter, a plus sign, and blanks around the digits.
    const int sound = file.add("110,1.,.5,-1.5D3,1.0d0,+2E+01, 3 ;");
    // A spline reads its weights by the checking form, which refuses a weight of no number.
    const int refused = file.add("126,1,1,0,0,0,0,0,0,1,1,x,1,0,0,0,1,1,0,0,1,0,0,1;");
    const Entities entities = readEntities(file);

    ASSERT_THAT(desOf(entities), ElementsAre(noted, sound));
    EXPECT_THAT(as<iges_curve>(entities[0])->getEndPoint(), IsNear(1.5, 0, 7));
    EXPECT_THAT(as<iges_curve>(entities[1])->getEndPoint(), IsNear(1, 20, 3));
    const auto note = [](int de) {
        return "Entity holds text where a number belongs, read as far as it is a number. DE: " +
               std::to_string(de);
    };
    // Both faulty records get the same note, yet only the refused spline counts as lost.
    EXPECT_THAT(reports.warnings, ElementsAre(note(noted), note(refused)));
    EXPECT_THAT(reports.lostDEs, ElementsAre(refused));
}

TEST_F(BadGeometry, IsToleratedWhereSomethingCanBeMadeOfIt)
{
    // What is accepted here includes counts larger than the list that follows (102,2,1), empty
    // fields, equal but not falling patch breaks, and a pointer past the end in a list of inner
    // boundaries (99 in the 144 record).
    const std::pair<std::string, int> cases[] = {
        {"102,0;", 0},
        {"102,2,1;", 0},
        {"104,1,0,1,-4,0,1,0,1,0,1,0;", 0}, // A circle that does not enclose the origin.
        {"106,1,3,0,1,1;", 11},
        {"106,1,2,0,1,1,1,1;", 20},
        {"112,3,0,3,1,0,1;", 0},
        {"112,3,0,3,0,0;", 0},
        {record(114, 3, "", 1, 1, 0, 0, 0, 1, std::vector<double>(32, 1.0)), 0},
        {"122,9,0,0,1;", 0},
        {"126,1,2,,,,,0,0,0,1,1,1,1,0,0,0,1,0,0,0,1;", 0},
        {"128,1,1,1,1,,,,,,0,0,0,0,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1;", 0},
        {"141,0,1,7,2,1,1,-4,1,1,2147483647;", 0},
        {"142,1,7,3,1,1;", 0},
        {"143,0,7,3,0,1;", 0},
        {"144,7,1,2,1,99;", 0},
        {"192,3,5,-1;", 0},
    };
    for (const auto& [parameters, form] : cases) {
        SCOPED_TRACE(parameters);
        IgesFile file = fileWithChildren();
        file.add(parameters, {.form = form});
        const iges_entityHandle entity = readLast(file);
        ASSERT_TRUE(entity->is_Valid());
        // Written out and read again, the entity must still be valid, so the writer may not pass
        // on what the reader would refuse.
        EXPECT_TRUE(readLast(writeAlone(entity))->is_Valid());
    }
}

TEST_F(BadGeometry, LeavesAnEntryOfTheWrongTypeUnread)
{
    for (const char* parameters : {"118,7,7;", "192,7,7,1;", "144,1,1,0,1;", "102,1,7;", "130,7,1,7;"}) {
        SCOPED_TRACE(parameters);
        IgesFile file = fileWithChildren();
        const int de = file.add(parameters);
        ScannedFile scanned(file);
        scanned.read(de);
        // The records point only at the line and the net. A mark on either would mean that the
        // reader had followed the pointer before it looked at the type.
        for (const int child : {1, 7})
            EXPECT_FALSE(scanned.scan.isMarkedRead(child) || scanned.scan.IsAlreadyRead(child)) << child;
    }
}

TEST_F(BadGeometry, GetsItsMessage)
{
    // The 122 record is valid in IsToleratedWhereSomethingCanBeMadeOfIt; here it carries the
    // logically dependent status and is refused.
    const std::pair<const char*, int> cases[] = {
        {"120,1,3,0,1;", 830}, {"122,9,0,0,1;", 838}, {"108,0,0,1,0,0;", 834}};
    for (const auto& [parameters, message] : cases) {
        IgesFile file = fileWithChildren();
        file.add(parameters, {.status = kLogicallyDependent});
        EXPECT_FALSE(readLast(file)->is_Valid());
        EXPECT_THAT(reports.problemIds(), ElementsAre(message));
        reports.messages.clear();
    }
}

TEST_F(BadGeometry, CompositesThatContainEachOtherAreCut)
{
    IgesFile file = fileWithChildren();
    file.addChild("102,2,1,13;");
    file.add("102,2,11,1;");
    // The last composite, at 13, holds 11 and the line. Inside 11 the pointer back to 13 is cut,
    // which leaves its own line: two lines with two points each. The loss is reported for 11,
    // where the cut was made.
    EXPECT_EQ(placedPoints(readLast(file)).size(), 4u);
    EXPECT_THAT(reports.lostDEs, testing::Contains(11));
}

TEST_F(BadGeometry, ACancelledReadSkipsTheBulkyEntities)
{
    IgesFile file = fileWithChildren();
    // Braces evaluate from left to right, so the DEs follow the order written. The 7 is the net
    // from the children, which the last two records also use as their surface.
    const std::vector<int> des{7,
                               file.add(kSpline),
                               file.add(kCubic),
                               file.add(record(114, 3, 0, 2, 3, patchGridValues())),
                               file.add("143,0,7,0;"),
                               file.add("144,7,0,0,0;")};
    ScannedFile scanned(file);
    // Set only after the scan is built, so that the cancellation meets the reading of entities and
    // not the scan.
    iges_set_callback_function([] { return 1; });
    for (const int de : des)
        EXPECT_FALSE(scanned.read(de)->is_Valid()) << de;
}

} // namespace
