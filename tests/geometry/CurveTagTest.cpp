/*
 * Checks the tag that turns a curve entity into a toolkit curve with a domain, mostly by reading
 * small records written in the tests. The table from everyKindOfCurve pairs records with closed
 * forms, and three tests share it: one for evaluation and inversion, one for changes to a copied
 * tag, one for changes while writing. The remaining tests take on offset ranges, bad data, rounded
 * conics, closing, merging of control points and attributes. Messages gather in the fixture's
 * reports, so a test that loops over cases has to clear or take them between cases where it counts
 * them.
 */
#include "entities/iges_entity_attribs.h"
#include "entities/iges_line_110.h"
#include "entities/iges_offsetcrv_130.h"
#include "file/IGES_Def.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Records.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

using CurveTag = LibraryTest;
using Point = VEXAPoint3D;

// The form matters for conics and copious data, whose records are read according to it; the other
// kinds leave it at 0.
IGES_CurveTag tagOf(const Source& source, int form = 0)
{
    return IGES_CurveTag(readFrom<iges_curve>(source, {.form = form}));
}

/// Counter-clockwise about z, so the offset of a positive distance lies to the left. Over the base curve's
/// range, which is [0, 1] but for an arc.
Source offset(Source base, int flag, double startDistance, double endDistance, Gk_Domain range = {0, 1})
{
    // Captured by value, because the source is called long after the arguments of offset are gone.
    // The base is added as a child first, since the record has to refer to it. The taper distances
    // are stated at 0 and 1 whatever the range is.
    return [=](IgesFile& file) {
        return record(130, file.addChild(base(file)), flag, 0, 0, 0, startDistance, 0, endDistance, 1, 0, 0,
                      1, range.start(), range.end());
    };
}

// What a record must turn into: the toolkit type, the domain the tag reports, and the point
// expected at a parameter of that domain. The tolerance is loosened only where the curve is an
// approximation.
struct Case {
    const char* name;
    Source source;
    VEXACurveType::Enum type;
    Gk_Domain domain;
    std::function<Point(double)> at;
    int form = 0;
    double tolerance = 1e-9;
};

