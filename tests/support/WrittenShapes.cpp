/*
 * Gathers the faces of an IGES text and checks them against the standard's rules. The constructor
 * walks the entities, turns each 144, 143 and 514 into entries of faces, and notes broken
 * structural rules on the way. A later call to faults measures the geometry of those faces against
 * the slack it is given. Both stages report through require, which appends to one list and lets
 * the work go on. Loops of all three kinds become pieces travelled from fraction 0 to 1, so they
 * share the same sampling and closing tests.
 */
#include "support/WrittenShapes.h"

#include "toolkit/base/VEXABox.h"

#include <algorithm>
#include <map>

namespace {

using Point = VEXAPoint3D;
using Pieces = std::vector<WrittenShapes::Piece>;
using Type = iges::EntityType;

Point pointIn(const WrittenEntity& entity, int first = 1)
{
    return {entity.real(first), entity.real(first + 1), entity.real(first + 2)};
}

VEXAPoint2D flat(const Point& point)
{
    return {point.x(), point.y()};
}

std::vector<Point> samplesOf(const Pieces& pieces)
{
    constexpr int kSteps = 7;
    std::vector<Point> samples;
    for (const auto& piece : pieces)
        for (int i = 0; i <= kSteps; ++i)
            samples.push_back(piece.at(static_cast<double>(i) / kSteps));
    return samples;
}

double sizeOf(const std::vector<Point>& points)
{
    VEXABox3D box;
    for (const Point& point : points)
        box.extend(point);
    return points.empty() ? 0 : box.diagonal();
}

bool isClosed(const Pieces& pieces, double tolerance)
{
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].at(1).DistanceTo(pieces[(i + 1) % pieces.size()].at(0)) > tolerance)
            return false;
    return true;
}

} // namespace

// Fractions follow the direction of travel: on a reversed piece 0.25 is taken at 0.75 of the
// curve's range.
Point WrittenShapes::Piece::at(double fraction) const
{
    return standardPoint(curve, standardRange(curve).at(forward ? fraction : 1 - fraction));
}

WrittenShapes::WrittenShapes(const std::string& text) : file(text), scanned_(text), faults_(file.faults)
{
    for (const WrittenEntity& entity : file.entities) {
        if (entity.type == 144)
            addTrimmed(entity);
        else if (entity.type == 143)
            addBounded(entity);
        else if (entity.type == 514)
            addShell(child(entity.de));
    }
}

void WrittenShapes::require(bool holds, int de, const char* rule)
{
    if (!holds)
        faults_.push_back("DE " + std::to_string(de) + ": " + rule);
}

// The fourth status digit is 1 for physical dependence and 3 for physical and logical together.
// The entity is returned even after a fault.
const WrittenEntity& WrittenShapes::child(int de)
{
    const WrittenEntity& entity = file.at(de);
    require(entity.status[3] == '1' || entity.status[3] == '3', de, "not physically dependent");
    return entity;
}

Pieces WrittenShapes::piecesOf(int curve)
{
    if (curve == 0)
        return {};
    const WrittenEntity& entity = file.at(curve);
    if (entity.type != Type::CompositeCurve)
        return {{scanned_.read<iges_curve>(curve)}};
    Pieces pieces;
    for (int i = 0; i < entity.integer(1); ++i)
        pieces.push_back({scanned_.read<iges_curve>(child(entity.integer(2 + i)).de)});
    return pieces;
}

void WrittenShapes::addTrimmed(const WrittenEntity& trimmed)
{
    Face face{trimmed.de, child(trimmed.integer(1)).de, true, {}};
    require(trimmed.integer(2) == 1, face.de, "no outer boundary");
    // Parameter 4 is the outer boundary and the holes follow, hence the inclusive bound: with two
    // holes, parameters 4 to 6 are read. checkParametric relies on the outer one coming first.
    for (int i = 0; i <= trimmed.integer(3); ++i) {
        const WrittenEntity& curve = child(trimmed.integer(4 + i));
        const int parametric = curve.integer(3);
        const int model = curve.integer(4);
        const int preferred = curve.integer(5);
        require(curve.integer(2) == face.surface, curve.de, "on another surface");
        // Preference 1 can do without the 3D curve and 2 without the 2D one; any other value needs
        // both.
        require((model || preferred == 1) && (parametric || preferred == 2), curve.de,
                "prefers a missing curve");
        require(!parametric || child(parametric).status.substr(4, 2) == "05", parametric,
                "not flagged parametric");
        face.boundaries.push_back({piecesOf(model ? child(model).de : 0), piecesOf(parametric)});
    }
    faces.push_back(std::move(face));
}

