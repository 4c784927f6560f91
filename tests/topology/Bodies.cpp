/*
 * Writes small IGES files in memory and turns them into bodies for the tests. A source is a
 * callable that adds its child records to a file and returns the text of its own record, so the
 * pointers to the children are at hand when the parent is composed. gathered() reads the finished
 * file into a body, and built() also runs Preprocess on it. Prism uses one numbering of vertices,
 * edges and faces through all its records, which lets its switches pick a part by number.
 */
#include "Bodies.h"

IGES_BodyTagHandle gathered(const std::vector<Source>& sources, IgesFile file)
{
    // All records go in before the scan. The pointers are kept because the children of a source
    // take up entries of their own in between.
    std::vector<int> pointers;
    for (const Source& source : sources)
        pointers.push_back(file.add(source(file)));
    ScannedFile scanned(file);
    Entities entities;
    for (const int de : pointers)
        entities.push_back(scanned.read(de));
    return vexa::make<IGES_BodyTag>(entities);
}

IGES_BodyTagHandle built(const std::vector<Source>& sources, IgesFile file)
{
    const IGES_BodyTagHandle body = gathered(sources, std::move(file));
    body->Preprocess();
    return body;
}

IGES_BodyTagHandle built(const Source& source, IgesFile file)
{
    return built(std::vector{source}, std::move(file));
}

IGES_LoopTagHandle firstLoop(const IGES_BodyTagHandle& body)
{
    return facesOf(*body).at(0)->getLoops().at(0);
}

Points cornersOf(const IGES_LoopTagHandle& loop)
{
    Points corners;
    for (const auto& coedge : loop->getCoedges())
        corners.push_back(coedge->startVertex()->getPoint().value());
    return corners;
}

testing::Matcher<Points> AreAt(const Points& points)
{
    std::vector<testing::Matcher<VEXAPoint3D>> each;
    for (const VEXAPoint3D& point : points)
        each.push_back(IsNear(point));
    return testing::ElementsAreArray(each);
}

Source square()
{
    // Degree 2 in u with x at 0, 5 and 10 still gives x = 10u, as 2 * 5u(1 - u) + 10u^2 = 10u.
    // Points in space are therefore the parameters times 10.
    return NetRecord{2,
                     1,
                     {0, 0, 0, 1, 1, 1},
                     {0, 0, 1, 1},
                     {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0, 10, 0}, {5, 10, 0}, {10, 10, 0}}};
}

Source polygon(Points corners)
{
    corners.push_back(corners.front());
    return chain(corners);
}

Source lines(const std::vector<std::pair<VEXAPoint3D, VEXAPoint3D>>& ends)
{
    std::vector<Source> members;
    for (const auto& [start, end] : ends)
        members.push_back(text(line(start, end)));
    return composite(members);
}

Points scaled(Points points, double factor)
{
    for (VEXAPoint3D& point : points)
        point *= factor;
    return points;
}

Source curveWithoutGeometry()
{
    return SplineRecord{2, {0, 0, 0, 1, 1}, {{0, 0, 0}, {1, 1, 0}}, {}, 0, {0, 1}};
}

Source trimmed(Source surface, std::vector<Boundary> boundaries)
{
    return [=](IgesFile& file) {
        const int base = file.addChild(surface(file));
        std::vector<int> loops;
        for (const Boundary& boundary : boundaries) {
            const int uv = boundary.uv ? file.add(boundary.uv(file), {.status = kParametric}) : 0;
            const int model = boundary.model ? file.addChild(boundary.model(file)) : 0;
            loops.push_back(file.addChild(record(142, 0, base, uv, model, boundary.preference)));
        }
        // The record counts the inner boundaries apart from the outer one, so three loops are
        // written as 1, 2 and the three pointers. At least one boundary is needed, since size() -
        // 1 is unsigned and wraps round at zero.
        return record(144, base, 1, loops.size() - 1, loops);
    };
}

VEXAPoint3D Prism::corner(int index, double z) const
{
    const double angle = 2 * kPi * (index % sides) / sides;
    return {10 * std::cos(angle), 10 * std::sin(angle), z};
}

