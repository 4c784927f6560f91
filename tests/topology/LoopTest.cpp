/*
 * Feeds IGES records composed in memory through the library and checks the boundary loops that
 * come out. Model curves, trimming curves or both are wrapped by trimmed() into a face, and
 * built() turns that into a finished body; gathered() stops earlier, so that a test can set
 * options before it calls Preprocess(). Results are read back as corners, curve counts, faults and
 * the diagnostics collected in reports. Sequencing is also tested on loose curve tags that belong
 * to no loop. Options, the sending system and the rejection flag are static, so they act on
 * whatever body is processed after they are set.
 */
#include "Bodies.h"
#include "document/IGES_OptionDoc.h"
#include "file/IGES_Def.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/geometry/VEXACurveSequencer.h"

namespace {

using Loop = LibraryTest;
using Sequencer = LibraryTest;
using enum VEXACurvePreference;

// A quadrilateral on square(): its corners in (u, v) and in space.
const VEXAPoint3D a(.1, .1, 0), b(.9, .1, 0), c(.8, .9, 0), d(.1, .7, 0);
// The square maps (u, v) to ten times its value in space, so each trimming corner has its model
// corner at the same place: c = (.8, .9) belongs to C = (8, 9, 0).
const VEXAPoint3D A = 10 * a, B = 10 * b, C = 10 * c, D = 10 * d;
const Source kUv = polygon({a, b, c, d});
const Source kModel = polygon({A, B, C, D});

Source straightSpline(const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    // Degree 1 over the knots 0, 0, 1, 1 lets the parameter run from 0 at start to 1 at end.
    return SplineRecord{1, {0, 0, 1, 1}, {start, end}};
}

// Composites are flattened first, so each member gets a tag of its own. Tag decides whether the
// curves are handled as model curves (IGES_CurveTag) or as trimming curves (IGES_PCurveTag).
template <class Tag>
IGES_LoopTag::Curves tagsOf(const Source& source)
{
    IGES_LoopTag::Curves tags;
    for (const auto& curve : flattenLoopCurves(readFrom<iges_curve>(source)))
        tags.push_back(Tag::create(curve));
    return tags;
}

// The start is taken at the low end of the current domain, so a curve that has been turned shows
// its former end here. This lets one list of points check both order and direction.
Points startsOf(const IGES_LoopTag::Curves& curves)
{
    Points starts;
    for (const auto& curve : curves)
        starts.push_back(curve->evaluate(curve->getDomain().low()).value());
    return starts;
}

/// How many coedges have a model curve, and how many a trimming curve.
std::pair<int, int> curveCountsOf(const IGES_LoopTagHandle& loop)
{
    std::pair counts(0, 0);
    for (const auto& coedge : loop->getCoedges()) {
        counts.first += coedge->getEdge()->getCurve().IsValid();
        counts.second += coedge->getPCurve().IsValid();
    }
    return counts;
}

TEST_F(Loop, ComesOutSoundHoweverTheFileListsItsCurves)
{
    // The first pole is repeated as the last, so one single curve goes round the whole loop and
    // has no corner where it could be paired with the four separate sides.
    const Source roundUv = SplineRecord{1, {0, 0, 1, 2, 3, 4, 4}, {a, b, c, d, a}};
    const Source roundModel = SplineRecord{1, {0, 0, 1, 2, 3, 4, 4}, {A, B, C, D, A}};
    const Source roundBackwards = SplineRecord{1, {0, 0, 1, 2, 3, 4, 4}, {A, D, C, B, A}};
    struct Case {
        const char* name;
        Source model, uv;
        // Each pair holds the model count, then the trimming count; underUv belongs to preference
        // 1 and underModel to 2. The preferred side sets the number of coedges: with one side
        // halved in space, preference 1 gives four coedges, three of them with a model curve, and
        // preference 2 gives five, three of them with a trimming curve.
        std::pair<int, int> underUv, underModel;
    };
    const Case cases[] = {
        {"matching", kModel, kUv, {4, 4}, {4, 4}},
        {"model only", kModel, {}, {4, 0}, {4, 0}},
        {"uv only", {}, kUv, {0, 4}, {0, 4}},
        {"rotated", polygon({C, D, A, B}), kUv, {4, 4}, {4, 4}},
        {"opposite", polygon({A, D, C, B}), kUv, {4, 4}, {4, 4}},
        {"model shuffled", lines({{A, B}, {D, A}, {C, B}, {C, D}}), kUv, {4, 4}, {4, 4}},
        {"uv shuffled", kModel, lines({{a, b}, {d, c}, {d, a}, {b, c}}), {4, 4}, {4, 4}},
        {"one uv curve", kModel, roundUv, {0, 1}, {4, 0}},
        {"one model curve", roundModel, kUv, {0, 4}, {1, 0}},
        {"closed and opposite", roundBackwards, roundUv, {1, 1}, {1, 1}},
        {"one side halved in space", polygon({A, (A + B) / 2, B, C, D}), kUv, {3, 4}, {5, 3}},
        {"one side halved in uv", kModel, polygon({a, b, (b + c) / 2, c, d}), {3, 5}, {4, 3}},
        {"nested composites",
         composite({chain({A, B, C}), text(line(C, D)), chain({D, A})}),
         composite({chain({a, b}), chain({b, c, d, a})}),
         {4, 4},
         {4, 4}},
        {"swapped sides and a stray one",
         polygon({C, D, A, B}),
         polygon({a, b, c, d, (a + d) / 2}),
         {3, 5},
         {4, 3}},
    };
    for (const Case& test : cases) {
        for (const int preference : {1, 2}) {
            SCOPED_TRACE(test.name + (", PREF " + std::to_string(preference)));
            const auto body = built(trimmed(square(), {{test.model, test.uv, preference}}));
            EXPECT_THAT(faultsOf(*body), IsEmpty());
            EXPECT_EQ(curveCountsOf(firstLoop(body)), preference == 1 ? test.underUv : test.underModel);
        }
    }
    // Holds for all cases together: even a curve that found no partner must not be reported as a
    // lost entity.
    EXPECT_THAT(reports.lostDEs, IsEmpty());
}

TEST_F(Loop, TheCorrectionLogsWhatItDoesAndCanBeSwitchedOff)
{
    // The model triangle shares the sides A to B and B to C with the quadrilateral. Its side C to
    // A has no partner, because the trimming curves go from c to a by way of d.
    const Source face = trimmed(square(), {{polygon({B, C, A}), polygon({a, b, c, d})}});
    built(face);
    EXPECT_THAT(reports.diagnostics(), testing::StartsWith("New Coedge/Edge match done. DE: 3 17\n"));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("Bad Coedge/Edge match. DE: 9 -1\n"));
    {
        // With rejection off the unpaired side keeps its place: all three model curves sit on
        // edges, beside four trimming curves.
        const vexa::ScopedValue keep(IGES_LoopTag::reject2D_or_3D_curves, false);
        EXPECT_EQ(curveCountsOf(firstLoop(built(face))), std::pair(3, 4));
    }