Point onCircle(double radius, double angle)
{
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

// Angles show how domains come about. The arc from (1, 3) to (3, 1) about (1, 1) starts at pi/2
// and would end at 0, so its end is raised to 2 pi. The circle starts and ends at (-3, 0), which
// makes a full turn from pi to 3 pi.
std::vector<Case> everyKindOfCurve()
{
    using enum VEXACurveType::Enum;
    // The cosine of 45 degrees: the middle weight that makes a quadratic Bezier an exact quarter
    // circle, and the components of a unit vector along the diagonal.
    const double h = std::sqrt(0.5);
    const Source xAxis = text("110,0,0,0,2,0,0;");
    const Source quarter = text("100,0,0,0,2,0,0,2;");
    const SplineRecord rationalQuarter{2, {0, 0, 0, 1, 1, 1}, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {1, h, 1}};
    // Each segment takes one unit of parameter whatever its length: t = 1.5 is halfway up the
    // second one, at (3, 2, 5).
    const auto polyline = [](double t) { return t < 1 ? Point(3 * t, 0, 5) : Point(3, 4 * (t - 1), 5); };
    // Conics follow from their equations: x^2 + 4 y^2 - 10 x + 21 = 0 is (x - 5)^2 + 4 y^2 = 4,
    // with semi-axes 2 and 1 about (5, 0). The parametric spline has two pieces that both expand
    // t^3, the second as (3 + s)^3 with s = t - 3. An offset by a function is expected to leave
    // the line where it is. Offsets of a spline or a composite are expected to run evenly along
    // their length, though their bases do not.
    return {
        {"line",
         text("110,1,2,3,4,6,3;"),
         Line,
         {0, 1},
         [](double t) { return Point(1 + 3 * t, 2 + 4 * t, 3); }},
        {"arc across the x axis",
         text("100,7,1,1,1,3,3,1;"),
         Ellipse,
         {kPi / 2, 2 * kPi},
         [](double t) { return Point(1, 1, 7) + onCircle(2, t); }},
        {"circle",
         text("100,0,0,0,-3,0,-3,0;"),
         Ellipse,
         {kPi, 3 * kPi},
         [](double t) { return onCircle(3, t); }},
        {"wide ellipse off the origin",
         text("104,1,0,4,-10,0,21,2,7,0,5,1;"),
         Ellipse,
         {0, kPi / 2},
         [](double t) { return Point(5 + 2 * std::cos(t), std::sin(t), 2); },
         1},
        {"tall ellipse",
         text("104,4,0,1,0,0,-4,0,0,2,0,-2;"),
         Ellipse,
         {0, kPi},
         [](double t) { return Point(-std::sin(t), 2 * std::cos(t), 0); },
         1},
        {"ellipse along the diagonal",
         text(record(104, 5, -6, 5, 0, 0, -8, 0, 2 * h, 2 * h, -h, h)),
         Ellipse,
         {0, kPi / 2},
         [h](double t) { return 2 * std::cos(t) * Point(h, h, 0) + std::sin(t) * Point(-h, h, 0); },
         1},
        {"parabola from its vertical tangent",
         text("104,0,0,1,-1,0,0,3,0,0,4,2;"),
         BSpline,
         {0, 1},
         [](double t) { return Point(4 * t * t, 2 * t, 3); },
         3},
        // x^2 - y^2 = 1 has the middle control point (0.8, 0) of weight 1.25.
        {"hyperbola",
         text("104,1,0,-1,0,0,-1,0,1.25,-0.75,1.25,0.75;"),
         BSpline,
         {0, 1},
         [](double t) {
             // The Bernstein terms times the weights 1, 1.25 and 1. At t = 0.5 they are 0.25,
             // 0.625 and 0.25, so x is (0.625 + 0.5) / 1.125 = 1, the vertex.
             const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t) * 1.25, c = t * t;
             return Point(1.25 * (a + c) + 0.8 * b, 0.75 * (c - a), 0) / (a + b + c);
         },
         2},
        {"planar copious data", text("106,1,4,5,0,0,0,0,3,0,3,4;"), BSpline, {0, 2}, polyline, 11},
        {"copious data with vectors",
         text("106,3,3,0,0,5,9,9,9,3,0,5,9,9,9,3,4,5,9,9,9;"),
         BSpline,
         {0, 2},
         polyline,
         13},
        {"parametric spline",
         text("112,3,2,3,2,1,3,4, 1,1,0,0, 1,3,3,1, 0,0,0,0, 3,1,0,0, 27,27,9,1, 0,0,0,0;"),
         BSpline,
         {1, 4},
         [](double t) { return Point(t, t * t * t, 0); }},
        {"rational B-spline",
         rationalQuarter,
         BSpline,
         {0, 1},
         [h](double t) {
             // At t = 0.5 the terms are 0.25, 0.3536 and 0.25, which gives 2 * 0.6036 / 0.8536 =
             // 1.4142 for both coordinates: a point at radius 2.
             const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t) * h, c = t * t;
             return 2 * Point(a + b, b + c, 0) / (a + b + c);
         }},
        {"unclamped B-spline",
         SplineRecord{3, {0, 1, 2, 3, 4, 5, 6, 7}, {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 6, 0}}},
         BSpline,
         {3, 4},
         [](double t) { return Point(t, std::pow(t - 3, 3), 0); }},
        {"uniform offset of a line",
         offset(xAxis, 1, 1, 0),
         Line,
         {0, 1},
         [](double t) { return Point(2 * t, 1, 0); }},
        {"tapered offset of a line",
         offset(xAxis, 2, 1, 3),
         Line,
         {0, 1},
         [](double t) { return Point(2 * t, 1 + 2 * t, 0); }},
        {"offset by a function",
         offset(xAxis, 3, 1, 3),
         Line,
         {0, 1},
         [](double t) { return Point(2 * t, 0, 0); }},
        {"offset of an arc",
         offset(quarter, 1, 0.5, 0, {0, kPi / 2}),
         Ellipse,
         {0, kPi / 2},
         [](double t) { return onCircle(1.5, t); }},
        {"offset of a spline",
         offset(rationalQuarter, 1, -1, 0),
         BSpline,
         {0, 1},
         [](double t) { return onCircle(3, t * kPi / 2); },
         0,
         1e-4},
        {"offset of a composite",
         offset(chain({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}), 1, 2, 0),
         BSpline,
         {0, 1},
         [](double t) { return Point(4 * t, 2, 0); }},
    };
}

