#include "host/Reader.h"

#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Measure.h"
#include "support/Records.h"
#include "support/RoundTrip.h"
#include "topology/IGES_BodyTag.h"

#include <array>

using host::Model;
using testing::HasSubstr;

namespace {

/// The torus about z through the origin whose tube of radius 1 runs round the circle of radius 3.
constexpr double kMajor = 3, kMinor = 1;
/// Turns the plane of a circle 100 into the xz plane, its y axis going down z.
constexpr const char* kIntoXZ = "124,1,0,0,0,0,0,1,0,0,-1,0,0;";
/// Turns a circle 100 over, so that it runs clockwise about z: a half turn about x.
constexpr const char* kOver = "124,1,0,0,0,0,-1,0,0,0,0,-1,0;";

/// |major + minor cos t| integrated from `from` to `to`, where the circle of radius `minor` about
/// (major, 0) is that far from the axis it turns about. The circle of radius 2 about (1, 0) crosses the
/// axis at 2 pi / 3 and 4 pi / 3.
double reachBetween(double from, double to, double major = 1, double minor = 2)
{
    const auto integral = [&](double t) { return major * t + minor * std::sin(t); };
    const double crossing = std::acos(-major / minor);
    std::vector<double> ends{from};
    for (const double at : {crossing, 2 * kPi - crossing, 2 * kPi + crossing})
        if (from < at && at < to)
            ends.push_back(at);
    ends.push_back(to);
    double sum = 0;
    for (std::size_t i = 1; i < ends.size(); ++i)
        sum += std::abs(integral(ends[i]) - integral(ends[i - 1]));
    return sum;
}

class TorusFaces : public LibraryTest {
protected:
    Model read(const std::string& text)
    {
        host::Reading reading = host::readModel(folder.write("in.igs", text), {});
        EXPECT_TRUE(reading.result.IsSuccess());
        return std::move(reading.model);
    }

    /// Both measures: as read, and as read again after it was written.
    std::array<Measures, 2> measureBothWays()
    {
        const Model model = read(file);
        return {measure(model), measure(modelIn(writtenText(model)))};
    }

    /// About z through the origin, with v = 0 on the x axis.
    int addTorus(double major = kMajor, double minor = kMinor)
    {
        return file.addChild(record(198, file.addChild("116,0,0,0;"), file.addChild("123,0,0,1;"), major,
                                    minor, file.addChild("123,1,0,0;")),
                             {.form = 1});
    }

    /// The circle of the given radius about (centre, 0, 0) in the xz plane, spun about z from its point
    /// furthest out. Where it does not cross the axis, its normal points out of the tube.
    int addSpunCircle(double centre, double radius)
    {
        const int circle = file.addChild(record(100, 0, centre, 0, centre + radius, 0, centre + radius, 0),
                                         {.matrix = file.add(kIntoXZ)});
        return file.addChild(record(120, file.addChild(line({0, 0, 0}, {0, 0, 1})), circle, 0.0, 2 * kPi));
    }

    /// The circle about z at a height, counter-clockwise about z or else clockwise.
    int addCircle(double height, double radius, bool clockwise)
    {
        if (!clockwise)
            return file.addChild(record(100, height, 0, 0, radius, 0, radius, 0));
        return file.addChild(record(100, -height, 0, 0, radius, 0, radius, 0), {.matrix = file.add(kOver)});
    }

    /// A 144 bounded by two curves in space alone.
    void addBand(int surface, int outer, int inner)
    {
        file.add(record(144, surface, 1, 1, file.addChild(record(142, 0, surface, 0, outer, 2)),
                        file.addChild(record(142, 0, surface, 0, inner, 2))));
    }

