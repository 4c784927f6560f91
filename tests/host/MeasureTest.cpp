#include "support/Measure.h"

#include "host/Reader.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Records.h"
#include "support/StandardGeometry.h"

namespace {

class Measuring : public LibraryTest {
protected:
    host::Model read(const IgesFile& file)
    {
        host::Reading reading = host::readModel(folder.write("in.igs", file.text()));
        EXPECT_TRUE(reading.result.IsSuccess());
        return std::move(reading.model);
    }

    ScratchFolder folder;
};

/// The area of a surface by the standard's own definition, with the four-point Gauss rule on each
/// cell of a grid that the knots' breaks divide into parts, and tangents by central differences.
double standardArea(const iges_surfaceHandle& surface, const std::array<Reals, 2>& breaks, int parts)
{
    constexpr double kRule[][2] = {{0.3399810435848563, 0.6521451548625461},
                                   {0.8611363115940526, 0.3478548451374538}};
    constexpr double kStep = 1e-5;
    std::array<std::vector<std::pair<double, double>>, 2> nodes;
    for (const int axis : {0, 1})
        for (std::size_t i = 0; i + 1 < breaks[axis].size(); ++i) {
            const double width = (breaks[axis][i + 1] - breaks[axis][i]) / parts;
            for (int k = 0; k < parts; ++k)
                for (const auto& [node, weight] : kRule)
                    for (const double side : {-1.0, 1.0})
                        nodes[axis].emplace_back(breaks[axis][i] + width * (k + (1 + side * node) / 2),
                                                 width * weight / 2);
        }
    const auto slope = [&](const VEXAPoint2D& uv, const VEXAPoint2D& step) {
        return (standardPoint(surface, uv + step) - standardPoint(surface, uv - step)) / (2 * kStep);
    };
    double area = 0;
    for (const auto& [u, uWeight] : nodes[0])
        for (const auto& [v, vWeight] : nodes[1])
            area += slope({u, v}, {kStep, 0}).VectorProduct(slope({u, v}, {0, kStep})).Length() * uWeight *
                    vWeight;
    return area;
}

/// A wing panel as one writer leaves them: linear across between a bent leading line and a swept, tapering
/// trailing one, cubic along, with its interior knots along at `breaks` taken `multiplicity` times. Each
/// knot vector ends one knot past its clamped end, and the stated range runs to that last knot: 0 to 2
/// across, where the knots define 0 to 1, and one past the last break along. `wobble` moves the control
/// points up and down in turn, so that the panel bends differently on every span.
struct WingPanel {
    IgesFile file;
    int net = 0;

    WingPanel(const Reals& breaks, int multiplicity, double wobble = 0)
    {
        const Reals across = {0, 0, 1, 2};
        Reals along = {0, 0, 0, 0};
        for (std::size_t k = 1; k + 1 < breaks.size(); ++k)
            along.insert(along.end(), multiplicity, breaks[k]);
        along.insert(along.end(), {breaks.back(), breaks.back(), breaks.back(), breaks.back() + 1});
        const int count = static_cast<int>(along.size()) - 4;
        Points points;
        for (int j = 0; j < count; ++j) {
            const double t = static_cast<double>(j) / (count - 1);
            const double height = 80 * t * t + wobble * std::sin(37.0 * j);
            points.push_back({1200 * t, height, 0});
            points.push_back({1300 * t, height, 650 - 250 * t});
        }
        net = file.add(record(128, 1, count - 1, 1, 3, 0, 0, 1, 0, 0, across, along, Reals(points.size(), 1),
                              points, 0.0, 2.0, 0.0, breaks.back() + 1));
    }