    reports.clear();
    // Without the correction nothing is logged, and asking for it directly reports no change.
    // Under preference 1 the three trimming curves still give a sound face of three edges,
    // although four model curves were supplied.
    IGES_OptionDoc::setLoopCorrection(false);
    const auto uncorrected = built(trimmed(square(), {{kModel, polygon({a, b, c}), 2}}));
    EXPECT_EQ(reports.diagnostics(), "");
    const auto other = built(trimmed(square(), {{kModel, polygon({a, b, c}), 1}}));
    EXPECT_FALSE(firstLoop(other)->correctCoedgeEdgeMatch());
    EXPECT_EQ(other->getTrimFaceAt(0)->getNumberOfEdges(), 3);
    EXPECT_THAT(faultsOf(*other), IsEmpty());
}

TEST_F(Loop, ACoedgeJudgesItsDirectionAgainstAnyEdge)
{
    const auto body = built(trimmed(square(), {{kModel, kUv}}));
    const IGES_CoedgeTagHandle coedge = firstLoop(body)->getCoedgeAt(0);
    // Both start as true, so the checks for false prove that the call writes them. An empty edge
    // handle means that the coedge is judged against its own edge.
    bool collapsed = true, reversed = true;
    // A tolerance far beyond the curve's domain is still no parameter step.
    for (const double tolerance : {0.01, 3.0}) {
        EXPECT_TRUE(coedge->correctCoedgeEdgeSense({}, collapsed, reversed, tolerance));
        EXPECT_FALSE(collapsed || reversed);
    }
    EXPECT_FALSE(coedge->correctCoedgeEdgeSense(body->getEdgeAt(1), collapsed, reversed, 0.01));
    coedge->setSense(false);
    EXPECT_TRUE(coedge->correctCoedgeEdgeSense({}, collapsed, reversed, 0.01) && reversed);

    // This curve has the same ends as the edge from A to B, but its middle is at (5, 1.5, 0)
    // instead of (5, 1, 0). Comparing end points alone would accept it.
    const auto bulging = built(SplineRecord{2, {0, 0, 0, 1, 1, 1}, {A, {5, 2, 0}, B}});
    EXPECT_FALSE(coedge->correctCoedgeEdgeSense(bulging->getWireEdgeAt(0), collapsed, reversed, 0.01));
}

