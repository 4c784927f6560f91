/*
 * Writes small IGES files in memory, reads them through the exporter and checks the bodies,
 * topology and geometry that its queries give. A test first adds entities to the shared file and
 * keeps the DE number of each, then calls read, which makes a new document and pre-processes it.
 * From there bodyOf turns a DE into a pre-processed body, below walks down from it step by step,
 * and ask runs one query and throws if that fails. Queries come in two series, by identifier and
 * by tag, and several tests hold one against the other. Later tests cover releasing geometry,
 * requests from other threads, group links, options and lack of memory.
 */
#include "representation/Exporters.h"

#include "document/IGES_OptionDoc.h"
#include "file/IGES_Def.h"
#include "support/Corpus.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_LumpTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/IGES_VertexTag.h"

#include <thread>

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

using Source = VEXABRepExporter;
using Range = std::array<double, 2>;

// Entities added to the file reach the exporter only at the next read, so a test has to add them
// before it reads.
class BrepExporter : public ExporterTest {
protected:
    VEXAPoint3D pointOf(const VEXAIdentifier& vertex)
    {
        // For a vertex the native pointer leads to a plain point, which is copied out here, so the
        // result does not depend on the vertex keeping its geometry.
        return *static_cast<VEXAPoint3D*>(ask(&Source::GetPointFromVertex, vertex).GetNativePointer());
    }
    // Calls the query directly because ask would throw on a failure, which here simply means no.
    bool hasSurface(const VEXAIdentifier& face)
    {
        VEXAIdentifier surface;
        return brep->GetSurfaceFromFace(face, surface).IsSuccess();
    }

    IgesFile file;
};

