/*
 * Sends model bodies through the B-rep importer and checks the IGES entities written, the losses
 * and warnings reported, the events fired and the running counters. Solids go out as 186 entities
 * when they close, and otherwise as trimmed faces; wires become polylines, composites or single
 * lines, and points stand alone. Most tests fill the model, set options and call write, while
 * those that care about the result code or the writer's contents call start and import themselves.
 * The source is often spoiled on purpose, to fix what is still written and what counts as lost.
 */
#include "Importing.h"
#include "file/iges_options.h"
#include "representation/VEXAIgesBRepImporter.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"
#include "topology/IGES_BodyTag.h"

#include <functional>

namespace importing {
namespace {

using host::Body;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Solids are written as solids here unless a test sets an option that sends them down another
// road.
class BodyImport : public ImportTest {
protected:
    BodyImport() { option("TranslateSolidAsSolid", true); }
};

// Three tetrahedra with 4 vertices and 6 edges each give 12 and 18 entries, all held in one vertex
// list and one edge list.
TEST_F(BodyImport, LumpsAndVoidsShareOneVertexListAndOneEdgeList)
{
    Body& body = model.bodies.emplace_back();
    body.lumps.push_back({{tetrahedron(body, {0, 0, 0}, 10), tetrahedron(body, {1, 1, 1})}});
    body.lumps.push_back({{tetrahedron(body, {20, 0, 0})}});
    body.lumps[0].shells[1].forward = body.lumps[1].shells[0].forward = false;
    body.lumps[0].shells[0].faces[1].forward = false;

    const WrittenFile file = write();
    EXPECT_EQ(each(file, 502, 1), Ints{12});
    EXPECT_EQ(each(file, 504, 1), Ints{18});
    EXPECT_EQ(each(file, 186, 2), (Ints{1, 0})) << "the outer shells' flags";
    EXPECT_EQ(each(file, 186, 3), (Ints{1, 0})) << "the numbers of voids";
    const WrittenEntity solid = file.ofType(186)[0];
    // The fifth value is the flag of the void, which was set to run backwards.
    EXPECT_EQ(solid.integer(5), 0);

    const WrittenEntity& shell = file.at(solid.integer(1));
    // Flags follow their faces in the shell, so values 3, 5 and 7 belong to the first three faces,
    // and only the second was turned.
    EXPECT_EQ((Ints{shell.integer(3), shell.integer(5), shell.integer(7)}), (Ints{1, 0, 1}));
    // The turned face's loop is as given: back along edge 3, then along two new edges.
    const WrittenEntity& loop = file.at(file.at(shell.integer(4)).integer(4));
    EXPECT_EQ(loop.text.substr(0, 6), "508,3,");
    // An entry of this loop takes five values, the first starting at 2 and the second at 7. The
    // edge number and sense are therefore at 4 and 5, then at 9 and 10.
    EXPECT_EQ((Ints{loop.integer(4), loop.integer(5), loop.integer(9), loop.integer(10)}),
              (Ints{3, 0, 4, 1}));
    EXPECT_EQ(reports.diagnostics(), "");
    EXPECT_THAT(reports.warnings, IsEmpty());
}

// A 510 has no colour or level of its own, but those of its surface: faces on one net share an entity for
// each way that they show.
TEST_F(BodyImport, FacesOnOneNetShareItsEntityOnlyWhileTheyShowAlike)
{
    Body& body = model.bodies.emplace_back();
    body.lumps.push_back({{tetrahedron(body, {0, 0, 0})}});
    auto& faces = body.lumps[0].shells[0].faces;
    // One handle goes to three faces, so the importer sees the same surface each time and may
    // share its entity.
    const auto net = vexa::make<Gk_BSSurface3>(faces[0].surface->bspline(faces[0].span));
    const std::array<double, 3> custom{0.3, 0.6, 0.2};
    const struct {
        Ints levels;
        std::size_t nets;
    } cases[] = {{{11, 22, 33}, 3}, {{11, 11, 11}, 1}, {{11, 22, 22}, 2}};
    // Levels 11, 22 and 22 need two entities: one for the first face and one shared by the other
    // two.
    for (const auto& [levels, nets] : cases) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            faces[i].surface = net;
            faces[i].attributes.edit() = {.color = custom, .level = levels[i]};
        }
        const WrittenFile file = write();
        Ints written;
        for (const WrittenEntity& face : file.ofType(510))
            written.push_back(file.at(face.integer(1)).level);
        // The fourth face is not on the net and has no level from the case, so it is left out of
        // the comparison.
        written.pop_back();
        EXPECT_EQ(written, levels);
        EXPECT_EQ(file.ofType(128).size(), nets) << levels[1];
    }
}