// Both ends are included, as that is where inversion and closed curves are most delicate; the
// inner fractions are uneven so that symmetry cannot hide an error.
constexpr double kFractions[] = {0, 0.13, 0.41, 0.77, 1};

TEST_F(CurveTag, EveryKindFollowsItsClosedForm)
{
    for (const Case& c : everyKindOfCurve()) {
        SCOPED_TRACE(c.name);
        const IGES_CurveTag tag = tagOf(c.source, c.form);
        // The same record under a transformation matrix. It must give the same curve at the same
        // parameters, only turned and shifted.
        const IGES_CurveTag withMatrix(readWithMatrix<iges_curve>(c.source, c.form));
        ASSERT_TRUE(tag.getGkCurve());
        EXPECT_EQ(tag.typeId(), c.type);
        EXPECT_TRUE(tag.getDomain().isSame(c.domain, 1e-9));
        const VEXABSplineDef3D spline = tag.bspline(c.domain);
        // The spline made straight from the entity and the one made through a tag must agree
        // exactly, with and without a matrix, so knots and points are compared without a
        // tolerance.
        for (const IGES_CurveTag* made : {&tag, &withMatrix}) {
            const VEXABSplineDef3D direct = IGES_CurveTag::bsplineOf(made->getCurve());
            const VEXABSplineDef3D viaTag = made->bspline(made->getDomain());
            EXPECT_EQ(copyOf(direct.knots().knotList()), copyOf(viaTag.knots().knotList()));
            EXPECT_EQ(copyOf(direct.controlPoints()), copyOf(viaTag.controlPoints()));
            EXPECT_EQ(direct.isPeriodic(), viaTag.isPeriodic());
        }
        for (const double fraction : kFractions) {
            const double t = c.domain.at(fraction);
            VEXACurveDerivatives3D derivatives;
            const Point point = tag.eval(t, &derivatives);
            EXPECT_THAT(point, IsNear(c.at(t), c.tolerance));
            EXPECT_THAT(withMatrix.eval(t), IsNear(turnedAndShifted(point)));
            // At the ends of the domain the central difference steps 1e-7 outside it, so eval has
            // to carry on a little past both ends.
            EXPECT_THAT(derivatives.first, IsNear((tag.eval(t + 1e-7) - tag.eval(t - 1e-7)) / 2e-7, 1e-5));
            // Points are compared and not parameters, because a closed curve has two for one
            // point: the circle's pi and 3 pi.
            EXPECT_THAT(tag.eval(tag.invert(point)), IsNear(point, 1e-8));
            EXPECT_THAT(spline.eval(spline.invert(point)), IsNear(point, 1e-8));
            // The window of 0.1 to either side singles out one parameter even at the seam of the
            // circle. The spline of an ellipse may differ from the angle by up to 3e-4; the others
            // have to keep their parameter.
            EXPECT_NEAR(spline.invert(point, {t - 0.1, t + 0.1}), t,
                        c.type == VEXACurveType::Ellipse ? 3e-4 : 1e-8);
        }
    }
    // Checked once for the whole table: none of these records may cause a message, not even the
    // offset by a function.
    EXPECT_THAT(reports.diagnostics(), IsEmpty());
}