TEST_F(BrepExporter, ASolidIsConsistentFromItsLumpDownToItsPoints)
{
    const int solid = addTetrahedronFrom(file, {1, 2, 3});
    read(file);
    const VEXAIdentifier body = bodyOf(solid);
    const VEXAIdentifier shell =
        below(body, {step::lumpsOfBody, step::subLumpsOfLump, step::shellsOfSubLump}).at(0);
    // A solid's shell is closed; the sheet in the next test gives the opposite answer.
    EXPECT_FALSE(ask(&Source::IsShellOpen, shell));

    VEXAHashList<VEXAIdentifier> edges, vertices;
    int edgeCount = 0, vertexCount = 0;
    succeed(VEXABRepExporterUtils::GetVerticesAndEdgesFrom3DLumps(brep, body, edges, vertices, edgeCount,
                                                                  vertexCount));
    // A tetrahedron has 6 edges and 4 vertices. Each edge belongs to two faces and each vertex to
    // three edges, so larger counts would mean that shared items were counted once per use.
    EXPECT_EQ(edgeCount, 6);
    EXPECT_EQ(vertexCount, 4);
    for (const VEXAIdentifier& edge : edges) {
        VEXAPoint3D origin, direction;
        Range domain{};
        // The line is origin + t * direction, with t running over the edge domain, so the two ends
        // of the domain have to land on the two vertices.
        succeed(geometry->GetLinearCurveData(ask(&Source::GetCurveFromEdge, edge), origin, direction));
        succeed(brep->GetEdgeDomain(edge, domain));
        // A true sense means that the curve runs from the start vertex to the end vertex. The two
        // point checks below rely on it, as they pair domain[0] with the start.
        EXPECT_TRUE(ask(&Source::GetEdgeSense, edge));
        const VEXAIdentifier start = ask(&Source::GetStartVertexFromEdge, edge);
        EXPECT_THAT(origin + domain[0] * direction, IsNear(pointOf(start)));
        EXPECT_THAT(origin + domain[1] * direction,
                    IsNear(pointOf(ask(&Source::GetEndVertexFromEdge, edge))));
        // Checks the way back up: three edges meet at each corner, and the edge that led to the
        // vertex has to be among them.
        EXPECT_THAT(below(start, {{&Source::GetNumberOfEdgesFromVertex, &Source::GetEdgeFromVertexAt}}),
                    AllOf(SizeIs(3), Contains(edge)));

        const auto uses = below(edge, {{&Source::GetNumberOfCoedgesFromEdge, &Source::GetCoedgeFromEdgeAt}});
        // Stops the test here on any other size, as both elements are indexed below.
        ASSERT_THAT(uses, SizeIs(2));
        EXPECT_EQ(ask(&Source::GetPartnerCoedge, uses[0]), uses[1]);
        EXPECT_NE(ask(&Source::GetCoedgeSense, uses[0]), ask(&Source::GetCoedgeSense, uses[1]));
        Range used{};
        // Picks the coedge that runs against its edge: if uses[0] has a true sense it is uses[1],
        // otherwise uses[0]. Its domain is the edge's, negated and swapped so that it still
        // ascends; an edge domain of [0, 2] would give [-2, 0].
        succeed(brep->GetCoedgeDomain(uses[ask(&Source::GetCoedgeSense, uses[0]) ? 1 : 0], used));
        EXPECT_THAT(used, ElementsAre(-domain[1], -domain[0]));
    }

    const VEXAIdentifiers faces = below(shell, {step::facesOfShell});
    ASSERT_THAT(faces, SizeIs(4));
    for (const VEXAIdentifier& face : faces) {
        VEXAPoint3D origin, x, normal;
        const VEXAIdentifier surface = ask(&Source::GetSurfaceFromFace, face);
        // The surface identifier names the geometry exporter as its representation, which is where
        // its data has to be asked for.
        EXPECT_EQ(surface.GetRepresentation(), geometry);
        succeed(geometry->GetPlanarSurfaceData(surface, origin, x, normal));
        // The point lies 0.1 along each axis from the corner (1, 2, 3), inside the solid. The dot
        // product is positive just when the normal points away from it, whichever point of the
        // plane the origin is. The face sense has to say the same, while the orientation below is
        // true for every face.
        const bool pointsOutwards = normal.Dot(origin - VEXAPoint3D(1.1, 2.1, 3.1)) > 0;
        EXPECT_EQ(ask(&Source::GetFaceSense, face), pointsOutwards);
        EXPECT_TRUE(ask(&Source::GetFaceOrientation, face));

        const VEXAIdentifier loop = below(face, {step::loopsOfFace}).at(0);
        EXPECT_TRUE(ask(&Source::IsLoopOuter, loop));
        EXPECT_FALSE(ask(&Source::IsLoopDegenerate, loop));
        // The query succeeds, as ask would throw otherwise, but gives an invalid identifier
        // because this loop is made of edges.
        EXPECT_FALSE(ask(&Source::GetVertexFromLoop, loop).IsValid());
        EXPECT_EQ(ask(&Source::GetFaceFromLoop, loop), face);
        // Each face is a triangle, so index 2 is its last coedge; at throws if there are fewer
        // than three.
        EXPECT_EQ(ask(&Source::GetLoopFromCoedge, below(loop, {step::coedgesOfLoop}).at(2)), loop);
    }
}