// The exporter claims that each lump has two sub-lumps and returns the lump itself for both, so
// one lump has to come out as two solids.
TEST_F(BodyImport, EachSubLumpIsASolid)
{
    struct Divided : host::ModelBRepExporter {
        using ModelBRepExporter::ModelBRepExporter;
        VEXAResult GetNumberOfSubLumpsFromLump(const VEXAIdentifier&, int& count) override
        {
            count = 2;
            return VEXAResult::Success;
        }
        VEXAResult GetSubLumpFromLumpAt(const VEXAIdentifier& lump, int, VEXAIdentifier& subLump) override
        {
            subLump = lump;
            return VEXAResult::Success;
        }
    };
    model.bodies = {solidAt({})};
    EXPECT_EQ(import <Divided>(), VEXAResult::Success);
    EXPECT_THAT(save().ofType(186), SizeIs(2));
}

// The turned coedge makes two faces use an edge the same way, so reading the solid back finds bad
// topology and warns, yet it is still written as one 186. Centimetres become millimetres, so (1,
// 2, 3) must be (10, 20, 30); scaling twice would give 100 for the first coordinate.
TEST_F(BodyImport, ASolidThatReadsAsLooseFacesIsStillScaledOnce)
{
    Body& body = model.bodies.emplace_back(solidAt({1, 2, 3}));
    body.lumps[0].shells[0].faces[3].loops[0].coedges[0].forward ^= true;
    model.unit = VEXAUnit::Centimeter;
    const WrittenFile file = write();
    EXPECT_THAT(reports.warnings, SizeIs(1));
    EXPECT_THAT(file.ofType(186), SizeIs(1));
    // The first point starts at value 2 in the vertex list, after the count, and at value 1 in the
    // line and the point.
    for (const auto& [type, parameter] : {std::pair{502, 2}, {110, 1}, {116, 1}})
        EXPECT_THAT(pointAt(file.ofType(type).at(0), parameter), IsNear(10, 20, 30)) << type;
}

// A surface that is present but cannot be read as anything does not stop the solid from being
// written. It costs two warnings for the face, the unstitching warning for the body, and one
// recorded loss.
TEST_F(BodyImport, ASolidWithAFaceWhoseSurfaceReadsAsNothingIsReportedAsUnstitchedAndWrittenWhole)
{
    Body& body = model.bodies.emplace_back(solidAt({1, 2, 3}));
    body.lumps[0].shells[0].faces[3].surface = degenerateNet();

    const WrittenFile file = write();
    EXPECT_THAT(file.ofType(186), SizeIs(1));
    EXPECT_THAT(reports.warnings,
                ElementsAre("Ignoring degenerate surface data (DE 0)",
                            "Entity failed to get converted. DE: 0", IGES_BodyTag::kUnstitchingWarning));
    EXPECT_THAT(losses, ElementsAre("Entity failed to get converted. DE: 0"));
}

