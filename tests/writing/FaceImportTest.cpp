/*
 * Imports small host models and checks which IGES entities their faces become, from trimming
 * curves and their preference to bare and bounded surfaces, lost faces and filled gaps. The
 * fixture puts one square sheet in the model; tests alter it through body() and face(), set
 * options by name, then call write(), or import() with an exporter of their own followed by
 * save(). Model and options keep their values within a test, so later steps build on earlier ones,
 * and start() precedes a further import(). Parameter numbers are those of the IGES standard.
 */
#include "Importing.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"

#include <functional>

namespace importing {
namespace {

using host::Body;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kPreference = "TrimCurveWritePreference";
constexpr const char* kLostFace = "Trim face create failed";
constexpr const char* kLostEdge = "Edge creation failed";
constexpr Point kO, kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

class FaceImport : public ImportTest {
protected:
    // Tests may assign a whole new body: body() and face() look it up again on each call, while a
    // reference kept from before the assignment must not be used.
    FaceImport() { model.bodies = {squareSheet()}; }

    Body& body() { return model.bodies[0]; }
    host::Face& face() { return body().sheets[0].faces[0]; }
    host::Loop& addTriangle()
    {
        // The corners run clockwise, as a hole should: (0, 0.6) x (0.6, 0) is -0.36. Three sides
        // against the square's four let a curve count tell which loop was written.
        return face().loops.emplace_back(
            polygon(body(), *face().surface, {{0.2, 0.2}, {0.2, 0.8}, {0.8, 0.2}}));
    }

