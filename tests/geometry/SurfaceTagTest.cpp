/*
 * Checks the surface tag against closed formulas for the kinds of surface entity it converts, and
 * then its moves, its wrapper and its adapter. A table of cases couples a source with the expected
 * type and a function that gives the point in the entity's own parameters; the tag's u and v maps
 * lead from there to the parameters the tag uses. Two tests run through the whole table, so a new
 * case is checked for evaluation, derivatives, inversion, spline conversion and movement at once.
 * The remaining tests cover single rules, such as angle units and bad data. Options and flavours
 * are static settings, so they are set before the reads or conversions that they should affect.
 */
#include "document/IGES_OptionDoc.h"
#include "entities/iges_parsplsurf_114.h"
#include "file/IGES_Def.h"
#include "file/iges_options.h"
#include "geometry/IGES_BaseSurface.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Records.h"
#include "toolkit/geometry/Surfaces.h"

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

using SurfaceTag = LibraryTest;
using Point = VEXAPoint3D;
using std::cos;
using std::sin;

IGES_SurfaceTag tagOf(const Source& source, int form = 0)
{
    return IGES_SurfaceTag(readFrom<iges_surface>(source, {.form = form}));
}

/// A 190 to 198 at (1, 2, 3). Without a reference direction it is of form 0.
Source elementary(int type, Point axis, Reals values, std::optional<Point> reference = {})
{
    return [=](IgesFile& file) {
        const int location = file.addChild("116,1,2,3;");
        // The axis is added to the file even for a sphere that does not refer to it, so the entity
        // has the same place in the file for all types without a reference.
        const int direction = file.addChild(record(123, axis));
        std::vector<int> last;
        if (reference)
            last.push_back(file.addChild(record(123, *reference)));
        // A sphere's record has the radius before the axis, and names an axis only together with a
        // reference direction; the other types put the axis directly after the location.
        if (type == 196)
            return reference ? record(type, location, values, direction, last)
                             : record(type, location, values);
        return record(type, location, direction, values, last);
    };
}

Source offsetOf(Source base, double distance)
{
    // The three numbers before the distance are the vector (0, 0, 1), which tells the side of the
    // offset.
    return [=](IgesFile& file) { return record(140, 0, 0, 1, distance, file.addChild(base(file))); };
}

/// One patch over [0, 2] x [1, 4]: x = s, y = t and z = s t, in the patch's own s and t.
Source saddle(int degree)
{
    // Each coordinate has 16 terms, and the term s^i t^j stands at i + 4j. So 1 is s in x, 16 + 4
    // is t in y and 32 + 5 is s t in z. The zeros after them fill the three further blocks that a
    // file carries for a grid of one patch.
    Reals coefficients(48, 0);
    coefficients[1] = coefficients[16 + 4] = coefficients[32 + 5] = 1;
    return text(record(114, degree, 0, 1, 1, 0, 2, 1, 4, coefficients, Reals(3 * 48, 0)));
}

// One row of the table. A row that leaves out the last fields is of form 0, is sampled over the
// unit square and must agree within 1e-9.
struct Case {
    std::string name;
    Source source;
    Gk_SurfaceType3::Enum type;
    std::function<Point(double, double)> at; ///< In the entity's parameters.
    int form = 0;
    // The stretch that is sampled, in the entity's own parameters. It is narrowed where the
    // surface shrinks to a point: a fan from a point is sampled from v = 0.1, not from 0.
    Gk_Span part{Gk_Domain(0, 1), Gk_Domain(0, 1)};
    double tolerance = 1e-9;
};

/// A curve of the xy plane, and its point at t as IGES defines the entity.
struct Rail {
    const char* name;
    Source source;
    std::function<Point(double)> at;
    Gk_Domain range;
};