TEST_F(BrepExporter, EachKindOfBodyAnswersOnlyForItsOwnParts)
{
    // Doubles as the starting value of each count and as the expected value where the query has to
    // fail, so it must not be a possible count.
    constexpr int fails = -1;
    // The initialisers add the entities to the file, so the table has to stand before the read. A
    // solid, for example, answers 1 lump and 0 acorns but refuses to count shells or wires
    // directly.
    const struct {
        int de;
        std::array<int, 4> lumpsShellsWiresAcorns;
    } cases[] = {
        {addTetrahedronFrom(file, {}), {1, fails, fails, 0}},
        {addFaceFrom(file, 0, 0, 0), {0, 1, fails, 0}},
        {addLineFrom(file, 0, 0, 0), {0, fails, 1, 0}},
        {file.add("116,4,5,6;"), {0, fails, fails, 1}},
    };
    read(file);
    for (const auto& [de, expected] : cases) {
        std::vector<int> counts;
        for (const auto& step :
             {step::lumpsOfBody, step::shellsOfBody, step::wiresOfBody, step::acornsOfBody}) {
            // The reference points into the vector and is good only until the next emplace_back,
            // which may move the elements.
            int& count = counts.emplace_back(fails);
            const VEXAResult result = (brep->*step.count)(bodyOf(de), count);
            // Ties the result to the output: a failing query leaves the count at -1, and a
            // successful one has to overwrite it.
            EXPECT_EQ(result.IsFailure(), count == fails);
        }
        EXPECT_THAT(counts, testing::ElementsAreArray(expected)) << "DE " << de;
    }
    EXPECT_TRUE(ask(&Source::IsShellOpen, below(bodyOf(cases[1].de), {step::shellsOfBody}).at(0)));
    EXPECT_EQ(VEXABRepExporterUtils::GetNumberOfFacesIn2DShellsFromBody(brep, bodyOf(cases[1].de)), 1);
    EXPECT_THAT(pointOf(below(bodyOf(cases[3].de), {step::acornsOfBody, step::verticesOfAcorn}).at(0)),
                IsNear(4, 5, 6));
}

TEST_F(BrepExporter, ABadIndexGivesNothingAndABadIdentifierFails)
{
    const int sheet = addFaceFrom(file, 0, 0, 0);
    read(file);
    const VEXAIdentifier face = sheetFaceOf(sheet);
    // There is one body and the face has one loop, so 0 is the only good index and these are its
    // neighbours on both sides.
    for (const int index : {-1, 1}) {
        // Both start out valid, so finding them invalid afterwards proves that the queries cleared
        // them and did not just leave them alone.
        VEXAIdentifier body = face, loop = face;
        succeed(brep->GetBodyAt(index, body));
        succeed(brep->GetLoopFromFaceAt(face, index, loop));
        EXPECT_FALSE(body.IsValid() || loop.IsValid());
    }
    // An empty identifier, one of a body and one of a surface: none names a face, so each has to
    // be refused.
    for (const VEXAIdentifier& wrong :
         {VEXAIdentifier(), bodyOf(sheet), ask(&Source::GetSurfaceFromFace, face)}) {
        // An arbitrary value that no loop count here would give, to show that a failing query does
        // not write its output.
        int count = 77;
        EXPECT_EQ(brep->GetNumberOfLoopsFromFace(wrong, count).code(), VEXAResult::Failure);
        EXPECT_EQ(count, 77);
    }
    VEXAIgesBrepExporter orphan(nullptr);
    int count = 0;
    EXPECT_EQ(orphan.DoPreProcess().code(), VEXAResult::Failure);
    EXPECT_EQ(orphan.GetNumberOfBodies(count).code(), VEXAResult::Failure);
}