    /// The area by the standard's definition over the range that the knots allow.
    [[nodiscard]] double standardArea(const Reals& breaks) const
    {
        ScannedFile scanned(file);
        return ::standardArea(scanned.read<iges_surface>(net), {Reals{0, 1}, breaks}, 2);
    }
};

TEST_F(Measuring, AWingPanelWhoseKnotsEndInASingleKnotHasTheAreaOfTheRangeTheyAllow)
{
    Reals breaks;
    for (int knot = 0; knot <= 48; ++knot)
        breaks.push_back(knot);
    const WingPanel panel(breaks, 1);

    const host::Model model = read(panel.file);
    ASSERT_EQ(model.bodies.size(), 1u);
    const host::Face& face = model.bodies[0].sheets.at(0).faces.at(0);
    EXPECT_NEAR(face.span.u().low(), 0, 1e-9);
    EXPECT_NEAR(face.span.u().high(), 1, 1e-9);
    EXPECT_NEAR(face.span.v().low(), 0, 1e-9);
    EXPECT_NEAR(face.span.v().high(), 48, 1e-9);
    const double area = panel.standardArea(breaks);
    EXPECT_NEAR(measure(model).area, area, 1e-5 * area);
}

TEST_F(Measuring, AWingPanelOnManyUnevenKnotsHasItsAreaToTheLastKnot)
{
    // Spans that grow along the panel, so that the knots fall nowhere near an even division of the
    // range, and more of them than a face's outline crosses in a few cuts. Triple knots leave the
    // surface only continuous there, so that a rule across one is far off.
    const struct {
        int spans;
        int multiplicity;
        double wobble;
    } kPanels[] = {{40, 1, 0}, {70, 1, 20}, {40, 3, 0}, {70, 3, 20}};
    for (const auto& [spans, multiplicity, wobble] : kPanels) {
        SCOPED_TRACE(testing::Message()
                     << spans << " spans, knots taken " << multiplicity << " times, wobble " << wobble);
        Reals breaks;
        for (int k = 0; k <= spans; ++k)
            breaks.push_back(spans * std::pow(static_cast<double>(k) / spans, 1.5));
        const WingPanel panel(breaks, multiplicity, wobble);
        const double area = panel.standardArea(breaks);
        const Measures measures = measure(read(panel.file));
        EXPECT_NEAR(measures.area, area, 1e-5 * area);
        EXPECT_EQ(measures.unsettledFaces, 0);
    }
}

TEST_F(Measuring, ASheetFoldedOverLinesWhereItsNormalOnlyNearlyVanishesSettlesOnItsArea)
{
    // x = u^3 - 1.5 u^2 + 0.63 u, y = v, z = lift u: a unit strip that runs out, back and out again,
    // folding over onto itself along u = 0.3 and u = 0.7, and lifted so little that its normal,
    // (-lift, 0, dx/du), keeps a size of a tenth of a millionth of its largest there, as where a writer
    // rounds the points of a fold. Its area is then that of the strip unfolded, the total variation of
    // x, to within the square of the lift.
    constexpr double kLift = 1e-7;
    const auto x = [](double u) { return ((u - 1.5) * u + 0.63) * u; };
    const double xs[] = {0, 0.21, -0.08, 0.13};
    Points points;
    for (const double v : {0.0, 1.0})
        for (int i = 0; i < 4; ++i)
            points.push_back({xs[i], v, kLift * i / 3});
    IgesFile file;
    file.add(NetRecord{3, 1, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 1}, points}(file));
    const double area = std::abs(x(0.3) - x(0)) + std::abs(x(0.7) - x(0.3)) + std::abs(x(1) - x(0.7));

    const Measures measures = measure(read(file));
    EXPECT_NEAR(measures.area, area, 1e-5 * area);
    EXPECT_EQ(measures.unsettledFaces, 0);
}

TEST_F(Measuring, ASphereAsARationalNetHasTheAreaOfItsClosedForm)
{
    // Quarter circles of weight sqrt(1/2) at their middle: nine points round the axis, five from pole
    // to pole, on a sphere of radius 2 about (1, 2, 3).
    const double w = std::sqrt(0.5);
    const Reals roundWeights = {1, w, 1, w, 1, w, 1, w, 1};
    const double roundX[] = {1, 1, 0, -1, -1, -1, 0, 1, 1};
    const double roundY[] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
    const Reals upWeights = {1, w, 1, w, 1};
    const double upRadius[] = {0, 1, 1, 1, 0};
    const double upZ[] = {-1, -1, 0, 1, 1};
    Points points;
    Reals weights;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 9; ++i) {
            points.push_back(
                {1 + 2 * upRadius[j] * roundX[i], 2 + 2 * upRadius[j] * roundY[i], 3 + 2 * upZ[j]});
            weights.push_back(roundWeights[i] * upWeights[j]);
        }
    IgesFile file;
    file.add(NetRecord{
        2, 2, {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1}, {0, 0, 0, .5, .5, 1, 1, 1}, points, weights}(
        file));

    const Measures measures = measure(read(file));
    EXPECT_NEAR(measures.area, 16 * kPi, 1e-5 * 16 * kPi);
    EXPECT_THAT(measures.centre, IsNear(VEXAPoint3D(1, 2, 3), 1e-5));
}

} // namespace
