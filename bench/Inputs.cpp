/*
 * Builds IGES models from integer seeds, so a count fixes the whole model and runs can be
 * compared. Entities are added from the bottom up: adding one returns the number by which later
 * records point to it, so curves and surfaces come before the faces, solids or parts that use
 * them. A seed chooses a frame in space and the sizes, and the shape is then laid out in the
 * coordinates of that frame. The table at the end pairs each kind of model with its function and
 * its count at full scale.
 */
#include "bench/Inputs.h"

#include "toolkit/geometry/Interpolation.h"

#include <algorithm>
#include <numbers>

namespace bench {
namespace {

using Points = std::vector<VEXAPoint3D>;
constexpr double kTurn = 2 * std::numbers::pi;
const Entry kInParameterSpace{.status = kParametric};

// Adding 0.0 turns a negative zero into a plain one: -2e-10 rounds to -0, and leaves as 0.
double rounded(double number)
{
    return std::round(number * 1e9) / 1e9 + 0.0;
}

VEXAPoint3D rounded(const VEXAPoint3D& point)
{
    return {rounded(point.x()), rounded(point.y()), rounded(point.z())};
}

/// A number in [low, high) that looks random and depends only on `seed`.
double scattered(int seed, double low, double high)
{
    // Seed 0 gives `low`. Seed 1 between 10 and 40 gives 10 + 30 * 0.618034, about 28.54.
    return rounded(low + (high - low) * std::fmod(seed * std::numbers::phi, 1.0));
}

/// A right-handed frame, different for every seed.
struct Frame {
    // Before it is normalized, z has a horizontal part of length 1, the cosine and sine of the
    // seed. It is thus not parallel to (0, 0, 1), and the vector product that gives x cannot
    // vanish.
    explicit Frame(int seed)
        : origin(scattered(seed, -500, 500), scattered(7 * seed, -500, 500), scattered(31 * seed, -500, 500)),
          z(VEXAPoint3D(std::cos(seed), std::sin(seed), std::cos(0.37 * seed)).Normalized()),
          x(z.VectorProduct({0, 0, 1}).Normalized()), y(z.VectorProduct(x))
    {}

    [[nodiscard]] VEXAPoint3D at(double a, double b, double c) const
    {
        return rounded(origin + a * x + b * y + c * z);
    }

    // Writes the frame as a 124, which takes local coordinates to model space. Entities that refer
    // to it can keep simple numbers of their own.
    int addMatrix(IgesFile& file) const
    {
        std::vector<double> values;
        // The order is by rows: three numbers of the rotation, then one of the translation. The
        // axes are the columns. They get fifteen decimals rather than nine, to stay closer to unit
        // length and to right angles.
        for (int row = 0; row < 3; ++row)
            for (const VEXAPoint3D& column : {x, y, z, origin})
                values.push_back(std::round(column[row] * 1e15) / 1e15);
        return file.add(record(124, values));
    }