/// Rails whose toolkit B-splines run otherwise than IGES. It runs along a parabola y^2 = x as (t^2, t), along
/// a hyperbola x^2 - y^2 = 1 as (sec t, tan t), along an ellipse x^2 + y^2 / 4 = 1 as (cos t, 2 sin t), and
/// along an offset curve 130 by its base curve's parameter, at the point moved by D1 along N x tangent.
std::vector<Rail> railsInTheirOwnParameters()
{
    const Points bezier = {{0, 0, 0}, {0.5, 0, 0}, {3, 1, 0}, {4, 4, 0}};
    // The cubic Bernstein form, written out so that the expected points do not depend on the
    // toolkit's splines.
    const auto onBezier = [bezier](double t) {
        const double s = 1 - t;
        return s * s * s * bezier[0] + 3 * s * s * t * bezier[1] + 3 * s * t * t * bezier[2] +
               t * t * t * bezier[3];
    };
    // The derivative of the same curve; the offset needs its direction, not its length.
    const auto alongBezier = [bezier](double t) {
        const double s = 1 - t;
        return 3 * (s * s * (bezier[1] - bezier[0]) + 2 * s * t * (bezier[2] - bezier[1]) +
                    t * t * (bezier[3] - bezier[2]));
    };
    // A negative distance puts the offset to the right of the direction of travel, since N x
    // tangent points to the left.
    const double distance = -0.25;
    const Source offset = [=](IgesFile& file) {
        const int base = file.addChild(SplineRecord{3, {0, 0, 0, 0, 1, 1, 1, 1}, bezier}(file));
        return record(130, base, 1, 0, 0, 0, distance, 0, distance, 0, "0,0,1", 0, 1);
    };
    return {
        {"a parabola",
         text(record(104, "0,0,1,-1,0,0", 0, 0.25, 0.5, 4, 2)),
         [](double t) { return Point(t * t, t, 0); },
         {0.5, 2}},
        {"a hyperbola",
         text(record(104, "1,0,-1,0,0,-1", 0, 1, 0, 1 / cos(1.2), std::tan(1.2))),
         [](double t) { return Point(1 / cos(t), std::tan(t), 0); },
         {0, 1.2}},
        {"an ellipse taller than wide",
         text(record(104, "4,0,1,0,0,-4", 0, cos(0.3), 2 * sin(0.3), cos(1.2), 2 * sin(1.2))),
         [](double t) { return Point(cos(t), 2 * sin(t), 0); },
         {0.3, 1.2}},
        {"an offset of a spline",
         offset,
         [=](double t) {
             // With N = (0, 0, 1), N x tangent is (-y, x, 0) of the unit tangent.
             const Point tangent = alongBezier(t).Normalized();
             return onBezier(t) + distance * Point(-tangent.y(), tangent.x(), 0);
         },
         {0, 1}},
    };
}

/// Ruled surfaces of form 1 from a line above the rails, which join the points at equal fractions of the
/// rails' ranges: with a direction flag of 1, the line's start to the rail's end.
std::vector<Case> ruledAtEqualParameters()
{
    // The form number of the entity, not a flag of the test; it goes into each case as its form.
    constexpr int equalParameters = 1;
    // The rails are made within a billionth of their size, which is at most 6 here.
    constexpr double tolerance = 6e-9;
    std::vector<Case> cases;
    for (const Rail& rail : railsInTheirOwnParameters()) {
        for (const int direction : {0, 1}) {
            const auto at = [rail, direction](double u, double v) {
                // The line contributes its point at u, the rail its point at u or, when reversed,
                // at 1 - u. For the parabola with range [0.5, 2], u = 0.2 means t = 0.8, or t =
                // 1.7 when reversed.
                return (1 - v) * Point(2 * u, 0, 1) + v * rail.at(rail.range.at(direction == 0 ? u : 1 - u));
            };
            cases.push_back({std::string("ruled at equal parameters to ") + rail.name +
                                 (direction == 0 ? "" : ", reversed"),
                             ruled(text(line({0, 0, 1}, {2, 0, 1})), rail.source, direction),
                             Gk_SurfaceType3::BSpline,
                             at,
                             equalParameters,
                             {Gk_Domain(0, 1), Gk_Domain(0, 1)},
                             tolerance});
        }
    }
    // From a point the rulings fan out to the rail, and v runs from the point.
    const Rail hyperbola = railsInTheirOwnParameters()[1];
    cases.push_back({"ruled at equal parameters from a point to a hyperbola",
                     ruled(text("116,0,0,4;"), hyperbola.source),
                     Gk_SurfaceType3::BSpline,
                     [=](double u, double v) {
                         // At v = 0 every u gives (0, 0, 4), so the sampled part begins at 0.1.
                         return (1 - v) * Point(0, 0, 4) + v * hyperbola.at(hyperbola.range.at(u));
                     },
                     equalParameters,
                     {Gk_Domain(0, 1), Gk_Domain(0.1, 1)},
                     tolerance});
    return cases;
}