TEST_F(Loop, TrimmingCurvesAreCarriedIntoTheToolkitsParameters)
{
    // Both parameters run from 0 to 1 on the swept half circle: u = 1 is the arc's end at x = -1,
    // and v = 1 is the full height of 10.
    const Source swept = tabulated(text("100,0,0,0,1,0,-1,0;"), {1, 0, 10});
    // Each of the three profile segments takes one unit of u, so u = 1 is the first joint, (1, 1,
    // 0). The angle is v, which puts (3, pi) at (-1, 3, 0).
    const Source spun = revolved(chain({{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}}));
    const std::tuple<Source, Points, Points> cases[] = {
        {swept, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{1, 0, 0}, {1, 0, 10}, {-1, 0, 10}}},
        {spun, {{1, 0, 0}, {3, 0, 0}, {3, kPi, 0}}, {{1, 1, 0}, {1, 3, 0}, {-1, 3, 0}}},
    };
    for (const auto& [surface, uv, corners] : cases) {
        const auto body = built(trimmed(surface, {{chain({corners[0], corners[1]}), polygon(uv)}}));
        EXPECT_THAT(cornersOf(firstLoop(body)), AreAt(corners));
        EXPECT_EQ(curveCountsOf(firstLoop(body)), std::pair(1, 3));
        EXPECT_THAT(faultsOf(*body), IsEmpty());
    }
}

TEST_F(Loop, AnEdgeThatIsAPointOnAPoleLosesItsCurve)
{
    // The second row of poles is C three times, so the whole side v = 1 shrinks to that point. The
    // model side from nearC to C, .002 long, lies along it and is the one curve that must go.
    const Source tip = NetRecord{2, 1, {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1}, {A, (A + B) / 2, B, C, C, C}};
    const VEXAPoint3D nearC = C + VEXAPoint3D(.002, 0, 0);
    const auto body = gathered(
        {trimmed(tip, {{polygon({A, B, nearC, C}), polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})}})});
    body->Preprocess();
    EXPECT_EQ(curveCountsOf(firstLoop(body)), std::pair(3, 4));
    EXPECT_THAT(faultsOf(*body, .01), IsEmpty());
}