TEST_F(CurveTag, ApplyAndReverseChangeOneTagAndNotItsCopyOrItsEntity)
{
    for (const Case& c : everyKindOfCurve()) {
        SCOPED_TRACE(c.name);
        const IGES_CurveTag original = tagOf(c.source, c.form);
        const double t = c.domain.at(0.3);
        const Point before = original.eval(t);
        // Each morph starts from a fresh copy, so that a change leaking through to the original
        // would show in the checks after the loop.
        for (const VEXAMorph3D& morph : sampleMorphs()) {
            IGES_CurveTag tag = original;
            // Reversing negates the parameter: a domain of pi/2 to 2 pi becomes -2 pi to -pi/2,
            // and the point that was at t is now at -t.
            tag.reverse();
            tag.apply(morph);
            tag.fixCurvedegeneracy();
            EXPECT_TRUE(tag.IsNegated());
            EXPECT_TRUE(tag.getDomain().isSame({-c.domain.high(), -c.domain.low()}, 1e-9));
            EXPECT_THAT(tag.eval(-t), IsNear(morph.mapPoint(before)));
        }
        EXPECT_THAT(original.eval(t), IsNear(before));
        // A new tag made from the entity shows whether the entity itself was changed.
        EXPECT_THAT(IGES_CurveTag(original.getCurve()).eval(t), IsNear(before));
    }
}

TEST_F(CurveTag, WhileWritingTheEntityMovesWithItsTag)
{
    for (const Case& c : everyKindOfCurve()) {
        SCOPED_TRACE(c.name);
        for (const VEXAMorph3D& morph : sampleMorphs()) {
            IGES_CurveTag tag(readWithMatrix<iges_curve>(c.source, c.form));
            // Set after the entity has been read, and in force for both the change and the second
            // tag below. It is local to the loop body, so it ends before the next entity is read.
            const IGES_Def::StatusOverride writing(IGES_Def::Writing);
            tag.apply(morph);
            const double t = c.domain.at(0.3);
            // The counterpart of the test above: in this state apply must reach the entity, so a
            // new tag made from it agrees with the tag that was moved.
            EXPECT_THAT(IGES_CurveTag(tag.getCurve()).eval(t), IsNear(tag.eval(t)));
        }
    }
}