TEST_F(BrepExporter, TheTagSeriesReachesTheSameItems)
{
    const int solid = addTetrahedronFrom(file, {1, 2, 3});
    const int sheet = addFaceFrom(file, 0, 0, 7);
    const int wire = addLineFrom(file, 5, 0, 0);
    read(file);

    auto* body = tagOf<IGES_BodyTag>(bodyOf(solid));
    EXPECT_TRUE(brep->IsTopologyBody(body) && !brep->IsSheetBody(body) && !brep->IsWireBody(body));
    // Takes the last lump by its count, and the last shell in the same way below. The solid has
    // just one of each, which is why shell and body then agree on the number and order of faces.
    IGES_LumpTag* lump = brep->GetLumpFromBodyAt(body, brep->GetNumberOfLumpsFromBody(body) - 1);
    ASSERT_TRUE(brep->IsLump(lump));
    IGES_ShellTag* shell = brep->GetShellFromLumpAt(lump, brep->GetNumberOfShellsFromLump(lump) - 1);
    EXPECT_EQ(brep->GetNumberOfFacesFromShell(shell), brep->GetNumberOfFacesFromBody(body));
    EXPECT_EQ(brep->GetFaceFromShellAt(shell, 3), brep->GetFaceFromBodyAt(body, 3));
    EXPECT_EQ(brep->GetNumberOfEdgesFromBody(body), 6);
    IGES_EdgeTag* edge = brep->GetEdgeFromBodyAt(body, 5);
    IGES_CoedgeTag* use = brep->GetCoedgeFromEdgeAt(edge, brep->GetNumberOfCoedgesFromEdge(edge) - 1);
    EXPECT_NE(brep->GetCoedgeSense(use), brep->GetCoedgeSense(brep->GetPartnerCoedge(use)));

    auto* wireBody = tagOf<IGES_BodyTag>(bodyOf(wire));
    // In the tag series the body tag itself stands for the wire, so there is no separate wire item
    // to ask for.
    EXPECT_EQ(brep->GetNumberOfEdgesFromWire(wireBody), 1);
    edge = brep->GetEdgeFromWireAt(wireBody, 0);
    Range domain{}, other{};
    VEXAPoint3D end;
    succeed(brep->GetEdgeDomain(edge, domain));
    succeed(brep->GetPointFromVertex(brep->GetEndVertexFromEdge(edge), end));
    EXPECT_THAT(end, IsNear(5, 0, 1));
    // The edge domain is in the parameters of the wrapped curve, so evaluating its upper bound has
    // to give the end vertex.
    EXPECT_THAT(brep->GetWrappedCurveFromEdge(edge)->eval(domain[1]), IsNear(end));
    // The wire is a single open line, so only one edge meets at its start.
    EXPECT_EQ(brep->GetNumberOfEdgesFromVertex(brep->GetStartVertexFromEdge(edge)), 1);
    EXPECT_EQ(brep->GetEdgeFromVertexAt(brep->GetStartVertexFromEdge(edge), 0), edge);

    const VEXAIdentifier identifier = sheetFaceOf(sheet);
    EXPECT_EQ(brep->GetNumberOfTrimFacesFromBody(tagOf<IGES_BodyTag>(bodyOf(sheet))), 1);
    IGES_FaceTag* face = brep->GetTrimFaceFromBodyAt(tagOf<IGES_BodyTag>(bodyOf(sheet)), 0);
    auto* loop = tagOf<IGES_LoopTag>(below(identifier, {step::loopsOfFace}).at(0));
    EXPECT_EQ(brep->GetFaceFromLoop(loop), face);
    EXPECT_EQ(brep->GetNumberOfCoedgesFromLoop(loop), 4);
    EXPECT_EQ(brep->GetVertexFromLoop(loop), nullptr); // Only a loop of one vertex has one.
    // The parameters of this plane match x and y, and the sheet lies at z = 7.
    EXPECT_THAT(brep->GetWrappedSurfaceFromFace(face)->eval({1, 1}), IsNear(1, 1, 7));
    EXPECT_TRUE(brep->GetWrappedPCurveFromCoedge(brep->GetCoedgeFromLoopAt(loop, 0)));

    // The two series number the preference differently.
    const int preference = static_cast<int>(brep->GetTrimCurvePreference(face));
    // The identifier series is one step ahead, wrapping at three: 0 becomes 1, 1 becomes 2 and 2
    // becomes 0.
    EXPECT_EQ(static_cast<int>(ask(&Source::GetTrimCurvePreference, identifier)), (preference + 1) % 3);
    VEXACurvePreference given{};
    succeed(brep->GetTrimCurvePreference(face, given));
    EXPECT_EQ(static_cast<int>(given), preference);
    EXPECT_EQ(brep->GetTrimCurvePreference(nullptr, given).code(), VEXAResult::Failure);
    // Unlike the loop count above, this output is written on failure: it is reset to Undecided.
    EXPECT_EQ(given, VEXACurvePreference::Undecided);

    // The same call is refused here and succeeds once the option below is set to false.
    EXPECT_EQ(brep->GetFaceSpan(face, domain, other).code(), VEXAResult::Unsupported);
    IGES_OptionDoc::_disableFaceSpanFix->SetValue(false);
    succeed(brep->GetFaceSpan(face, domain, other));
    EXPECT_THAT(other, ElementsAre(0, 1));

    // A null tag is answered with a fixed default: true for the sense of a face and false for that
    // of a coedge.
    EXPECT_TRUE(brep->GetFaceSense(static_cast<IGES_FaceTag*>(nullptr)));
    EXPECT_FALSE(brep->GetCoedgeSense(static_cast<IGES_CoedgeTag*>(nullptr)));
}

