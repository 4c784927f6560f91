// Small files that ask for huge work, through the command. tests/structure/LimitsTest.cpp has more of
// them for the reading of entities alone.

#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_xform_124.h"
#include "geometry/IGES_SurfaceTag.h"
#include "host/Counts.h"
#include "support/Command.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Measure.h"
#include "support/Records.h"
#include "support/RoundTrip.h"
#include "support/Shapes.h"
#include "support/WellFormed.h"
#include "toolkit/geometry/Surfaces.h"

#include <algorithm>
#include <set>

using testing::HasSubstr;

namespace {

// Close to the largest double, about 1.8e308, so twice this overflows to infinity. A range from
// -kHuge to kHuge has no finite length.
constexpr double kHuge = 1e308;
constexpr int kDone = 0;
constexpr int kGeometryLost = 3;
const Entry kChild{.status = kDependent};

/// An irregular digit.
double bump(int i)
{
    // For 11: 121 % 97 is 24, so 4. i must stay below 46341, or i * i overflows a 32-bit int.
    return i * i % 97 % 10;
}

// Returns points + degree + 1 knots, with each end repeated degree + 1 times. Five points of
// degree 3 give 0, 0, 0, 0, 1, 2, 2, 2, 2. There must be more points than the degree, or the range
// is empty or std::clamp gets its bounds the wrong way round.
Reals clampedKnots(int points, int degree)
{
    Reals knots;
    for (int i = -degree; i <= points; ++i)
        knots.push_back(std::clamp(i, 0, points - degree));
    return knots;
}

SplineRecord spline(int count, int degree, VEXAPoint3D (*pointAt)(double))
{
    Points points;
    for (int i = 0; i < count; ++i)
        points.push_back(pointAt(i));
    return {degree, clampedKnots(count, degree), points};
}

SplineRecord bumpyCurve(int count, int degree)
{
    return spline(count, degree, [](double i) { return VEXAPoint3D(i + 1, bump(static_cast<int>(i)), 0); });
}

NetRecord bumpyNet(int side, int degree)
{
    Points points;
    // x runs fastest: with a side of 20, i = 45 is the point (5, 2, 5). The first point is (0, 0,
    // 0), which SharedNet counts on.
    for (int i = 0; i < side * side; ++i)
        points.emplace_back(i % side, i / side, bump(i));
    return {degree, degree, clampedKnots(side, degree), clampedKnots(side, degree), points};
}

Source offsetOf(Source surface, double distance)
{
    // Nothing is added until the returned function is called with a file. The surface must be in
    // the file before the offset's record is put together, as the record holds its number.
    return [=](IgesFile& file) { return record(140, 0, 0, 1, distance, file.addChild(surface(file))); };
}

Source cylinder()
{
    return revolved(text(line({1, 0, 0}, {1, 3000, 0})));
}

Source trimmed(Source surface, Source boundary, bool inParameters)
{
    // A boundary in parameter space takes the slot after the base, and the preference 1. One in
    // model space takes the next slot, and the preference 2.
    return [=](IgesFile& file) {
        const int base = file.addChild(surface(file));
        const int curve = file.add(boundary(file), {.status = inParameters ? kParametric : kDependent});
        const int outer = file.addChild(inParameters ? record(142, 0, base, curve, 0, 1)
                                                     : record(142, 0, base, 0, curve, 2));
        return record(144, base, 1, 0, outer);
    };
}

Source sphere()
{
    return [](IgesFile& file) { return record(196, file.addChild("116,0.,0.,0.;"), 2.); };
}

Source square(double low, double high)
{
    return chain({{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}, {low, low, 0}});
}

/// Definitions that each place the one before so many times.
Source nestedInstances(int levels, int instances)
{
    // Each level multiplies the squares by `instances`, while the file grows by a handful of
    // entities. Fifty levels of 2 ask for 2^50 squares, 19 levels of 2 for 524288, and 300 levels
    // of 1 for a single square at great depth.
    return [=](IgesFile& file) {
        int definition = addSubfigure(file, {addSquareFrom(file, 0, 0, 0, kChild)}, kChild);
        for (int level = 0; level < levels; ++level) {
            std::vector<int> members;
            for (int i = 0; i < instances; ++i)
                members.push_back(addInstance(file, definition, {1. * i, 0, 0}, 1, kChild));
            definition = addSubfigure(file, members, kChild);
        }
        return instanceOf(definition);
    };
}

std::string doublingGroups(IgesFile& file)
{
    int group = addSquareFrom(file, 0, 0, 0, kChild);
    // Each level holds the group before it twice, once as it stands and once shifted, so 30 levels
    // make 2^30 squares.
    for (int level = 0; level < 30; ++level) {
        const int shift = file.addShift(level + 1, 0, 0);
        const int moved = addGroup(file, {group}, {.form = 7, .matrix = shift, .status = kDependent});
        group = addGroup(file, {group, moved}, {.form = 7, .status = kDependent});
    }
    return instanceOf(addSubfigure(file, {group}, kChild));
}

std::string doublingComposites(IgesFile& file)
{
    int curve = addLineFrom(file, 0, 0, 0, kChild);
    for (int level = 0; level < 50; ++level)
        curve = file.addChild(record(102, 2, curve, curve));
    return record(102, 1, curve);
}

template <class... Parameters>
Source arrayOf(int type, Parameters... parameters)
{
    return [=](IgesFile& file) {
        return record(type, addSubfigure(file, {addLineFrom(file, 0, 0, 0, kChild)}, kChild), parameters...);
    };
}

struct Case {
    // Becomes the end of the test's name through PrintTo(), so it must be unique and made of
    // letters and digits.
    const char* name;
    Source source;
    /// What `inspect` and `convert` say; null for a file that they must cope with.
    const char* complaint = nullptr;
    const char* processor = nullptr;
    const char* writeOption = nullptr; ///< For `convert`.
    /// True when only writing does the work that the complaint is about, as with any write option.
    bool writingAlone = writeOption != nullptr;