// One open shell anywhere turns the whole body into trimmed faces, including the lumps that do
// close. The three tetrahedra have 12 faces; a removed or failed face leaves 11, and an empty lump
// changes nothing.
TEST_F(BodyImport, ASolidThatDoesNotCloseIsWrittenAsFaces)
{
    // The return type is spelled out because the lambda would otherwise return a copy, and the
    // changes would miss the model.
    const auto lastFace = [](Body& body) -> host::Face& { return body.lumps[1].shells[1].faces.back(); };
    const struct {
        const char* name;
        std::function<void(Body&)> spoil;
        std::size_t faces;
        Texts losses;
    } cases[] = {
        {"an open second lump", [](Body& body) { body.lumps[1].shells[0].faces.pop_back(); }, 11, {}},
        {"an open void", [](Body& body) { body.lumps[1].shells[1].faces.pop_back(); }, 11, {}},
        {"a lump without a shell", [](Body& body) { body.lumps.emplace_back(); }, 12, {}},
        {"no surface",
         [&](Body& body) { lastFace(body).surface = nullptr; },
         11,
         {"Trim face create failed"}},
        {"a further face without loops",
         [&](Body& body) {
             // Once the copy is added it is itself the last face, so the next line clears the
             // copy's loops and not those of the original. Thirteen faces are given and twelve are
             // written.
             body.lumps[1].shells[1].faces.push_back(host::Face(lastFace(body)));
             lastFace(body).loops.clear();
         },
         12,
         {"Trim face create failed"}},
    };
    for (const auto& [name, spoil, faces, lost] : cases) {
        SCOPED_TRACE(name);
        Body& body = (model.bodies = {solidAt({20, 0, 0})})[0];
        body.lumps.push_back({{tetrahedron(body, {0, 0, 0}, 10), tetrahedron(body, {1, 1, 1})}});
        spoil(body);

        const WrittenFile file = write();
        EXPECT_THAT(file.ofType(186), IsEmpty());
        EXPECT_THAT(file.ofType(144), SizeIs(faces));
        EXPECT_EQ(losses, lost);
    }
    // Warnings add up over the cases, one for each, whereas the losses were compared case by case.
    EXPECT_THAT(reports.warnings, SizeIs(std::size(cases)));

    // With sheets switched off the open solid has no form left to be written in, so the import
    // fails and the writer stays empty.
    option("TranslateSheetBodies", false);
    start();
    EXPECT_EQ(import(), VEXAResult::Failure);
    EXPECT_EQ(writer->GetNumberOfSolids(), 0);
    EXPECT_THAT(losses, SizeIs(1));
}

TEST_F(BodyImport, TheUnstitchingWarningNamesTheSolidByItsSourceNumberWhereItHasOne)
{
    // Judged from the entities, found by building the topology, and found before either.
    const struct {
        const char* name;
        std::function<void(Body&)> spoil;
    } cases[] = {
        {"a face whose surface fails",
         [](Body& body) { body.lumps[0].shells[0].faces[3].surface = degenerateNet(); }},
        {"an edge used twice the same way",
         [](Body& body) { body.lumps[0].shells[0].faces[3].loops[0].coedges[0].forward ^= true; }},
        {"an open shell", [](Body& body) { body.lumps[0].shells[0].faces.pop_back(); }},
    };
    for (const auto& [name, spoil] : cases) {
        // With source number 43 the warning must carry 43, and a body with number 0 has none, so 0
        // is reported.
        for (const int number : {43, 0}) {
            SCOPED_TRACE(std::string(name) + ", number " + std::to_string(number));
            Body& body = (model.bodies = {solidAt({1, 2, 3})})[0];
            body.sourceId = number;
            spoil(body);
            reports.clear();
            (void)write();
            // Warnings and warned entities are filled side by side, so the position of the text
            // gives the position of its number.
            const auto warning = std::ranges::find(reports.warnings, IGES_BodyTag::kUnstitchingWarning);
            ASSERT_NE(warning, reports.warnings.end());
            EXPECT_EQ(reports.warnedEntities.at(warning - reports.warnings.begin()), number);
        }
    }
}

