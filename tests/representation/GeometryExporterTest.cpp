/*
 * Recomputes points of curves and surfaces from the plain numbers that the exporter gives out.
 * curveAt() and surfaceAt() first ask for the type and then call the getter that fits it.
 * surfaceAt() hands the profile of a revolved or extruded surface to curveAt(), and calls itself
 * for the base of an offset. The tests run these over toolkit objects that are negated, mirrored
 * and scaled, so a lost sign, direction or factor moves the point. The last test passes
 * identifiers that the getters must turn down.
 */
#include "support/Matchers.h"
#include "toolkit/brep/GeometryQueries.h"
#include "toolkit/brep/VEXAGkGeometryExporter.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Gk_Surface3.h"
#include "toolkit/geometry/Surfaces.h"
#include "toolkit/geometry/VEXACurve.h"

// Each test evaluates the exporter's data by the formulas that VEXAGeometryExporter documents, and
// compares that with the toolkit object.
namespace {

using Point = VEXAPoint3D;

class GeometryExporter : public testing::Test {
protected:
    Point curveAt(const VEXAIdentifier& curve, double t)
    {
        VEXA3DCurveType type{};
        Point centre, x, normal;
        double major = 0, minor = 0;
        VEXABSplineDef3D spline;
        check(exporter.GetCurveType(curve, type));
        switch (type) {
        case VEXA3DCurveType::Line:
            check(exporter.GetLinearCurveData(curve, centre, x));
            return centre + t * x;
        case VEXA3DCurveType::Circle:
            check(exporter.GetCircularCurveData(curve, major, centre, x, normal));
            return centre + major * turned(x, normal, t);
        case VEXA3DCurveType::Ellipse:
            check(exporter.GetEllipticalCurveData(curve, major, minor, centre, x, normal));
            // The getter gives no direction for the minor axis. It follows from the normal and x,
            // so a normal with the wrong sign would run the ellipse backwards.
            return centre + major * std::cos(t) * x + minor * std::sin(t) * normal.VectorProduct(x);
        default: check(vexa::querySpline(exporter, curve, false, spline)); return spline.eval(t);
        }
    }

    // u and v are the toolkit's own parameters, and su and sv relate them to lengths or angles.
    // Which one is the angle around the axis depends on the type: v for cylinder and cone, u for
    // sphere and torus.
    Point surfaceAt(const VEXAIdentifier& surface, double u, double v)
    {
        double su = 0, sv = 0, unused = 0, radius = 0, second = 0, sine = 0;
        bool sense = false;
        check(exporter.GetSurfaceParameterization(surface, su, unused, unused, unused, sv, unused, sense));
        VEXASurfaceType type{};
        VEXAToroidalSurfaceType torus{};
        VEXAIdentifier base;
        VEXABSplineNetDef3D net;
        Point centre, x, axis;
        check(exporter.GetSurfaceType(surface, type));
        switch (type) {
        case VEXASurfaceType::Plane:
            check(exporter.GetPlanarSurfaceData(surface, centre, x, axis));
            return centre + u * su * x + v * sv * axis.VectorProduct(x);
        case VEXASurfaceType::Cylinder:
            check(exporter.GetCylindricalSurfaceData(surface, radius, centre, x, axis));
            return centre + radius * turned(x, axis, v / sv) - u / su * axis;
        case VEXASurfaceType::Cone:
            check(exporter.GetConicalSurfaceData(surface, radius, second, sine, centre, x, axis));
            return centre + (radius + sine * u / su) * turned(x, axis, v / sv) -
                   std::cos(second) * u / su * axis;
        case VEXASurfaceType::Sphere:
            check(exporter.GetSphericalSurfaceData(surface, radius, centre, x, axis));
            return centre + radius * (std::cos(v) * turned(x, axis, u / su) + std::sin(v) * axis);
        case VEXASurfaceType::Torus:
            check(exporter.GetToroidalSurfaceData(surface, radius, second, torus, centre, x, axis));
            // The formula below covers a lemon too, once its major radius is counted as negative.
            radius *= torus == VEXAToroidalSurfaceType::Lemon ? -1 : 1;
            return centre + (radius + second * std::cos(v)) * turned(x, axis, u / su) +
                   second * std::sin(v) * axis;
        case VEXASurfaceType::Revolved:
            check(exporter.GetRevolvedSurfaceData(surface, centre, axis, x, base));
            // turned() takes vectors, so the profile point is measured from the centre and moved
            // back afterwards.
            return centre + turned(curveAt(base, u) - centre, axis, v);
        case VEXASurfaceType::Extruded:
            check(exporter.GetExtrudedSurfaceData(surface, axis, base));
            return curveAt(base, u) + v * axis;
        case VEXASurfaceType::Offset:
            check(exporter.GetOffsetSurfaceData(surface, second, base));
            // The offset goes along one fixed normal, so this case holds for a planar base, and
            // the check fails on another.
            check(exporter.GetPlanarSurfaceData(base, centre, x, axis));
            return surfaceAt(base, u, v) + second * axis;
        default: check(vexa::queryNet(exporter, surface, net)); return net.eval({u, v});
        }
    }