    friend void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }
};

std::vector<Case> cases()
{
    constexpr int highest = vexa::kMaxSplineDegree;
    SplineRecord endless = bumpyCurve(5, 3);
    // Ends where it starts and is marked closed, over a range that runs far beyond its knots.
    endless.points.back() = endless.points.front();
    endless.closed = 1;
    endless.range = {-kHuge, kHuge};
    // x alternates between 1 and -1, so each of the 1999 segments crosses the axis.
    const auto zigzag = [](double i) { return VEXAPoint3D(std::cos(i * kPi), i, 0); };
    // A quarter turn with each point: (1, 0, 0), (0, 1, 1), (-1, 2, 0), (0, 3, -1). Rounding
    // removes the tiny errors of sine and cosine. Point 800 has made 200 turns and falls back to y
    // = 0, which closes the loop of 801 points.
    const auto helix = [](double i) {
        return VEXAPoint3D(std::round(std::cos(i * kPi / 2)), std::fmod(i, 800),
                           std::round(std::sin(i * kPi / 2)));
    };
    // Some cases lie on either side of a limit: 2^19 placements and the highest degree must work,
    // while 2^50 placements and degree 3000 must be refused. The two arrays ask for 1000 by 1000
    // positions and for as many as the largest 32-bit int. EndlessAngle has no write option and
    // sets writingAlone by hand, since inspect succeeds on it.
    return {
        {"DeepSubfigures", nestedInstances(300, 1), "nested too deeply"},
        {"DoublingSubfigures", nestedInstances(50, 2), "too many"},
        {"HalfAMillionPlacements", nestedInstances(19, 2)},
        {"DoublingGroups", doublingGroups, "repeated too often", "KORA"},
        {"DoublingComposites", doublingComposites, "repeated too often"},
        {"RectangularArray", arrayOf(412, "1,0,0,0,1000,1000,1,1,0,0"), "too many positions"},
        {"CircularArray", arrayOf(414, "2147483647,0,0,0,1,0", kHuge, 0), "too many positions"},
        {"DegreeBeyondTheLimit", bumpyCurve(3001, 3000), "left out"},
        {"HighestDegreeRevolved", revolved(bumpyCurve(highest + 20, highest))},
        {"HighestDegreeRuled", ruled(bumpyCurve(highest + 20, highest), text(line({0, 0, 9}, {99, 0, 9})))},
        {"HighestDegreeNet", trimmed(bumpyNet(highest + 1, highest), square(0.1, 0.9), true)},
        {"HighDegreeOffset", offsetOf(bumpyNet(41, 40), 1)},
        // Its parameters run on for ever, and the face asks for the work of countless turns.
        {"EndlessAngle", revolved(bumpyCurve(5, 3), kHuge), "left out", nullptr, nullptr, true},
        {"EndlessRange", endless},
        {"EndlessOffset", offsetOf(bumpyNet(5, 3), kHuge), "left out"},
        {"BoundaryOverManyTurns", trimmed(cylinder(), square(-1e15, 1e15), true), "left out"},
        {"ZigzagAcrossTheAxis", revolved(spline(2000, 1, zigzag))},
        {"HelixAcrossTheSeam", trimmed(cylinder(), spline(801, 1, helix), false)},
        // Fifty turns as a file rounds them. Each is cut at the seam, and projected again onto the net: work
        // in proportion to the turns.
        {"PcurveWoundFiftyTimes", trimmed(sphere(), text(line({0, 0.5, 0}, {314.159265, 0.5, 0})), true),
         nullptr, nullptr, "Flavor=3"},
    };
}

