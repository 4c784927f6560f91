/*
 * Flattens a tree of entities into one ordered list of points, so that a test can compare where
 * geometry lies before and after a move. Two functions call each other: placedPoints asks
 * pointsBeforeMatrix for an entity's points, and that calls placedPoints again for the parts
 * inside, so matrices are applied as the calls return, innermost first. The rest supplies
 * matchers, expected points and input for such comparisons.
 */
#include "Placed.h"

#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_subfiginst_408.h"

namespace {

void append(Points& points, const Points& more)
{
    points.insert(points.end(), more.begin(), more.end());
}

Points pointsOfEdge(const iges_504_edgeHandle& edge)
{
    // A curve gives its start and then both vertices follow, so a curve and its vertices that
    // drift apart show up in a comparison.
    Points points = placedPoints(edge->get3dCurve());
    append(points, {edge->get_start_vert()->coordinates(), edge->get_end_vert()->coordinates()});
    return points;
}

Points pointsBeforeMatrix(const iges_entityHandle& entity)
{
    Points points;
    if (const auto curve = vexa::handle_cast<iges_curve>(entity)) {
        points = {curve->getStartPoint().coordinates()};
    } else if (const auto surface = vexa::handle_cast<iges_bsplinesurf_128>(entity)) {
        points.assign(surface->controlPoints().begin(), surface->controlPoints().end());
    } else if (const auto list = vexa::handle_cast<iges_edgelist_504>(entity)) {
        for (int i = 0; i < list->count(); ++i)
            append(points, pointsOfEdge(list->get_edge(i)));
    } else if (const auto loop = vexa::handle_cast<iges_loop_508>(entity)) {
        // A loop numbers its edges from one while get_edge counts from zero, hence the 1 taken
        // off.
        for (int i = 0; i < loop->no_of_edges(); ++i)
            append(points, pointsOfEdge(loop->getEdgeList(i)->get_edge(loop->listIndex(i) - 1)));
    } else if (const auto face = vexa::handle_cast<iges_face_510>(entity)) {
        points = placedPoints(face->get_surface());
        for (const auto& boundary : face->loops())
            append(points, placedPoints(boundary));
    } else if (const auto shell = vexa::handle_cast<iges_shell_514>(entity)) {
        for (const iges_514_data& use : shell->faces())
            append(points, placedPoints(use.face));
    } else if (const auto solid = vexa::handle_cast<iges_msbo_186>(entity)) {
        points = placedPoints(solid->GetShell());
        for (int i = 0; i < solid->GetNoOfVoidShells(); ++i)
            append(points, placedPoints(solid->GetVoidShell(i)));
    } else if (const auto collection = vexa::handle_cast<iges::Collection>(entity)) {
        points = placedPoints(collection->members());
    } else if (const auto instance = vexa::handle_cast<iges_subfiginst_408>(entity)) {
        for (const VEXAPoint3D& point : placedPoints(instance->get_subfigdef()))
            points.push_back(instance->S() * point);
    }
    return points;
}

} // namespace

Points placedPoints(const iges_entityHandle& entity)
{
    Points points = pointsBeforeMatrix(entity);
    if (entity && entity->get_xform())
        for (VEXAPoint3D& point : points)
            point = entity->get_xform()->morph().mapPoint(point);
    // An instance scales, then applies its matrix, then shifts. With scale 2, a quarter turn and a
    // shift of 10 in x, (1,0,0) becomes (2,0,0), then (0,2,0), then (10,2,0).
    const auto instance = vexa::handle_cast<iges_subfiginst_408>(entity);
    return instance ? shifted(points, instance->translation()) : points;
}

Points placedPoints(const Entities& entities)
{
    Points points;
    for (const iges_entityHandle& entity : entities)
        append(points, placedPoints(entity));
    return points;
}

testing::Matcher<Points> AreNear(const Points& expected)
{
    std::vector<testing::Matcher<VEXAPoint3D>> matchers;
    for (const VEXAPoint3D& point : expected)
        matchers.push_back(IsNear(point));
    // Order and length count too: an empty expected list matches only an empty result.
    return testing::ElementsAreArray(matchers);
}

iges_xform_124 quarterTurn(double x, double y, double z)
{
    const double rows[3][4] = {{0, -1, 0, x}, {1, 0, 0, y}, {0, 0, 1, z}};
    return iges_xform_124(rows);
}

Points quarterTurned(Points points, const VEXAPoint3D& shift)
{
    // The braces build the new point from the old coordinates before it is assigned, so x is still
    // there to become y: (2,1,0) turns to (-1,2,0).
    for (VEXAPoint3D& point : points)
        point = {-point.y(), point.x(), point.z()};
    return shifted(points, shift);
}

Points shifted(Points points, const VEXAPoint3D& shift)
{
    for (VEXAPoint3D& point : points)
        point = point + shift;
    return points;
}

std::string lineFrom(double x, double y, double z)
{
    return record(110, x, y, z, x + 1, y + 1, z + 1);
}

Entities rewritten(const Entities& entities)
{
    return readEntities(writeEntities(entities));
}