TEST_F(Loop, ABoundaryCurveAgainstTheBoundaryIsTakenLastMemberFirst)
{
    const Source bounded = [](IgesFile& file) {
        const int surface = file.addChild(square()(file));
        // Entered below with sense 2, this chain is used reversed, its last member first: A to B,
        // then B to C. The other chain has sense 1 and carries on from C over D to A.
        const int backwards = file.addChild(chain({C, B, A})(file));
        const int forwards = file.addChild(chain({C, D, A})(file));
        return record(143, 0, surface, 1,
                      file.addChild(record(141, 0, 1, surface, 2, backwards, 2, 0, forwards, 1, 0)));
    };
    const auto body = built(bounded);
    const IGES_LoopTagHandle loop = firstLoop(body);
    EXPECT_THAT(cornersOf(loop), AreAt({A, B, C, D}));
    EXPECT_FALSE(loop->isOuterLoop() || body->getEdgeAt(0)->isForward());
    EXPECT_THAT(faultsOf(*body), IsEmpty());
}

TEST_F(Loop, ABoundaryNumbersItsPreferenceTheOtherWayRound)
{
    // In this boundary entity 1 asks for the model curves and 2 for the trimming curves; in
    // trimmed() it is 1 for trimming and 2 for model curves. An unstated 0 also differs: model
    // space here, parameter space there.
    for (const auto& [stated, expected] : {std::pair(0, ModelSpace), {1, ModelSpace}, {2, ParameterSpace}}) {
        IgesFile file;
        const int surface = file.addChild(square()(file));
        const int model = file.addChild(kModel(file));
        const int uv = file.add(kUv(file), {.status = kParametric});
        const int boundary = file.addChild(record(141, 1, stated, surface, 1, model, 1, 1, uv));
        const auto body = built(text(record(143, 1, surface, 1, boundary)), file);
        EXPECT_EQ(firstLoop(body)->getTrimCrvPref(), expected);
        EXPECT_EQ(curveCountsOf(firstLoop(body)), std::pair(4, 4));
    }
}

TEST_F(Loop, ReversingTurnsOrderLinksAndCurves)
{
    const auto body = built(trimmed(square(), {{kModel, kUv}}));
    firstLoop(body)->reverse();
    body->getTrimFaceAt(0)->setEdgeTagVactor();
    EXPECT_THAT(cornersOf(firstLoop(body)), AreAt({A, D, C, B}));
    EXPECT_THAT(faultsOf(*body), IsEmpty());
}

