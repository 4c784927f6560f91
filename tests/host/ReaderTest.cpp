/*
 * Writes small IGES files, reads them with the host reader and compares what arrives with figures
 * worked out by hand or by quadrature. The fixture holds the file under construction and a scratch
 * folder: a test adds records, each giving the DE number that later records refer to, and then
 * reads the text into a model. Areas, centres, lengths and counts stand for the shape, and the
 * gathered reports show what was lost. Tests that go through several files must empty the file
 * between them, and the reports too where they check them case by case.
 */
#include "host/Reader.h"

#include "host/Cancellation.h"
#include "host/Counts.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Measure.h"
#include "support/Records.h"
#include "support/RoundTrip.h"
#include "support/Shapes.h"
#include "toolkit/base/ProgressEvents.h"
#include "toolkit/base/TaskEvents.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"

#include <functional>
#include <set>

using host::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class Reader : public LibraryTest {
protected:
    // Parses the settings against the table of read options, writes the text over the same scratch
    // file each time and reads it. A failed read is noted as a test failure, yet the model is
    // still returned, so the test runs on.
    Model read(const std::string& text, const std::vector<std::string>& settings = {},
               const std::string& processor = "")
    {
        host::Options options{.processor = processor};
        for (const std::string& setting : settings)
            options.parse(iges::readOptions(), setting);
        host::Reading reading = host::readModel(folder.write("in.igs", text), options);
        EXPECT_TRUE(reading.result.IsSuccess());
        return std::move(reading.model);
    }

    /// A face 144 on the surface, bounded by the rectangle [low, high] x [0, top] in its parameters alone.
    int addFaceInParameters(int surface, double low, double high, double top = Gk_Def::VEXAPI)
    {
        // IGES gives curves in parameter space as curves in the plane z = 0, with u as x and v as
        // y. The four lines run counter-clockwise and close the rectangle.
        const VEXAPoint3D corners[] = {{low, 0, 0}, {high, 0, 0}, {high, top, 0}, {low, top, 0}};
        const int outline = file.addChild(record(102, 4, file.addChild(record(110, corners[0], corners[1])),
                                                 file.addChild(record(110, corners[1], corners[2])),
                                                 file.addChild(record(110, corners[2], corners[3])),
                                                 file.addChild(record(110, corners[3], corners[0]))));
        // The 142 names the outline in parameters, has 0 for the curve in space and prefers the
        // former, so the reader must place the face by the surface's parameters. The 144 has one
        // outer boundary and no holes.
        return file.add(record(144, surface, 1, 0, file.addChild(record(142, 0, surface, outline, 0, 1))));
    }

    ScratchFolder folder;
    // Assigning {} starts a new file. DE numbers taken before that mean nothing in the new one, so
    // children must be added again.
    IgesFile file;
};

// A reversed edge has a domain that runs against its curve: on the domain [-3, -1] its start lies
// at 3 on the curve and its end at 1. The sign must be applied here, or the ends would be sought
// outside the curve's range.
VEXAPoint3D pointAt(const host::Edge& edge, double t)
{
    return edge.curve->eval(edge.forward ? t : -t);
}

/// The ends of every wire edge of the placed parts.
void collectWireEnds(const Model& model, const std::vector<host::Instance>& instances,
                     const VEXAMorph3D& outer, std::vector<VEXAPoint3D>& ends)
{
    for (const host::Instance& instance : instances) {
        // The instance's own placement works first and the outer one after it, so nested
        // placements pile up from the inside out.
        const VEXAMorph3D placement = outer.multiply(instance.placement);
        const host::Definition& definition = model.definitions.at(instance.definition);
        for (const host::Body& body : definition.bodies)
            for (const int index : body.wire)
                for (const double t : {body.edges[index].domain.start(), body.edges[index].domain.end()})
                    ends.push_back(placement.mapPoint(pointAt(body.edges[index], t)));
        // Components follow the definition's own bodies, depth first. The tests list the expected
        // ends in that order.
        collectWireEnds(model, definition.components, placement, ends);
    }
}

TEST_F(Reader, ASolidArrivesWithSharedEdgesAndVerticesInTheFilesUnit)
{
    addTetrahedronFrom(file, {1, 2, 3});
    const Model model = read(file.setUnit(1, "INCH"));
    EXPECT_EQ(model.unit, VEXAUnit::Inch);
    // Four triangles have twelve sides, and six edges mean that each is shared by two faces.
    EXPECT_EQ(countsOf(model), (host::Counts{.bodies = 1, .solids = 1, .faces = 4, .edges = 6}));
    const host::Body& body = model.bodies.at(0);
    // The coordinates are the file's own numbers. They are in inches here and are not turned into
    // another unit.
    EXPECT_THAT(body.vertices, testing::UnorderedElementsAre(IsNear(1, 2, 3), IsNear(2, 2, 3),
                                                             IsNear(1, 3, 3), IsNear(1, 2, 4)));
    for (const host::Edge& edge : body.edges) {
        EXPECT_THAT(pointAt(edge, edge.domain.start()), IsNear(body.vertices.at(edge.start)));
        EXPECT_THAT(pointAt(edge, edge.domain.end()), IsNear(body.vertices.at(edge.end)));
    }
}

TEST_F(Reader, ACurveAgainstItsVerticesAndLoopsThatFollowTheSurfaceAreTurned)
{
    // A dent: the part of a unit sphere above z = 0.6, facing inwards. Its second arc runs backwards.
    const int vertices = file.addChild("502,2,.8,0,.6,-.8,0,.6;", {.form = 1});
    // This arc runs counter-clockwise from (-.8, 0) to (.8, 0), through negative y, as its edge
    // says: from vertex 2 to vertex 1. The matrix of the next arc maps (x, y, z) to (x, -y, -z),
    // which brings that arc up to z = 0.6 and through positive y, but again from vertex 2 to
    // vertex 1, while its edge states 1 to 2.
    const int near = file.addChild("100,.6,0,0,-.8,0,.8,0;");
    const int far =
        file.addChild("100,-.6,0,0,-.8,0,.8,0;", {.matrix = file.add("124,1,0,0,0,0,-1,0,0,0,0,-1,0;")});
    const int edges = file.addChild(
        record(504, 2, near, vertices, 2, vertices, 1, far, vertices, 1, vertices, 2), {.form = 1});
    // Both edges are used forwards, first from vertex 2 to 1 and then back, which goes once round
    // the rim.
    const int loop = file.addChild(record(508, 2, 0, edges, 1, 1, 0, 0, edges, 2, 1, 0), {.form = 1});
    const int sphere = file.addChild(record(196, file.addChild("116,0,0,0;"), 1));
    const int face = file.addChild(record(510, sphere, 1, 1, loop), {.form = 1});
    const int shell = file.addChild(record(514, 1, face, 0), {.form = 1});
    // In a group, the open shell stays a solid's.
    addGroup(file, {file.add(record(186, shell, 1, 0), {.status = kLogicallyDependent})});

    const Measures measures = measure(read(file));
    EXPECT_EQ(measures.solids, 1);
    // The cap has 2 pi (1 - 0.6) = 0.8 pi. If the loop were taken the wrong way round, the rest of
    // the sphere would arrive instead, with 3.2 pi.
    EXPECT_NEAR(measures.area, 0.8 * Gk_Def::VEXAPI, 1e-4);
}