using HugeWork = testing::TestWithParam<Case>;

// Time is not measured: without its bound a case lacks its message, writes too much, or never ends.
TEST_P(HugeWork, IsDoneOrRefusedWithAMessage)
{
    IgesFile file;
    file.add(GetParam().source(file));
    // Comes after the heavy entity, to show that refusing one leaves the other in the output.
    file.add(line({5, 5, 5}, {6, 6, 6}));
    const ScratchFolder folder;
    const std::string input = folder.write("in.igs", file.text());
    const std::string output = folder.path("out.igs");

    for (const std::string verb : {"inspect", "copy", "convert"}) {
        SCOPED_TRACE(verb);
        std::vector<std::string> arguments{verb, input};
        if (verb != "inspect")
            arguments.push_back(output);
        if (verb != "copy" && GetParam().processor)
            arguments.insert(arguments.end(), {"--read-processor", GetParam().processor});
        if (verb == "convert" && GetParam().writeOption)
            arguments.insert(arguments.end(), {"-w", GetParam().writeOption});
        const CommandResult result = runCommand(arguments);
        if (verb == "copy") {
            // The table's complaints are not meant for copy, so both codes are accepted, but a
            // crash or another failure is not.
            EXPECT_THAT(result.exitCode, testing::AnyOf(kDone, kGeometryLost)) << result.err;
        } else {
            // inspect writes no file, so a case whose work lies in writing must pass it without
            // complaint.
            const char* complaint =
                verb == "convert" || !GetParam().writingAlone ? GetParam().complaint : nullptr;
            EXPECT_EQ(result.exitCode, complaint ? kGeometryLost : kDone) << result.err;
            EXPECT_THAT(result.err, HasSubstr(complaint ? complaint : ""));
        }
        const std::string text = verb == "inspect" ? result.out : contentOf(output);
        ASSERT_LT(text.size(), 3'000'000u);
        if (verb != "inspect") {
            EXPECT_TRUE(isWellFormed(text));
            EXPECT_TRUE(text.find("110,5.,5.,5.,6.,6.,6.") != std::string::npos) << "the sound line is lost";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, HugeWork, testing::ValuesIn(cases()), testing::PrintToStringParamName());

using SharedNet = LibraryTest;

TEST_F(SharedNet, IsNotCopiedForEachFace)
{
    IgesFile file;
    const int surface = file.addChild(bumpyNet(20, 3)(file));
    for (int i = 0; i < 50; ++i)
        file.add(record(144, surface, 0, 0, 0));

    const host::Model model = modelIn(file);
    ASSERT_EQ(host::countsOf(model).faces, 50u);
    // Addresses of the control points tell the nets apart: a shared net adds one address however
    // many faces use it. A copy for each face would give 50.
    std::set<const void*> copies;
    for (const host::Body& body : model.bodies)
        for (const host::Face& face : body.sheets.at(0).faces)
            copies.insert(&vexa::definitionOf<Gk_BSSurface3Def>(*face.surface)->getData().controlPoints());
    EXPECT_LE(copies.size(), 2u);
}

TEST_F(SharedNet, FollowsItsEntityAndNoOtherTag)
{
    const auto entity = readFrom<iges_bsplinesurf_128>(bumpyNet(20, 3));
    // Makes new tags each time, so the check sees what the entity gives out now. At (0, 0) the net
    // lies on its first point.
    const auto expectCornerAt = [&](double x, double y, double z) {
        for (int tags = 0; tags < 3; ++tags)
            EXPECT_THAT(IGES_SurfaceTag(entity).eval({0, 0}), IsNear(x, y, z));
    };
    const auto shift = [](double x, double y, double z) { return VEXAMorph3D({}, {x, y, z}); };
    expectCornerAt(0, 0, 0);
    // Moves a temporary tag, which must leave the entity and later tags alone.
    IGES_SurfaceTag(entity).apply(shift(0, 0, 7));
    expectCornerAt(0, 0, 0);
    entity->apply(iges_xform_124(shift(1, 0, 0)));
    expectCornerAt(1, 0, 0);
    // Comes on top of the shift already applied to the entity, hence (1, 2, 0) and not (0, 2, 0).
    entity->setTransform(vexa::make<iges_xform_124>(shift(0, 2, 0)));
    expectCornerAt(1, 2, 0);
}

/// Faces in parameter space on one large surface, each a square of the given side, with its own colour.
std::string facesSharing(Source surface, double low, double side, std::size_t count)
{
    IgesFile file;
    const int base = file.addChild(surface(file));
    for (int i = 0; std::cmp_less(i, count); ++i) {
        // Leaves half a side between neighbours. On the net the last of 40 squares runs from 12.7
        // to 12.9, inside the range of 0 to 17. On the ruled surface it ends at 0.605, inside 0 to
        // 1.
        const double at = low + 1.5 * side * i;
        const int curve = file.add(square(at, at + side)(file), {.status = kParametric});
        const int outer = file.addChild(record(142, 0, base, curve, 0, 1));
        // Neighbours differ in colour, so faces that change places show up when the colour lists
        // are compared.
        file.add(record(144, base, 1, 0, outer), {.color = 1 + i % 8});
    }
    return file.text();
}

std::vector<std::array<double, 3>> faceColors(const host::Model& model)
{
    // A face without a colour gives -1 three times, which no real colour equals, and so keeps its
    // place in the list.
    std::vector<std::array<double, 3>> colors;
    for (const host::Body& body : model.bodies)
        for (const host::Face& face : body.sheets.at(0).faces)
            colors.push_back(face.attributes->color.value_or(std::array{-1., -1., -1.}));
    return colors;
}

using SharedSurface = LibraryTest;

// A file that names one large surface for many faces gets one back, however the write moves the faces, and
// grows with the faces and not with their number times the surface's size.
TEST_F(SharedSurface, IsWrittenOnceForAllItsFaces)
{
    constexpr std::size_t faces = 40;
    const SplineRecord wave = spline(200, 3, [](double i) { return VEXAPoint3D(i, std::sin(i / 8), 0); });
    const std::vector<std::pair<const char*, std::string>> files{
        {"Net", facesSharing(bumpyNet(20, 3), 1, 0.2, faces)},
        {"Ruled", facesSharing(ruled(wave, text(line({0, 0, 9}, {99, 0, 9}))), 0.01, 0.01, faces)}};
    for (const auto& [name, input] : files) {
        const host::Model model = modelIn(input);
        ASSERT_EQ(host::countsOf(model).faces, faces);
        // The second setting has the write convert the geometry to another unit, which must not
        // break the sharing.
        for (const Settings& settings : {Settings{}, Settings{"WriteUnit=INCH"}}) {
            SCOPED_TRACE(testing::Message() << name << " " << testing::PrintToString(settings));
            const std::string written = writtenText(model, settings);
            const WrittenFile file(written);
            // Reading keeps one net for the first face and shares a second among the rest.
            EXPECT_LE(file.ofType(128).size(), 2u);
            EXPECT_EQ(file.ofType(144).size(), faces);
            // Each face gets curves in both spaces, a few times what the file gave it; were its edges
            // written with all of the surface's rail, it would get the rail twice.
            EXPECT_LT(written.size(), 4 * input.size());

            const host::Model again = modelIn(written);
            EXPECT_NEAR(measure(again).area, measure(model).area, 1e-6 * measure(model).area);
            EXPECT_EQ(faceColors(again), faceColors(model));
        }
    }
}

} // namespace