TEST_F(Loop, ThePreferenceWeighsChainsEntityOptionSenderAndSurface)
{
    using Option = IGES_OptionDoc::eReadTrimCurvePref;
    const Source openModel = chain({A, B, C, D}), strayUv = polygon({a, b, c, {-.1, .7, 0}});
    const Source bilinear =
        NetRecord{1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}};
    const Source offset = [](IgesFile& file) {
        return record(140, "0,0,1,0.001", file.addChild(square()(file)));
    };
    // The last point misses A by gap. A gap of 0.9 still counts as closed and keeps model space,
    // while 1.1 counts as open and hands the choice to the trimming curves.
    const auto nearlyClosed = [](double gap) {
        return SplineRecord{1, {0, 0, 1, 2, 3, 3}, {A, B, C, A + VEXAPoint3D(0, gap, 0)}};
    };
    struct Case {
        VEXACurvePreference expected;
        Boundary boundary;
        Source surface = square();
        Option option = Option::AsInFile;
        IGES_Def::SENDING_SYSTEM sender = IGES_Def::UnknownSender;
        bool check = false;
    };
    // The order of the cases shows what outranks what. An open model chain or a trimming curve
    // outside the surface overrides the file's number; an option overrides that damage, unless
    // checking is on; but no option can choose trimming curves that do not exist.
    const Case cases[] = {
        {ParameterSpace, {kModel, kUv, 0}},
        {ModelSpace, {kModel, kUv, 2}},
        {Undecided, {kModel, kUv, 3}},
        {ModelSpace, {kModel, strayUv, 1}},
        {ParameterSpace, {openModel, kUv, 2}},
        {ParameterSpace, {openModel, strayUv, 3}},
        {ModelSpace, {nearlyClosed(0.9), kUv, 2}},
        {ParameterSpace, {nearlyClosed(1.1), kUv, 2}},
        {ParameterSpace, {kModel, kUv, 2}, bilinear},
        {ModelSpace, {kModel, kUv, 1}, bilinear, Option::ModelSpace},
        {ModelSpace, {kModel, kUv, 1}, offset},
        {ParameterSpace, {kModel, strayUv, 2}, offset, Option::ParameterSpace},
        {ModelSpace, {kModel, {}, 1}, square(), Option::ParameterSpace},
        {ModelSpace, {openModel, kUv, 1}, square(), Option::ModelSpace},
        {ParameterSpace, {openModel, kUv, 1}, square(), Option::ModelSpace, IGES_Def::UnknownSender, true},
        {ModelSpace, {kModel, kUv, 1}, square(), Option::AsInFile, IGES_Def::Kelda},
        {ModelSpace, {openModel, kUv, 1}, square(), Option::AsInFile, IGES_Def::VandrixKora},
    };
    for (const Case& test : cases) {
        const auto body = gathered({trimmed(test.surface, {test.boundary})});
        // All three settings are assigned in each round, so none carries over from the case
        // before. They must be in place before Preprocess(), which settles the preference.
        IGES_OptionDoc::setTrimCurvesPrefRead(test.option);
        IGES_OptionDoc::setOptCheckReadTrmCrvData(test.check);
        IGES_Def::sending_system_id = test.sender;
        body->Preprocess();
        EXPECT_EQ(firstLoop(body)->getTrimCrvPref(), test.expected) << "case " << &test - cases;
    }
}

TEST_F(Loop, SequencingNeverDropsASecondChain)
{
    const auto body = built(trimmed(square(), {{kModel, kUv}}));
    const IGES_LoopTagHandle loop = firstLoop(body);
    const VEXAPoint3D far(.5, .5, 0);
    for (const double length : {1e-6, .3}) {
        const bool speck = length < 1e-5;
        // The side c to b runs against the others and has to be turned. A stray line of about
        // 1.4e-6 is dropped, leaving a, b, c. One of about .42 is a real second chain: the curves
        // come back in the order and direction listed, and good becomes false.
        const Source source = lines({{a, b}, {c, b}, {far, far + VEXAPoint3D(length, length, 0)}, {c, a}});
        const Points expected = speck ? Points{a, b, c} : Points{a, c, far, c};
        bool good = true;
        double gap = 0;
        EXPECT_THAT(startsOf(loop->correctThreeDCurveSequence(tagsOf<IGES_CurveTag>(source), good, gap)),
                    AreAt(expected));
        EXPECT_EQ(good, speck);
        EXPECT_THAT(startsOf(loop->correctTwoDCurveSequence(tagsOf<IGES_PCurveTag>(source), good)),
                    AreAt(expected));
        EXPECT_EQ(good, speck);
    }
}

TEST_F(Loop, AParameterChainMayCloseOverASeamButNotRunBackOnItself)
{
    const auto body = built(revolved(text(line({1, 0, 0}, {1, 1, 0}))));
    const auto isGood = [&](const Source& source) {
        bool good = true;
        EXPECT_GT(firstLoop(body)->correctTwoDCurveSequence(tagsOf<IGES_PCurveTag>(source), good).size(), 1);
        return good;
    };
    // All four lie on one line of constant u; v is the angle, so p and s are the same point in
    // space, a full turn apart.
    const VEXAPoint3D p(.5, 0, 0), q(.5, 2, 0), r(.5, 4, 0), s(.5, 2 * kPi, 0);
    EXPECT_TRUE(isGood(chain({p, q, r, s})));
    EXPECT_TRUE(isGood(lines({{q, r}, {p, q}, {r, s}})));
    EXPECT_FALSE(isGood(chain({p, q, r})));
    // This chain closes in (u, v), yet its last member covers the first two again backwards and
    // bounds no area. The triangle below closes properly.
    EXPECT_FALSE(isGood(composite({straightSpline(p, q), straightSpline(q, r), straightSpline(r, p)})));
    EXPECT_TRUE(isGood(composite({straightSpline(a, b), straightSpline(b, c), straightSpline(c, a)})));
}

