#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "support/Reading.h"
#include "toolkit/base/VEXAMorph.h"

#include <functional>
#include <numbers>

inline constexpr double kPi = std::numbers::pi;

using Points = std::vector<VEXAPoint3D>;
using Reals = std::vector<double>;

/// Adds the children of an entity to the file, and gives the entity's own record.
using Source = std::function<std::string(IgesFile&)>;

inline Source text(std::string parameters)
{
    return [parameters](IgesFile&) { return parameters; };
}

/// Unlike the factory, this does not turn copious data into lines.
inline iges_entityHandle readAsItStands(ScannedFile& file, int de)
{
    if (file.scan.entryType(de) == iges::EntityType::CopiousData)
        return iges_read_copious_by_DE(de, file.scan);
    return iges_read_entity_by_DE(de, file.scan, false);
}

template <class T>
VEXAHandle<T> readFrom(const Source& source, Entry entry = {}, IgesFile file = {})
{
    const int de = file.add(source(file), entry);
    ScannedFile scanned(file);
    return as<T>(readAsItStands(scanned, de));
}

/// With a matrix that turns by a quarter about z and then shifts by (10, 20, 30); see `turnedAndShifted`.
template <class T>
VEXAHandle<T> readWithMatrix(const Source& source, int form)
{
    IgesFile file;
    const int matrix = file.addQuarterTurnAboutZ(10, 20, 30);
    return readFrom<T>(source, {.form = form, .matrix = matrix}, file);
}

inline VEXAPoint3D turnedAndShifted(const VEXAPoint3D& p)
{
    return {10 - p.y(), 20 + p.x(), 30 + p.z()};
}

/// A rotation, a mirror and a scale, each with a shift.
inline std::vector<VEXAMorph3D> sampleMorphs()
{
    return {VEXAMorph3D(VEXAAffine3D::FromColumns({0.6, 0, -0.8}, {0, 1, 0}, {0.8, 0, 0.6}), {1, 2, 3}),
            VEXAMorph3D(VEXAAffine3D::FromColumns({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), {-4, 0, 1}),
            VEXAMorph3D({}, {0, 5, 0}, 2.5)};
}

inline std::string line(const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    return record(110, start, end);
}

inline Source composite(std::vector<Source> members)
{
    return [members](IgesFile& file) {
        std::vector<int> pointers;
        for (const Source& member : members)
            pointers.push_back(file.addChild(member(file)));
        return record(102, pointers.size(), pointers);
    };
}

/// A composite of the lines between the points.
inline Source chain(const Points& corners)
{
    std::vector<Source> lines;
    for (std::size_t i = 1; i < corners.size(); ++i)
        lines.push_back(text(line(corners[i - 1], corners[i])));
    return composite(lines);
}

/// A 126; polynomial unless it has weights, and over its knot domain unless it has a range.
struct SplineRecord {
    int degree;
    Reals knots;
    Points points;
    Reals weights = {};
    int closed = 0;
    Reals range = {};

    std::string operator()(IgesFile&) const
    {
        return record(126, points.size() - 1, degree, 0, closed, int{weights.empty()}, 0, knots,
                      weights.empty() ? Reals(points.size(), 1) : weights, points,
                      range.empty() ? Reals{knots[degree], knots[points.size()]} : range, 0, 0, 0);
    }
};

/// A 128, likewise. The points and weights are in the file's order, with u running fastest.
struct NetRecord {
    int uDegree;
    int vDegree;
    Reals uKnots;
    Reals vKnots;
    Points points;
    Reals weights = {};
    int closedU = 0;
    int closedV = 0;

    std::string operator()(IgesFile&) const
    {
        const int uCount = static_cast<int>(uKnots.size()) - uDegree - 1;
        const int vCount = static_cast<int>(vKnots.size()) - vDegree - 1;
        return record(128, uCount - 1, vCount - 1, uDegree, vDegree, closedU, closedV, int{weights.empty()},
                      0, 0, uKnots, vKnots, weights.empty() ? Reals(points.size(), 1) : weights, points,
                      uKnots[uDegree], uKnots[uCount], vKnots[vDegree], vKnots[vCount]);
    }
};

inline Source ruled(Source first, Source second, int direction = 0)
{
    return [=](IgesFile& file) {
        const int rail = file.addChild(first(file));
        return record(118, rail, file.addChild(second(file)), direction, 0);
    };
}

/// About the y axis.
inline Source revolved(Source generatrix, double endAngle = 2 * kPi)
{
    return [=](IgesFile& file) {
        const int axis = file.addChild(line({0, 0, 0}, {0, 2, 0}));
        return record(120, axis, file.addChild(generatrix(file)), 0, endAngle);
    };
}

inline Source tabulated(Source directrix, VEXAPoint3D terminatePoint)
{
    return [=](IgesFile& file) { return record(122, file.addChild(directrix(file)), terminatePoint); };
}