    // The order of declaration is the order of initialization: x is computed from z, and y from
    // both.
    VEXAPoint3D origin, z, x, y;
};

/// The knots of a clamped uniform cubic over [0, 1].
std::vector<double> cubicKnots(int pointCount)
{
    std::vector<double> knots;
    // This makes pointCount + 4 knots, as a cubic needs. For 8 points the divisor is 5, and
    // clamping gives four zeros, then 0.2, 0.4, 0.6, 0.8, then four ones. There must be more than
    // 3 points, or the divisor is not positive.
    for (int index = -3; index <= pointCount; ++index)
        knots.push_back(rounded(std::clamp(index / (pointCount - 3.0), 0.0, 1.0)));
    return knots;
}

/// A 126 through evenly spaced points of `curve` over [0, 1].
template <class Curve>
std::string splineAlong(int sampleCount, Curve curve)
{
    Points points;
    std::vector<double> parameters;
    for (int index = 0; index < sampleCount; ++index) {
        // Needs two samples or more; the first lies at 0 and the last at 1.
        parameters.push_back(index / (sampleCount - 1.0));
        points.push_back(curve(parameters.back()));
    }
    const VEXABSplineDef3D spline = vexa::interpolateCubic<3>(points, parameters);
    // From here on the array holds control points, no longer samples.
    points.clear();
    for (const auto& point : spline.controlPoints())
        points.push_back(rounded(point.GetCoords()));
    // Counted anew, since the interpolation decides how many control points there are. The knots
    // of the record are made from this count and not taken from the spline, so the two must be
    // spaced alike.
    const int count = static_cast<int>(points.size());
    return record(126, count - 1, 3, 0, 0, 1, 0, cubicKnots(count), std::vector(count, 1.0), points, 0., 1.);
}

/// A 144 whose boundary is made of the given curves. Those in parameter space may be left out.
int addTrimmedFace(IgesFile& file, int surface, const std::vector<int>& inParameterSpace,
                   const std::vector<int>& inModelSpace, const Entry& entry)
{
    // A pointer of 0 says that there is no curve in parameter space. The last number of the 142
    // agrees with that: 1 prefers the curve in parameter space, 2 the one in model space.
    const int flat =
        inParameterSpace.empty()
            ? 0
            : file.add(record(102, inParameterSpace.size(), inParameterSpace), kInParameterSpace);
    const int spatial = file.addChild(record(102, inModelSpace.size(), inModelSpace));
    const int boundary = file.addChild(record(142, 1, surface, flat, spatial, flat ? 1 : 2));
    // The numbers after the surface say that the outer boundary is given explicitly, and that
    // there are no holes.
    return file.add(record(144, surface, 1, 0, boundary), entry);
}

/// A bicubic saddle of 8 x 8 to 14 x 14 points, trimmed by four curved sides.
void addSplineFace(IgesFile& file, int seed)
{
    const Frame frame(seed);
    const double size = scattered(seed, 10, 40);
    const auto saddle = [&](double u, double v) { return frame.at(size * u, size * v, size * u * v / 3); };

    // A spline reproduces a bilinear function from its values at the knot averages.
    const int count = 8 + seed % 7;
    const std::vector<double> knots = cubicKnots(count);
    // With 8 points, index 0 gives 0, index 1 gives (0 + 0 + 0.2) / 3, and index 7 gives 1. The
    // corners of the net therefore lie on the corners of the patch.
    const auto average = [&](int index) {
        return (knots[index + 1] + knots[index + 2] + knots[index + 3]) / 3;
    };
    // The first parameter runs fastest, as a 128 lists its points.
    Points net;
    for (int v = 0; v < count; ++v)
        for (int u = 0; u < count; ++u)
            net.push_back(saddle(average(u), average(v)));
    const int surface = file.addChild(record(128, count - 1, count - 1, 3, 3, 0, 0, 1, 0, 0, knots, knots,
                                             std::vector(net.size(), 1.0), net, 0., 1., 0., 1.));

    // In parameter space and anticlockwise, so the vector product below points out of the
    // quadrilateral.
    const Points corners{{0.1, 0.12, 0}, {0.88, 0.1, 0}, {0.9, 0.87, 0}, {0.13, 0.9, 0}};
    std::vector<int> flat, spatial;
    for (int side = 0; side < 4; ++side) {
        const VEXAPoint3D chord = corners[(side + 1) % 4] - corners[side];
        const auto trim = [&](double t) {
            // The bulge vanishes at both ends, so neighbouring sides still meet. It is largest at
            // t = 0.5, where it is 0.2 * 0.25 = 0.05 of the chord. The chords are shorter than
            // 0.8, so a side moves out by less than 0.04 and stays within the unit square.
            return corners[side] + t * chord + 0.2 * t * (1 - t) * chord.VectorProduct({0, 0, 1});
        };
        // Between 8 and 20 samples, so that the sides differ in size.
        const int samples = 8 + (seed + 5 * side) % 13;
        flat.push_back(file.add(splineAlong(samples, trim), kInParameterSpace));
        // The same side carried onto the surface, sampled at the same parameters as its partner in
        // parameter space.
        spatial.push_back(
            file.addChild(splineAlong(samples, [&](double t) { return saddle(trim(t).x(), trim(t).y()); })));
    }
    addTrimmedFace(file, surface, flat, spatial, {});
}

// Side n runs from corner n to the next, and the last one returns to corner 0. This serves for
// corners in model space and in parameter space alike; `entry` tells which.
std::vector<int> addPolygon(IgesFile& file, const Points& corners, const Entry& entry)
{
    std::vector<int> sides;
    for (std::size_t side = 0; side < corners.size(); ++side)
        sides.push_back(
            file.addChild(record(110, corners[side], corners[(side + 1) % corners.size()]), entry));
    return sides;
}

/// A quadrilateral on a 108, bounded in model space only.
int addPlanarFace(IgesFile& file, int seed, const Entry& entry)
{
    const Frame frame(seed);
    const double size = scattered(seed, 2, 20);
    // The distance is computed from the rounded normal, the one that is written, so that the plane
    // goes through the origin of the frame. The corners below have a third coordinate of 0 and lie
    // in it too.
    const int plane = file.addChild(
        record(108, rounded(frame.z), rounded(rounded(frame.z).Dot(frame.origin)), 0, 0., 0., 0., 0.));
    const Points corners{frame.at(0, 0, 0), frame.at(size, 0, 0), frame.at(size, 3, 0), frame.at(1, 4, 0)};
    return addTrimmedFace(file, plane, {}, addPolygon(file, corners, {}), entry);
}

/// A patch of a cylinder or cone, as a 120 bounded by two lines and two arcs.
int addRevolvedFace(IgesFile& file, int seed, bool isCone, const Entry& entry)
{
    const Frame frame(seed);
    const double height = scattered(seed, 2, 20);
    const double angle = scattered(3 * seed, 0.5, 3);
    const double bottom = scattered(5 * seed, 1, 10);
    // A cone is half as wide again at the top; equal radii make a cylinder.
    const double top = isCone ? rounded(1.5 * bottom) : bottom;
    const double cosine = std::cos(angle), sine = std::sin(angle);

    const int axis = file.addChild(record(110, frame.at(0, 0, 0), frame.at(0, 0, height)));
    const std::string ruling = record(110, frame.at(bottom, 0, 0), frame.at(top, 0, height));
    // The surface makes a full turn, and the boundary cuts the patch out of it. The ruling is
    // added here as the generatrix, and once more below as a side.
    const int surface = file.addChild(record(120, axis, file.addChild(ruling), 0., kTurn));

    // An arc runs anticlockwise, so the one that comes back is seen from below.
    Frame turnedOver = frame;
    // Turning two axes over keeps the frame right-handed. The sine of the bottom arc changes sign
    // to match, so its start still meets the end of the line before it.
    turnedOver.y = -frame.y;
    turnedOver.z = -frame.z;
    // Up the ruling at angle 0, along the top arc, down at the far angle, and back along the
    // bottom arc.
    const std::vector<int> spatial{
        file.addChild(ruling),
        file.addChild(record(100, height, 0., 0., top, 0., rounded(top * cosine), rounded(top * sine)),
                      {.matrix = frame.addMatrix(file)}),
        file.addChild(record(110, frame.at(top * cosine, top * sine, height),
                             frame.at(bottom * cosine, bottom * sine, 0))),
        file.addChild(record(100, 0., 0., 0., rounded(bottom * cosine), rounded(-bottom * sine), bottom, 0.),
                      {.matrix = turnedOver.addMatrix(file)})};
    // The first coordinate goes along the ruling from 0 to 1, the second is the angle. The corners
    // must follow the order of the curves above: the side from (1, 0) to (1, angle) is the top
    // arc.
    const Points corners{{0, 0, 0}, {1, 0, 0}, {1, angle, 0}, {0, angle, 0}};
    return addTrimmedFace(file, surface, addPolygon(file, corners, kInParameterSpace), spatial, entry);
}

// Of six successive seeds, three give planes, two cylinders and one a cone: from 0 to 5, the cone
// is 3.
int addAnalyticFace(IgesFile& file, int seed, const Entry& entry = {})
{
    return seed % 2 == 0 ? addPlanarFace(file, seed, entry)
                         : addRevolvedFace(file, seed, seed % 3 == 0, entry);
}

void generateSplineFaces(IgesFile& file, int count)
{
    for (int seed = 0; seed < count; ++seed)
        addSplineFace(file, seed);
}

void generateAnalyticFaces(IgesFile& file, int count)
{
    for (int seed = 0; seed < count; ++seed)
        addAnalyticFace(file, seed);
}

/// A 186: a ring of flat four-sided faces.
void generateSolid(IgesFile& file, int count)
{
    // Twice as many cells along the ring as across it: a count of 20,000 gives 100 across and 200
    // along. Below three cells either way, the ring could not close without edges that coincide,
    // so a tiny count still yields nine faces.
    const int across = std::max(3, static_cast<int>(std::lround(std::sqrt(count / 2.0))));
    const int along = std::max(3, count / across);
    // Indices wrap in both directions, which closes the ring without doubled vertices.
    const auto vertex = [&](int i, int j) { return i % along * across + j % across; };
    // The visits follow the numbering of `vertex`. The points and edges are appended in this order
    // and found again by number, so it must not change.
    const auto forEachCell = [&](auto visit) {
        for (int i = 0; i < along; ++i)
            for (int j = 0; j < across; ++j)
                visit(i, j);
    };

    Points points;
    forEachCell([&, frame = Frame(1)](int i, int j) {
        // The centre of the tube is 300 from the axis and its radius is 100, so the distance from
        // the axis goes from 200 to 400.
        const double u = kTurn * i / along, v = kTurn * j / across, radius = 300 + 100 * std::cos(v);
        points.push_back(frame.at(radius * std::cos(u), radius * std::sin(u), 100 * std::sin(v)));
    });
    const int vertices = file.addChild(record(502, points.size(), points), {.form = 1});

    // Edges 2n + 1 and 2n + 2 leave vertex n, along the ring and across it.
    std::vector<int> edgeList;
    forEachCell([&](int i, int j) {
        const int from = vertex(i, j);
        // Five numbers an edge: its curve, then list and index for the start and for the end.
        // Indices into the lists count from 1.
        for (const int to : {vertex(i + 1, j), vertex(i, j + 1)})
            edgeList.insert(edgeList.end(), {file.addChild(record(110, points[from], points[to])), vertices,
                                             from + 1, vertices, to + 1});
    });
    const int edges = file.addChild(record(504, 2 * points.size(), edgeList), {.form = 1});

    std::vector<int> faces;
    forEachCell([&](int i, int j) {
        const int a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i, j + 1);
        // The two sides along the ring are parallel, so the cell is a flat trapezoid and three
        // corners suffice for its plane. The product is taken in this order to make the normal
        // point out of the solid.
        const VEXAPoint3D side = (points[b] - points[a]).Normalized();
        const VEXAPoint3D normal = side.VectorProduct(points[c] - points[a]).Normalized();
        const std::array frame{file.addChild(record(116, points[a], 0)),
                               file.addChild(record(123, rounded(normal))),
                               file.addChild(record(123, rounded(side)))};
        const int plane = file.addChild(record(190, frame), {.form = 1});
        const auto use = [&](int edge, bool forward) {
            return std::array<int, 5>{0, edges, edge, forward, 0};
        };
        // From a to b, on to the fourth corner, then back through c against two edges. With 100
        // cells across, the first cell has a = 0, b = 100, c = 1, and uses the edges 1, 202, 3 and
        // 2.
        const int loop = file.addChild(record(508, 4, use(2 * a + 1, true), use(2 * b + 2, true),
                                              use(2 * c + 1, false), use(2 * a + 2, false)),
                                       {.form = 1});
        // Each face is followed by its orientation flag, which is why the count below is halved.
        faces.insert(faces.end(), {file.addChild(record(510, plane, 1, 1, loop), {.form = 1}), 1});
    });
    file.add(record(186, file.addChild(record(514, faces.size() / 2, faces), {.form = 1}), 1, 0));
}

/// Lines, arcs and short splines, as 2 : 1 : 1.
void generateCurves(IgesFile& file, int count)
{
    for (int seed = 0; seed < count; ++seed) {
        const Frame frame(seed);
        const double size = scattered(seed, 2, 20);
        // Seeds 0 and 2 give lines, 1 an arc and 3 a spline, and so on by fours.
        if (seed % 2 == 0)
            file.add(record(110, frame.at(0, 0, 0), frame.at(size, 0, 0)));
        else if (seed % 4 == 1)
            file.add(record(100, 0., 0., 0., size, 0., rounded(size * std::cos(seed)),
                            rounded(size * std::sin(seed))),
                     {.matrix = frame.addMatrix(file)});
        else
            file.add(splineAlong(4, [&](double t) { return frame.at(size * t, std::sin(3 * t), t * t); }));
    }
}

/// Twenty parts of six faces, each instance with a matrix of its own.
void generateInstances(IgesFile& file, int count)
{
    std::vector<int> parts;
    for (int part = 0; part < 20; ++part) {
        std::vector<int> faces;
        // Seeds 0 to 119, one for each face, so no two parts are alike.
        for (int face = 0; face < 6; ++face)
            faces.push_back(addAnalyticFace(file, 6 * part + face, {.status = kDependent}));
        parts.push_back(
            file.addChild(record(308, 0, hollerith("PART " + std::to_string(part)), faces.size(), faces)));
    }
    // The parts are used in turn: instance 20 places part 0 again. Translation and scale stay
    // neutral, as the matrix does the placing.
    for (int seed = 0; seed < count; ++seed)
        file.add(record(408, parts[seed % parts.size()], 0., 0., 0., 1.),
                 {.matrix = Frame(seed).addMatrix(file)});
}

} // namespace

std::span<const Generator> generators()
{
    // Static, because the span that is returned refers to it.
    static constexpr Generator all[] = {{"spline-faces", generateSplineFaces, 2'000, false},
                                        {"analytic-faces", generateAnalyticFaces, 10'000, false},
                                        {"solid", generateSolid, 20'000, false},
                                        {"curves", generateCurves, 100'000, true},
                                        {"instances", generateInstances, 50'000, true}};
    return all;
}

} // namespace bench