// An edge without a curve that starts and ends at one vertex is a pole, which is left out
// silently. With two different vertices the same lack is a loss.
TEST_F(BodyImport, AnEdgeWithoutACurveIsALossUnlessItIsAPole)
{
    Body& body = model.bodies.emplace_back(solidAt({}));
    body.edges.push_back({.curve = nullptr, .domain = {0, 1}, .start = 0, .end = 0});
    // Index 6 is the edge just added, as the tetrahedron already has edges 0 to 5.
    body.lumps[0].shells[0].faces[0].loops[0].coedges.push_back({6, true, {}});
    EXPECT_EQ(each(write(), 504, 1), Ints{6});
    EXPECT_THAT(losses, IsEmpty());

    body.edges[0].curve = nullptr;
    // Edge 0 lies on two faces, so two loops shrink from 3 entries to 2, but the loss is reported
    // once.
    EXPECT_EQ(each(write(), 508, 1), (Ints{2, 3, 2, 3}));
    EXPECT_THAT(losses, ElementsAre("Edge creation failed"));
}

// A closed edge has no vertex in the model, so one is made where its curve starts. The centre (5,
// 0, 0) plus the first axis (0, 2, 0) puts it at (5, 2, 0), and the edge uses it for both ends.
TEST_F(BodyImport, ARingGetsAVertexAndPartnersOfOneSenseAssert)
{
    struct Partnered : host::ModelBRepExporter {
        using ModelBRepExporter::ModelBRepExporter;
        VEXAResult GetPartnerCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& partner) override
        {
            // Names the coedge asked about last as the partner. Both discs use the ring forwards,
            // so the second gets a partner of its own sense, which must raise one assertion.
            partner = std::exchange(previous, coedge);
            return VEXAResult::Success;
        }
        VEXAIdentifier previous;
    };
    host::Face disc = squareSheet().sheets[0].faces[0];
    disc.loops[0].coedges = {{0, true, {}}};
    Body& body = model.bodies.emplace_back();
    body.edges.push_back({.curve = vexa::make<VEXAEllipse3D>(Point(5, 0, 0), Point(0, 2, 0), Point(-2, 0, 0)),
                          .domain = Gk_Domain::fullTurn()});
    body.lumps.push_back({{{{disc, disc}}}});

    EXPECT_EQ(import <Partnered>(), VEXAResult::Success);
    EXPECT_THAT(reports.takeAssertions(), SizeIs(1));
    const WrittenFile file = save();
    ASSERT_EQ(each(file, 502, 1), Ints{1});
    EXPECT_THAT(pointAt(file.ofType(502)[0], 2), IsNear(5, 2, 0));
    // Values 4 and 6 are the numbers of the start and end vertex in the first entry of the edge
    // list.
    EXPECT_EQ(each(file, 504, 4), each(file, 504, 6));
}