    /// Of the only 144's outer boundary: the numbers of its 2D and 3D curves, and its preference.
    static Ints outerBoundary(const WrittenFile& file)
    {
        // Parameter 4 of a 144 points to the outer 142, whose parameters 3, 4 and 5 are the curve
        // in parameter space, the curve in space and the preference. Both curves must be
        // composites 102, since their parameter 1 is read as a member count. A null pointer counts
        // as 0, so {0, 4, 2} means four model curves alone.
        const WrittenEntity& boundary = file.at(file.ofType(144).at(0).integer(4));
        const auto members = [&](std::size_t index) {
            return boundary.integer(index) ? file.at(boundary.integer(index)).integer(1) : 0;
        };
        return {members(3), members(4), boundary.integer(5)};
    }
};

TEST_F(FaceImport, ThePreferenceChoosesAmongCurvesThatGoAllTheWayRound)
{
    // The values are bits: Both takes away the pcurve of coedge 1 and also the curve of edge 2.
    enum Lacking { Nothing = 0, A2DCurve = 1, A3DCurve = 2, Both = 3 };
    const struct {
        int preference;
        // Matters for preferences 0 and 1, which write parameter curves only when this is set: {0,
        // 0} gives {0, 4, 2} and {0, 1} gives {4, 4, 0}.
        int always2D;
        Lacking lacking;
        // The last number is the 142's own code, not the option's value: 1 prefers parameter
        // curves, 2 model curves, 3 both equally, 0 states nothing. With preference 2 and one
        // pcurve missing, the other three are dropped as well, since they do not go round.
        Ints boundary;
        // True where the boundary stays incomplete: preference 3 does not fall back on the four
        // pcurves, and with both kinds incomplete three of each are written.
        bool lost = false;
    } cases[] = {
        {0, 0, Nothing, {0, 4, 2}},        {1, 0, Nothing, {0, 4, 2}},    {0, 1, Nothing, {4, 4, 0}},
        {1, 1, Nothing, {4, 4, 1}},        {2, 0, Nothing, {4, 4, 2}},    {3, 1, Nothing, {0, 4, 2}},
        {4, 0, Nothing, {4, 0, 1}},        {5, 1, Nothing, {4, 4, 3}},    {2, 1, A2DCurve, {0, 4, 2}},
        {4, 0, A2DCurve, {0, 4, 2}},       {0, 0, A3DCurve, {4, 0, 1}},   {2, 0, A3DCurve, {4, 0, 1}},
        {3, 0, A3DCurve, {0, 3, 2}, true}, {2, 0, Both, {3, 3, 2}, true},
    };
    for (const auto& [preference, always2D, lacking, boundary, lost] : cases) {
        SCOPED_TRACE(testing::PrintToString(Ints{preference, always2D, lacking}));
        // Undoes what the previous case took away. The options need no reset because each case
        // sets both.
        body() = squareSheet();
        if (lacking & A2DCurve)
            face().loops[0].coedges[1].pcurve = {};
        if (lacking & A3DCurve)
            body().edges[2].curve = nullptr;
        option(kPreference, preference);
        option("2DCurvePreference", always2D);
        EXPECT_EQ(outerBoundary(write()), boundary);
        EXPECT_EQ(losses, lost ? Texts{kLostEdge} : Texts{});
    }
}

TEST_F(FaceImport, APoleNeedsNoModelCurveAndOnlyParameterCurvesAreMarked)
{
    body().edges[2].curve = nullptr;
    // Equal ends make this a pole. With distinct ends, an edge without a curve can be a loss, as
    // the test above shows.
    body().edges[2].end = body().edges[2].start;
    option(kPreference, 2);
    const WrittenFile file = write();
    EXPECT_EQ(outerBoundary(file), (Ints{4, 3, 2}));
    EXPECT_THAT(losses, IsEmpty());
    // The third pair of digits is the use flag, and 05 means 2D parametric.
    EXPECT_EQ(each(file, 126, &WrittenEntity::status), Texts(4, "00010501"));
    // Three of these lines are edges; the fourth is the directrix of the plane's 122.
    EXPECT_EQ(each(file, 110, &WrittenEntity::status), Texts(4, "00010001"));
    EXPECT_THAT(each(file, 102, &WrittenEntity::status),
                testing::UnorderedElementsAre("00010501", "00010001"));
}

TEST_F(FaceImport, SurfacesThatDoNotKeepTheFacesParametersGetModelCurvesAlone)
{
    // The major radius is 2, so swept(2) is a circle and swept(1) a true ellipse.
    const auto swept = [](double minorRadius) -> Gk_BaseSurface3Handle {
        return vexa::make<Gk_SweptSurface3>(vexa::make<VEXAEllipse3D>(kO, 2 * kX, minorRadius * kY), kZ);
    };
    const Gk_BaseSurface3Handle sphere = vexa::make<Gk_Ellipsoid3>(kO, kX, kY, kZ);
    const Gk_BaseSurface3Handle spun =
        vexa::make<Gk_SpunSurface3>(vexa::make<VEXAEllipse3D>(5 * kX, 2 * kX, kZ), kO, kZ, kX);
    const Gk_BaseSurface3Handle cylinder =
        vexa::make<Gk_SpunSurface3>(vexa::make<VEXALine3D>(kX, kZ), kO, kZ, kX);
    const struct {
        const char* name;
        Gk_BaseSurface3Handle surface;
        bool splineCurves;
        // Whether the written surface still has the parameters that the pcurves refer to. A line
        // written as a spline stays linear in its parameter, but an arc written as a rational
        // spline no longer runs by its angle.
        bool keeps;
    } cases[] = {
        {"a plane 108", nullptr, false, false},
        {"a swept circle", swept(2), false, true},
        {"a swept ellipse", swept(1), false, false},
        {"its offset", vexa::make<Gk_OffsetSurface3>(swept(1), 0.1), false, false},
        {"a spun ellipse", spun, false, false},
        {"a sphere", sphere, false, true},
        {"a sphere with a spline meridian", sphere, true, false},
        {"a spun line written as a spline", cylinder, true, true},
    };
    // Preference 4 asks for parameter curves alone, so a surface that changes the parameters shows
    // itself by the opposite answer, {0, 4, 2}.
    option(kPreference, 4);
    option("TranslatePlaneAsSweep", false);
    for (const auto& [name, surface, splineCurves, keeps] : cases) {
        SCOPED_TRACE(name);
        body() = squareSheet(surface);
        option("ConvertAnalyticalCurvesToSpline", splineCurves);
        EXPECT_EQ(outerBoundary(write()), (keeps ? Ints{4, 0, 1} : Ints{0, 4, 2}));
    }
}

TEST_F(FaceImport, TheFirstLoopFlaggedOuterIsOuterAndOtherwiseTheLast)
{
    addTriangle();
    // The third value is the side count of the loop taken as outer. With both flagged the square
    // wins as the first, with none flagged the triangle as the last.
    for (const auto& [first, second, sides] :
         {std::tuple{true, true, 4}, {false, true, 3}, {false, false, 3}}) {
        face().loops[0].outer = first;
        face().loops[1].outer = second;
        const WrittenFile file = write();
        EXPECT_EQ(outerBoundary(file)[1], sides);
        // Parameter 3 counts the inner boundaries: the loop not chosen remains as a hole.
        EXPECT_EQ(each(file, 144, 3), Ints{1});
    }
}

TEST_F(FaceImport, AFaceThatFailsIsReportedAndFiresNoEvent)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no surface", [&] { face().surface = nullptr; }},
        {"no loop", [&] { face().loops.clear(); }},
        {"a span without width",
         [&] {
             face().span = {Gk_Domain(0, 1), Gk_Domain(1, 1)};
         }},
        {"only a hole is left",
         [&] {
             // The triangle stays intact, yet it must not be promoted to outer boundary when the
             // square is cut to two sides.
             addTriangle();
             face().loops[0].coedges.resize(2);
         }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        body() = squareSheet();
        // The explicit copy exists before the list grows, so growth cannot invalidate what is
        // being added. It must also precede spoil(), which changes the first face only.
        body().sheets[0].faces.push_back(host::Face(face()));
        spoil();
        EXPECT_THAT(write().ofType(144), SizeIs(1));
        EXPECT_THAT(losses, ElementsAre(kLostFace));
        // Only face 2 appears within the group, although the group was announced for two.
        EXPECT_EQ(events, "(Body of 1:(TrimFace of 2: 2) linked 1)");
    }
}

template <class Error>
struct Throwing : host::ModelBRepExporter {
    using ModelBRepExporter::ModelBRepExporter;
    VEXAResult IsLoopOuter(const VEXAIdentifier&, bool&) override { throw Error("on purpose"); }
};

TEST_F(FaceImport, OnlyAnUnrecoverableErrorEndsTheImport)
{
    EXPECT_EQ(import <Throwing<Gk_Exception>>(), VEXAResult::Partial);
    EXPECT_THAT(losses, ElementsAre(kLostFace));
    start();
    EXPECT_THROW((void)import <Throwing<VEXAUnrecoverableError>>(), VEXAUnrecoverableError);
    // Neither group is closed, because the exception passes through both.
    EXPECT_EQ(events, "(Body of 1:(TrimFace of 1:");
}

TEST_F(FaceImport, WithoutASpanTheSurfaceIsMadeToCoverTheEdges)
{
    struct Spanless : host::ModelBRepExporter {
        using ModelBRepExporter::ModelBRepExporter;
        VEXAResult GetFaceSpan(const VEXAIdentifier&, Range, Range) override
        {
            return VEXAResult::NotAvailable;
        }
    };
    // Each line is used backwards, and its curve lies elsewhere for the negated parameters.
    for (host::Coedge& coedge : face().loops[0].coedges)
        coedge.forward = false;
    EXPECT_EQ(import <Spanless>(), VEXAResult::Success);
    const WrittenFile file = save();
    const WrittenEntity sweep = file.ofType(122).at(0);
    // The edges cover 0 to 1 and the surface gets half that width more on each side, hence -0.5 to
    // 1.5. Parameters 1 and 4 of the line are its start and end.
    EXPECT_THAT(pointAt(file.at(sweep.integer(1)), 1), IsNear(-0.5, -0.5, 0));
    EXPECT_THAT(pointAt(file.at(sweep.integer(1)), 4), IsNear(1.5, -0.5, 0));
    EXPECT_THAT(pointAt(sweep, 2), IsNear(-0.5, 1.5, 0));
}

TEST_F(FaceImport, ABoundedSurfaceKeepsEveryLoopInModelSpaceAndNoFaceAttributes)
{
    // Leaves an open hole of two sides, which must still be written.
    addTriangle().coedges.pop_back();
    face().attributes.edit().level = 7;
    option("TranslateSheetsAsBoundedSurface", true);
    option(kPreference, 4);
    const WrittenFile file = write();
    EXPECT_EQ(each(file, 102, 1), (Ints{4, 2}));
    // Type 0 of a 141 means model space curves only, although preference 4 asks for the other
    // kind.
    EXPECT_EQ(each(file, 141, 1), (Ints{0, 0}));
    EXPECT_EQ(each(file, 141, 2), (Ints{1, 1}));
    EXPECT_EQ(each(file, 143, &WrittenEntity::level), Ints{0});
}

TEST_F(FaceImport, AFaceBecomesABoundedPlaneOrItsBareSurface)
{
    face().unbounded = true;
    EXPECT_EQ(write().types(), (Ints{110, 122}));

    option("TranslatePlanarSheetsAsBoundedPlanes", true);
    // The order matters: false stays set afterwards, so the face with a hole below becomes a 144
    // and not a 143.
    for (const bool as143 : {true, false}) {
        option("TranslateSheetsAsBoundedSurface", as143);
        const WrittenFile file = write();
        EXPECT_EQ(file.types(), (Ints{110, 110, 110, 110, 102, 108}));
        EXPECT_EQ(each(file, 108, &WrittenEntity::form), Ints{1});
    }
    face().unbounded = false;
    addTriangle();
    const WrittenFile holed = write();
    EXPECT_THAT(holed.ofType(144), SizeIs(1));
    // A bounded plane holds a single closed curve, so with a hole the 108 is unbounded and the 144
    // carries the loops.
    EXPECT_EQ(each(holed, 108, &WrittenEntity::form), Ints{0});
}

// A face that is the whole of a net that a trimmed face shares is written as an entity of its own: were it
// the trimmed face's surface too, a reader would take it for a part of that face, and lose it.
TEST_F(FaceImport, AWholeFaceOnASharedNetHasAnEntityOfItsOwn)
{
    face().surface = vexa::make<Gk_BSSurface3>(face().surface->bspline(face().span));
    // The copy shares the surface handle and is made before the next line, so it stays the trimmed
    // face.
    model.bodies.push_back(body());
    face().unbounded = true;
    const WrittenFile file = write();
    ASSERT_THAT(file.ofType(144), SizeIs(1));
    const int trimmedOn = file.ofType(144)[0].integer(1);
    const std::vector<WrittenEntity> nets = file.ofType(128);
    ASSERT_THAT(nets, SizeIs(2));
    EXPECT_NE(nets[0].de, nets[1].de);
    EXPECT_TRUE(nets[0].de == trimmedOn || nets[1].de == trimmedOn);
}

TEST_F(FaceImport, GapsAreFilledBetweenThePointsWhereTheParameterCurvesEnd)
{
    // The first pcurve reaches beyond its coedge at both ends.
    struct Overlong : host::ModelBRepExporter {
        using ModelBRepExporter::ModelBRepExporter;
        VEXAResult GetPCurveFromCoedge(const VEXAIdentifier& coedge, VEXAIdentifier& pcurve) override
        {
            // Only the first coedge asked for gets the long curve; once the member is set, the
            // base class answers.
            if (curve)
                return ModelBRepExporter::GetPCurveFromCoedge(coedge, pcurve);
            // A line from (-1, 0) to (3, 0) over the parameters -1 to 3, so that parameter t lies
            // at (t, 0) and the coedge's own part is 0 to 1.
            const double points[] = {-1, 0, 3, 0};
            const double breaks[] = {-1, 3};
            const int multiplicities[] = {2, 2};
            curve = vexa::make<VEXABSCurve2D>(
                VEXABSplineDef2D(1, 2, points, 2, breaks, multiplicities, nullptr, false));
            pcurve = curve->GetIdentifier(this);
            return VEXAResult::Success;
        }
        // Keeps the curve alive after the call, which hands out only its identifier, and marks
        // that it has been used.
        VEXABaseCurve2DHandle curve;
    };
    option(kPreference, 4);
    option("CloseParametricLoop", true);
    EXPECT_EQ(import <Overlong>(), VEXAResult::Success);
    // No filler appears: the curve's untrimmed ends at -1 and 3 must not be taken for gaps.
    EXPECT_EQ(outerBoundary(save())[0], 4);

    // Without its second and fourth sides the square has two gaps.
    auto& coedges = face().loops[0].coedges;
    coedges = {coedges[0], coedges[2]};
    start();
    EXPECT_EQ(import <Overlong>(), VEXAResult::Success);
    const auto curves = save().ofType(126);
    ASSERT_THAT(curves, SizeIs(4));
    // The filler is a straight spline from (1, 0) to (1, 1). It starts where the first coedge
    // ends, not at the curve's own end (3, 0).
    EXPECT_EQ(curves[1].text, "126,1,1,1,0,1,0,0.,0.,1.,1.,1.,1.,1.,0.,0.,1.,1.,0.,0.,1.,0.,0.,1.;");
    EXPECT_THAT(pointAt(curves[3], 13), IsNear(0, 1, 0));
    EXPECT_THAT(pointAt(curves[3], 16), IsNear(0, 0, 0));

    option("CloseParametricLoop", false);
    EXPECT_EQ(outerBoundary(write())[0], 2);
}

TEST_F(FaceImport, ForKoraMostPreferencesMakeModelCurvesSplinesButNotUnderJama)
{
    IGES_OptionDoc::setWriteProcessor("KORA/IGES");
    const auto firstModelCurve = [this] {
        const WrittenFile file = write();
        // Goes from the 142 to its model composite, and by that one's parameter 2 to the first
        // member.
        return file.at(file.at(file.ofType(142).at(0).integer(4)).integer(2)).type;
    };
    for (const auto& [preference, type] : {std::pair{2, 110}, {3, 110}, {0, 126}, {5, 126}}) {
        option(kPreference, preference);
        EXPECT_EQ(firstModelCurve(), type) << preference;
    }
    start();
    IGES_OptionDoc::setWriteFlavor(IGES_OptionDoc::Flavor::JAMA);
    IGES_OptionDoc::setOptWriteCurvesAsSplines(true);
    EXPECT_EQ(import(), VEXAResult::Success);
    // Four edges and the directrix of the 122. Preference 5 is still set from the loop, where it
    // led to splines.
    EXPECT_THAT(save().ofType(110), SizeIs(5));
    // Starts as true so that the false expected below can only come from the call.
    bool splines = true;
    IGES_OptionDoc::getOptWriteCurvesAsSplines(splines);
    EXPECT_FALSE(splines);
}

} // namespace
} // namespace importing