void WrittenShapes::addBounded(const WrittenEntity& bounded)
{
    Face face{bounded.de, child(bounded.integer(2)).de, true, {}};
    for (int i = 0; i < bounded.integer(3); ++i) {
        const WrittenEntity& boundary = child(bounded.integer(4 + i));
        require(boundary.integer(1) == bounded.integer(1), boundary.de, "of another type than its 143");
        require(boundary.integer(4) == 1 && boundary.integer(6) == 1, boundary.de, "not one forward curve");
        // Only this one curve is read, though it may be a composite. The empty 2D list makes
        // checkFace skip the parametric checks.
        face.boundaries.push_back({piecesOf(child(boundary.integer(5)).de), {}});
    }
    faces.push_back(std::move(face));
}

void WrittenShapes::addShell(const WrittenEntity& shell)
{
    std::map<int, int> balanceOfEdge;
    for (int i = 0; i < shell.integer(1); ++i) {
        const WrittenEntity& entity = child(shell.integer(2 + 2 * i));
        Face face{entity.de, child(entity.integer(1)).de, shell.integer(3 + 2 * i) == 1, {}};
        for (int k = 0; k < entity.integer(2); ++k) {
            const WrittenEntity& loop = child(entity.integer(4 + k));
            Pieces pieces;
            std::vector<int> vertices;
            // Each use takes five parameters, the last a count of 2D curves that must be zero for
            // this stride to hold.
            for (int use = 0; use < loop.integer(1); ++use) {
                const WrittenEntity& list = child(loop.integer(3 + 5 * use));
                const int edge = loop.integer(4 + 5 * use);
                const bool forward = loop.integer(5 + 5 * use) == 1;
                // A record is a curve, then vertex list and index for its start and again for its
                // end. Edge 1 begins at parameter 2, edge 2 at 7.
                const int record = 5 * edge - 3;
                pieces.push_back({scanned_.read<iges_curve>(child(list.integer(record)).de), forward});
                // Two agreeing faces run a common edge in opposite directions, +1 and -1, which
                // cancel; a face whose flag is off swaps its signs. An edge used once is left over
                // and fails the test after the loop. The key is the edge's number alone, so the
                // loops of a shell must share one edge list.
                balanceOfEdge[edge] += forward == face.agrees ? 1 : -1;

                const double length = sizeOf(samplesOf({pieces.back()}));
                for (const int end : {0, 1}) {
                    const int field = record + (forward == (end == 0) ? 1 : 3);
                    vertices.push_back(list.integer(field + 1));
                    const Point vertex = pointIn(child(list.integer(field)), 3 * vertices.back() - 1);
                    require(vertex.DistanceTo(pieces.back().at(end)) < 0.01 * length, loop.de,
                            "a vertex is off its edge");
                }
            }
            // Starts lie at even places and ends at odd ones, so three edges compare 1 with 2, 3
            // with 4 and 5 with 0.
            for (std::size_t end = 1; end < vertices.size(); end += 2)
                require(vertices[end] == vertices[(end + 1) % vertices.size()], loop.de,
                        "edges share no vertex");
            face.boundaries.push_back({std::move(pieces), {}});
        }
        faces.push_back(std::move(face));
    }
    require(std::ranges::all_of(balanceOfEdge, [](const auto& edge) { return edge.second == 0; }), shell.de,
            "an edge is not used once each way");
}

