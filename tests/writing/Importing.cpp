/*
 * Drives a writer document through a test and builds the host bodies that it is fed with. A test
 * fills the model, start() ties a new writer to it, import() runs one importer, and save() writes
 * the file, reads it back and lets the writer go. Meanwhile a subscription to the event bus
 * records events and losses as text. The builders grow a body by index into its vertices and
 * edges, so faces made one after another in the same body join along shared edges.
 */
#include "Importing.h"

#include "file/Diagnostics.h"
#include "toolkit/base/ProgressEvents.h"
#include "toolkit/base/VEXAFile.h"
#include "toolkit/document/VEXAEndTranslateEntityEvent.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"

namespace importing {
namespace {

// A finished stage is just the closing bracket, so a stage with two items reads "(Name of 2: 1
// 2)". Events of other kinds add nothing.
std::string describe(const VEXCEvent& event)
{
    if (const auto* stage = dynamic_cast<const VEXAConversionStageEvent*>(&event))
        return stage->IsFinished()
                   ? ")"
                   : "(" + stage->GetStageName() + " of " + std::to_string(stage->GetItemCount()) + ":";
    if (const auto* item = dynamic_cast<const VEXAStartTranslateEntityEvent*>(&event))
        return " " + std::to_string(item->itemNumber);
    return dynamic_cast<const VEXAEndTranslateEntityEvent*>(&event) ? " linked" : "";
}

int vertexAt(host::Body& body, const Point& point)
{
    const auto known = std::ranges::find_if(
        body.vertices, [&](const Point& vertex) { return vertex.DistanceTo(point) < 1e-12; });
    // The index is taken before the push_back, which may invalidate the iterator. For a new point
    // it equals the old size, which is just where the point then lands: with three vertices, a
    // fourth gets 3.
    const auto index = static_cast<int>(known - body.vertices.begin());
    if (known == body.vertices.end())
        body.vertices.push_back(point);
    return index;
}

// The corners are parameters on the surface and must lie within 0 to size both ways, as that
// square becomes the face's span.
host::Face faceOver(host::Body& body, const Gk_BaseSurface3Handle& surface,
                    const std::vector<VEXAPoint2D>& corners, double size)
{
    host::Face face;
    face.surface = surface;
    face.span = {Gk_Domain(0, size), Gk_Domain(0, size)};
    face.loops.emplace_back(polygon(body, *surface, corners)).outer = true;
    return face;
}

} // namespace

ImportTest::ImportTest()
    : subscription_(VEXCEventBus::GetEventBus().Subscribe([this](const VEXCEvent& event) {
          events += describe(event);
          if (const auto* loss = dynamic_cast<const iges::GeometryLostEvent*>(&event))
              losses.push_back(loss->text);
      }))
{}

void ImportTest::start()
{
    // Dropping the old writer first keeps this handle from holding it while the new one is
    // constructed.
    writer = nullptr;
    writer = vexa::make<IGES_DocumentTag>(false, true);
    source = vexa::make<host::ModelDocument>(model);
    // The user options are picked up here, which is why option() only acts on the next start.
    const VEXAConverterHandle converter = options_->CreateNested();
    converter->SetInputDocument(source.get());
    converter->SetOutputDocument(writer.get());
    EXPECT_EQ(writer->Acquire<VEXAImportRepresentation>(VEXARepType::BRep)->ProcessUserOptions(),
              VEXAResult::Success);

    VEXAUnit unit{};
    EXPECT_EQ(writer->GetDefaultUnit(unit), VEXAResult::Success);
    EXPECT_EQ(writer->SetUnit(unit), VEXAResult::Success);
    // Cleared last, so that events of the setup do not show up in what a test compares. The
    // summary is left to import().
    events.clear();
    losses.clear();
}

// Needs a writer, which the overload without arguments starts if there is none. The result is
// handed back unchecked so that a test can expect a failure, but the post-import step must succeed
// even then.
VEXAResult ImportTest::import(VEXAExportRepresentation& exporter)
{
    // An importer of its own, which is gone by the time of the save.
    VEXAHandle<VEXAImportRepresentation> importer;
    EXPECT_EQ(writer->GetMorvaneImportRep(exporter.GetType(), importer), VEXAResult::Success);
    const VEXAResult result = importer->DoImport(&exporter);
    EXPECT_EQ(importer->DoPostImport(), VEXAResult::Success);
    summary.clear();
    for (const auto& item : importer->GetSummary().GetItems())
        summary.push_back(item.label + " " + std::to_string(item.count));
    return result;
}

WrittenFile ImportTest::save()
{
    const std::string path = folder_.path("written.igs");
    writer->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(path)));
    EXPECT_EQ(writer->DoPostProcess(), VEXAResult::Success);
    EXPECT_EQ(writer->DoSave(), VEXAResult::Success);
    // Lets go of the document before its file is read. It also makes the next import() without
    // arguments begin a new one.
    writer = nullptr;
    const std::string text = contentOf(path);
    EXPECT_TRUE(isWellFormed(text));
    return WrittenFile(text);
}