/// The toolkit geometry that the direct queries give and that which the identifiers of the other
/// queries lead to, as the base class finds it: the same object, map and sense, or nothing in both.
class DirectGeometry : public BrepExporter {
protected:
    void expectSame(const VEXABaseCurve3D::Geometry& direct, const VEXABaseCurve3D::Geometry& named)
    {
        EXPECT_EQ(direct.curve, named.curve);
        EXPECT_EQ(direct.map, named.map);
        // Two null curves count as equal, so the comparison alone could pass on nothing. Counting
        // the real ones lets the test demand that some were seen.
        found[0] += direct.curve != nullptr;
    }
    void expectSame(const VEXABaseCurve2D::Geometry& direct, const VEXABaseCurve2D::Geometry& named)
    {
        EXPECT_EQ(direct.curve, named.curve);
        EXPECT_EQ(direct.map, named.map);
        found[1] += direct.curve != nullptr;
    }
    void expectSame(const Gk_BaseSurface3::Geometry& direct, const Gk_BaseSurface3::Geometry& named)
    {
        EXPECT_EQ(direct.surface, named.surface);
        EXPECT_EQ(direct.map, named.map);
        EXPECT_EQ(direct.sense, named.sense);
        found[2] += direct.surface != nullptr;
    }

    void expectSameForEdge(const VEXAIdentifier& edge)
    {
        // The qualified name switches off virtual dispatch, so the second call runs the base
        // class's own version on the same exporter.
        expectSame(brep->GetCurveGeometryFromEdge(edge), brep->Source::GetCurveGeometryFromEdge(edge));
    }
    void expectSameForFace(const VEXAIdentifier& face)
    {
        expectSame(brep->GetSurfaceGeometryFromFace(face), brep->Source::GetSurfaceGeometryFromFace(face));
        for (const VEXAIdentifier& coedge : below(face, {step::loopsOfFace, step::coedgesOfLoop})) {
            expectSame(brep->GetPCurveGeometryFromCoedge(coedge),
                       brep->Source::GetPCurveGeometryFromCoedge(coedge));
            // An edge shared by two faces is compared once from each of its coedges.
            expectSameForEdge(ask(&Source::GetEdgeFromCoedge, coedge));
        }
    }
    /// Compares every face, coedge and edge of every body, before and after its geometry is released.
    void expectSameForEveryItem()
    {
        for (int index = 0; index < brep->GetNumberOfBodies(); ++index) {
            VEXAIdentifier body;
            succeed(brep->GetBodyAt(index, body));
            succeed(brep->PreProcessBody(body));
            // Sheet faces hang from the body's shells and solid faces from its lumps. Each path
            // gives nothing for the other kind of body, so both are walked and joined.
            VEXAIdentifiers faces = below(body, {step::shellsOfBody, step::facesOfShell});
            for (const VEXAIdentifier& face : below(body, {step::lumpsOfBody, step::subLumpsOfLump,
                                                           step::shellsOfSubLump, step::facesOfShell}))
                faces.push_back(face);
            const VEXAIdentifiers wire = below(body, {step::wiresOfBody, step::edgesOfWire});
            // The first pass compares each item and then releases it; the second compares again
            // with everything released. An edge shared with a later face is already released when
            // that face has its turn in the first pass.
            for (const bool released : {false, true}) {
                SCOPED_TRACE(released ? "released" : "kept");
                for (const VEXAIdentifier& face : faces) {
                    expectSameForFace(face);
                    if (released)
                        continue;
                    // The edges are released only after the whole face was compared, as that
                    // comparison reads their curves too.
                    for (const VEXAIdentifier& coedge : below(face, {step::loopsOfFace, step::coedgesOfLoop}))
                        succeed(brep->ReleaseGeometry(ask(&Source::GetEdgeFromCoedge, coedge),
                                                      VEXAReleaseKind::Edge));
                    succeed(brep->ReleaseGeometry(face, VEXAReleaseKind::Face));
                }
                for (const VEXAIdentifier& edge : wire) {
                    expectSameForEdge(edge);
                    if (!released)
                        succeed(brep->ReleaseGeometry(edge, VEXAReleaseKind::Edge));
                }
            }
        }
    }