std::string Prism::operator()(IgesFile& file) const
{
    // Vertices and edges count from 1. The edges are the bottom ring, the top ring and the uprights.
    const auto vertex = [&](int i, int level) { return 1 + level * sides + i % sides; };
    // The same formula numbers the ring edges, as edge i of a ring starts at its vertex i. With 4
    // sides the bottom ring is 1 to 4, the top ring 5 to 8 and the uprights 9 to 12.
    const auto upright = [&](int i) { return vertex(i, 2); };
    Points points;
    for (const double z : {0, 1})
        for (int i = 0; i < sides; ++i)
            points.push_back(corner(i, z));
    const int vertices = file.addChild(record(502, points.size(), points), {.form = 1});

    std::vector<int> entries;
    const auto addEdge = [&](int start, int end) {
        const int number = static_cast<int>(entries.size()) / 5 + 1;
        const bool against = std::ranges::count(edgesAgainstCurves, number) > 0;
        VEXAPoint3D a = points[start - 1], b = points[end - 1];
        // The ends of the curve are settled before start and end change places below. One variant
        // thus turns the curve and the other turns the vertex names, and no edge gets both.
        if (against && !loopsFollowCurves)
            std::swap(a, b);
        const VEXAPoint3D shift = against ? shiftOfThoseCurves : VEXAPoint3D();
        const std::string curve =
            compositeEdge && entries.empty() ? chain({a, (a + b) / 2, b})(file) : line(a + shift, b + shift);
        const Entry entry{.matrix =
                              number == placelessEdge ? file.add(record(124, std::array<double, 12>{})) : 0};
        if (against && loopsFollowCurves)
            std::swap(start, end);
        entries.insert(entries.end(), {file.addChild(curve, entry), vertices, start, vertices, end});
    };
    for (const int level : {0, 1})
        for (int i = 0; i < sides; ++i)
            addEdge(vertex(i, level), vertex(i + 1, level));
    for (int i = 0; i < sides; ++i)
        addEdge(vertex(i, 0), vertex(i, 1));
    const int edges = file.addChild(record(504, 3 * sides, entries), {.form = 1});

    std::vector<int> faces;
    int number = 0;
    // A negative edge number is a use against the edge.
    const auto addFace = [&](const VEXAPoint3D& origin, const VEXAPoint3D& normal,
                             const std::vector<int>& uses, int flag) {
        const bool withoutSurface = std::ranges::count(facesWithoutSurface, number) > 0;
        const bool withoutEdges = std::ranges::count(facesWithoutEdges, number) > 0;
        // The number moves on for a left-out face too, so the others keep the numbers they have in
        // the full solid.
        if (std::ranges::count(missingFaces, number++) > 0)
            return;
        std::vector<int> loop;
        // The list has 3 * sides edges, so 99 lies beyond it as long as there are fewer than 33
        // sides.
        for (const int use : uses)
            loop.insert(loop.end(), {0, edges, withoutEdges ? 99 : std::abs(use), use > 0, 0});
        const int point = file.addChild(record(116, origin, 0));
        const int plane = file.addChild(record(190, point, file.addChild(record(123, normal))));
        const int outline = file.addChild(record(508, uses.size(), loop), {.form = 1});
        faces.push_back(file.addChild(record(510, withoutSurface ? 0 : plane, 1, 1, outline), {.form = 1}));
        faces.push_back(flag);
    };
    std::vector<int> bottom, top;
    for (int i = 0; i < sides; ++i) {
        // With 4 sides this is 1, 2, 3, 4 along the edges or -4, -3, -2, -1 against them. The
        // order is turned together with the signs, or the loop would not run from vertex to
        // vertex.
        bottom.push_back(bottomLoopFollowsSurface ? vertex(i, 0) : -vertex(sides - 1 - i, 0));
        top.push_back(vertex(i, 1));
    }
    addFace({0, 0, 0}, {0, 0, 1}, bottom, 0);
    addFace({0, 0, 1}, {0, 0, 1}, top, 1);
    for (int i = 0; i < sides; ++i) {
        // For side 0 of 4 this is 1, 10, -5, -9: along the bottom, up, back along the top and
        // down.
        std::vector<int> uses{vertex(i, 0), upright(i + 1), -vertex(i, 1), -upright(i)};
        if (swappedUses && i == 0)
            std::swap(uses[2], uses[3]);
        addFace(corner(i, 0), (corner(i, 0) + corner(i + 1, 0)).Normalized(), uses, 1);
    }

    const int shell = file.addChild(record(514, faces.size() / 2, faces), {.form = 1});
    std::vector<int> cavities;
    for (int i = 0; i < voids; ++i)
        cavities.insert(cavities.end(), {shell, 0});
    return record(186, shell, 1, voids, cavities);
}