    /// A 144 bounded by the rectangle [u0, u1] x [v0, v1] in its surface's parameters alone.
    void addRectangle(int surface, double u0, double u1, double v0, double v1)
    {
        const VEXAPoint3D corners[] = {{u0, v0, 0}, {u1, v0, 0}, {u1, v1, 0}, {u0, v1, 0}};
        std::vector<int> sides;
        for (int i = 0; i < 4; ++i)
            sides.push_back(file.addChild(line(corners[i], corners[(i + 1) % 4])));
        const int outline = file.addChild(record(102, 4, sides));
        file.add(record(144, surface, 1, 0, file.addChild(record(142, 0, surface, outline, 0, 1))));
    }

    /// A solid of the torus's outer and inner halves, which share the circles at z = 1 and z = -1.
    /// `uses[2 * half + circle]` tells whether that half's loop runs with the circle, counter-clockwise
    /// about z. The face lies on the left of its loops, seen from outside.
    void addHalves(int surface, const std::array<bool, 4>& uses)
    {
        const int vertices =
            file.addChild(record(502, 2, kMajor, 0, kMinor, kMajor, 0, -kMinor), {.form = 1});
        const int top = addCircle(kMinor, kMajor, false);
        const int bottom = addCircle(-kMinor, kMajor, false);
        const int edges = file.addChild(
            record(504, 2, top, vertices, 1, vertices, 1, bottom, vertices, 2, vertices, 2), {.form = 1});
        std::vector<int> faces;
        for (const int half : {0, 1}) {
            std::vector<int> loops;
            for (const int circle : {0, 1})
                loops.push_back(file.addChild(
                    record(508, 1, 0, edges, circle + 1, int{uses.at(2 * half + circle)}, 0), {.form = 1}));
            faces.insert(faces.end(), {file.addChild(record(510, surface, 2, 1, loops), {.form = 1}), 1});
        }
        file.add(record(186, file.addChild(record(514, 2, faces), {.form = 1}), 1, 0));
    }

    ScratchFolder folder;
    IgesFile file;
};

TEST_F(TorusFaces, ASolidOfTwoHalvesIsTheWholeTorusOrWhereOneUseRunsTheWrongWayItsSheets)
{
    // Pappus: the tube's circle, of area pi and length 2 pi, goes 6 pi round.
    const double area = 4 * kPi * kPi * kMajor * kMinor, volume = 2 * kPi * kPi * kMajor * kMinor * kMinor;
    // The outer half runs clockwise round the upper circle and counter-clockwise round the lower one.
    constexpr std::array kRightUses{false, true, true, false};
    for (const bool spun : {false, true})
        for (int misstated = -1; misstated < 4; ++misstated) {
            SCOPED_TRACE(testing::Message() << (spun ? "spun circle" : "torus") << ", use " << misstated);
            file = {};
            reports.clear();
            std::array uses = kRightUses;
            if (misstated >= 0)
                uses.at(misstated) = !uses.at(misstated);
            addHalves(spun ? addSpunCircle(kMajor, kMinor) : addTorus(), uses);
            for (const Measures& measures : measureBothWays()) {
                EXPECT_NEAR(measures.area, area, 1e-4 * area);
                EXPECT_EQ(measures.solids, misstated < 0 ? 1 : 0);
                EXPECT_NEAR(measures.volume, misstated < 0 ? volume : 0, 1e-4 * volume);
            }
            if (misstated >= 0) {
                EXPECT_THAT(reports.diagnostics(), HasSubstr("Coedge and its partner have the same sense"));
                EXPECT_THAT(reports.warnings, testing::Contains(IGES_BodyTag::kUnstitchingWarning));
            }
        }
}

TEST_F(TorusFaces, ABandBetweenTwoCirclesIsTheOneOnTheLeftOfItsFirstBoundary)
{
    // The inner half, which runs counter-clockwise round its upper circle, of radius 3 at z = 1.
    const double inner = 2 * kPi * kMinor * (kMajor * kPi - 2 * kMinor);
    const double outer = 2 * kPi * kMinor * (kMajor * kPi + 2 * kMinor);
    for (const bool spun : {false, true})
        for (const bool bounded : {false, true})
            for (const bool upperClockwise : {false, true})
                for (const bool lowerClockwise : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << (spun ? "spun circle, " : "torus, ") << (bounded ? 143 : 144)
                                 << ", clockwise " << upperClockwise << lowerClockwise);
                    file = {};
                    const int surface = spun ? addSpunCircle(kMajor, kMinor) : addTorus();
                    if (bounded) {
                        // A boundary 141 turns its curve round with a sense of 2.
                        const auto boundary = [&](double height, bool clockwise) {
                            return file.addChild(record(141, 0, 1, surface, 1,
                                                        addCircle(height, kMajor, false), clockwise ? 2 : 1,
                                                        0));
                        };
                        const int upper = boundary(kMinor, upperClockwise);
                        file.add(record(143, 0, surface, 2, upper, boundary(-kMinor, lowerClockwise)));
                    } else {
                        addBand(surface, addCircle(kMinor, kMajor, upperClockwise),
                                addCircle(-kMinor, kMajor, lowerClockwise));
                    }
                    const double area = upperClockwise ? outer : inner;
                    for (const Measures& measures : measureBothWays())
                        EXPECT_NEAR(measures.area, area, 1e-4 * area);
                }
}