    /// Edge curves, trimming curves and surfaces that were not nothing.
    std::array<int, 3> found{};
};

TEST_F(DirectGeometry, IsWhatTheIdentifiersLeadTo)
{
    std::vector<std::string> inputs;
    addTetrahedronFrom(file, {1, 2, 3});
    addFaceFrom(file, 0, 0, 7);
    addLineFrom(file, 5, 0, 0);
    // The file converts to its text, so this input holds a solid, a sheet and a wire and the test
    // has something to compare without the corpus.
    inputs.push_back(file);
    // Reversed and mapped curves, seams, poles and surfaces of revolution, as real files have them.
    if (haveCorpus())
        for (const char* name :
             {"shapes/cone-solid.igs", "shapes/torus-faces.igs", "shapes/drilled-solid.igs",
              "shapes/elbow-faces.igs", "standard/144-000.igs", "real/hammer.igs"})
            inputs.push_back(contentOf(corpusPath(name)));
    for (const std::string& input : inputs) {
        // The counters run on over all inputs, so the values before each one are kept to show that
        // it added edge curves and surfaces of its own.
        const std::array<int, 3> before = found;
        read(input);
        expectSameForEveryItem();
        // Solids have no trimming curves.
        EXPECT_TRUE(found[0] > before[0] && found[2] > before[2]) << "input " << &input - inputs.data();
    }
    // Checked once over all inputs; the sheet in the first one already has trimming curves.
    EXPECT_GT(found[1], 0);
}

TEST_F(BrepExporter, ABodyIsBuiltAsForReadingEvenAfterAWrite)
{
    // A closed spline's closure is tested only while reading.
    const int curve = file.add("126,3,1,0,1,1,1,0,0,1,2,3,3,1,1,1,1,0,0,0,1,0,0,0,1,0,0,0,0,0,3;");
    // Both records carry the closed and periodic flags, but the poles of this one run from (0,0,0)
    // to (0,1,0), while those of the other return to (0,0,0). Only a test of the geometry itself
    // can tell them apart.
    const int open = file.add("126,2,1,0,1,1,1,0,0,1,2,2,1,1,1,0,0,0,1,0,0,0,1,0,0,2;");
    const auto closuresUnder = [&](IGES_Def::STATUS status) {
        read(file);
        // Set after the read and before wireEdgeOf pre-processes the body, so that the curve is
        // built under this status.
        IGES_Def::current_status = status;
        std::vector<bool> periodic;
        for (const int de : {curve, open})
            periodic.push_back(
                VEXACurve3D::Get(ask(&Source::GetCurveFromEdge, wireEdgeOf(de)))->isPeriodic());
        // The exporter may change the status while it builds, but has to leave the caller's value
        // in place.
        EXPECT_EQ(IGES_Def::status(), status);
        return periodic;
    };
    EXPECT_THAT(closuresUnder(IGES_Def::Reading), ElementsAre(true, false));
    EXPECT_THAT(closuresUnder(IGES_Def::Writing), ElementsAre(true, false));
}