// The event string fixes the order of calls for a solid, a sheet, a wire and free points, and the
// nesting of faces and edges within their body.
TEST_F(BodyImport, EachRoadFiresItsEventsAndTheCountersAddUpAcrossFiles)
{
    model.bodies = {solidAt({}), squareSheet(), wireThrough({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
                    pointsAt({{1, 2, 3}, {4, 5, 6}})};
    model.bodies[1].sheets.push_back(host::Shell(model.bodies[1].sheets[0]));
    const WrittenFile file = write();
    EXPECT_EQ(events, "(Body of 4:(Edge of 6: 1 2 3 4 5 6)(Lump of 1:(Face of 4: 1 2 3 4) 1) 1"
                      "(TrimFace of 2: 1 1) linked 2(WireEdge of 2: 1 2) linked 3 linked 4)");
    EXPECT_THAT(summary, ElementsAre("Solid Bodies 1", "Sheet Bodies 2", "Wire Bodies 1", "Acorn Bodies 2"));
    EXPECT_THAT(pointAt(file.ofType(116).back(), 1), IsNear(4, 5, 6));

    option("TranslateSolidAsSheets", true);
    model.bodies.resize(1);
    write();
    EXPECT_EQ(events, "(Body of 1:(TrimFace of 4: 1 2 3 4) linked 1)");
    // The second file adds the solid's four faces to the two sheets already counted, making 6; the
    // other counters keep what the first file gave them.
    EXPECT_THAT(summary, ElementsAre("Solid Bodies 1", "Sheet Bodies 6", "Wire Bodies 1", "Acorn Bodies 2"));
    EXPECT_EQ((Ints{iges_options::iw_nmsbo, iges_options::iw_nface, iges_options::iw_npt}), (Ints{1, 6, 0}));
}

// The result depends on whether each body gave something, not on whether every part of it
// survived. A body that loses one face but keeps another is a success, and so is one whose kind is
// switched off.
TEST_F(BodyImport, TheResultIsPartialWhenABodyGaveNoEntity)
{
    EXPECT_EQ(import(), VEXAResult::Empty);

    Body lost = squareSheet();
    lost.sheets[0].faces[0].surface = nullptr;
    Body damaged = lost;
    damaged.sheets.push_back(squareSheet().sheets[0]);
    // This body holds a sheet and a wire, so it gives two entries in the writer. Beside an empty
    // body the number of entries equals the number of bodies, and the result must still be
    // partial.
    Body ofTwoKinds = squareSheet();
    ofTwoKinds.wire = {0};
    option("TranslateFreePoints", false);
    const struct {
        const char* name;
        std::vector<Body> bodies;
        VEXAResult result;
        int kept;
    } cases[] = {
        {"a lost face alone", {damaged}, VEXAResult::Success, 1},
        {"a lost body", {lost, squareSheet()}, VEXAResult::Partial, 1},
        {"beside one that gives two", {ofTwoKinds, Body()}, VEXAResult::Partial, 2},
        {"points switched off", {pointsAt({{1, 2, 3}})}, VEXAResult::Success, 0},
    };
    for (const auto& [name, bodies, result, kept] : cases) {
        SCOPED_TRACE(name);
        model.bodies = bodies;
        start();
        EXPECT_EQ(import(), result);
        EXPECT_EQ(writer->GetNumberOfSolids(), kept);
    }
}

// A coordinate that is not a number costs only its own point.
TEST_F(BodyImport, APointThatIsNoNumberIsReportedAndTheOthersAreWritten)
{
    model.bodies = {pointsAt({{std::nan(""), 0, 0}, {1, 2, 3}})};
    EXPECT_EQ(write().types(), Ints{116});
    EXPECT_THAT(losses, ElementsAre("Point create failed"));
}

// The importer is used twice on one writer. The second call finds an empty body and must report
// partial, although the writer still holds the sheet from the first, and that sheet must not be
// added again.
TEST_F(BodyImport, EarlierCallsNeitherRepeatTheirBodiesNorHideALoss)
{
    model.bodies = {squareSheet()};
    start();
    VEXAIgesBRepImporter importer(writer.get());
    host::ModelBRepExporter exporter(*source);
    EXPECT_EQ(importer.DoImport(&exporter), VEXAResult::Success);
    model.bodies[0] = {};
    EXPECT_EQ(importer.DoImport(&exporter), VEXAResult::Partial);
    EXPECT_EQ(writer->GetNumberOfSolids(), 1);
}

// A null source is not available, while a source of another kind or a missing writer is a failure.
// None of these calls may fire an event.
TEST_F(BodyImport, RefusesAMissingOrForeignSource)
{
    start();
    VEXAIgesBRepImporter importer(writer.get());
    host::ModelAssemblyExporter assembly(*source);
    host::ModelBRepExporter bodies(*source);
    EXPECT_EQ(importer.DoImport(nullptr), VEXAResult::NotAvailable);
    EXPECT_EQ(importer.DoImport(&assembly), VEXAResult::Failure);
    EXPECT_EQ(VEXAIgesBRepImporter(nullptr).DoImport(&bodies), VEXAResult::Failure);
    EXPECT_EQ(VEXAIgesBRepImporter(nullptr).DoPostImport(), VEXAResult::Failure);
    EXPECT_EQ(events, "");
}

TEST_F(BodyImport, AWireIsAPolylineOnlyWhenItIsOneChainOfLines)
{
    option("TranslateWireAsCopious", true);
    const Body chain = wireThrough({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}});
    model.bodies = {chain};
    const WrittenFile file = write();
    ASSERT_EQ(file.types(), Ints{106});
    EXPECT_EQ(file.entities[0].form, 12);
    EXPECT_EQ(file.entities[0].integer(2), 5);
    // Values 1 and 2 come before the points, which take three values each, so the fifth point
    // starts at 3 + 4 * 3 = 15.
    EXPECT_THAT(pointAt(file.entities[0], 15), IsNear(0, 2, 0));
    EXPECT_EQ(iges_options::iw_ccurve, 4);

    // Starts the unit-long second edge a little late, which opens a gap of that length behind the
    // first edge.
    const auto shift = [](double gap) { return [gap](host::Edge& edge) { edge.domain = {gap, 1}; }; };
    // A gap of 0.0005 mm is bridged, but the same number in inches is 0.0127 mm and splits the
    // chain into composites of 1 and 3 curves. The arc still runs from (1, 0, 0) to (1, 1, 0), so
    // the chain holds as one composite of 4, but it is no longer a polyline.
    const struct {
        const char* name;
        std::function<void(host::Edge&)> change;
        VEXAUnit unit;
        Ints composites;
        Texts losses;
    } cases[] = {
        {"a gap within the tolerance", shift(5e-4), VEXAUnit::Millimeter, {}, {}},
        {"the same number in inches", shift(5e-4), VEXAUnit::Inch, {1, 3}, {}},
        {"a lost edge",
         [](host::Edge& edge) { edge.curve = nullptr; },
         VEXAUnit::Millimeter,
         {1, 2},
         {"Edge creation failed"}},
        {"an arc, whose ends are in its own frame",
         [](host::Edge& edge) {
             edge.curve = vexa::make<VEXAEllipse3D>(Point(1, 0.5, 0), Point(0, -0.5, 0), Point(0, 0, 0.5));
             edge.domain = {0, Gk_Def::VEXAPI};
         },
         VEXAUnit::Millimeter,
         {4},
         {}},
    };
    for (const auto& [name, change, unit, composites, lost] : cases) {
        SCOPED_TRACE(name);
        model.bodies = {chain};
        model.unit = unit;
        change(model.bodies[0].edges[1]);
        const WrittenFile written = write();
        EXPECT_EQ(each(written, 102, 1), composites);
        EXPECT_THAT(written.ofType(106), SizeIs(composites.empty() ? 1 : 0));
        EXPECT_EQ(losses, lost);
    }
}

// A wire of one edge is written as a bare line without a composite round it. A solid written as
// wires gives one line for each of its six edges, less the one without a curve.
TEST_F(BodyImport, ALoneEdgeAndTheEdgesOfASolidStandAlone)
{
    model.bodies = {wireThrough({{0, 0, 0}, {1, 0, 0}})};
    EXPECT_EQ(write().types(), Ints{110});

    option("TranslateSolidAsWires", true);
    model.bodies = {solidAt({})};
    model.bodies[0].edges[2].curve = nullptr;
    EXPECT_EQ(write().types(), Ints(5, 110));
    EXPECT_THAT(losses, ElementsAre("Wire create failed"));
    EXPECT_EQ((Ints{iges_options::iw_ncurve, iges_options::iw_ccurve}), (Ints{2, 1}));
}

} // namespace
} // namespace importing