WrittenFile ImportTest::write()
{
    start();
    EXPECT_EQ(import(), VEXAResult::Success);
    return save();
}

host::Coedge lineBetween(host::Body& body, const Point& from, const Point& to)
{
    const int start = vertexAt(body, from);
    const int end = vertexAt(body, to);
    // An edge is reused when it runs the other way, as it does between two neighbouring faces with
    // matching orientation; the coedge is then marked as reversed.
    for (int i = 0; i < std::ssize(body.edges); ++i)
        if (body.edges[i].start == end && body.edges[i].end == start)
            return {i, false, {}};
    // The direction is the full difference of the points, so the domain from 0 to 1 ends exactly
    // at the second one.
    body.edges.push_back(
        {.curve = vexa::make<VEXALine3D>(from, to - from), .domain = {0, 1}, .start = start, .end = end});
    return {static_cast<int>(body.edges.size()) - 1, true, {}};
}

host::Loop polygon(host::Body& body, const Gk_BaseSurface3& surface, const std::vector<VEXAPoint2D>& corners)
{
    host::Loop loop;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const VEXAPoint2D from = corners[i];
        // The remainder closes the loop: after the last corner comes the first.
        const VEXAPoint2D to = corners[(i + 1) % corners.size()];
        const double points[] = {from.x(), from.y(), to.x(), to.y()};
        const double breaks[] = {0, 1};
        const int multiplicities[] = {2, 2};
        loop.coedges.push_back(lineBetween(body, surface.eval(from), surface.eval(to)));
        // The pcurve follows the coedge from corner to corner, even where the edge is a reused one
        // that runs the other way.
        loop.coedges.back().pcurve = {1, 2, points, 2, breaks, multiplicities, nullptr, false};
    }
    return loop;
}

host::Shell tetrahedron(host::Body& body, const Point& corner, double size)
{
    const Point p[] = {corner, corner + Point(size, 0, 0), corner + Point(0, size, 0),
                       corner + Point(0, 0, size)};
    host::Shell shell;
    // Every pair of corners occurs once in each direction, so the twelve coedges share six edges.
    // The order of the corners also sets the normal: 0, 2, 1 turns from y to x and faces down,
    // away from the solid.
    for (const auto& [a, b, c] : {std::array{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}) {
        const Point along = p[b] - p[a];
        const Point across = p[c] - p[a];
        const Point u = along.Normalized();
        // The double product gives the direction in the face that is square to the first edge and
        // on the third corner's side. For size 1 the slanted face has corners near (0, 0), (1.41,
        // 0) and (0.71, 1.22), within the span of 2.
        const Point v = along.VectorProduct(across).VectorProduct(along).Normalized();
        shell.faces.push_back(faceOver(body, vexa::make<Gk_Plane3>(p[a], u, v),
                                       {{0, 0}, {along.Length(), 0}, {across.Dot(u), across.Dot(v)}},
                                       2 * size));
    }
    return shell;
}

host::Body solidAt(const Point& corner)
{
    host::Body body;
    body.lumps.push_back({{tetrahedron(body, corner)}});
    return body;
}

Gk_BaseSurface3Handle degenerateNet()
{
    // The first two points coincide and so do the last two, so the net shrinks to the segment from
    // (1, 2, 3) to (2, 2, 3).
    const double corners[] = {1, 2, 3, 1, 2, 3, 2, 2, 3, 2, 2, 3};
    const double breaks[] = {0, 1};
    const int multiplicities[] = {2, 2};
    return vexa::make<Gk_BSSurface3>(VEXABSplineNetDef3D(
        1, 1, 2, 2, corners, nullptr, 2, breaks, multiplicities, 2, breaks, multiplicities, false, false));
}

host::Body squareSheet(Gk_BaseSurface3Handle surface)
{
    if (!surface)
        surface = vexa::make<Gk_Plane3>(Point(), Point(1, 0, 0), Point(0, 1, 0));
    host::Body body;
    body.sheets.push_back({{faceOver(body, surface, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1)}});
    return body;
}

// Fewer than two points give an empty wire. A path that goes back along a line lists the same edge
// again.
host::Body wireThrough(const std::vector<Point>& points)
{
    host::Body body;
    for (std::size_t i = 1; i < points.size(); ++i)
        body.wire.push_back(lineBetween(body, points[i - 1], points[i]).edge);
    return body;
}

// Equal points are all kept here, since they do not pass through the vertex search.
host::Body pointsAt(const std::vector<Point>& points)
{
    host::Body body;
    for (const Point& point : points)
        body.points.push_back({point, {}});
    return body;
}

// Gives an empty list if the file has no entity of the type.
Ints each(const WrittenFile& file, int type, std::size_t parameter)
{
    Ints values;
    for (const WrittenEntity& entity : file.ofType(type))
        values.push_back(entity.integer(parameter));
    return values;
}

} // namespace importing