TEST_F(CurveTag, AnOffsetRunsOverThePartOfItsBaseThatItStates)
{
    // The quarter circle of radius 2 as a rational Bezier: its angle at t is that of (1 + (h - 1) t, ...).
    const double h = std::sqrt(0.5);
    const SplineRecord rationalQuarter{2, {0, 0, 0, 1, 1, 1}, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {1, h, 1}};
    const auto onRationalQuarter = [h](double radius, double t) {
        const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t) * h, c = t * t;
        return radius * Point(a + b, b + c, 0) / (a + b + c);
    };
    // The domain is the one the tag must report, which is not always the stated range. The offset
    // of a spline reports 0 to 1, yet its ends must be those of the base at 0.2 and 0.6. The last
    // arc is stated from 13 pi / 8, which is -3 pi / 8 a turn on.
    const struct {
        const char* name;
        Source source;
        Gk_Domain domain;
        Point start, end;
        double tolerance = 1e-12;
    } cases[] = {
        // D1 at the base's start turns into D2 at its end: 1 + 2 t here.
        {"tapered offset of a line",
         offset(text("110,0,0,0,2,0,0;"), 2, 1, 3, {0.25, 0.75}),
         {0.25, 0.75},
         Point(0.5, 1.5, 0),
         Point(1.5, 2.5, 0)},
        {"offset of an arc",
         offset(text("100,0,0,0,2,0,0,2;"), 1, 0.5, 0, {kPi / 8, 3 * kPi / 8}),
         {kPi / 8, 3 * kPi / 8},
         onCircle(1.5, kPi / 8),
         onCircle(1.5, 3 * kPi / 8)},
        {"offset of an arc by its angles a turn on",
         offset(text("100,0,0,0,0,-2,2,0;"), 1, 0.5, 0, {13 * kPi / 8, 15 * kPi / 8}),
         {-3 * kPi / 8, -kPi / 8},
         onCircle(1.5, -3 * kPi / 8),
         onCircle(1.5, -kPi / 8)},
        {"offset of a spline",
         offset(rationalQuarter, 1, -1, 0, {0.2, 0.6}),
         {0, 1},
         onRationalQuarter(3, 0.2),
         onRationalQuarter(3, 0.6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IGES_CurveTag tag = tagOf(c.source);
        ASSERT_TRUE(tag.getGkCurve());
        // An angle may be a whole turn on.
        EXPECT_NEAR(std::remainder(tag.getDomain().start() - c.domain.start(), 2 * kPi), 0, 1e-12);
        // The length is compared on its own, because the comparison of the starts ignores whole
        // turns and would not notice a range that is one turn too long.
        EXPECT_NEAR(tag.getDomain().length(), c.domain.length(), 1e-12);
        EXPECT_THAT(tag.eval(tag.getDomain().start()), IsNear(c.start, c.tolerance));
        EXPECT_THAT(tag.eval(tag.getDomain().end()), IsNear(c.end, c.tolerance));
    }
    EXPECT_THAT(reports.warnings, IsEmpty());
}

TEST_F(CurveTag, AnOffsetWhoseRangeIsNotFollowedRunsOverItsWholeBaseAndWarns)
{
    const Source quarter = text("100,0,0,0,2,0,0,2;");
    // The base runs from 0 to pi/2, about 1.5708. An end of 1.57 is near enough to count as the
    // whole, while 2 and -0.5 lie outside and cause the warning.
    const struct {
        const char* name;
        Source source;
        bool warns;
    } cases[] = {
        {"the whole range", offset(quarter, 1, 0.5, 0, {0, kPi / 2}), false},
        {"the whole range, its ends rounded", offset(quarter, 1, 0.5, 0, {0, 1.57}), false},
        {"the whole range a turn on", offset(quarter, 1, 0.5, 0, {2 * kPi, 5 * kPi / 2}), false},
        {"reversed", offset(quarter, 1, 0.5, 0, {kPi / 2, 0}), true},
        {"past the end", offset(quarter, 1, 0.5, 0, {0.5, 2}), true},
        {"before the start", offset(quarter, 1, 0.5, 0, {-0.5, 1}), true},
        // The composite's parameter is not the entity's to judge: the whole of it, joined from its two
        // members' ranges, says nothing, and neither does a part.
        {"along a composite curve, whole",
         offset(chain({{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}), 1, 0.5, 0, {0, 2}), false},
        {"along a composite curve, in part",
         offset(chain({{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}), 1, 0.5, 0, {0, 0.5}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages add up across cases, so without this a warning from one case would count
        // against the next.
        reports.clear();
        const auto entity = readFrom<iges_offsetcrv_130>(c.source);
        ASSERT_TRUE(entity);
        const IGES_CurveTag tag(entity);
        const iges_offsetcrv_130* offsetCurve = entity.get();
        // The base curves have their ends 2 from the origin, and the offset moves them towards it.
        EXPECT_THAT(tag.eval(tag.getDomain().start()),
                    IsNear(0.75 * offsetCurve->getStartPoint().coordinates()));
        // An offset of 0.5 towards the origin takes an end at radius 2 to radius 1.5, which is
        // 0.75 of the base's end. It holds in all the cases, even for a stated part, since the
        // whole base is offset.
        EXPECT_THAT(tag.eval(tag.getDomain().end()), IsNear(0.75 * offsetCurve->getEndPoint().coordinates()));
        if (c.warns) {
            EXPECT_THAT(reports.warnings,
                        ElementsAre("Offset curve's range T1 to T2 is not followed: the whole base curve is "
                                    "offset."));
            EXPECT_THAT(reports.warnedEntities, ElementsAre(entity->DE_line()));
        } else {
            EXPECT_THAT(reports.warnings, IsEmpty());
        }
    }
}

TEST_F(CurveTag, BadDataGiveNoToolkitCurve)
{
    // The first ellipse is x^2 + y^2 + 1 = 0, which no real point meets. The parabola y = x^2 is
    // given an end at (0, 0.2). A spline of degree 3 needs four control points and has three.
    // Degree 1 over the knots 0, 1, 1, 2 leaves the empty domain 1 to 1. An offset of 2 shrinks
    // the arc of radius 2 to a point.
    const std::tuple<const char*, Source, int, const char*> cases[] = {
        {"ellipse without real points", text("104,1,0,1,0,0,1,0,1,0,0,1;"), 1,
         "Warning: degenerate or bad ellipse data"},
        {"end off the parabola", text("104,1,0,0,0,-1,0,0,0,0.2,2,4;"), 3, ""},
        {"ends on both branches", text("104,1,0,-1,0,0,-1,0,-1,0,1,0;"), 2, ""},
        {"witness line", text("106,1,3,0,0,0,1,0,2,0;"), 40, "Unsupported Form, #106:DE 1, Form: 40"},
        {"coincident points", text("106,2,3,1,1,1,1,1,1,1,1,1;"), 12, ""},
        {"no segments", text("112,3,2,3,0,0;"), 0, ""},
        {"too few points", SplineRecord{3, {0, 0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}}, 0, ""},
        {"no domain", SplineRecord{1, {0, 1, 1, 2}, {{0, 0, 0}, {1, 0, 0}}}, 0, ""},
        {"no base curve", text("130,0,1,0,0,0,1,0,1,1,0,0,1,0,1;"), 0, ""},
        {"offset onto the centre", offset(text("100,0,0,0,2,0,0,2;"), 1, 2, 0, {0, kPi / 2}), 0, ""},
    };
    for (const auto& [name, source, form, message] : cases) {
        SCOPED_TRACE(name);
        IGES_CurveTag tag = tagOf(source, form);
        EXPECT_FALSE(tag.getGkCurve());
        EXPECT_THAT(reports.diagnostics(), HasSubstr(message));
        // A tag without a toolkit curve stays usable: reversing it does nothing harmful, and the
        // queries below answer with a failure, the origin, -1 or false.
        tag.reverse();
        VEXABox3D box;
        EXPECT_TRUE(tag.GetBoundingBox({0, 1}, box).IsFailure());
        EXPECT_THAT(tag.eval(0.5), IsNear(0, 0, 0));
        EXPECT_EQ(tag.length({0, 1}), -1);
        EXPECT_FALSE(tag.isClosed());
        EXPECT_FALSE(tag.evaluate(0));
        // The calls above may raise one assertion between them, no more and no fewer. Taking it
        // leaves the next case to start from none.
        EXPECT_THAT(reports.takeAssertions(), SizeIs(1));
    }
    EXPECT_FALSE(tagOf(std::get<1>(cases[0]), 1).isCrvValid());
}

TEST_F(CurveTag, ALineOfNoLengthIsReportedAndRunsAlongX)
{
    const IGES_CurveTag tag(vexa::make<iges_line_110>(iges_genpoint3(1, 2, 3), iges_genpoint3(1, 2, 3)));
    // The direction falls back to a unit step along x: from (1, 2, 3), parameter 1 reaches (2, 2,
    // 3).
    EXPECT_THAT(tag.eval(1), IsNear(2, 2, 3));
    EXPECT_THAT(reports.diagnostics(), HasSubstr("Degenerate 3D line. DE: "));
}

TEST_F(CurveTag, AHyperbolaIsAcceptedWhateverTheScaleOfItsCoefficients)
{
    // Semi-axes of 100, multiplied out, with the ends rounded to four decimals.
    const IGES_CurveTag tag = tagOf(text("104,1E4,0,-1E4,0,0,-1E8,0,141.4214,-100,141.4214,100;"), 2);
    // The rounded ends miss x^2 - y^2 = 10000 by about 0.012, which the coefficients of 1E4 turn
    // into about 124. That is small only beside the constant of 1E8, so the check of the ends has
    // to be relative. The middle of the arc is the vertex.
    EXPECT_THAT(tag.eval(0.5), IsNear(100, 0, 0, 1e-3));
}

TEST_F(CurveTag, AFlatConicSurvivesEndsThatAreRoundedByMoreThanItBulges)
{
    // y = x^2 bulges by 1e-4 over this range, and both ends lie 1e-3 below it.
    const IGES_CurveTag tag = tagOf(text("104,1,0,0,0,-1,0,0,10,99.999,10.02,100.3994;"), 3);
    // The ends must be met as they are given, to the default tolerance. Only the middle is allowed
    // 1e-3: the parabola has 10.01^2 = 100.2001 there, while the chord between the lowered ends
    // passes at 100.1992.
    EXPECT_THAT(tag.eval(0), IsNear(10, 99.999, 0));
    EXPECT_THAT(tag.eval(0.5), IsNear(10.01, 100.2001, 0, 1e-3));
    EXPECT_THAT(tag.eval(1), IsNear(10.02, 100.3994, 0));
}

TEST_F(CurveTag, ALargeTurnedEllipseKeepsItsAxesThoughItsCoefficientsAreTiny)
{
    // Semi-axes of 5e5 along (4, 3) and 2.5e5 across.
    const IGES_CurveTag tag =
        tagOf(text("104,8.32E-12,-11.52E-12,11.68E-12,0,0,-1,0,4E5,3E5,-1.5E5,2E5;"), 1);
    // The terms are of ordinary size once multiplied out: at (4E5, 3E5) they are 1.3312 - 1.3824 +
    // 1.0512 = 1. Taking coefficients near 1e-11 for zero would lose the ellipse.
    EXPECT_THAT(tag.eval(tag.getDomain().low()), IsNear(4e5, 3e5, 0, 1e-3));
    EXPECT_THAT(tag.eval(tag.getDomain().high()), IsNear(-1.5e5, 2e5, 0, 1e-3));
}

TEST_F(CurveTag, ATurnedParabolaStaysOneWhenItsCoefficientsAreRounded)
{
    // (x - y)^2 = x + y, clockwise through its vertex at the origin.
    const IGES_CurveTag tag = tagOf(text("104,1,-1.999999,1,-1,-1,0,0,1,0,0,1;"), 3);
    // The rounded coefficient makes B^2 - 4 A C about -4e-6 instead of 0, which taken strictly is
    // an ellipse. The stated form 3 has to win.
    EXPECT_THAT(tag.eval(tag.getDomain().middle()), IsNear(0, 0, 0, 1e-5));
    // y = x^2, with noise for a coefficient and no form to go by.
    EXPECT_THAT(tagOf(text("104,1,0,1E-17,0,-1,0,0,1,1,-1,1;")).eval(0.5), IsNear(0, 0, 0));
}

TEST_F(CurveTag, LengthIsAChordAndOnlyALineHasAScale)
{
    const IGES_CurveTag line = tagOf(text("110,0,0,0,3,4,0;"));
    const IGES_CurveTag arc = tagOf(text("100,0,0,0,1,0,-1,0;"));
    double scale = 0;
    EXPECT_TRUE(line.GetParamScale(scale));
    // Called after the line on purpose: the scale must still be the line's 5 afterwards, so a
    // refusal leaves its argument alone.
    EXPECT_FALSE(arc.GetParamScale(scale));
    EXPECT_EQ(scale, 5);
    // The half circle of radius 1 measures 2, the distance between its ends, and not pi. Over a
    // part of its domain the answer is -1.
    EXPECT_NEAR(arc.length(arc.getDomain()), 2, 1e-12);
    EXPECT_EQ(arc.length({0, 1}), -1);
    // Expected of a half circle, whose ends do not meet, so the answer speaks of the circle
    // beneath and not of the arc's range.
    EXPECT_TRUE(arc.isClosed());
    EXPECT_FALSE(line.isClosed());
}

TEST_F(CurveTag, EnsureClosedMeasuresTheGapAndWidensAnArc)
{
    double gap = 0;
    IGES_CurveTag arc = tagOf(text("100,0,0,0,0,1,0,-1;"));
    // The arc from (0, 1) to (0, -1) runs from pi/2 to 3 pi / 2. The gap is measured between those
    // ends before the domain is widened to a full turn.
    EXPECT_TRUE(arc.ensureClosed(0, gap));
    EXPECT_NEAR(gap, 2, 1e-12);
    EXPECT_TRUE(arc.getDomain().isSame({kPi / 2, 5 * kPi / 2}));

    EXPECT_TRUE(
        tagOf(SplineRecord{2, {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {0, 9, 0}, {0.5, 0, 0}}}).ensureClosed(0, gap));
    EXPECT_EQ(gap, 0.5);
    // The call returns true for a line as well, so the result alone does not say that a curve
    // closes; a gap of -1 marks that none was measured.
    EXPECT_TRUE(tagOf(text("110,0,0,0,3,4,0;")).ensureClosed(0, gap));
    EXPECT_EQ(gap, -1);
}

TEST_F(CurveTag, ControlPointsMergeWithinATolerancePerUnit)
{
    const SplineRecord spline{3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {5e-6, 0, 0}, {1, 1, 0}, {2, 0, 0}}};
    for (const auto& [unit, merged] :
         {std::pair(IGES_Def::Millimetre, true), std::pair(IGES_Def::Inch, false)}) {
        IGES_CurveTag tag = tagOf(spline);
        // Set after reading and before the merge, which is the step that depends on it. The first
        // two control points are 5e-6 apart: close enough to merge in millimetres, but not in
        // inches, where the same number is 25.4 times as long.
        IGES_Def::unit_id = unit;
        tag.fixCurvedegeneracy();
        const VEXABSplineDef3D fixed = tag.bspline(tag.getDomain());
        EXPECT_EQ(fixed.controlPoints()[0] == fixed.controlPoints()[1], merged);
    }
    // The unit is shared by the whole program, so it has to be put back for the tests that follow.
    IGES_Def::unit_id = IGES_Def::Millimetre;
}

TEST_F(CurveTag, AttributesPassToTheEntityIfThereIsOne)
{
    const IGES_CurveTag read(readFrom<iges_curve>(text("110,0,0,0,3,4,0;"), {.level = 7}));
    iges_entity_attribs attributes;
    ASSERT_TRUE(read.getAttribs(attributes));

    // Made from a toolkit curve alone, so there is no entity to hold attributes: setting them has
    // no effect and asking for them fails, while the geometric type is still known.
    IGES_CurveTag bare(read.getGkCurve(), {0, 1});
    bare.setAttribs(attributes);
    EXPECT_FALSE(bare.getAttribs(attributes));
    EXPECT_EQ(bare.igesTypeId(), IGES_CurveTag::OtherCurve);
    EXPECT_EQ(bare.typeId(), VEXACurveType::Line);

    IGES_CurveTag other = tagOf(text("110,0,0,0,1,0,0;"));
    other.setAttribs(attributes);
    // The level is still 7 although the failed getAttribs above was given the same object, so a
    // failure must not overwrite its argument.
    EXPECT_EQ(other.getCurve()->level(), 7);
}

} // namespace