    // Rotates by Rodrigues' formula: the part along the axis stays and the rest turns. The axis
    // must have unit length, or `along` comes out wrong. For the vector (1, 0, 0), the axis (0, 0,
    // 1) and a quarter turn the result is (0, 1, 0).
    static Point turned(const Point& vector, const Point& axis, double angle)
    {
        const Point along = axis * axis.Dot(vector);
        return along + std::cos(angle) * (vector - along) + std::sin(angle) * axis.VectorProduct(vector);
    }
    static void check(VEXAResult result) { EXPECT_TRUE(result.IsCompleteSuccess()); }

    VEXAGkGeometryExporter exporter{nullptr};
    const Point origin{1, 2, 3};
    const VEXAEllipseDef3D circle{origin, {0, 2, 0}, {0, 0, 2}};
    const VEXABSplineDef3D arch{
        Gk_Partition(2, {-1, -1, -1, 2, 2, 2}),
        {VEXAWeightPoint3D(origin), VEXAWeightPoint3D({4, 0, 1}, 0.5), VEXAWeightPoint3D({2, 5, 2})}};
};

TEST_F(GeometryExporter, ACurveIsDescribedWithoutItsNegationButAProfileWithIt)
{
    const std::pair<VEXA3DCurveType, VEXABaseCurve3DHandle> cases[] = {
        {VEXA3DCurveType::Line, vexa::make<VEXALine3D>(origin, Point(3, 4, 0))},
        {VEXA3DCurveType::Circle, vexa::make<VEXAEllipse3D>(circle)},
        {VEXA3DCurveType::Ellipse, vexa::make<VEXAEllipse3D>(origin, Point(0, 3, 0), Point(1, 0, 0))},
        {VEXA3DCurveType::Nurbs, vexa::make<VEXABSCurve3D>(arch)},
    };
    for (const auto& [expectedType, curve] : cases) {
        SCOPED_TRACE(static_cast<int>(expectedType));
        // Runs the curve backwards: at t it lies where `curve` lies at -t. The exporter must still
        // describe it by `curve` itself, so 0.7 gives the point of 0.7.
        const auto negated = VEXACurve3D::Create(curve, Gk_LinMap(-1, 0));
        VEXA3DCurveType type{};
        check(exporter.GetCurveType(negated->GetIdentifier(&exporter), type));
        EXPECT_EQ(type, expectedType);
        EXPECT_THAT(curveAt(negated->GetIdentifier(&exporter), 0.7), IsNear(curve->eval(0.7)));

        const Gk_SweptSurface3 swept(negated, Point(0, 0, 2));
        // As a profile the same curve counts with its negation, so 0.7 gives the point of -0.7. At
        // v = 0 the sweep adds nothing.
        EXPECT_THAT(surfaceAt(swept.GetIdentifier(&exporter), 0.7, 0), IsNear(curve->eval(-0.7)));
    }
}

TEST_F(GeometryExporter, A2DCurveIsDescribedAsItRuns)
{
    const VEXABSplineDef2D segment(Gk_Partition(1, {0, 0, 1, 1}),
                                   {VEXAWeightPoint2D({1, 2}), VEXAWeightPoint2D({5, 6})});
    const auto backwards = VEXACurve2D::Create(vexa::make<VEXABSCurve2D>(segment), Gk_LinMap(-1, 0));
    VEXABSplineDef2D described;
    check(vexa::queryPCurve(exporter, backwards->GetIdentifier(&exporter), described));
    // -0.25 is 0.25 on the segment: 1 + 0.25 * 4 = 2 and 2 + 0.25 * 4 = 3.
    EXPECT_EQ(described.eval(-0.25), VEXAPoint2D(2, 3));
}

TEST_F(GeometryExporter, EverySurfaceIsDescribedPointForPointAlsoWhenMirrored)
{
    const auto plane = vexa::make<Gk_Plane3>(origin, Point(0, 2, 0), Point(0, 0, 3));
    const auto spun =
        vexa::make<Gk_SpunSurface3>(vexa::make<VEXABSCurve3D>(arch), Point(-1, 0, 0), Point(0, 0, 5));
    // A Gk_Cone3 with 1.0 and 0.0 must be reported as a cylinder, one with 0.8 and 0.6 as a cone.
    // The last case turns the spun surface into a net over 0 to 1 and 0 to 2, which holds the
    // tested parameters 0.7 and 0.4.
    const std::pair<VEXASurfaceType, Gk_BaseSurface3Handle> cases[] = {
        {VEXASurfaceType::Plane, plane},
        {VEXASurfaceType::Cylinder, vexa::make<Gk_Cone3>(circle, 1.0, 0.0, 1.0, true)},
        {VEXASurfaceType::Cone, vexa::make<Gk_Cone3>(circle, 0.8, 0.6, 2.0, false)},
        {VEXASurfaceType::Sphere,
         vexa::make<Gk_Ellipsoid3>(origin, Point(0, 2, 0), Point(0, 0, 2), Point(2, 0, 0))},
        {VEXASurfaceType::Torus, vexa::make<Gk_Torus3>(origin, Point(1, 0, 0), Point(0, 5, 0), 1.0, true)},
        {VEXASurfaceType::Torus, vexa::make<Gk_Torus3>(origin, Point(1, 0, 0), Point(0, 1, 0), 3.0, false)},
        {VEXASurfaceType::Revolved, spun},
        {VEXASurfaceType::Extruded,
         vexa::make<Gk_SweptSurface3>(vexa::make<VEXAEllipse3D>(circle), Point(2, 1, 0))},
        {VEXASurfaceType::Offset, vexa::make<Gk_OffsetSurface3>(plane, -1.5)},
        {VEXASurfaceType::Nurbs,
         vexa::make<Gk_BSSurface3>(spun->bspline({Gk_Domain(0, 1), Gk_Domain(0, 2)}))},
    };
    // Swaps x and y, which reverses handedness, and also shifts and doubles the size. Axes, radii
    // and parameter scales must all follow.
    const VEXAMorph3D mirror(VEXAAffine3D::FromColumns({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), {5, 0, 0}, 2);
    for (const auto& [expectedType, original] : cases) {
        SCOPED_TRACE(static_cast<int>(expectedType));
        const auto surface = Gk_Surface3::Create(original);
        // Taken before the mirroring and used again after it: the identifier names the surface and
        // not its shape at that time. `original` stays as it was, so it can give the expected
        // points.
        const VEXAIdentifier identifier = surface->GetIdentifier(&exporter);
        VEXASurfaceType type{};
        check(exporter.GetSurfaceType(identifier, type));
        EXPECT_EQ(type, expectedType);
        EXPECT_THAT(surfaceAt(identifier, 0.7, 0.4), IsNear(original->eval({0.7, 0.4})));
        surface->apply(mirror);
        EXPECT_THAT(surfaceAt(identifier, 0.7, 0.4), IsNear(mirror.mapPoint(original->eval({0.7, 0.4}))));
    }
}

TEST_F(GeometryExporter, AnIdentifierOfAnotherKindOrFormatIsRefused)
{
    const VEXAEllipse3D curve(circle);
    // The identifier below claims to be a curve but points to an int. Get() must refuse it without
    // reading the int as a curve.
    int foreignObject = 0;
    const VEXAIdentifier foreign(&foreignObject, VEXAGeometryExporter::VEXAGeometryTypeCurve, nullptr,
                                 "VEXACurve3D");
    EXPECT_EQ(VEXACurve3D::Get(foreign), nullptr);
    Point point;
    for (const VEXAIdentifier& wrong : {VEXAIdentifier(), foreign, curve.GetIdentifier(&exporter)}) {
        EXPECT_EQ(exporter.GetLinearCurveData(wrong, point, point).code(), VEXAResult::Failure);
        EXPECT_EQ(exporter.GetPlanarSurfaceData(wrong, point, point, point).code(), VEXAResult::Failure);
    }
}

} // namespace