TEST_F(BrepExporter, EachKindOfReleaseDropsItsOwnGeometryForGood)
{
    const int sheet = addFaceFrom(file, 0, 0, 0);
    read(file);
    const VEXAIdentifier body = bodyOf(sheet), face = sheetFaceOf(sheet);
    const VEXAIdentifier loop = below(face, {step::loopsOfFace}).at(0);
    const VEXAIdentifiers coedges = below(loop, {step::coedgesOfLoop});
    const VEXAIdentifier edge = ask(&Source::GetEdgeFromCoedge, coedges.at(0));
    const VEXAIdentifier vertex = ask(&Source::GetStartVertexFromEdge, edge);

    // With the option off, an explicit release fails. Post-processing the body still succeeds but
    // drops nothing, as the table below finds all the geometry in place.
    IGES_OptionDoc::OptimizeMemoryUsage->SetValue(false);
    EXPECT_EQ(brep->ReleaseGeometry(face, VEXAReleaseKind::Face).code(), VEXAResult::Failure);
    succeed(brep->PostProcessBody(body));
    IGES_OptionDoc::OptimizeMemoryUsage->SetValue(true);
    for (const int wrongKind : {1, 5})
        EXPECT_EQ(brep->ReleaseGeometry(face, static_cast<VEXAReleaseKind>(wrongKind)).code(),
                  VEXAResult::Failure);

    // Each row releases one item and then asks for geometry that has to be gone. The order goes
    // upwards from vertex to face, and each query has to succeed first, which shows that the
    // earlier releases left it alone. The loop row asks for its fourth coedge, whose curve was not
    // released by itself.
    const struct {
        VEXAIdentifier released;
        VEXAReleaseKind kind;
        VEXAIdentifier asked;
        VEXAResult (Source::*query)(const VEXAIdentifier&, VEXAIdentifier&);
    } cases[] = {
        {vertex, VEXAReleaseKind::Vertex, vertex, &Source::GetPointFromVertex},
        {edge, VEXAReleaseKind::Edge, edge, &Source::GetCurveFromEdge},
        {coedges[0], VEXAReleaseKind::Coedge, coedges[0], &Source::GetPCurveFromCoedge},
        {loop, VEXAReleaseKind::Loop, coedges.at(3), &Source::GetPCurveFromCoedge},
        {face, VEXAReleaseKind::Face, face, &Source::GetSurfaceFromFace},
    };
    for (const auto& [released, kind, asked, query] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_TRUE(ask(query, asked).IsValid());
        succeed(brep->ReleaseGeometry(released, kind));
        // The result is dropped on purpose: only the identifier left behind is checked.
        VEXAIdentifier gone;
        (void)(brep->*query)(asked, gone);
        EXPECT_FALSE(gone.IsValid());
    }
    succeed(brep->PostProcessBody(body));
    succeed(brep->PreProcessBody(body));
    // With the option on, post-processing is final: pre-processing again succeeds but brings no
    // shells back.
    EXPECT_THAT(below(body, {step::shellsOfBody}), IsEmpty());
}

TEST_F(BrepExporter, AWorkersRequestsWaitForTheMainThreadAndKeepTheirTagsAlive)
{
    const int first = addFaceFrom(file, 0, 0, 0), second = addFaceFrom(file, 0, 0, 1);
    read(file);
    const VEXAIdentifier queuedBody = bodyOf(first), droppedBody = bodyOf(second);
    const VEXAIdentifier face = sheetFaceOf(first), droppedFace = sheetFaceOf(second);
    // Off the main thread these calls succeed by queueing the request, and processing the queue
    // from here leaves it waiting. The immediate join keeps the order fixed. An exception from
    // succeed would end the program, as nothing in the thread catches it.
    std::thread([&] {
        succeed(brep->ReleaseGeometry(face, VEXAReleaseKind::Face));
        succeed(brep->ReleaseGeometry(droppedFace, VEXAReleaseKind::Face));
        succeed(brep->PostProcessBody(queuedBody));
        succeed(brep->ProcessQueuedRequests());
    }).join();
    EXPECT_TRUE(hasSurface(face));

    // On the main thread this acts at once, while a release for a face of this same body is still
    // queued. The queue then has to run over that request without trouble, so it must keep the
    // face's tag alive.
    succeed(brep->PostProcessBody(droppedBody));
    succeed(brep->ProcessQueuedRequests());
    EXPECT_THAT(below(queuedBody, {step::shellsOfBody}), IsEmpty());

    // The bad kind is accepted while it is queued; the failure shows only when the main thread
    // works through the queue.
    std::thread([&] { succeed(brep->ReleaseGeometry(queuedBody, static_cast<VEXAReleaseKind>(5))); }).join();
    EXPECT_EQ(brep->ProcessQueuedRequests().code(), VEXAResult::Failure);
    // The failed request has left the queue, so it does not fail a second time.
    succeed(brep->ProcessQueuedRequests());
}

