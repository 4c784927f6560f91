/*
 * Builds records for small test shapes and adds them to an IgesFile. Parts are added before
 * whatever points to them, because a record needs the numbers that the earlier calls returned. The
 * functions that return text leave the adding to the caller, while the add functions return the
 * new entity's number.
 */
#include "support/Shapes.h"

#include <array>

using Points = std::vector<VEXAPoint3D>;

int addLineFrom(IgesFile& file, double x, double y, double z, Entry entry)
{
    return file.add(record(110, x, y, z, x, y, z + 1), entry);
}

int addSquareFrom(IgesFile& file, double x, double y, double z, Entry entry)
{
    // The corners run along x first and then along y, in step with the control points of a 128,
    // whose first index varies fastest.
    const Points corners = {{x, y, z}, {x + 1, y, z}, {x, y + 1, z}, {x + 1, y + 1, z}};
    return file.add(record(128, "1,1,1,1,0,0,1,0,0", "0,0,1,1", "0,0,1,1", "1,1,1,1", corners, "0,1,0,1"),
                    entry);
}

int addFaceFrom(IgesFile& file, double x, double y, double z, Entry entry)
{
    const int surface = addSquareFrom(file, x, y, z, {.status = kDependent});
    return file.add(record(144, surface, 0, 0, 0), entry);
}

std::string definitionOf(const std::vector<int>& members, std::string_view name)
{
    return record(308, 0, hollerith(name), members.size(), members);
}

std::string instanceOf(int definition, double x, double y, double z, double scale)
{
    return record(408, definition, x, y, z, scale);
}

std::string groupOf(const std::vector<int>& members)
{
    return record(402, members.size(), members);
}

int addSubfigure(IgesFile& file, const std::vector<int>& members, Entry entry, std::string_view name)
{
    return file.addChild(definitionOf(members, name), entry);
}

int addInstance(IgesFile& file, int subfigure, const VEXAPoint3D& at, double scale, Entry entry)
{
    return file.add(instanceOf(subfigure, at.x(), at.y(), at.z(), scale), entry);
}

int addGroup(IgesFile& file, const std::vector<int>& members, Entry entry)
{
    // This replaces any form that the caller put into the entry; the other fields stay.
    entry.form = 7;
    return file.add(groupOf(members), entry);
}

int addTetrahedronFrom(IgesFile& file, const VEXAPoint3D& corner, Entry entry, Entry faceEntry)
{
    const Points corners{corner, corner + VEXAPoint3D(1, 0, 0), corner + VEXAPoint3D(0, 1, 0),
                         corner + VEXAPoint3D(0, 0, 1)};
    const int vertices = file.addChild(record(502, corners.size(), corners), {.form = 1});

    // Holds the one-based position of an edge in the edge list, under both directions, so a face
    // can look it up whichever way it runs. The order is 0-1, 0-2, 0-3, 1-2, 1-3, 2-3, which makes
    // edge 1-2 number 4.
    int edgeNumber[4][4] = {};
    std::vector<int> edgeList;
    for (int from = 0, count = 0; from < 4; ++from) {
        for (int to = from + 1; to < 4; ++to) {
            edgeNumber[from][to] = edgeNumber[to][from] = ++count;
            // An edge takes five values: its curve, then a vertex list and a position for the
            // start, and the same for the end. Positions count from 1, hence the + 1.
            edgeList.insert(edgeList.end(), {file.addChild(record(110, corners[from], corners[to])), vertices,
                                             from + 1, vertices, to + 1});
        }
    }
    const int edges = file.addChild(record(504, 6, edgeList), {.form = 1});

    // The order of the corners decides the normal below. For {0, 2, 1} it is y cross x, which is
    // -z and points out of the base.
    constexpr std::array<int, 3> anticlockwiseFromOutside[] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    faceEntry.form = 1;
    std::vector<int> faces;
    for (const auto& [a, b, c] : anticlockwiseFromOutside) {
        std::vector<int> uses;
        // Edges were stored from the lower corner to the higher, so from < to tells whether the
        // face follows the edge's own direction. Face {0, 2, 1} uses edge 2 forwards, then edges 4
        // and 1 backwards.
        for (const auto& [from, to] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)})
            uses.insert(uses.end(), {0, edges, edgeNumber[from][to], from < to, 0});
        const VEXAPoint3D normal =
            (corners[b] - corners[a]).VectorProduct(corners[c] - corners[a]).Normalized();
        const int origin = file.addChild(record(116, corners[a]));
        const int plane = file.addChild(record(190, origin, file.addChild(record(123, normal))));
        const int loop = file.addChild(record(508, 3, uses), {.form = 1});
        faces.insert(faces.end(), {file.addChild(record(510, plane, 1, 1, loop), faceEntry), 1});
    }
    return file.add(record(186, file.addChild(record(514, 4, faces), {.form = 1}), 1, 0), entry);
}