TEST_F(Loop, ShortEdgesLowerTheToleranceAndSingleArcsAreClosed)
{
    // The shortest side is .04 long. The first call halves that to get a tolerance of .02; the
    // second finds no side shorter than .02 and leaves it alone.
    const auto sliver = built(trimmed(square(), {{polygon({A, B, B + VEXAPoint3D(0, .04, 0), C}), {}}}));
    double tolerance = 0.1;
    EXPECT_TRUE(firstLoop(sliver)->HasEdgeLessThanTolerance(tolerance));
    EXPECT_NEAR(tolerance, 0.02, 1e-12);
    EXPECT_FALSE(firstLoop(sliver)->HasEdgeLessThanTolerance(tolerance));
    EXPECT_TRUE(firstLoop(sliver)->are3dCurvesLyingOnSurface(tagsOf<IGES_CurveTag>(kModel)));
    EXPECT_FALSE(
        firstLoop(sliver)->are3dCurvesLyingOnSurface(tagsOf<IGES_CurveTag>(chain({{0, 0, 162}, A}))));

    // The arc covers three quarters of a circle, from (7, 5) to (5, 3). As the only curve of its
    // loop it must close, so its domain grows to a full turn.
    const auto round = built(trimmed(square(), {{text("100,0,5,5,7,5,5,3;"), {}}}));
    EXPECT_NEAR(round->getEdgeAt(0)->getDomain().length(), 2 * kPi, 1e-12);
    // Puts in a half circle after the build, to show that correctLoop() closes an arc by itself.
    round->getEdgeAt(0)->setCurve(tagsOf<IGES_CurveTag>(text("100,0,5,5,7,5,3,5;")).front());
    firstLoop(round)->correctLoop(0);
    EXPECT_NEAR(round->getEdgeAt(0)->getDomain().length(), 2 * kPi, 1e-12);
}

TEST_F(Sequencer, JoinsNearestEndsAndCanUndoItsTurns)
{
    const VEXAPoint3D nearB = B + VEXAPoint3D(0, .01, 0), far(50, 0, 0);
    // Within the tolerance of .05, nearB still joins B, and D to C has to be turned. That gives
    // one chain from A to D, and the distant line is a chain of its own.
    const auto curves = tagsOf<IGES_CurveTag>(lines({{B, C}, {far, 2 * far}, {D, C}, {A, nearB}}));
    VEXACurveSequencer sequencer(curves, 0.05);
    ASSERT_EQ(sequencer.order(), 2);
    const crvChainHandle first = sequencer.getChain(0);
    EXPECT_FALSE(first->closed());
    EXPECT_THAT((Points{first->startPt(), first->endPt()}), AreAt({A, D}));
    EXPECT_NEAR(first->getLinklength(1), B.DistanceTo(C), 1e-12);
    // The chain has three curves, numbered from 0, so 3 is out of range and answers -1.
    EXPECT_EQ(first->getLinklength(3), -1.0);
    EXPECT_NEAR(sequencer.getGap(), D.DistanceTo(far), 1e-12);
    EXPECT_THAT(startsOf(sequencer.getFlatSeq(0, 2)), AreAt({A, B, C, far}));
    EXPECT_THAT(startsOf(sequencer.getPosCurve(0, 1, 2)), AreAt({C, A, B}));
    // Turning acts on the curves of the list passed in, so undoing it is checked there: the third
    // curve starts at D again.
    sequencer.resetCrvDir();
    EXPECT_THAT(startsOf(curves), AreAt({B, far, D, A}));
}

} // namespace