TEST_F(Reader, ACurveThatRunsBeyondItsVerticesIsCutToThem)
{
    // The part of a shape to one side of the y axis, which a line closes that is too long as well.
    const char* circle = "100,0,0,0,1,0,1,0;";
    // The diamond starts and ends at (1, 0). Its right half runs from (0, -1) to (0, 1) and so
    // passes that point, where the curve has to be joined to itself. The zigzag is open, and
    // begins at (2, 3) and ends at (5, -6), both well beyond the vertices on the y axis.
    const char* diamond = "126,4,1,0,0,1,0,0,0,1,2,3,4,4,1,1,1,1,1,1,0,0,0,1,0,-1,0,0,0,-1,0,1,0,0,0,4;";
    const char* zigzag = "126,3,1,0,0,1,0,0,0,1,2,3,3,1,1,1,1,2,3,0,-1,0,0,0,-1,0,5,-6,0,0,3;";
    // The edge runs from (0, startY) to (0, -startY) along the curve's own sense. For the circle,
    // 1 thus takes the left half and -1 the right one, whose centres lie 4 / (3 pi) to either
    // side.
    const struct {
        const char* curve;
        double startY, area, centreX;
    } cases[] = {{circle, 1, Gk_Def::VEXAPI / 2, -4 / (3 * Gk_Def::VEXAPI)},
                 {circle, -1, Gk_Def::VEXAPI / 2, 4 / (3 * Gk_Def::VEXAPI)},
                 {diamond, -1, 1, 1 / 3.0},
                 {zigzag, 1, 1, -1 / 3.0}};
    for (const auto& [curve, startY, area, centreX] : cases) {
        file = {};
        const int ends = file.addChild(record(502, 2, 0, startY, 0, 0, -startY, 0), {.form = 1});
        // Goes from y = -3 to y = 2, while the vertices are at 1 and -1. When startY is -1, the
        // edge also runs against this line.
        const int line = file.addChild("110,0,-3,0,0,2,0;");
        const int edges = file.addChild(
            record(504, 2, file.addChild(curve), ends, 1, ends, 2, line, ends, 2, ends, 1), {.form = 1});
        const int loop = file.addChild(record(508, 2, 0, edges, 1, 1, 0, 0, edges, 2, 1, 0), {.form = 1});
        const int plane =
            file.addChild(record(190, file.addChild("116,0,0,0;"), file.addChild("123,0,0,1;")));
        file.add(record(514, 1, file.addChild(record(510, plane, 1, 1, loop), {.form = 1}), 1), {.form = 1});

        SCOPED_TRACE(file.text());
        // Checks the model as read and once more after writing and reading it, since a cut that is
        // right in memory could still be written as the whole curve.
        for (const Model& model : {read(file), modelIn(writtenText(read(file)))}) {
            EXPECT_NEAR(measure(model).area, area, 1e-4);
            EXPECT_NEAR(measure(model).centre.x(), centreX, 1e-4);
        }
    }
}

TEST_F(Reader, AnIndependentShellThatIsAlsoAMemberArrivesOnceAndInItsPlace)
{
    for (const bool inGroup : {true, false}) {
        file = {};
        const int plane = addSquareFrom(file, 0, 0, 0, {.status = kDependent});
        const int vertex = file.addChild("502,1,1,.5,0;", {.form = 1});
        // The circle about (.5, .5) starts and ends at the one vertex (1, .5), so the edge names
        // it twice.
        const int edge = file.addChild(
            record(504, 1, file.addChild("100,0,.5,.5,1,.5,1,.5;"), vertex, 1, vertex, 1), {.form = 1});
        const int loop = file.addChild(record(508, 1, 0, edge, 1, 1, 0), {.form = 1});
        const int face = file.addChild(record(510, plane, 1, 1, loop), {.form = 1});
        // The shell is added as an independent entity and is also named by a group or a subfigure
        // below, which gives the reader two ways to reach it. One face in all shows that it took
        // only one of them.
        const int shell = file.add(record(514, 1, face, 1), {.form = 1, .matrix = file.addShift(0, 0, 7)});
        inGroup ? addGroup(file, {shell}) : addInstance(file, addSubfigure(file, {shell}));

        const Measures measures = measure(read(file));
        EXPECT_EQ(measures.faces, 1);
        // The shift by 7 must be applied exactly once: left out it would give 0, and applied twice
        // 14.
        EXPECT_NEAR(measures.centre.z(), 7, 1e-9);
    }
}

TEST_F(Reader, ASphereOrTorusWithoutBoundariesIsCoveredOnce)
{
    constexpr double pi = Gk_Def::VEXAPI;
    // The surfaces name their point and directions by the DE numbers 1, 3 and 5, which the three
    // parts get when they are added first to an empty file. A sphere of radius 2 has 4 pi * 4 = 16
    // pi, a torus of radii 5 and 2 has 4 pi^2 * 10 = 40 pi^2.
    const std::tuple<const char*, int, double> cases[] = {
        {"196,1,2;", 0, 16 * pi}, {"196,1,2,3,5;", 1, 16 * pi}, {"198,1,3,5,2,5;", 1, 40 * pi * pi}};
    for (const auto& [surface, form, area] : cases) {
        file = {};
        for (const char* part : {"116,0,0,0;", "123,0,0,1;", "123,1,0,0;"})
            file.addChild(part);
        // The zeros say that the surface's own limits bound the face and that there is neither an
        // outer curve nor a hole.
        file.add(record(144, file.addChild(surface, {.form = form}), 0, 0, 0));
        EXPECT_NEAR(measure(read(file)).area, area, 1e-4 * area) << surface;
        EXPECT_NEAR(measure(modelIn(writtenText(read(file)))).area, area, 1e-4 * area) << surface;
    }
}

TEST_F(Reader, OnASweptHyperbolaEitherKindOfCurveBoundsTheFace)
{
    // IGES runs along (sec t, tan t) evenly in t. The face is the half of the surface next to the apex.
    for (const bool inSpaceToo : {true, false}) {
        SCOPED_TRACE(inSpaceToo ? "both kinds" : "in parameter space alone");
        file = {};
        // Gives the hyperbola x^2 - y^2 = 1 from its apex at (1, 0) to the point at t, at the
        // height z.
        const auto arcTo = [&](double t, double z) {
            return file.addChild(record(104, "1,0,-1,0,0,-1", z, 1, 0, 1 / std::cos(t), std::tan(t)),
                                 {.form = 2});
        };
        const VEXAPoint3D apex(1, 0, 0), middle(1 / std::cos(0.7), std::tan(0.7), 0), up(0, 0, 1);
        const auto line = [&](const VEXAPoint3D& from, const VEXAPoint3D& to) {
            return file.addChild(record(110, from, to));
        };
        // The sweep covers t from 0 to 1.4, while its own parameter runs from 0 to 1. The
        // parameter .5 therefore stands for t = 0.7, the end of the arc in space, and both kinds
        // of boundary describe the same face.
        const int surface = file.addChild(record(122, arcTo(1.4, 0), apex + up));
        const int inSpace = inSpaceToo
                                ? file.addChild(record(102, 4, arcTo(0.7, 0), line(middle, middle + up),
                                                       arcTo(0.7, 1), line(apex + up, apex)))
                                : 0;
        const int inParameters =
            file.addChild(record(102, 4, line({0, 0, 0}, {.5, 0, 0}), line({.5, 0, 0}, {.5, 1, 0}),
                                 line({.5, 1, 0}, {0, 1, 0}), line({0, 1, 0}, {0, 0, 0})));
        // With the curves in space present the 142 states no preference between the two (3);
        // without them it can only name those in parameters (1).
        file.add(record(144, surface, 1, 0,
                        file.addChild(record(142, 0, surface, inParameters, inSpace, inSpaceToo ? 3 : 1))));

        // The sweep is 1 high, so the area equals the length of the arc.
        EXPECT_NEAR(measure(read(file)).area, 0.90923, 1e-4); // The length of the arc, by quadrature.
    }
}