TEST_F(TorusFaces, AFaceAcrossTheAxisOfASpindleTorusKeepsAllOfItAndSoWhenItIsWrittenAndReadAgain)
{
    // The circle of radius 2 about (R, 0), R = 1 unless said, spins into an apple and a lemon; at angle t
    // from its point furthest out it lies R + 2 cos t from the axis, and for R = 1 from 2 pi / 3 to
    // 4 pi / 3 on the other side. A full turn of it from `from` to `to` has an area of
    // 4 pi reachBetween(from, to, R). The first band crosses the axis and the circle's start, the second
    // the axis twice; the third and the fourth do too, from circles that both lie on the apple. The last
    // holds a lemon so narrow, from 2.82 to 3.46, that a few points along a side can miss it. The spun
    // circle 120 runs along the circle in u, from (R + 2, 0, 0) down z; the torus 198 of radii R and 2
    // in v, up z, and the toolkit's torus of it is the apple alone. A written face spans its generatrix
    // exactly, and has curves in space alone.
    const struct {
        const char* name;
        double from, to, major = 1;
    } bands[] = {{"across the start and the lower crossing", -1, 2.5},
                 {"across both crossings", 2.5, 2 * kPi - 1},
                 {"from the apple through the lemon to the apple", 1.5, 4.5},
                 {"from the apple through the lemon to the equator", 1.3, 2 * kPi},
                 {"through a narrow lemon", 1.3, 2 * kPi, 1.9}};
    for (const bool spun : {true, false})
        for (const auto& band : bands) {
            const double area = 4 * kPi * reachBetween(band.from, band.to, band.major);
            // Both normals point out of the apple, and a band lies on the left of its circle at `from`: below
            // it on the 120, which it runs clockwise round, and above it on the 198.
            const double up = spun ? -1 : 1;
            const auto circleAt = [&](double t, bool clockwise) {
                return addCircle(up * 2 * std::sin(t), std::abs(band.major + 2 * std::cos(t)), clockwise);
            };
            for (const bool inParameters : {true, false}) {
                SCOPED_TRACE(testing::Message() << (spun ? "spun circle, " : "torus, ") << band.name
                                                << (inParameters ? ", in parameters" : ", in space"));
                file = {};
                const int surface = spun ? addSpunCircle(band.major, 2) : addTorus(band.major, 2);
                if (inParameters && spun)
                    addRectangle(surface, band.from, band.to, 0, 2 * kPi);
                else if (inParameters)
                    addRectangle(surface, 0, 2 * kPi, band.from, band.to);
                else
                    addBand(surface, circleAt(band.from, spun), circleAt(band.to, !spun));
                const auto [asRead, readAgain] = measureBothWays();
                EXPECT_NEAR(asRead.area, area, 1e-5 * area);
                EXPECT_NEAR(readAgain.area, asRead.area, 1e-6 * area);
            }
        }
}

} // namespace