TEST_F(BrepExporter, GroupMembersButFreePointsAreLinkedToThemselves)
{
    const int solid = addTetrahedronFrom(file, {}, {.status = kLogicallyDependent});
    const int point = file.add("116,1,2,3;", {.status = kLogicallyDependent});
    // The order matters: the point is member 0 and the inner group member 1, which is how the
    // inner group is found below.
    addGroup(file, {point, addGroup(file, {solid}, {.status = kLogicallyDependent})});
    IGES_OptionDoc::setReadProcessor("KORA");
    const auto output = vexa::make<IGES_DocumentTag>(false, true);
    // Set before the read, so that the output document and its linker are there when
    // pre-processing runs.
    converter->SetOutputDocument(output.get());
    read(file);

    const VEXARepLinker& linker = output->GetRepLinker();
    // Built by hand from the inner group's entity, as a group has no body that bodyOf could find.
    const VEXAIdentifier nested(document->GetGroupAt(0)->getEntityAt(1).get(), nullptr, nullptr);
    EXPECT_THAT(linker.GetTargets(bodyOf(solid)), ElementsAre(bodyOf(solid)));
    EXPECT_THAT(linker.GetTargets(nested), ElementsAre(nested));
    EXPECT_THAT(linker.GetTargets(bodyOf(point)), IsEmpty());
}

TEST_F(BrepExporter, TheToleranceAskedOfTheReceiverIsTheFilesButAtMostAThousandth)
{
    addLineFrom(file, 0, 0, 0);
    // The smaller of the file's resolution and 0.001 is expected: 1E-5 stays as it is, and 0.01 is
    // cut to 0.001.
    for (const auto& [resolution, expected] : {std::pair("1E-5", 1e-5), std::pair("0.01", 0.001)}) {
        read(file.setGlobal(19, resolution));
        VEXAOptions options;
        succeed(brep->GetRequiredOptions(options));
        EXPECT_EQ(VEXAOptionUtils::GetDoubleValue(options.GetOption("SourceDocumentTolerance")), expected);
        EXPECT_TRUE(options.GetOption("CureSpikes"));
    }
}

TEST_F(BrepExporter, WithoutMemoryTheFactoryAndTheGeometryExporterFail)
{
    VEXAIgesBrepExporter exporter(nullptr);
    // The gate refuses every allocation until it is taken away below. It is shared by the whole
    // program, so it must not stay in place for later tests.
    VEXAMemoryManager::SetGate([](std::size_t) { return false; });
    // Starts out non-null, so that a null afterwards shows that the factory cleared its output
    // when it failed.
    VEXARepresentation* made = &exporter;
    EXPECT_EQ(VEXACreateIgesBrepExporter(nullptr, made), VEXAResult::Failure);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(exporter.GetGeometryExporter(geometry).code(), VEXAResult::Failure);
    VEXAMemoryManager::SetGate(nullptr);
    // Still fails with the gate gone, so getting memory back is not enough for this exporter to
    // recover.
    EXPECT_EQ(exporter.GetGeometryExporter(geometry).code(), VEXAResult::Failure);
}

} // namespace