// The closed forms use the entity's own parameters, which need not be those of its curves: the
// spline of a ruled case has knots from 2 to 6, but the surface runs over [0, 1].
std::vector<Case> everyKindOfSurface()
{
    using enum Gk_SurfaceType3::Enum;
    // Being static, it can be used by the lambdas below that capture nothing.
    static constexpr Point L(1, 2, 3);
    // Neither of unit length nor perpendicular.
    const Point up(0, 0, 0.1), reference(0, 2, 7);
    const Source xAxis = text(line({0, 0, 0}, {2, 0, 0}));
    const Source quarter = text("100,0,0,0,0,2,-2,0;");
    const Source bent = chain({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // Each of the two lines takes half of [0, 1], so the corner is at u = 0.5.
    const auto onBent = [](double u) { return u < 0.5 ? Point(2 * u, 0, 0) : Point(1, 2 * u - 1, 0); };
    // The arc starts at (0, 2) and turns left to (-2, 0).
    const auto onQuarter = [](double u) { return 2 * Point(-sin(u * kPi / 2), cos(u * kPi / 2), 0); };
    // The patch begins at t = 1, but its polynomials count from the start of the patch, hence v -
    // 1.
    const auto onSaddle = [](double u, double v) { return Point(u, v - 1, u * (v - 1)); };
    const Gk_Span patch(Gk_Domain(0, 2), Gk_Domain(1, 4));
    const SplineRecord parabola{2, {2, 2, 2, 6, 6, 6}, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}};
    // A plane record holds the coefficients of its equation: 0, 0, 3, 6 means 3z = 6, so z = 2,
    // and -5y = 10 gives y = -2. The last argument of a tabulated case is the point that the start
    // of the curve is swept to: the arc starts at (0, 2, 0), so (0, 2, 4) is a sweep by 4 along z.
    std::vector<Case> cases = {
        {"plane", text("108,0,0,3,6,0,0,0,0,0;"), Plane, [](double u, double v) { return Point(u, v, 2); }},
        {"plane across y", text("108,0,-5,0,10,0,0,0,0,0;"), Plane,
         [](double u, double v) { return Point(v, -2, -u); }},
        {"plane with a frame", elementary(190, up, {}, reference), Plane,
         [](double u, double v) { return L + Point(-2 * v, 2 * u, 0); }, 1},
        {"cylinder", elementary(192, up, {5}, reference), Cylinder,
         [](double u, double v) { return L + Point(5 * sin(v), 5 * cos(v), u); }, 1},
        {"cylinder along a short x", elementary(192, {0.1, 0, 0}, {5}), Cylinder,
         [](double u, double v) { return L + Point(u, 5 * sin(v), 5 * cos(v)); }},
        {"cone", elementary(194, up, {2, 30}, reference), Cone,
         [](double u, double v) {
             // The parameter u is a length along the slant. At a half angle of 30 degrees a step
             // of 1 adds sin 30° = 1/2 to the radius and cos 30° to the height.
             return L + (2 + u / 2) * Point(sin(v), cos(v), 0) + Point(0, 0, u * cos(kPi / 6));
         },
         1},
        {"cone from its apex", elementary(194, up, {0, 30}, reference), Cone,
         [](double u, double v) { return L + (u + 1) * Point(sin(v) / 2, cos(v) / 2, cos(kPi / 6)); }, 1},
        {"sphere", elementary(196, up, {4}, reference), Sphere,
         [](double u, double v) { return L + 4 * Point(-sin(u) * cos(v), cos(u) * cos(v), sin(v)); }, 1},
        {"torus", elementary(198, up, {5, 1}, reference), Torus,
         [](double u, double v) {
             return L + (5 + cos(v)) * Point(-sin(u), cos(u), 0) + Point(0, 0, sin(v));
         },
         1},
        {"lemon", elementary(198, up, {-1, 5}, reference), Torus,
         [](double u, double v) {
             // A major radius of -1 leaves 5 cos v - 1 as the distance from the axis. That is
             // positive up to v = 1.37, so the sampled part up to 1 stays off the axis.
             return L + (5 * cos(v) - 1) * Point(-sin(u), cos(u), 0) + Point(0, 0, 5 * sin(v));
         },
         1},
        {"bilinear patch", saddle(1), BSpline, onSaddle, 0, patch},
        {"biquadratic patch", saddle(2), BSpline, onSaddle, 0, patch},
        {"bicubic patch", saddle(3), BSpline, onSaddle, 0, patch},
        {"B-spline",
         NetRecord{2,
                   1,
                   {0, 0, 0, 1, 1, 1},
                   {0, 0, 1, 1},
                   {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {0, 0, 3}, {1, 0, 3}, {2, 1, 3}}},
         BSpline, [](double u, double v) { return Point(2 * u, u * u, 3 * v); }},
        {"ruled", ruled(text(line({0, 0, 1}, {2, 0, 1})), parabola), BSpline,
         [](double u, double v) { return Point(2 * u, v * u * u, 1 - v); }},
        {"ruled with the second rail reversed", ruled(xAxis, text(line({2, 1, 0}, {0, 1, 0})), 1), BSpline,
         [](double u, double v) { return Point(2 * u, v, 0); }},
        {"ruled to a reversed composite", ruled(bent, chain({{1, 1, 1}, {1, 0, 1}, {0, 0, 1}}), 1), BSpline,
         [=](double u, double v) { return onBent(u) + Point(0, 0, v); }},
        {"ruled from a composite to a point",
         ruled(bent, text("116,0,0,4;"), 1),
         BSpline,
         [=](double u, double v) { return (1 - v) * onBent(u) + Point(0, 0, 4 * v); },
         0,
         {Gk_Domain(0, 1), Gk_Domain(0, 0.9)}},
        {"ruled from a point to an arc",
         ruled(text("116,0,0,4;"), quarter),
         BSpline,
         [=](double u, double v) { return v * onQuarter(u) + Point(0, 0, 4 - 4 * v); },
         0,
         {Gk_Domain(0, 1), Gk_Domain(0.1, 1)},
         5e-4},
        {"revolved line", revolved(text(line({1, 0, 0}, {2, 3, 0})), 1), Spun,
         [](double u, double v) { return Point((1 + u) * cos(v), 3 * u, -(1 + u) * sin(v)); }},
        {"revolved arc",
         revolved(text("100,0,5,0,5,1,4,0;")),
         Spun,
         [](double u, double v) { return Point((5 + cos(u)) * cos(v), sin(u), -(5 + cos(u)) * sin(v)); },
         0,
         {Gk_Domain(kPi / 2, kPi), Gk_Domain(0, 6)}},
        {"revolved nested composite",
         revolved(composite({chain({{1, 0, 0}, {1, 1, 0}}), text(line({1, 1, 0}, {1, 2, 0}))})),
         Spun,
         [](double u, double v) { return Point(cos(v), u, -sin(v)); },
         0,
         {Gk_Domain(0, 2), Gk_Domain(0, 6)}},
        {"tabulated line", tabulated(xAxis, {1, 0, 3}), Plane,
         [](double u, double v) { return Point(2 * u + v, 0, 3 * v); }},
        {"tabulated spline", tabulated(parabola, {0, 0, 4}), Swept,
         [](double u, double v) { return Point(2 * u, u * u, 4 * v); }},
        {"tabulated composite", tabulated(bent, {0, 0, 4}), Swept,
         [=](double u, double v) { return onBent(u) + Point(0, 0, 4 * v); }},
        {"offset of a tabulated arc", offsetOf(tabulated(quarter, {0, 2, 4}), 1), Offset,
         [=](double u, double v) { return 1.5 * onQuarter(u) + Point(0, 0, 4 * v); }},
    };
    // The rows at equal parameters follow the others and run through the same tests.
    std::ranges::move(ruledAtEqualParameters(), std::back_inserter(cases));
    return cases;
}

// Two opposite corners and two points inside. Neither inner u is 0.5, where the bent rail has its
// corner and the slope differs from one side to the other.
const VEXAPoint2D kFractions[] = {{0, 0}, {0.13, 0.77}, {0.62, 0.29}, {1, 1}};

/// An unbounded plane is refused as a root unless it is given an extent.
void allowFreePlanes()
{
    iges_options::set_ir_read_UnboundPlnBnd(1);
}

// Takes the entity's own parameters to those of the tag. The closed forms are evaluated before
// this map, the tag after it.
Gk_BiLinMap mapOf(const IGES_SurfaceTag& tag)
{
    return {tag.getUMap(), tag.getVMap()};
}

TEST_F(SurfaceTag, EveryKindFollowsItsClosedForm)
{
    allowFreePlanes();
    for (const Case& c : everyKindOfSurface()) {
        SCOPED_TRACE(c.name);
        const IGES_SurfaceTag tag = tagOf(c.source, c.form);
        const IGES_SurfaceTag withMatrix(readWithMatrix<iges_surface>(c.source, c.form));
        ASSERT_TRUE(tag.isDefined());
        EXPECT_EQ(tag.typeId(), c.type);
        Gk_Span part = c.part;
        // The part is given in the entity's parameters, and bspline expects the tag's.
        part.apply(mapOf(tag));
        const VEXABSplineNetDef3D net = tag.bspline(part);
        for (const VEXAPoint2D& fraction : kFractions) {
            const VEXAPoint2D own = c.part.at(fraction.x(), fraction.y());
            const VEXAPoint2D uv = mapOf(tag).apply(own);
            // A central difference, to compare with the derivatives that eval returns. At the
            // corners it also evaluates 1e-7 outside the sampled part, so the tag must continue
            // smoothly there.
            const auto slope = [&](const VEXAPoint2D& step) {
                return (tag.eval(uv + step) - tag.eval(uv - step)) / (2 * step.Length());
            };
            Gk_Flat3 flat;
            const Point point = tag.eval(uv, &flat);
            EXPECT_THAT(point, IsNear(c.at(own.x(), own.y()), c.tolerance));
            EXPECT_THAT(withMatrix.eval(uv), IsNear(turnedAndShifted(point)));
            EXPECT_THAT(flat.du, IsNear(slope({1e-7, 0}), 1e-5));
            EXPECT_THAT(flat.dv, IsNear(slope({0, 1e-7}), 1e-5));
            // Points are compared rather than parameters, because one point can have several
            // parameters, as on a closed surface.
            EXPECT_THAT(tag.eval(tag.invert(point)), IsNear(point, 1e-8));
            // The spline of an offset is only held to 1e-5, the splines of the other types to
            // 1e-8.
            EXPECT_THAT(net.eval(net.invert(point)),
                        IsNear(point, c.type == Gk_SurfaceType3::Offset ? 1e-5 : 1e-8));
        }
    }
    // Sound data must not leave a single message, in any of the cases.
    EXPECT_THAT(reports.diagnostics(), IsEmpty());
}

TEST_F(SurfaceTag, ApplyMovesOneTagAndWhileWritingItsEntity)
{
    allowFreePlanes();
    for (const Case& c : everyKindOfSurface()) {
        SCOPED_TRACE(c.name);
        for (const VEXAMorph3D& morph : sampleMorphs()) {
            // Read again for each morph, since the last step of the loop changes the entity
            // itself.
            const IGES_SurfaceTag original(readWithMatrix<iges_surface>(c.source, c.form));
            const VEXAPoint2D uv = mapOf(original).apply(c.part.at(0.3, 0.6));
            const Point before = original.eval(uv);
            // The copy shares the entity with the original, but applying a morph moves only the
            // copy. A tag made anew from the copy's entity still gives the old point.
            IGES_SurfaceTag tag = original;
            tag.apply(morph);
            EXPECT_THAT(tag.eval(uv), IsNear(morph.mapPoint(before)));
            EXPECT_THAT(original.eval(uv), IsNear(before));
            EXPECT_THAT(IGES_SurfaceTag(tag.getSurface()).eval(uv), IsNear(before));

            // From here to the end of the iteration the state is writing, and the same call on a
            // temporary tag reaches the entity. This has to come after the checks that expect it
            // unmoved.
            const IGES_Def::StatusOverride writing(IGES_Def::Writing);
            IGES_SurfaceTag(original).apply(morph);
            const IGES_SurfaceTag anew(original.getSurface());
            // The moved entity may be parametrised otherwise, so the point is looked up by
            // inversion instead of by uv.
            EXPECT_THAT(anew.eval(anew.invert(tag.eval(uv))), IsNear(tag.eval(uv), 1e-8));
        }
    }
}

// The record has no reference direction, so the frame is the tag's own choice.
TEST_F(SurfaceTag, ASphereWithoutAFrameIsTiltedSlightlyAndAlwaysAlike)
{
    const Source sphere = elementary(196, {0, 0, 1}, {4});
    const IGES_SurfaceTag tag = tagOf(sphere);
    const Point pole = tag.eval({0, kPi / 2});
    // An upright pole would be at (1, 2, 7). The distance must be between 0.001 and 0.059, so the
    // tilt has to be there but stay small.
    EXPECT_NEAR(pole.DistanceTo({1, 2, 7}), 0.03, 0.029);
    // Exact equality on purpose: two readings of the same data must choose the same frame.
    EXPECT_EQ(pole, tagOf(sphere).eval({0, kPi / 2}));
    EXPECT_NEAR(tag.eval({1, 0.5}).DistanceTo({1, 2, 3}), 4, 1e-12);
    EXPECT_TRUE(tag.getSpan().isEmpty());
}

TEST_F(SurfaceTag, AConesAngleIsInRadiansForAutoCADAndConvertedOnlyOnce)
{
    const auto coneOf = [](double angle) {
        return readFrom<iges_surface>(elementary(194, {0, 0, 1}, {2, angle}));
    };
    const auto sineOf = [](const iges_surfaceHandle& cone) { return IGES_SurfaceTag(cone).getCone().sine(); };
    // Read before any setting is changed, and used for both later checks. The sine of pi/6 radians
    // is 0.5, while pi/6 taken as degrees would give about 0.009.
    const auto inRadians = coneOf(kPi / 6);

    iges_options::set_ir_read_for_AutoCAD(1);
    // The result is the sine of 30 degrees. Had the tag taken 30 as radians, it would be about
    // -0.99.
    EXPECT_NEAR(sineOf(coneOf(30)), 0.5, 1e-12);
    // Each setting is withdrawn before the next is tried, so that every check has a single cause.
    iges_options::set_ir_read_for_AutoCAD(0);

    IGES_OptionDoc::setReadFlavor(IGES_OptionDoc::Flavor::AutoCAD);
    EXPECT_NEAR(sineOf(inRadians), 0.5, 1e-12);
    // A flavour that was chosen explicitly is applied silently; one deduced from the sending
    // system, below, is reported.
    EXPECT_THAT(reports.diagnostics(), IsEmpty());
    IGES_OptionDoc::setReadFlavor(IGES_OptionDoc::Flavor::None);

    IGES_Def::sending_system_id = IGES_Def::Autodesk;
    EXPECT_NEAR(sineOf(inRadians), 0.5, 1e-12);
    EXPECT_THAT(reports.diagnostics(),
                HasSubstr("AutoCAD flavour used to interpret cone (#194) angles in radian. DE: 5"));
}

TEST_F(SurfaceTag, ARailMayEndInASpanOfAlmostNoLength)
{
    // The last two points coincide, so the rail stands still over its last span and the middle of
    // the range is at x = 2 to within the tolerance. On a range of 100, a span of 1e-9 is only
    // 1e-11 of the whole.
    const auto rail = [](double y, double lastSpan) {
        return SplineRecord{1, {0, 0, 100 - lastSpan, 100, 100}, {{0, y, 0}, {4, y, 0}, {4, y, 0}}};
    };
    // The two rails end in spans of different tiny lengths, so their inner knots may nearly
    // coincide when the rails are brought to common knots.
    for (const double first : {0.6e-9, 1e-9, 1.5e-9, 2e-9})
        for (const double second : {0.6e-9, 1e-9, 1.5e-9, 1e-7})
            EXPECT_THAT(tagOf(ruled(rail(0, first), rail(2, second))).eval({0.5, 0.5}), IsNear(2, 1, 0, 1e-8))
                << first << " and " << second;
}

TEST_F(SurfaceTag, BadDataGiveNoSurface)
{
    allowFreePlanes();
    const Source nothing = text("112,3,2,3,0,0;");
    const Source xAxis = text(line({0, 0, 0}, {2, 0, 0}));
    // The sweep of no length ends at (2, 0, 0), which is where its arc starts. The generatrix
    // reaches 1.7e308, so close to the largest double of about 1.8e308 that adding two such values
    // overflows.
    const std::pair<const char*, Source> cases[] = {
        {"plane without a normal", text("108,0,0,0,6,0,0,0,0,0;")},
        {"cylinder without an axis", elementary(192, {0, 0, 0}, {5})},
        {"cylinder without a radius", elementary(192, {0, 0, 1}, {0})},
        {"sphere without a radius", elementary(196, {0, 0, 1}, {0})},
        {"rail without geometry", ruled(xAxis, nothing)},
        {"rail that is no curve", ruled(xAxis, text("123,0,0,1;"))},
        {"rails that coincide", ruled(xAxis, xAxis)},
        {"member without geometry", revolved(composite({xAxis, nothing}))},
        {"generatrix too far out to be turned",
         revolved(SplineRecord{1, {0, 0, 1, 1}, {{1, 0, 0}, {1, 1.7e308, 0}}})},
        {"directrix without geometry", tabulated(nothing, {0, 0, 1})},
        {"sweep of no length", tabulated(text("100,0,0,0,2,0,0,2;"), {2, 0, 0})},
        {"base without geometry", offsetOf(ruled(xAxis, nothing), 1)},
    };
    for (const auto& [name, source] : cases) {
        SCOPED_TRACE(name);
        const IGES_SurfaceTag tag = tagOf(source);
        EXPECT_FALSE(tag.isDefined());
        EXPECT_EQ(tag.typeId(), Gk_SurfaceType3::Unknown);
        // A tag without a surface can still be asked: it evaluates to the origin, and evalIGES
        // gives a result that tests as false.
        EXPECT_THAT(tag.eval({0.5, 0.5}), IsNear(0, 0, 0));
        EXPECT_FALSE(tag.evalIGES({0, 0}));
        // Each case must raise exactly one assertion. Taking them also clears the list for the
        // next case.
        EXPECT_THAT(reports.takeAssertions(), SizeIs(1));
    }
}

// A grid made in code may give its patches less room than the four of a file; the index of a term stays
// that of the entity.
TEST_F(SurfaceTag, APatchMadeWithLessRoomKeepsItsTerms)
{
    const auto surface = vexa::make<iges_parsplsurf_114>();
    surface->set_nseg(1, 1);
    // Room for the powers 0 and 1 in s and in t, which makes four terms per coordinate.
    surface->set_max_ord_s(2);
    surface->set_max_ord_t(2);
    surface->set_ord_s(0, 2);
    surface->set_ord_t(0, 2);
    for (const int i : {0, 1}) {
        surface->set_param_s(i, i);
        surface->set_param_t(i, i);
    }
    // x = s, y = t, z = s t.
    surface->set_x_coeff(0, 1, 1);
    // The index for t stays 4, as with four powers of s, though packed into this smaller room the
    // term would be the third.
    surface->set_y_coeff(0, 4, 1);
    surface->set_z_coeff(0, 5, 1);
    EXPECT_THAT(IGES_SurfaceTag(surface).eval({0.5, 0.25}), IsNear(0.5, 0.25, 0.125));
}

TEST_F(SurfaceTag, TheWrapperOutlivesLaterRequestsAMoveAndTheRelease)
{
    IGES_SurfaceTag tag = tagOf(saddle(3));
    // The tag keeps the wrapper alive, so the bare pointer stays valid after the temporary handle
    // is gone.
    const Gk_Surface3* wrapper = tag.getGkSurfaceHandle().get();
    tag.apply(VEXAMorph3D::shift({0, 0, 5}));
    EXPECT_EQ(tag.getGkSurfaceHandle().get(), wrapper);
    tag.ReleaseGkSurface();
    // The address must be the same even after the release. This is an assertion that ends the
    // test, because the next line reads through the pointer.
    ASSERT_EQ(tag.getGkSurfaceHandle().get(), wrapper);
    // The patch starts at the origin for (0, 1), so (0, 0, 5) shows that the old wrapper followed
    // the move.
    EXPECT_THAT(wrapper->eval({0, 1}), IsNear(0, 0, 5));

    // A surface handed in replaces only the wrapper; the tag's own geometry, and with it the type,
    // remains the spline.
    tag.setGkSurface(vexa::make<Gk_Plane3>(Point(7, 0, 0), Point(0, 0, 1)));
    EXPECT_THAT(tag.getGkSurfaceHandle()->eval({0, 0}), IsNear(7, 0, 0));
    EXPECT_EQ(tag.typeId(), Gk_SurfaceType3::BSpline);
}

TEST_F(SurfaceTag, TheAdapterFollowsItsTagAndNeverMovesIt)
{
    // A radius of 0 puts the apex, the only pole, at the location (1, 2, 3).
    const auto tag = vexa::make<IGES_SurfaceTag>(tagOf(elementary(194, {0, 0, 1}, {0, 30})));
    IGES_BaseSurface adapter(tag);
    // This must have no effect. Had the scaling by 9 reached the tag, the apex would be at (10,
    // 18, 27) after the shift, not at (2, 2, 3).
    adapter.apply(VEXAMorph3D::scaling(9));
    tag->apply(VEXAMorph3D::shift({1, 0, 0}));
    ASSERT_THAT(adapter.getPoles(), SizeIs(1));
    EXPECT_THAT(adapter.eval(adapter.getPoles()[0].uv), IsNear(2, 2, 3));
    EXPECT_TRUE(adapter.isVPeriodic());
    EXPECT_NE(vexa::definitionOf<Gk_Cone3Def>(adapter), nullptr);
    // A copy of the adapter is undefined even while the adapter itself still works.
    EXPECT_FALSE(adapter.copy()->isDefined());

    // The adapter depends on what the tag releases here: from now on it is undefined and reports
    // no poles.
    tag->ReleaseGkSurface();
    EXPECT_FALSE(adapter.isDefined());
    EXPECT_THAT(adapter.getPoles(), IsEmpty());
}

} // namespace