std::pair<Point, Point> WrittenShapes::footOn(const Face& face, const Point& point)
{
    const WrittenEntity& surface = file.at(face.surface);
    if (surface.type == Type::Plane) {
        const Point normal = pointIn(surface);
        // The signed distance is right only for a unit normal, which is taken as written. For
        // normal (0, 0, 1), constant 2 and point (1, 1, 5) it is 3, and the foot is (1, 1, 2).
        return {point - normal * (normal.Dot(point) - surface.real(4)), normal};
    }
    if (surface.type < Type::PlaneSurface) {
        const iges_surfaceHandle entity = surfaceOf(face);
        const VEXAPoint2D uv = standardParameters(entity, point);
        return {standardPoint(entity, uv), standardNormal(entity, uv)};
    }
    // The elementary surfaces, each with the normal that points away from its middle.
    const Point origin = pointIn(file.at(surface.integer(1)));
    const auto around = [&](const Point& centre, double radius) {
        const Point normal = (point - centre).Normalized();
        return std::pair(centre + normal * radius, normal);
    };
    if (surface.type == Type::SphericalSurface)
        return around(origin, surface.real(2));
    const Point axis = pointIn(file.at(surface.integer(2))).Normalized();
    const double height = axis.Dot(point - origin);
    if (surface.type == Type::PlaneSurface)
        return {point - axis * height, axis};
    if (surface.type == Type::CylindricalSurface)
        return around(origin + axis * height, surface.real(3));
    const Point outwards = (point - origin - axis * height).Normalized();
    if (surface.type == Type::ToroidalSurface)
        return around(origin + outwards * surface.real(3), surface.real(4));
    // Any type left is taken as a cone, with its half-angle in degrees and a radius that grows
    // with height by the tangent: radius 2 becomes 5 at height 3 and 45 degrees.
    const double angle = surface.real(4) * Gk_Def::VEXAPI / 180;
    return {origin + axis * height + outwards * (surface.real(3) + height * std::tan(angle)),
            outwards * std::cos(angle) - axis * std::sin(angle)};
}

void WrittenShapes::checkParametric(const Face& face, const Boundary& boundary, double tolerance,
                                    double slack)
{
    const iges_surfaceHandle surface = surfaceOf(face);
    const Gk_Span span = standardSpan(surface);
    const std::vector<Point> samples = samplesOf(boundary.parametric);
    // Parameter units have nothing to do with lengths, so the 2D gap is measured against the size
    // of the 2D loop and not with tolerance, which is a 3D distance.
    require(isClosed(boundary.parametric, slack * sizeOf(samples)), face.de, "a 2D boundary is open");
    const auto isInside = [&](const Point& uv) {
        return std::ranges::all_of(std::array{0, 1}, [&](int axis) {
            return std::abs(span[axis].clamp(uv[axis]) - uv[axis]) <= slack * span[axis].length();
        });
    };
    require(std::ranges::all_of(samples, isInside), face.de, "a 2D boundary leaves its surface");

    // The shoelace sum gives twice the signed area, positive when counter-clockwise: 2 for the
    // unit square.
    double area = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        area += samples[i].VectorProduct(samples[(i + 1) % samples.size()]).z();
    // The outer boundary must run counter-clockwise and the holes must not. It is recognised by
    // its address, so the caller has to pass an element of face.boundaries and not a copy.
    require((area > 0) == (&boundary == &face.boundaries.front()), face.de, "the material is on the right");

    // A 2D curve along a pole has no 3D curve, so ends are matched by place rather than by number.
    for (const Piece& piece : boundary.parametric) {
        const Point start = standardPoint(surface, flat(piece.at(0)));
        const auto startsThere = [&](const Piece& model) {
            return model.at(0).DistanceTo(start) <= tolerance;
        };
        require(boundary.model.empty() || std::ranges::any_of(boundary.model, startsThere), face.de,
                "the 2D and 3D boundaries differ");
    }
}

void WrittenShapes::checkFace(const Face& face, double slack)
{
    // The largest boundary sets the scale for all, so a small hole gets the tolerance of its face
    // and not one of its own size.
    double size = 0;
    for (const Boundary& boundary : face.boundaries)
        size = std::max(size, sizeOf(samplesOf(boundary.model)));
    for (const Boundary& boundary : face.boundaries) {
        require(isClosed(boundary.model, slack * size), face.de, "a 3D boundary is open");
        if (!boundary.parametric.empty())
            checkParametric(face, boundary, slack * size, slack);
    }
}

std::vector<std::string> WrittenShapes::faults(double slack)
{
    for (const Face& face : faces)
        checkFace(face, slack);
    // Leaves the list empty: a second call finds the geometric faults again, but not those from
    // construction.
    return std::exchange(faults_, {});
}