TEST_F(Reader, OnASweptConicTheCurvesInParameterSpaceRunAlongTheConicsOwnParameter)
{
    constexpr double pi = Gk_Def::VEXAPI;
    // IGES runs along a parabola y^2 = x as (t^2, t), and along a hyperbola x^2 - y^2 = 1 as (sec t, tan t),
    // both on the conic's principal axes. Spun about its axis, the parabola gives a paraboloid of radius t;
    // spun about the line between its branches, the hyperbola gives a hyperboloid that is tan t high.
    const auto paraboloid = [](double t) { return pi / 12 * std::pow(1 + 4 * t * t, 1.5); };
    // The radius at height y is sqrt(1 + y^2), so half a turn has pi times the integral of sqrt(1
    // + 2 y^2) dy, whose antiderivative this is. The difference between two values of t gives the
    // area of the face between them.
    const auto hyperboloid = [](double t) {
        const double y = std::tan(t);
        return pi * (y / 2 * std::sqrt(1 + 2 * y * y) + std::asinh(std::sqrt(2) * y) / (2 * std::sqrt(2)));
    };
    const double sec = 1 / std::cos(1.2), tan = std::tan(1.2);
    struct Case {
        const char* name;
        const char* coefficients;
        int form;
        std::array<VEXAPoint3D, 4> ends; ///< Of the arc, then of the axis.
        Gk_Domain face;
        double area;
    };
    // The arcs are longer than the faces: the parabolas run from t = .5 to 2 and the faces from 1
    // to 1.5, with pi / 12 * (10^1.5 - 5^1.5), about 5.35. The last conic is the hyperbola (x -
    // 2)^2 - (y - 1)^2 = 1 multiplied out, and its axis is moved along with it.
    const Case cases[] = {
        {"paraboloid",
         "0,0,1,-1,0,0",
         3,
         {{{.25, .5, 0}, {4, 2, 0}, {}, {1, 0, 0}}},
         {1, 1.5},
         paraboloid(1.5) - paraboloid(1)},
        {"paraboloid along y",
         "1,0,0,0,-1,0",
         0,
         {{{.5, .25, 0}, {2, 4, 0}, {}, {0, 1, 0}}},
         {1, 1.5},
         paraboloid(1.5) - paraboloid(1)},
        {"hyperboloid",
         "1,0,-1,0,0,-1",
         2,
         {{{1, 0, 0}, {sec, tan, 0}, {}, {0, 1, 0}}},
         {.2, .9},
         hyperboloid(.9) - hyperboloid(.2)},
        {"hyperboloid about (2, 1)",
         "1,0,-1,-4,2,2",
         2,
         {{{3, 1, 0}, {2 + sec, 1 + tan, 0}, {2, 0, 0}, {2, 1, 0}}},
         {.2, .9},
         hyperboloid(.9) - hyperboloid(.2)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        file = {};
        const int generatrix = file.addChild(record(104, test.coefficients, 0, test.ends[0].x(),
                                                    test.ends[0].y(), test.ends[1].x(), test.ends[1].y()),
                                             {.form = test.form});
        const int surface = file.addChild(
            record(120, file.addChild(record(110, test.ends[2], test.ends[3])), generatrix, 0, 2 * pi));
        // Leaves the height of the rectangle at its default of pi, so the face covers half of the
        // full turn of the surface. The area formulas count half a turn for that reason.
        addFaceInParameters(surface, test.face.low(), test.face.high());
        EXPECT_NEAR(measure(read(file)).area, test.area, 1e-4 * test.area);
    }
}

/// A plane curve, and the point at t on it as IGES defines the entity that gives it.
struct PlaneCurve {
    const char* name;
    // Adds the curve to the file it is given and returns its DE. It works on the file at the time
    // of the call, so the same curve can be put into one file after another.
    std::function<int(IgesFile&)> add;
    std::function<VEXAPoint3D(double)> at;
    // The values of t between which the curve runs, in the parameter that the function above
    // takes.
    Gk_Domain range;
};

/// The curve moved by `distance` to its left in the xy plane, to the side of z x tangent.
std::function<VEXAPoint3D(double)> movedLeft(std::function<VEXAPoint3D(double)> at, double distance)
{
    // Copies the curve and the distance into the result, which outlives the arguments.
    return [=](double t) {
        constexpr double step = 1e-6;
        // A central difference, which needs the curve just outside its range too when it is asked
        // for an end. The formulas passed in are defined there. A tangent of (1, 0) gives the left
        // normal (0, 1).
        const VEXAPoint3D tangent = (at(t + step) - at(t - step)).Normalized();
        return at(t) + distance * VEXAPoint3D(-tangent.y(), tangent.x(), 0);
    };
}

/// The integral of weight(point) ds along the curve over the range, by a fine polyline.
double integralAlong(const std::function<VEXAPoint3D(double)>& at, Gk_Domain range,
                     const std::function<double(const VEXAPoint3D&)>& weight)
{
    constexpr int steps = 20000;
    double sum = 0;
    VEXAPoint3D last = at(range.low());
    for (int step = 1; step <= steps; ++step) {
        const VEXAPoint3D next = at(range.at(static_cast<double>(step) / steps));
        // Weighs each chord at its middle, which makes the error fall with the square of the step.
        // With a weight of 1 the sum is the length, and with the radius it gives the area of a
        // spun surface after a factor for the angle.
        sum += weight((last + next) / 2) * last.DistanceTo(next);
        last = next;
    }
    return sum;
}

/// Curves whose toolkit curves run otherwise than IGES. It runs along a parabola y^2 = x as (t^2, t),
/// along a hyperbola x^2 - y^2 = 1 as (sec t, tan t), along an ellipse x^2 + y^2 / 4 = 1 as
/// (cos t, 2 sin t), and along an offset curve 130 by its base curve's parameter, at the point moved by D1
/// along N x tangent.
std::vector<PlaneCurve> curvesInTheirOwnParameters()
{
    // Passes through (.25, .5) at t = .5 and (4, 2) at t = 2, the ends that the record below
    // gives.
    const auto parabola = [](double t) { return VEXAPoint3D(t * t, t, 0); };
    const auto addParabola = [](IgesFile& file) {
        return file.addChild(record(104, "0,0,1,-1,0,0", 0, .25, .5, 4, 2), {.form = 3});
    };
    // A cubic whose speed grows sixfold from start to end, and which turns left throughout.
    const Points bezier = {{0, 0, 0}, {.5, 0, 0}, {3, 1, 0}, {4, 4, 0}};
    // The Bernstein form of a cubic, worked out here so that the expected values do not depend on
    // the toolkit. It holds the points by value, since it lives on in the returned curves.
    const auto spline = [bezier](double t) {
        const double s = 1 - t;
        return s * s * s * bezier[0] + 3 * s * s * t * bezier[1] + 3 * s * t * t * bezier[2] +
               t * t * t * bezier[3];
    };
    // The distance is given twice because the record has room for two, while its type says that
    // the offset is uniform. A positive distance moves the curve to its left as seen from +z, and
    // a negative one to its right.
    const auto offsetOf = [](int base, double distance, IgesFile& file, Gk_Domain range = {0, 1}) {
        return file.addChild(
            record(130, base, 1, 0, 0, 0, distance, 0, distance, 0, "0,0,1", range.start(), range.end()));
    };
    // The offsets lie on the outer side of their bends: the spline turns left and is moved to the
    // right, the parabola turns right and is moved to the left. The moved curves thus have no
    // cusps, where the tangent taken by differences would fail.
    return {
        {"parabola", addParabola, parabola, {.5, 2}},
        {"hyperbola",
         [](IgesFile& file) {
             return file.addChild(record(104, "1,0,-1,0,0,-1", 0, 1, 0, 1 / std::cos(1.2), std::tan(1.2)),
                                  {.form = 2});
         },
         [](double t) { return VEXAPoint3D(1 / std::cos(t), std::tan(t), 0); },
         {0, 1.2}},
        {"ellipse taller than wide",
         [](IgesFile& file) {
             return file.addChild(record(104, "4,0,1,0,0,-4", 0, std::cos(.3), 2 * std::sin(.3),
                                         std::cos(1.2), 2 * std::sin(1.2)),
                                  {.form = 1});
         },
         [](double t) { return VEXAPoint3D(std::cos(t), 2 * std::sin(t), 0); },
         {.3, 1.2}},
        {"offset of a spline",
         [=](IgesFile& file) {
             return offsetOf(file.addChild(SplineRecord{3, {0, 0, 0, 0, 1, 1, 1, 1}, bezier}(file)), -.25,
                             file);
         },
         movedLeft(spline, -.25),
         {0, 1}},
        {"offset of a part of a spline",
         [=](IgesFile& file) {
             return offsetOf(file.addChild(SplineRecord{3, {0, 0, 0, 0, 1, 1, 1, 1}, bezier}(file)), -.25,
                             file, {.3, .8});
         },
         movedLeft(spline, -.25),
         {.3, .8}},
        {"offset of a parabola",
         [=](IgesFile& file) { return offsetOf(addParabola(file), .2, file); },
         movedLeft(parabola, .2),
         {.5, 2}},
    };
}

TEST_F(Reader, AnOffsetCurveRunsOverItsOwnRangeAsAWireAndAsADirectrix)
{
    // Each offset runs over a part of its base, at 1 to the left of a line along x and at 1 outside a
    // quarter circle of radius 2 about z, which the spline is too.
    const double h = std::sqrt(0.5);
    // The angle on the rational quadratic quarter circle with the weights 1, h, 1. The common
    // denominator and the radius cancel in atan2, so the weighted sums are enough. At t = .5 both
    // sums are equal and the angle is pi / 4; elsewhere it does not grow evenly with t.
    const auto angleOnSpline = [h](double t) {
        const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t) * h, c = t * t;
        return std::atan2(b + c, a + b);
    };
    const auto onCircle = [](double angle) {
        return VEXAPoint3D(3 * std::cos(angle), 3 * std::sin(angle), 0);
    };
    const double pi = Gk_Def::VEXAPI;
    // For the line from x = 0 to 4, the range .25 to .5 gives a piece of length 1 that starts at
    // (1, 1). The arc from pi / 6 to pi / 3 has the length 3 * pi / 6 = pi / 2 at the radius 3.
    const struct {
        const char* name;
        std::function<int(IgesFile&)> base;
        double distance;
        Gk_Domain range;
        VEXAPoint3D start;
        double length;
    } cases[] = {
        {"line", [](IgesFile& f) { return f.addChild("110,0,0,0,4,0,0;"); }, 1, {.25, .5}, {1, 1, 0}, 1},
        {"arc",
         [](IgesFile& f) { return f.addChild("100,0,0,0,2,0,0,2;"); },
         -1,
         {pi / 6, pi / 3},
         onCircle(pi / 6),
         pi / 2},
        {"spline",
         [h](IgesFile& f) {
             return f.addChild(
                 SplineRecord{2, {0, 0, 0, 1, 1, 1}, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {1, h, 1}}(f));
         },
         -1,
         {.2, .6},
         onCircle(angleOnSpline(.2)),
         3 * (angleOnSpline(.6) - angleOnSpline(.2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds the base curve to the file when it is called, so it has to be called after the file
        // is emptied, once for each of the two files.
        const auto addOffset = [&] {
            return record(130, c.base(file), 1, 0, 0, 0, c.distance, 0, 0, 0, "0,0,1", c.range.start(),
                          c.range.end());
        };
        file = {};
        file.add(addOffset());
        EXPECT_NEAR(measure(read(file)).wireLength, c.length, 1e-6);
        file = {};
        // A 122 is swept from the start of its directrix to the point given here. If the offset
        // started anywhere but at c.start, the sweep would lean or have another height, and the
        // area would no longer be 2 times the length.
        file.add(record(122, file.addChild(addOffset()), c.start + VEXAPoint3D(0, 0, 2)));
        EXPECT_NEAR(measure(read(file)).area, 2 * c.length, 1e-6);
    }
    EXPECT_THAT(reports.warnings, IsEmpty());
}

TEST_F(Reader, FacesInParametersOnSurfacesSweptFromConicsAndOffsetsLieWhereIgesPutsThem)
{
    constexpr double pi = Gk_Def::VEXAPI;
    // Spun about the line x = -1 in the xy plane, u is the curve's t and v the angle; the face's half turn
    // has an area of pi times the integral of the radius. Swept by (0, 0, 2), u runs over [0, 1] as t runs
    // over the curve; the face is 2 times as large as the piece of the curve. Su x Sv points to the left of
    // a spun curve and to the right of a swept one, and an offset surface 140 moves it that way.
    const double offset = .1;
    // The field gives the signed distance by which the profile moves to its left, not the distance
    // in the file. The record always has the positive one, and the side follows from the direction
    // of the surface's normal.
    struct Surface {
        const char* name;
        bool spun;
        double offset;
    };
    const Surface surfaces[] = {{"spun", true, 0},
                                {"swept", false, 0},
                                {"offset of spun", true, offset},
                                {"offset of swept", false, -offset}};
    for (const PlaneCurve& curve : curvesInTheirOwnParameters()) {
        for (const Surface& kind : surfaces) {
            SCOPED_TRACE(std::string(kind.name) + " " + curve.name);
            file = {};
            const int profile = curve.add(file);
            int surface =
                kind.spun
                    ? file.addChild(record(
                          120, file.addChild(record(110, VEXAPoint3D(-1, 0, 0), VEXAPoint3D(-1, 1, 0))),
                          profile, 0, 2 * pi))
                    : file.addChild(record(122, profile, curve.at(curve.range.low()) + VEXAPoint3D(0, 0, 2)));
            if (kind.offset != 0)
                surface = file.addChild(record(140, 0, 0, 1, offset, surface));
            const auto at = kind.offset != 0 ? movedLeft(curve.at, kind.offset) : curve.at;
            // For a spun surface the corners are values of t: on the parabola over [.5, 2] the
            // fractions .2 and .7 are .8 and 1.55. A swept surface takes the fractions themselves.
            // Both choices cover the same piece of the profile.
            const Gk_Domain face =
                kind.spun ? Gk_Domain(curve.range.at(.2), curve.range.at(.7)) : Gk_Domain(.2, .7);
            addFaceInParameters(surface, face.low(), face.high(), kind.spun ? pi : 1);
            // The distance from the line x = -1 is x + 1. It is taken on the moved curve, since an
            // offset changes the radius as well as the length.
            const double area =
                kind.spun ? pi * integralAlong(at, face, [](const VEXAPoint3D& p) { return p.x() + 1; })
                          : 2 * integralAlong(at, {curve.range.at(.2), curve.range.at(.7)},
                                              [](const VEXAPoint3D&) { return 1.0; });
            EXPECT_NEAR(measure(read(file)).area, area, 1e-4 * area);
        }
    }
}

/// The area of the surface that joins the points of two curves at each u of [0, 1] by straight lines, by
/// the midpoint rule. The lines may cross, and the surface fold.
double ruledArea(const std::function<VEXAPoint3D(double)>& first,
                 const std::function<VEXAPoint3D(double)>& second)
{
    constexpr int along = 2000, across = 100;
    constexpr double step = 1e-6;
    // A central difference again, so the curves are evaluated a little outside [0, 1].
    const auto slope = [&](const std::function<VEXAPoint3D(double)>& curve, double u) {
        return (curve(u + step) - curve(u - step)) / (2 * step);
    };
    double sum = 0;
    for (int i = 0; i < along; ++i) {
        const double u = (i + .5) / along;
        // Su x Sv at v is (1 - v) S'(u) x (T(u) - S(u)) + v T'(u) x (T(u) - S(u)).
        const VEXAPoint3D ruling = second(u) - first(u);
        // The two products do not depend on v, so they are worked out once for each u; the inner
        // loop only mixes them.
        const VEXAPoint3D atFirst = slope(first, u).VectorProduct(ruling);
        const VEXAPoint3D atSecond = slope(second, u).VectorProduct(ruling);
        for (int j = 0; j < across; ++j) {
            const double v = (j + .5) / across;
            // The length is taken at each sample before adding, so parts of the surface where the
            // normal has flipped add to the area instead of cancelling the others.
            sum += ((1 - v) * atFirst + v * atSecond).Length();
        }
    }
    // Each sample stands for a cell of the size 1 / (along * across) in the unit square.
    return sum / (along * across);
}

TEST_F(Reader, FacesInParametersOnSurfacesRuledAtEqualParametersLieWhereIgesPutsThem)
{
    // A ruled surface of form 1 joins the points at equal fractions of its rails' ranges, in their own
    // parameters: here those of a line above the curve, at v = 0, and of the curve. A direction flag of 1
    // joins the line's start to the curve's end.
    constexpr int equalParameters = 1;
    const VEXAPoint3D lineStart(-1, 0, 2), lineEnd(3, 1, 2);
    const Gk_Domain face(.2, .7);
    for (const PlaneCurve& curve : curvesInTheirOwnParameters()) {
        for (const int direction : {0, 1}) {
            SCOPED_TRACE(std::string(curve.name) + (direction == 0 ? "" : ", reversed"));
            file = {};
            const int line = file.addChild(record(110, lineStart, lineEnd));
            // The line is the first rail and lies at v = 0, the curve is the second and lies at v
            // = 1. The rectangle added next spans the whole of v.
            const int surface =
                file.addChild(record(118, line, curve.add(file), direction, 0), {.form = equalParameters});
            addFaceInParameters(surface, face.low(), face.high(), 1);
            // ruledArea works on [0, 1], so u is first mapped to the face's part of the rails.
            // That changes the speed in u but not the area. Reversed, u = 0 gives .2 on the line
            // and .8 on the curve, which on a range of [.5, 2] is t = 1.7.
            const double area =
                ruledArea([&](double u) { return lineStart + face.at(u) * (lineEnd - lineStart); },
                          [&](double u) {
                              return curve.at(curve.range.at(direction == 0 ? face.at(u) : 1 - face.at(u)));
                          });
            EXPECT_NEAR(measure(read(file)).area, area, 1e-4 * area);
        }
    }
}

TEST_F(Reader, AFaceOnACircleSpunAcrossTheAxisMayRunPastTheCirclesStart)
{
    // The circle of radius 2 about (1, 0) crosses the y axis at 2 pi / 3 and 4 pi / 3, so that spun about
    // it, it gives an apple and a lemon. At angle u it is 1 + 2 cos u from the axis: half a turn of it from
    // `from` to `to`, while that does not change sign, has an area of plus or minus spun(from, to).
    constexpr double pi = Gk_Def::VEXAPI;
    // The radius 1 + 2 cos u times the speed 2 of the circle, integrated over u and multiplied by
    // pi for half a turn. It is negative where the circle has passed to the other side of the
    // axis.
    const auto spun = [](double from, double to) {
        return 2 * pi * (to + 2 * std::sin(to) - from - 2 * std::sin(from));
    };
    // The first face stays below 2 pi / 3, about 2.09, and so on one side of the axis. The second
    // crosses it at 4 pi / 3, about 4.19, and its short part before that has a negative integral,
    // which is subtracted to count as area. It ends at 7, past the circle's start at 2 pi.
    const std::tuple<const char*, Gk_Domain, double> cases[] = {
        {"on the apple, across the start", {-.5, 2}, spun(-.5, 2)},
        {"across the axis and the start", {4, 7}, spun(4 * pi / 3, 7) - spun(4, 4 * pi / 3)},
    };
    for (const auto& [name, face, area] : cases) {
        SCOPED_TRACE(name);
        file = {};
        const int surface =
            file.addChild(record(120, file.addChild(record(110, VEXAPoint3D(), VEXAPoint3D(0, 1, 0))),
                                 file.addChild("100,0,1,0,3,0,3,0;"), 0, 2 * pi));
        addFaceInParameters(surface, face.low(), face.high());
        EXPECT_NEAR(measure(read(file)).area, area, 1e-4 * area);
    }
}

TEST_F(Reader, AFaceInParametersThatCannotBePlacedIsReportedLost)
{
    // The offset of a bent curve runs as its base does, which the swept surface does not follow; a ruled
    // surface joins the points of its rails at equal parameters of their B-splines, which on a hyperbola
    // differ from IGES's, in form 0, and in form 1 where the other rail is a composite curve, whose pieces
    // are ruled one by one; and a spun composite curve runs along its members, here a parabola in its own
    // parameter.
    const auto corner = [&](const VEXAPoint3D& from, const VEXAPoint3D& to) {
        return file.addChild(record(110, from, to));
    };
    // Each entry adds a surface to the current file and returns its DE, so it must run after the
    // file is emptied.
    const std::function<int()> surfaces[] = {
        [&] {
            const int bent =
                file.addChild(record(102, 2, corner({0, 0, 0}, {1, 0, 0}), corner({1, 0, 0}, {1, 2, 0})));
            const int offset = file.addChild(record(130, bent, 1, 0, 0, .5, 0, 0, 0, "0,0,1", 0, 1));
            return file.addChild(record(122, offset, VEXAPoint3D(0, .5, 3)));
        },
        [&] {
            const int hyperbola = file.addChild(
                record(104, "1,0,-1,0,0,-1", 0, 1, 0, 1 / std::cos(1.0), std::tan(1.0)), {.form = 2});
            return file.addChild(record(118, hyperbola, corner({1, 0, 1}, {2, 1.5, 1}), 0, 0));
        },
        [&] {
            const int hyperbola = file.addChild(
                record(104, "1,0,-1,0,0,-1", 0, 1, 0, 1 / std::cos(1.0), std::tan(1.0)), {.form = 2});
            const int bent =
                file.addChild(record(102, 2, corner({1, 0, 1}, {2, 0, 1}), corner({2, 0, 1}, {2, 1.5, 1})));
            return file.addChild(record(118, hyperbola, bent, 0, 0), {.form = 1});
        },
        [&] {
            const int parabola = file.addChild(record(104, "0,0,1,-1,0,0", 0, .25, .5, 4, 2), {.form = 3});
            const int bent = file.addChild(record(102, 2, corner({-1, .5, 0}, {.25, .5, 0}), parabola));
            return file.addChild(record(120, corner({-2, 0, 0}, {-2, 1, 0}), bent, 0, 2 * Gk_Def::VEXAPI));
        },
    };
    for (const auto& addSurface : surfaces) {
        file = {};
        // Reports gather from one read to the next. Without clearing them, the face lost in an
        // earlier round would count against this one.
        reports.clear();
        const int surface = addSurface();
        const int square =
            file.addChild(record(102, 4, corner({0, 0, 0}, {.5, 0, 0}), corner({.5, 0, 0}, {.5, 1, 0}),
                                 corner({.5, 1, 0}, {0, 1, 0}), corner({0, 1, 0}, {0, 0, 0})));
        // Has no curves in space, so the reader has nothing else to place the face by when the
        // parameters are of no use.
        const int face =
            file.add(record(144, surface, 1, 0, file.addChild(record(142, 0, surface, square, 0, 1))));

        EXPECT_EQ(measure(read(file)).faces, 0);
        // The face must be named at least once and nothing else may be named; the same DE may
        // appear more than once.
        EXPECT_THAT(reports.lostDEs, testing::AllOf(testing::Contains(face), testing::Each(face)));
        EXPECT_THAT(reports.diagnostics(),
                    testing::HasSubstr("unknown parameters of its surface. DE: " + std::to_string(face)));
    }
}

TEST_F(Reader, ASplineWhoseWeightsChangeSignIsReportedLostOnceWhereverItIsUsed)
{
    // A quadratic arc of weights (a, b, a) has its middle at ((P0 + P2) a + 2 b P1) / (2 a + 2 b).
    const VEXAPoint3D ends[] = {{.2, .2, 0}, {.8, .2, 0}}, shoulder(.5, .8, 0);
    const Reals arcKnots{0, 0, 0, 1, 1, 1};
    // Adds the spline to the current file and returns its DE. By default it is a child of some
    // other entity; the free use passes another status.
    const auto arc = [&](const Reals& weights, const char* status = kDependent) {
        return file.add(SplineRecord{2, arcKnots, {ends[0], shoulder, ends[1]}, weights}(file),
                        {.status = status});
    };
    // Closes the arc with a line from its end to its start, so that it can bound a face.
    const auto closed = [&](int curve) {
        return file.addChild(record(102, 2, curve, file.addChild(record(110, ends[1], ends[0]))));
    };
    // The outline of a face on the square, in its parameters or in space.
    const auto trimmingCurve = [&](int curve, bool inParameters) {
        const int surface = addSquareFrom(file, 0, 0, 0, {.status = kDependent});
        const int outline = closed(curve);
        const int boundary = file.addChild(inParameters ? record(142, 0, surface, outline, 0, 1)
                                                        : record(142, 0, surface, 0, outline, 2));
        file.add(record(144, surface, 1, 0, boundary));
        return curve;
    };
    // With the ends at .2 and the shoulder at .8, the weights 1, 2, 1 give (.4 + 3.2) / 6 = .6 in
    // the middle. Negating them all cancels out and gives the same curve. With the middle weight 0
    // read as 1 the result is (.4 + 1.6) / 4 = .5.
    const struct {
        Reals weights;
        std::optional<double> middleY; ///< None when the spline is lost. A weight of 0 counts as 1.
    } cases[] = {
        {{1, 2, 1}, .2 + .6 * 2 / 3}, {{-1, -2, -1}, .2 + .6 * 2 / 3}, {{1, 0, 1}, .2 + .6 / 2},
        {{1, -1, 1}, std::nullopt},   {{2, 1, -.5}, std::nullopt},
    };
    for (const auto& test : cases) {
        const Reals& weights = test.weights;
        const std::optional<double>& middleY = test.middleY;
        SCOPED_TRACE(testing::PrintToString(weights));
        // Each gives the DE of the spline.
        const std::function<int()> uses[] = {
            [&] { return arc(weights, kIndependent); },
            [&] {
                const int curve = arc(weights);
                file.add(record(102, 1, closed(curve)));
                return curve;
            },
            [&] { return trimmingCurve(arc(weights), true); },
            [&] { return trimmingCurve(arc(weights), false); },
            [&] { // The arc swept 1 along z, as a 128.
                // The net has two rows of three points, so the weights are needed twice.
                Reals doubled = weights;
                doubled.insert(doubled.end(), weights.begin(), weights.end());
                const NetRecord swept{2, 1, arcKnots, {0, 0, 1, 1}, {ends[0], shoulder, ends[1]}, doubled};
                // The points to add are read from the unchanged copy. Looping over the net's own
                // points while adding to them would break the loop.
                NetRecord net = swept;
                for (const VEXAPoint3D& point : swept.points)
                    net.points.push_back(point + VEXAPoint3D(0, 0, 1));
                return file.add(net(file));
            },
        };
        for (const auto& use : uses) {
            file = {};
            reports.clear();
            const int spline = use();
            const Model model = read(file);
            if (!middleY) {
                // Exactly one report, and for the spline itself, not for the composite curve, the
                // boundary or the face that uses it.
                EXPECT_THAT(reports.lostDEs, ElementsAre(spline));
                continue;
            }
            EXPECT_THAT(reports.lostDEs, IsEmpty());
            const Measures found = measure(model);
            // Without this check a spline dropped without a report would pass.
            EXPECT_GT(found.wireLength + found.area, 0);
        }
        if (middleY) {
            file = {};
            arc(weights, kIndependent);
            // Copies the edge, because the model it comes from is a temporary that ends with this
            // statement.
            const host::Edge edge = read(file).bodies.at(0).edges.at(0);
            EXPECT_THAT(pointAt(edge, edge.domain.at(.5)), IsNear(.5, *middleY, 0));
        }
    }
}

TEST_F(Reader, GeometryWhoseMatrixFlattensSpaceIsReportedAndBuildsNothing)
{
    // Hides the fixture's file of the same name for the length of this test.
    IgesFile file;
    // The second row is all zero, so (x, y, z) goes to (x + 5, 0, z): everything falls into the
    // plane y = 0, and the matrix has no inverse.
    const int flat = file.add("124,1,0,0,5,0,0,0,0,0,0,1,0;");
    const std::vector<int> lost = {
        addLineFrom(file, 1, 0, 0, {.matrix = flat}), file.add("116,1,2,3;", {.matrix = flat}),
        addFaceFrom(file, 2, 0, 0, {.matrix = flat}), file.add("100,0,0,0,1,0,1,0;", {.matrix = flat})};
    // A line with a sound matrix, to show that the losses do not spread. It must arrive alone,
    // from (3, 7, 0) to (3, 7, 1).
    addLineFrom(file, 3, 0, 0, {.matrix = file.addShift(0, 7, 0)});

    const Model model = read(file);
    ASSERT_THAT(model.bodies, SizeIs(1));
    EXPECT_THAT(model.bodies[0].vertices, ElementsAre(IsNear(3, 7, 0), IsNear(3, 7, 1)));
    EXPECT_THAT(reports.lostDEs, testing::UnorderedElementsAreArray(lost));
}

TEST_F(Reader, WhatHasNoShapeOnItsOwnIsNotedButNoLoss)
{
    const int sphere = file.add(record(196, file.addChild("116,0,0,0;"), 1));
    const int square = addSquareFrom(file, 0, 0, 0);
    // A boundary that stands by itself and that no face uses. Like the free sphere above, it must
    // be mentioned in the diagnostics while the list of losses stays empty.
    const int boundary = file.add(record(142, 0, square, 0, file.addChild("110,0,0,0,1,1,0;"), 2));
    read(file);
    for (const int de : {sphere, boundary})
        EXPECT_THAT(reports.diagnostics(), testing::HasSubstr("left out. DE: " + std::to_string(de)));
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Reader, AttributesGroupsViewsAndFreeSurfacesArrive)
{
    // A negative colour is the negated DE of a colour definition. Its 50, 25 and 100 are
    // percentages and arrive as 0.5, 0.25 and 1. A positive one, such as the 4 on the faces below,
    // is one of the standard numbers, here blue.
    const int line = addLineFrom(file, 0, 0, 0,
                                 {.color = -file.add("314,50,25,100;"),
                                  .status = kLogicallyDependent,
                                  .label = "MYLINE01",
                                  .level = 12,
                                  .font = 4,
                                  .weight = 2});
    const int solid = addTetrahedronFrom(file, {}, {.status = kLogicallyDependent}, {.color = 4});
    // The inner group is an argument and is therefore added to the file first. It arrives as group
    // 0 with the solid, and the outer one as group 1 with the line and a reference to 0.
    addGroup(file, {line, addGroup(file, {solid}, {.status = kLogicallyDependent})});
    addSquareFrom(file, 0, 0, 9, {.level = 3});
    file.add("410,1,1,0,0,0,0,0,0;", {.matrix = file.addQuarterTurnAboutZ(1, 2, 3), .label = "SIDEVIEW"});

    const Model model = read(file, {}, "KORA");
    ASSERT_THAT(model.groups, SizeIs(2));
    EXPECT_THAT(model.groups[1].groups, ElementsAre(0));
    const host::Body& wire = model.bodies.at(model.groups[1].bodies.at(0));
    const host::Edge& drawnEdge = wire.edges.at(wire.wire.at(0));
    const host::Attributes& drawn = *drawnEdge.attributes;
    EXPECT_THAT(drawn.color.value(), ElementsAre(0.5, 0.25, 1));
    EXPECT_EQ(drawn.label, "MYLINE01");
    EXPECT_EQ(drawn.level, 12);
    EXPECT_EQ(drawn.lineFont, VEXA_Attribute_Line_Font::Centreline);
    EXPECT_EQ(drawn.lineWeight, 2);
    EXPECT_EQ(drawnEdge.sourceId, line);
    const host::Face& face =
        model.bodies.at(model.groups[0].bodies.at(0)).lumps.at(0).shells.at(0).faces.at(0);
    EXPECT_THAT(face.attributes->color.value(), ElementsAre(0, 0, 1));

    EXPECT_THAT(model.freeSurfaces.at(0).surface->eval({1, 1}), IsNear(1, 1, 9));
    EXPECT_EQ(model.freeSurfaces[0].attributes->level, 3);
    // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the shift by (1, 2, 3) then gives (1, 3,
    // 3).
    EXPECT_THAT(model.views.at(0).placement.mapPoint({1, 0, 0}), IsNear(1, 3, 3));
    EXPECT_EQ(model.views[0].attributes->label, "SIDEVIEW");

    // The same file read without the processor's name gives neither groups nor free surfaces, so
    // these depend on that option and not on the file.
    const Model plain = read(file);
    EXPECT_THAT(plain.groups, IsEmpty());
    EXPECT_THAT(plain.freeSurfaces, IsEmpty());
}

TEST_F(Reader, ItemsThatShowTheSameAreChangedOneByOne)
{
    addTetrahedronFrom(file, {}, {}, {.color = 4});
    Model model = read(file);
    // A full copy taken before the edits. It has to keep its values when the faces of the first
    // model change, even if equal attributes are held in common.
    const Model before = model;
    host::SmallList<host::Face>& faces = model.bodies.at(0).lumps.at(0).shells.at(0).faces;
    ASSERT_THAT(faces, SizeIs(4));
    const host::Attributes shown = *faces[0].attributes;
    ASSERT_THAT(shown.color.value(), ElementsAre(0, 0, 1));
    // Makes sure that setting the level to 9 is a real change; otherwise the comparison with the
    // copy would prove nothing.
    ASSERT_NE(shown.level, 9);
    // Changes one value in place and must keep the others, whereas the two assignments after it
    // replace the attributes as a whole. The fourth face is left alone and must stay as it was.
    faces[0].attributes.edit().level = 9;
    const host::Attributes labelled{.label = "ONE"};
    faces[1].attributes = labelled;
    faces[2].attributes = host::Attributes();

    for (const host::Face& face : before.bodies[0].lumps[0].shells[0].faces)
        EXPECT_EQ(*face.attributes, shown);
    EXPECT_EQ(faces[0].attributes->level, 9);
    EXPECT_EQ(faces[0].attributes->color, shown.color);
    EXPECT_EQ(*faces[1].attributes, labelled);
    EXPECT_EQ(*faces[2].attributes, host::Attributes());
    EXPECT_EQ(*faces[3].attributes, shown);
}

TEST_F(Reader, ASurfaceThatDescribesNoneIsReportedFreeOrNot)
{
    // The four weights are 1, -1, 1, -1, and such a mixture of signs describes no surface.
    const int mixedWeights =
        file.add("128,1,1,1,1,0,0,0,0,0,0,0,1,1,0,0,1,1,1,-1,1,-1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1;");
    addLineFrom(file, 0, 0, 0);
    // One processor name lets free surfaces through as such and the other does not; the loss must
    // be reported once either way.
    for (const char* processor : {"", "KORA"}) {
        reports.lostDEs.clear();
        EXPECT_EQ(countsOf(read(file, {}, processor)).faces, 0U);
        EXPECT_THAT(reports.lostDEs, ElementsAre(mixedWeights)) << processor;
    }
}

TEST_F(Reader, NestedRotatedAndScaledInstancesLandWhereTheyShould)
{
    const int pin = addSubfigure(file, {file.addChild("110,1,0,0,1,0,1;")}, {}, "PIN");
    // Scaling comes first, then the matrix: the pin's foot (1, 0, 0) becomes (2, 0, 0), turns to
    // (0, 2, 0) and is moved to (10, 2, 0).
    const int turned =
        addInstance(file, pin, {}, 2, {.matrix = file.addQuarterTurnAboutZ(10, 0, 0), .status = kDependent});
    const int shifted = addInstance(file, pin, {0, 0, 5}, 1, {.status = kDependent});
    const int pair = addSubfigure(file, {turned, shifted}, {}, "PAIR");
    // Scaled by 3 and moved by 100, that foot (10, 2, 0) lands at (130, 6, 0). The second use of
    // the pair turns it to (-2, 10) and lowers it by 7 instead.
    addInstance(file, pair, {100, 0, 0}, 3);
    addInstance(file, pair, {}, 1, {.matrix = file.addQuarterTurnAboutZ(0, 0, -7)});

    // In the pair the pin runs from (10, 2, 0) to (10, 2, 2), and from (1, 0, 5) to (1, 0, 6).
    const Model model = read(file);
    std::vector<VEXAPoint3D> ends;
    collectWireEnds(model, model.roots, {}, ends);
    EXPECT_THAT(ends,
                ElementsAre(IsNear(130, 6, 0), IsNear(130, 6, 6), IsNear(103, 0, 15), IsNear(103, 0, 18),
                            IsNear(-2, 10, -7), IsNear(-2, 10, -5), IsNear(0, 1, -2), IsNear(0, 1, -1)));
    // Six instances: the pair twice and two pins within each. The edges are counted once for each
    // place where they appear, though the file holds a single line.
    EXPECT_EQ(countsOf(model), (host::Counts{.bodies = 4, .edges = 4, .wireEdges = 4, .instances = 6}));
    // Only the pin has no components; the pin itself must not be copied for each use.
    EXPECT_EQ(std::ranges::count(model.definitions, false, &host::Definition::isAssembly), 1);
}

TEST_F(Reader, ANegativeScaleIsAMirrorThatSurvivesWriting)
{
    // The line from (1, 2, 3) to (1, 2, 4) is multiplied by -2 and moved by 10 along x, which
    // gives (8, -4, -6) and (8, -4, -8). The turned sign in all three directions must come back
    // from the written file.
    addInstance(file, addSubfigure(file, {addLineFrom(file, 1, 2, 3, {.status = kDependent})}), {10, 0, 0},
                -2);

    const Model model = modelIn(writtenText(read(file)));
    std::vector<VEXAPoint3D> ends;
    collectWireEnds(model, model.roots, {}, ends);
    EXPECT_THAT(ends, ElementsAre(IsNear(8, -4, -6), IsNear(8, -4, -8)));
}

TEST_F(Reader, TheOptionsAndMasksChooseWhatIsRead)
{
    const int surface = addSquareFrom(file, 0, 0, 0);
    const int sheet = addFaceFrom(file, 0, 0, 1);
    const int solid = addTetrahedronFrom(file, {});
    const int line = addLineFrom(file, 0, 0, 0);
    const int point = file.add("116,1,2,3;");
    const int member = addFaceFrom(file, 0, 0, 2, {.status = kLogicallyDependent});
    addGroup(file, {member});
    // A dependent entity is read through the instance that uses it. The line called unused further
    // down has the same status but no user, and so it is left out by default.
    const int placed = addFaceFrom(file, 0, 0, 3, {.status = kDependent});
    addInstance(file, addSubfigure(file, {placed}));
    const int hidden = addLineFrom(file, 1, 0, 0, {.status = kBlanked});
    const int unused = addLineFrom(file, 2, 0, 0, {.status = kDependent});
    // An infinite plane, as it has no bounding curve. By default it gives nothing, and it takes an
    // option with a bound to make a face of it.
    const int plane = file.add("108,0,0,1,5,0,0,0,5,1;");
    const int centreLine = file.add("106,1,2,0,0,0,4,0;", {.form = 20});

    using Set = std::set<int>;
    // Reads the file anew under the settings and gathers the DE that each body came from, so one
    // comparison of sets shows what was gained or lost.
    const auto sourcesUnder = [&](const std::vector<std::string>& settings) {
        const Model model = read(file, settings);
        Set sources;
        for (const host::Body& body : model.bodies)
            sources.insert(body.sourceId);
        for (const host::Definition& definition : model.definitions)
            for (const host::Body& body : definition.bodies)
                sources.insert(-body.sourceId);
        return sources;
    };
    // A negated DE stands for a body inside an assembly.
    const Set usual{surface, sheet, solid, line, point, member, -placed};
    // The cases below state only their difference from this set, so there is no point in going on
    // if it is wrong.
    ASSERT_EQ(sourcesUnder({}), usual);

    // What each setting removes from the usual set and what it adds. Reading groups as assemblies
    // does both, as the same body moves inside an assembly and changes its sign. A list of types
    // that starts with T, or one with the inclusive mask, names what is kept: the first leaves out
    // 186 and loses the solid, the second leaves out 128 and loses the surface.
    const struct {
        std::vector<std::string> settings;
        Set lost;
        Set gained = {};
    } cases[] = {
        {{"TranslateFreeSurfaces=false"}, {surface}},
        {{"TranslateSheetBodies=false"}, {sheet}},
        {{"TranslateSolidBodies=false"}, {solid}},
        {{"TranslateFreeCurves=false"}, {line}},
        {{"TranslateFreePoints=false"}, {point}},
        {{"TranslateGroupEntities=false"}, {member}},
        {{"TranslateAssemblies=false"}, {-placed}},
        {{"TranslateGroupAsAssemblies=true"}, {member}, {-member}},
        {{"TranslateHiddenEntities=true"}, {}, {hidden}},
        {{"TranslateOnlyRootEntities=false"}, {}, {unused}},
        {{"TranslateAnnotationsAsGeometry=true"}, {}, {centreLine}},
        {{"FreePlaneBound=10"}, {}, {plane}},
        {{"MaskEntitiesByID=110 186"}, {line, solid}},
        {{"MaskEntitiesByDE=" + std::to_string(point)}, {point}},
        {{"MaskEntitiesByID=T 110 116 128 144 402 408"}, {solid}},
        {{"MaskEntitiesByID=110 116 186 144 402 408", "MaskInclusive=true"}, {surface}},
    };
    for (const auto& [settings, lost, gained] : cases) {
        Set expected = gained;
        // Puts the usual set without the losses on top of what was gained. Both sets are sorted,
        // as the algorithm requires.
        std::ranges::set_difference(usual, lost, std::inserter(expected, expected.end()));
        EXPECT_EQ(sourcesUnder(settings), expected) << settings[0];
    }
}

TEST_F(Reader, TheOptionsChangeHowThingsAreRead)
{
    // Returns a copy, since the model ends with the call. If the body was placed in an assembly,
    // it is taken from the first definition.
    const auto firstBody = [&](const std::vector<std::string>& settings) {
        const Model model = read(file, settings);
        return model.bodies.empty() ? model.definitions.at(0).bodies.at(0) : model.bodies[0];
    };
    const auto firstFace = [&](const std::vector<std::string>& settings) {
        const host::Body body = firstBody(settings);
        return (body.lumps.empty() ? body.sheets : body.lumps[0].shells).at(0).faces.at(0);
    };

    // The solid has colour 2 and its faces colour 4. The faces' own blue wins unless the option
    // puts the solid's red in its place.
    addTetrahedronFrom(file, {}, {.color = 2}, {.color = 4});
    EXPECT_THAT(firstFace({}).attributes->color.value(), ElementsAre(0, 0, 1));
    EXPECT_THAT(firstFace({"OverrideFaceColorWithBodyColor=true"}).attributes->color.value(),
                ElementsAre(1, 0, 0));

    file = {};
    const int square = addSquareFrom(file, 0, 0, 0, {.status = kDependent});
    const char* circle = "100,0,0.5,0.5,0.75,0.5,0.75,0.5;";
    // Gives the circle both in parameters and in space and states no preference (0), which leaves
    // the choice to the option.
    const int boundary = file.addChild(
        record(142, 0, square, file.add(circle, {.status = kParametric}), file.addChild(circle), 0));
    file.add(record(144, square, 1, 0, boundary));
    EXPECT_EQ(firstFace({"TrimCurveReadPreference=1"}).preference, host::TrimPreference::ParameterSpace);
    EXPECT_EQ(firstFace({"TrimCurveReadPreference=2"}).preference, host::TrimPreference::ModelSpace);

    file = {};
    const int cone =
        file.addChild(record(194, file.addChild("116,0,0,0;"), file.addChild("123,0,0,1;"), 1, 0.5));
    file.add(record(144, cone, 1, 0,
                    file.addChild(record(142, 0, cone, 0, file.addChild("100,0,0,0,1,0,1,0;"), 2))));
    // The surface is used within the same expression that reads it, while the temporary face that
    // holds it is still alive.
    const auto sineUnder = [&](const std::vector<std::string>& settings) {
        return vexa::definitionOf<Gk_Cone3Def>(*firstFace(settings).surface)->sine();
    };
    // The file's half angle .5 counts as degrees by default, with a sine of about .0087, and as
    // radians under the flavour, with about .479.
    EXPECT_NEAR(sineUnder({}), std::sin(0.5 * Gk_Def::TwoPi / 360), 1e-12);
    EXPECT_NEAR(sineUnder({"Flavor=1"}), std::sin(0.5), 1e-12);

    file = {};
    // Four points of degree 1, of which the second and the third are both (1, 0, 0). Healing drops
    // one of the two and leaves three.
    file.add("126,3,1,0,0,1,0,0,0,1,2,3,3,1,1,1,1,0,0,0,1,0,0,1,0,0,1,1,0,0,3;");
    const auto pointsUnder = [&](const std::vector<std::string>& settings) {
        return vexa::definitionOf<VEXABSCurveDef3D>(*firstBody(settings).edges.at(0).curve)
            ->getData()
            .controlPoints()
            .size();
    };
    EXPECT_EQ(pointsUnder({}), 4U);
    EXPECT_EQ(pointsUnder({"Healing=true"}), 3U);

    file = {};
    file.add("106,2,3,0,0,0,1,0,0,1,1,0;", {.form = 12});
    EXPECT_EQ(firstBody({}).edges.at(1).curve->GetVEXACurveType(), VEXACurveType::BSpline);
    EXPECT_EQ(firstBody({"CopiousToStraightCurves=true"}).edges.at(1).curve->GetVEXACurveType(),
              VEXACurveType::Line);

    // Free copious data always fall into many curves; the option decides for those that bound a face.
    file = {};
    const int flat = addSquareFrom(file, 0, 0, 0, {.status = kDependent});
    // Four points, the last equal to the first, make a closed triangle. It bounds the face as a
    // single edge, or as three when the option splits it at its corners.
    const int outline = file.addChild("106,2,4,0,0,0,1,0,0,1,1,0,0,0,0;", {.form = 12});
    file.add(record(143, 0, flat, 1, file.addChild(record(141, 0, 1, flat, 1, outline, 1, 0))));
    EXPECT_THAT(firstBody({}).edges, SizeIs(1));
    EXPECT_THAT(firstBody({"CopiousToManyCurves=true"}).edges, SizeIs(3));
}

TEST_F(Reader, FilesReadInTurnGiveWhatTheyGiveAloneThoughSomeAreCancelled)
{
    IgesFile assembly;
    // The assembly differs from the other file in its unit, in a global value and in its
    // structure, so anything left over from reading it would show in the counts or the unit of the
    // next read.
    addInstance(assembly, addSubfigure(assembly, {addTetrahedronFrom(assembly, {}, {.status = kDependent})}));
    assembly.setUnit(1, "INCH").setGlobal(5, hollerith("KELDA"));
    addFaceFrom(file, 0, 0, 0);
    addLineFrom(file, 0, 0, 0);
    const host::Counts ofAssembly{.bodies = 1, .solids = 1, .faces = 4, .edges = 6, .instances = 1};
    // Four edges of the face and the one free line make five, and only the line is a wire.
    const host::Counts ofFile{.bodies = 2, .faces = 1, .edges = 5, .wireEdges = 1};

    // The pointer is there to name the type of event and is not used, so null will do. The signal
    // is raised inside the read when the first such event comes.
    const auto cancelAt = [&]<class Event>(Event*) {
        // Has to exist before the signal is raised, since an unhandled SIGINT ends the program. It
        // and the subscription end with this call, so the reads that follow are not cancelled.
        const host::Cancellation cancellation;
        const auto subscription =
            VEXCEventBus::GetEventBus().SubscribeTo<Event>([](auto&) { std::raise(SIGINT); });
        // The mask is part of the trial: it hides lines, and the free line in the other file would
        // be missing from the next read if the option outlived the cancelled one.
        EXPECT_THROW(read(assembly, {"MaskEntitiesByID=110"}), vexa::Aborted);
    };
    EXPECT_EQ(countsOf(read(assembly, {"TranslateFreeCurves=false"}, "KORA")), ofAssembly);
    EXPECT_EQ(countsOf(read(file)), ofFile);
    cancelAt(static_cast<VEXAStartReadEntitiesTaskEvent*>(nullptr));
    // A read that fails to open its file is placed among the others for the same reason; the read
    // after it must give the full counts.
    EXPECT_EQ(host::readModel(folder.path("missing.igs")).result.code(), VEXAResult::CannotOpenFile);
    EXPECT_EQ(countsOf(read(file)), ofFile);
    cancelAt(static_cast<VEXAStartTranslateEntityEvent*>(nullptr));
    EXPECT_EQ(countsOf(read(assembly)), ofAssembly);
    const Model last = read(file);
    EXPECT_EQ(countsOf(last), ofFile);
    // The other file states no unit of its own and must arrive in millimetres, not in the inches
    // of the assembly read just before it.
    EXPECT_EQ(last.unit, VEXAUnit::Millimeter);
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

} // namespace
