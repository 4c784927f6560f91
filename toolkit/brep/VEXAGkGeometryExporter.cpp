/*
 * Answers questions about curves and surfaces by looking up the toolkit object behind an
 * identifier and reading its definition. For curves, the map between the toolkit's parameter and
 * the described one is folded into the data, so the parameterization queries report the identity.
 * For surfaces, the data stay in a normalized frame, and GetSurfaceParameterization reports the
 * map together with whatever normalizing dropped. Shapes with no kind of their own are described
 * as splines. Spline arrays are built in owning holders, released to the caller as the last step
 * that can matter for ownership, and freed again by the Delete operations. No state is kept here
 * between calls.
 */
#include "toolkit/brep/VEXAGkGeometryExporter.h"

#include "toolkit/brep/GeometryIdentifiers.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/Surfaces.h"

#include <memory>
#include <optional>

using vexa::definitionOf;

namespace {

// The tolerance grows with the larger value, so lengths of 1000 may differ a thousand times as
// much as lengths of 1. Two zeros count as equal. Both arguments are expected not to be negative,
// since the larger one scales the tolerance.
bool areEqualLengths(double a, double b)
{
    return std::abs(a - b) <= Gk_Def::FuzzPos * std::max(a, b);
}

// The ratio has no unit, so a fixed tolerance does here, whatever the size of the ellipse.
bool isRound(const VEXAEllipseDef3D& ellipse)
{
    return Gk_Func::equal(ellipse.radiusRatio(), 1, Gk_Def::FuzzReal);
}

/// A toolkit curve, and the map to its parameter from that of the curve which is to be described.
template <int N>
typename VEXABaseCurve<N>::Geometry geometryOf(const VEXAIdentifier& identifier)
{
    // An identifier without a curve and a curve that is not defined both end as an empty Geometry,
    // so callers need to test only its curve pointer.
    const VEXABaseCurve<N>* curve = VEXABaseCurve<N>::Get(identifier);
    auto geometry = curve ? curve->geometry() : typename VEXABaseCurve<N>::Geometry();
    // A reversed 3D curve is described in its forward direction, except for a profile: the u of a
    // revolved or extruded surface is the profile's parameter, so turning the profile round would
    // no longer fit the surface. Parameter curves (N == 2) keep their map as it is.
    if (N == 3 && geometry.map.isNegated() && !vexa::isProfile(identifier))
        geometry.map.negate();
    return geometry.curve && geometry.curve->isDefined() ? geometry : decltype(geometry)();
}

// Any linear map leaves a line a line, so this overload always has a result. With root (0,0,0),
// direction (1,0,0), scale 2 and shift 3, the new line has origin (3,0,0) and direction (2,0,0);
// at t = 1 it reaches x = 5, which is the old line at 2 * 1 + 3.
std::optional<VEXALineDef3D> throughMap(const VEXALineDef3D& line, const Gk_LinMap& map)
{
    return VEXALineDef3D(line.eval(map.shift()), line.direction() * map.scale());
}

/// Nothing when the mapped parameter is no longer the angle.
std::optional<VEXAEllipseDef3D> throughMap(VEXAEllipseDef3D ellipse, const Gk_LinMap& map)
{
    // The comparison is exact on purpose of meaning: the data have no place for a scale or a start
    // angle, so a shift of 0.5 already rules the ellipse out, and GetCurveType then answers Nurbs.
    if (std::abs(map.scale()) != 1 || map.shift() != 0)
        return std::nullopt;
    // With a scale of -1 the angle t stands for -t on the original, which is the same ellipse run
    // through the other way.
    if (map.isNegated())
        ellipse.reverse();
    return ellipse;
}

// Gives nothing when there is no curve, when the curve is of another kind, or when throughMap
// cannot express the map. The overload of throughMap is picked by Definition. GetCurveType calls
// this form so that one lookup serves both of its tests.
template <class Definition>
std::optional<Definition> curveAs(const VEXABaseCurve<3>::Geometry& geometry)
{
    const Definition* definition = geometry.curve ? definitionOf<Definition>(*geometry.curve) : nullptr;
    return definition ? throughMap(*definition, geometry.map) : std::nullopt;
}

template <class Definition>
std::optional<Definition> curveAs(const VEXAIdentifier& identifier)
{
    return curveAs<Definition>(geometryOf<3>(identifier));
}

// `describe` runs only once a definition has been found, so on Failure the outputs keep the values
// that the caller preset. The definition it receives already has the map applied.
template <class Definition, class Describe>
VEXAResult describeCurve(const VEXAIdentifier& identifier, Describe describe)
{
    const std::optional<Definition> definition = curveAs<Definition>(identifier);
    if (!definition)
        return VEXAResult::Failure;
    describe(*definition);
    return VEXAResult::Success;
}

// The identity is the right answer because curveAs and lendSpline have already carried the map
// into the data. Reporting the map here as well would make a caller apply it twice.
template <int N>
VEXAResult giveIdentity(const VEXAIdentifier& curve, double& scale, double& shift, bool& sense)
{
    if (!VEXABaseCurve<N>::Get(curve))
        return VEXAResult::Failure;
    scale = 1;
    shift = 0;
    sense = true;
    return VEXAResult::Success;
}

/// Null unless the identifier names a surface that is defined.
const Gk_BaseSurface3* ownSurfaceOf(const VEXAIdentifier& identifier)
{
    const Gk_BaseSurface3* surface = Gk_BaseSurface3::Get(identifier);
    const Gk_BaseSurface3* own = surface ? surface->geometry().surface : nullptr;
    return own && own->isDefined() ? own : nullptr;
}

// Unlike describeCurve, this passes the definition on without the surface's map; the caller gets
// that from GetSurfaceParameterization. On Failure the outputs are left as they were.
template <class Definition, class Describe>
VEXAResult describeSurface(const VEXAIdentifier& identifier, Describe describe)
{
    const Gk_BaseSurface3* surface = ownSurfaceOf(identifier);
    const Definition* definition = surface ? definitionOf<Definition>(*surface) : nullptr;
    if (!definition)
        return VEXAResult::Failure;
    describe(*definition);
    return VEXAResult::Success;
}

// The two shape tests must come before the switch, which looks only at the type and would pass an
// elliptic cone off as a round one. A radius ratio of 0.5 is far from 1, so that cone becomes
// Unknown and is asked for as NURBS data. Cylinders share Gk_Cone3Def, so elliptic ones are caught
// too.
VEXASurfaceType kindOf(const Gk_BaseSurface3& surface)
{
    // An elliptic cone and a true ellipsoid have no kind of their own.
    if (const auto* cone = definitionOf<Gk_Cone3Def>(surface);
        cone && !areEqualLengths(cone->radiusRatio(), 1))
        return VEXASurfaceType::Unknown;
    // Both other axes are held against radius(), the one length that GetSphericalSurfaceData
    // reports. With a radius of 2 and axes of 2 and 3, the second comparison fails and the surface
    // is Unknown.
    if (const auto* sphere = definitionOf<Gk_Ellipsoid3Def>(surface);
        sphere && !(areEqualLengths(sphere->yAxis().Length(), sphere->radius()) &&
                    areEqualLengths(sphere->zAxis().Length(), sphere->radius())))
        return VEXASurfaceType::Unknown;

    // Kinds not listed here end as Unknown, which still lets the caller describe them through
    // their NURBS form.
    switch (surface.GetGkSurfaceType3()) {
    case Gk_SurfaceType3::Plane: return VEXASurfaceType::Plane;
    case Gk_SurfaceType3::Cylinder: return VEXASurfaceType::Cylinder;
    case Gk_SurfaceType3::Cone: return VEXASurfaceType::Cone;
    case Gk_SurfaceType3::Sphere: return VEXASurfaceType::Sphere;
    case Gk_SurfaceType3::Torus: return VEXASurfaceType::Torus;
    case Gk_SurfaceType3::Spun: return VEXASurfaceType::Revolved;
    case Gk_SurfaceType3::Swept: return VEXASurfaceType::Extruded;
    case Gk_SurfaceType3::Offset: return VEXASurfaceType::Offset;
    case Gk_SurfaceType3::BSpline: return VEXASurfaceType::Nurbs;
    default: return VEXASurfaceType::Unknown;
    }
}

/// What the data of a surface, which hold unit vectors and a right-handed frame, leave out.
Gk_BiLinMap ownParameterisation(const Gk_BaseSurface3& surface)
{
    // Counted back from a full turn, the angle stays within the range of a surface of revolution.
    const auto angle = [](const auto& round) {
        // In a left-handed frame the angle runs against the one measured about the reported axis.
        // The map t -> 2 pi - t turns pi/2 into 3 pi/2, whereas a plain change of sign would give
        // -pi/2.
        return round.isRightHanded() ? Gk_LinMap() : Gk_LinMap(-1, Gk_Def::TwoPi);
    };
    // Such a surface is described by its net, which is made in the toolkit's own parameters.
    // Without this early return, a left-handed elliptic cone would get an angle map that its net
    // knows nothing of.
    if (kindOf(surface) == VEXASurfaceType::Unknown)
        return {};
    // GetPlanarSurfaceData reports unit directions, so the lengths have to be carried by the map:
    // directions of length 2 and 3 give the scales 2 and 3, with no shift.
    if (const auto* plane = definitionOf<Gk_Plane3Def>(surface))
        return {Gk_LinMap(plane->uDirection().Length(), 0), Gk_LinMap(plane->vDirection().Length(), 0)};
    // On a cone or cylinder the angle is v and the scale belongs to u, along the ruling. On the
    // sphere and torus below the angle about the axis is u, hence the swapped places.
    if (const auto* cone = definitionOf<Gk_Cone3Def>(surface))
        return {Gk_LinMap(cone->scale(), 0), angle(*cone)};
    if (const auto* sphere = definitionOf<Gk_Ellipsoid3Def>(surface))
        return {angle(*sphere), Gk_LinMap()};
    if (const auto* torus = definitionOf<Gk_Torus3Def>(surface))
        return {angle(*torus), Gk_LinMap()};
    // The remaining kinds need no correction: their data are given in the surface's own
    // parameters.
    return {};
}

// Whatever is neither lemon nor apple counts as a ring, so Unknown is not among the answers.
VEXAToroidalSurfaceType kindOf(const Gk_Torus3Def& torus)
{
    switch (torus.type()) {
    case Gk_Torus3Def::Lemon: return VEXAToroidalSurfaceType::Lemon;
    case Gk_Torus3Def::Apple: return VEXAToroidalSurfaceType::Apple;
    default: return VEXAToroidalSurfaceType::Ring;
    }
}

// Only periodicity is looked at. A spline whose ends merely meet, without being periodic, is
// reported as Open.
VEXAParamClosureType closureOf(bool periodic)
{
    return periodic ? VEXAParamClosureType::Periodic : VEXAParamClosureType::Open;
}

/// Arrays that are freed unless they get as far as being lent to the caller.
class KnotArrays {
public:
    // Stores each distinct knot once beside its multiplicity. The knot vector 0,0,0,1,1,1 becomes
    // the knots 0,1 with multiplicities 3,3 and a count of 2; for degree 2 and 3 points the sum 6
    // equals 3 + 2 + 1.
    explicit KnotArrays(const Gk_PartitionView& partition)
    {
        const std::vector<Gk_PartitionView::Break> breaks = partition.breaks();
        knots_ = std::make_unique<double[]>(breaks.size());
        multiplicities_ = std::make_unique<int[]>(breaks.size());
        for (const Gk_PartitionView::Break& at : breaks) {
            knots_[count_] = at.value;
            multiplicities_[count_++] = at.multiplicity;
        }
    }

    // Ownership passes to the caller, so this is to be called once: the holder is empty afterwards
    // and a second call would hand out null pointers.
    void lend(int& count, const double*& knots, const int*& multiplicities)
    {
        count = count_;
        knots = knots_.release();
        multiplicities = multiplicities_.release();
    }

private:
    int count_ = 0;
    std::unique_ptr<double[]> knots_;
    std::unique_ptr<int[]> multiplicities_;
};

class PointArrays {
public:
    // N is deduced from the argument, and deduction does not look through conversions, so callers
    // must pass an actual span rather than a container.
    template <int N>
    PointArrays(std::span<const VEXAWeightPoint<N>> polygon, bool isRational)
        : coordinates_(std::make_unique<double[]>(N * polygon.size())),
          weights_(isRational ? std::make_unique<double[]>(polygon.size()) : nullptr)
    {
        // Coordinates lie packed point after point: in 3D, point 2 takes the indices 6, 7 and 8.
        // Weights are filled only for a rational spline; otherwise the array stays null, which
        // tells the caller that they are all 1.
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const VEXAPoint<N> point = polygon[i].GetCoords();
            for (int axis = 0; axis < N; ++axis)
                coordinates_[N * i + axis] = point[axis];
            if (weights_)
                weights_[i] = polygon[i].GetWeight();
        }
    }

    void lend(const double*& coordinates, const double*& weights)
    {
        coordinates = coordinates_.release();
        weights = weights_.release();
    }

private:
    std::unique_ptr<double[]> coordinates_;
    std::unique_ptr<double[]> weights_;
};

// The arrays were made by make_unique for array types, so delete[] is the matching release. It
// does nothing on null, which covers the absent weights of a non-rational spline.
VEXAResult takeBack(const auto*... arrays)
{
    (delete[] arrays, ...);
    return VEXAResult::Success;
}

// Serves 3D curves and parameter curves alike. Outputs are written only after the last check, so a
// Failure leaves them untouched and leaves the caller nothing to free.
template <int N>
VEXAResult lendSpline(const VEXAIdentifier& curve, int& degree, int& pointCount, const double*& points,
                      int& knotCount, const double*& knots, const int*& multiplicities,
                      const double*& weights, VEXAParamClosureType& closure)
{
    const auto geometry = geometryOf<N>(curve);
    if (!geometry.curve)
        return VEXAResult::Failure;
    // A curve that is a spline already hands over its own data; any other kind is converted over
    // its principal range.
    const auto* own = definitionOf<VEXABSCurveDef<N>>(*geometry.curve);
    VEXABSplineDef<N> spline =
        own ? own->getData() : geometry.curve->bspline(geometry.curve->principalRange());
    // The map leads from the described parameter to the toolkit curve's, while the spline has to
    // go the opposite way, hence the inverse. With scale 2 and shift 3, the toolkit parameter 5
    // becomes (5 - 3) / 2 = 1.
    if (!geometry.map.isIdentity())
        spline.apply(geometry.map.inverse());
    if (!spline.isDefined())
        return VEXAResult::Failure;

    // Both holders must allocate before anything is released. Were the points lent first, an
    // exception while the knots are being copied would leave them without an owner.
    KnotArrays knotArrays(spline.knots());
    PointArrays(spline.controlPoints(), spline.isRational()).lend(points, weights);
    knotArrays.lend(knotCount, knots, multiplicities);
    degree = spline.degree();
    pointCount = static_cast<int>(spline.controlPoints().size());
    closure = closureOf(spline.isPeriodic());
    return VEXAResult::Success;
}

} // namespace

// The tests go from the most specific form to the general one. An ellipse that its map has shifted
// fails the second test and is reported as Nurbs, in step with GetEllipticalCurveData, which would
// fail for it. Unknown and Other are not used as answers.
VEXAResult VEXAGkGeometryExporter::GetCurveType(const VEXAIdentifier& curve, VEXA3DCurveType& type)
{
    const auto geometry = geometryOf<3>(curve);
    if (!geometry.curve)
        return VEXAResult::Failure;
    if (curveAs<VEXALineDef3D>(geometry))
        type = VEXA3DCurveType::Line;
    else if (const auto ellipse = curveAs<VEXAEllipseDef3D>(geometry))
        type = isRound(*ellipse) ? VEXA3DCurveType::Circle : VEXA3DCurveType::Ellipse;
    else
        type = VEXA3DCurveType::Nurbs;
    return VEXAResult::Success;
}

VEXAResult VEXAGkGeometryExporter::GetCurveParameterization(const VEXAIdentifier& curve, double& scale,
                                                            double& shift, bool& sense)
{
    return giveIdentity<3>(curve, scale, shift, sense);
}

// The direction is deliberately not normalized: its length holds the scale of the parameter, which
// GetCurveParameterization reports as 1.
VEXAResult VEXAGkGeometryExporter::GetLinearCurveData(const VEXAIdentifier& curve, VEXAPoint3D& origin,
                                                      VEXAPoint3D& direction)
{
    return describeCurve<VEXALineDef3D>(curve, [&](const auto& line) {
        origin = line.rootPoint();
        direction = line.direction();
    });
}

// A circle is stored as an ellipse, so the minor radius is read and dropped. Roundness is not
// checked here; the caller has to learn it from GetCurveType first.
VEXAResult VEXAGkGeometryExporter::GetCircularCurveData(const VEXAIdentifier& curve, double& radius,
                                                        VEXAPoint3D& centre, VEXAPoint3D& xAxis,
                                                        VEXAPoint3D& normal)
{
    double minorRadius = 0;
    return GetEllipticalCurveData(curve, radius, minorRadius, centre, xAxis, normal);
}

VEXAResult VEXAGkGeometryExporter::GetEllipticalCurveData(const VEXAIdentifier& curve, double& majorRadius,
                                                          double& minorRadius, VEXAPoint3D& centre,
                                                          VEXAPoint3D& majorAxis, VEXAPoint3D& normal)
{
    return describeCurve<VEXAEllipseDef3D>(curve, [&](const auto& ellipse) {
        majorRadius = ellipse.majorRadius();
        minorRadius = ellipse.minorRadius();
        centre = ellipse.center();
        // The length of the axis is already reported as the radius, so only its direction is
        // given.
        majorAxis = ellipse.majorAxis().Normalized();
        normal = ellipse.normal();
    });
}

VEXAResult VEXAGkGeometryExporter::GetNurbsCurveData(const VEXAIdentifier& curve, int& degree,
                                                     int& pointCount, const double*& points, int& knotCount,
                                                     const double*& knots, const int*& multiplicities,
                                                     const double*& weights, VEXAParamClosureType& closure)
{
    return lendSpline<3>(curve, degree, pointCount, points, knotCount, knots, multiplicities, weights,
                         closure);
}

VEXAResult VEXAGkGeometryExporter::DeleteNurbsCurveData(const double* points, const double* knots,
                                                        const int* multiplicities, const double* weights)
{
    return takeBack(points, knots, multiplicities, weights);
}

VEXAResult VEXAGkGeometryExporter::GetPCurveParameterization(const VEXAIdentifier& pcurve, double& scale,
                                                             double& shift, bool& sense)
{
    return giveIdentity<2>(pcurve, scale, shift, sense);
}

VEXAResult VEXAGkGeometryExporter::GetNurbsPCurveData(const VEXAIdentifier& pcurve, int& degree,
                                                      int& pointCount, const double*& points, int& knotCount,
                                                      const double*& knots, const int*& multiplicities,
                                                      const double*& weights, VEXAParamClosureType& closure)
{
    return lendSpline<2>(pcurve, degree, pointCount, points, knotCount, knots, multiplicities, weights,
                         closure);
}

VEXAResult VEXAGkGeometryExporter::DeleteNurbsPCurveData(const double* points, const double* knots,
                                                         const int* multiplicities, const double* weights)
{
    return takeBack(points, knots, multiplicities, weights);
}

VEXAResult VEXAGkGeometryExporter::GetSurfaceType(const VEXAIdentifier& surface, VEXASurfaceType& type)
{
    const Gk_BaseSurface3* own = ownSurfaceOf(surface);
    if (!own)
        return VEXAResult::Failure;
    type = kindOf(*own);
    return VEXAResult::Success;
}

// Joins two maps: the one stored with the surface and the correction for what the data getters
// normalize away. It therefore has to stay in step with those getters; if one of them stops
// normalizing, ownParameterisation must change with it.
VEXAResult VEXAGkGeometryExporter::GetSurfaceParameterization(const VEXAIdentifier& surface, double& uFromU,
                                                              double& uFromV, double& uShift, double& vFromU,
                                                              double& vFromV, double& vShift, bool& sense)
{
    if (!ownSurfaceOf(surface))
        return VEXAResult::Failure;
    // This second lookup is not tested for null because ownSurfaceOf has just gone through the
    // same one. The geometry is a local value that compose may change.
    Gk_BaseSurface3::Geometry geometry = Gk_BaseSurface3::Get(surface)->geometry();
    geometry.map.compose(ownParameterisation(*geometry.surface));
    // Each resulting parameter may depend on both u and v, so two coefficients are given. A map
    // that swaps the parameters has uFromU = 0 and uFromV = 1.
    const auto give = [](const Gk_LinMapExt& map, double& fromU, double& fromV, double& shift) {
        fromU = map.gradient().x();
        fromV = map.gradient().y();
        shift = map.shift();
    };
    give(geometry.map.u(), uFromU, uFromV, uShift);
    give(geometry.map.v(), vFromU, vFromV, vShift);
    sense = geometry.sense;
    return VEXAResult::Success;
}

VEXAResult VEXAGkGeometryExporter::GetPlanarSurfaceData(const VEXAIdentifier& surface, VEXAPoint3D& origin,
                                                        VEXAPoint3D& xDirection, VEXAPoint3D& normal)
{
    return describeSurface<Gk_Plane3Def>(surface, [&](const auto& plane) {
        origin = plane.origin();
        xDirection = plane.uDirection().Normalized();
        normal = plane.normal();
    });
}

// A cylinder is read as a cone whose half angle is of no interest. A real cone would succeed here
// as well, so the caller relies on GetSurfaceType to choose the query.
VEXAResult VEXAGkGeometryExporter::GetCylindricalSurfaceData(const VEXAIdentifier& surface, double& radius,
                                                             VEXAPoint3D& location, VEXAPoint3D& xDirection,
                                                             VEXAPoint3D& axis)
{
    double halfAngle = 0;
    double sine = 0;
    return GetConicalSurfaceData(surface, radius, halfAngle, sine, location, xDirection, axis);
}

VEXAResult VEXAGkGeometryExporter::GetConicalSurfaceData(const VEXAIdentifier& surface, double& radius,
                                                         double& halfAngle, double& sineOfHalfAngle,
                                                         VEXAPoint3D& location, VEXAPoint3D& xDirection,
                                                         VEXAPoint3D& axis)
{
    return describeSurface<Gk_Cone3Def>(surface, [&](const auto& cone) {
        radius = cone.base().majorRadius();
        // Using both sine and cosine keeps the sign and quadrant of the angle, which the sine
        // alone would lose. A sine of 0.5 with a cosine of about 0.866 gives pi/6; a sine of 0
        // with a cosine of 1 gives 0.
        halfAngle = std::atan2(cone.sine(), cone.cosine());
        sineOfHalfAngle = cone.sine();
        location = cone.base().center();
        xDirection = cone.base().majorAxis().Normalized();
        axis = cone.axis();
    });
}

// A single radius is reported, which describes the surface only if GetSurfaceType has answered
// Sphere; an ellipsoid with unequal axes is answered there as Unknown.
VEXAResult VEXAGkGeometryExporter::GetSphericalSurfaceData(const VEXAIdentifier& surface, double& radius,
                                                           VEXAPoint3D& centre, VEXAPoint3D& xDirection,
                                                           VEXAPoint3D& pole)
{
    return describeSurface<Gk_Ellipsoid3Def>(surface, [&](const auto& sphere) {
        radius = sphere.radius();
        centre = sphere.center();
        xDirection = sphere.xAxis().Normalized();
        pole = sphere.zAxis().Normalized();
    });
}

VEXAResult VEXAGkGeometryExporter::GetToroidalSurfaceData(const VEXAIdentifier& surface, double& majorRadius,
                                                          double& minorRadius, VEXAToroidalSurfaceType& type,
                                                          VEXAPoint3D& centre, VEXAPoint3D& xDirection,
                                                          VEXAPoint3D& axis)
{
    return describeSurface<Gk_Torus3Def>(surface, [&](const auto& torus) {
        majorRadius = torus.majorRadius();
        minorRadius = torus.minorRadius();
        type = kindOf(torus);
        centre = torus.base().center();
        xDirection = torus.base().majorAxis().Normalized();
        axis = torus.axis();
    });
}

// The profile gets its identifier from identifyProfile, not from GetIdentifier as an offset's base
// does, because geometryOf treats profiles differently and leaves their direction alone.
VEXAResult VEXAGkGeometryExporter::GetRevolvedSurfaceData(const VEXAIdentifier& surface,
                                                          VEXAPoint3D& axisPoint, VEXAPoint3D& axisDirection,
                                                          VEXAPoint3D& xDirection, VEXAIdentifier& profile)
{
    return describeSurface<Gk_SpunSurface3Def>(surface, [&](const auto& spun) {
        axisPoint = spun.axis().rootPoint();
        axisDirection = spun.axis().direction().Normalized();
        xDirection = spun.GetXAxisDirection();
        profile = vexa::identifyProfile(*spun.spinCurve(), this);
    });
}

VEXAResult VEXAGkGeometryExporter::GetExtrudedSurfaceData(const VEXAIdentifier& surface,
                                                          VEXAPoint3D& direction, VEXAIdentifier& profile)
{
    return describeSurface<Gk_SweptSurface3Def>(surface, [&](const auto& swept) {
        // Passed on with its length, which sets the unit of v: with a direction of length 5, v = 1
        // lies 5 away from the profile. ownParameterisation accordingly has no scale for this
        // kind.
        direction = swept.direction();
        profile = vexa::identifyProfile(*swept.baseCurve(), this);
    });
}

// The base is an ordinary surface identifier, to be described in turn through the same queries of
// this exporter.
VEXAResult VEXAGkGeometryExporter::GetOffsetSurfaceData(const VEXAIdentifier& surface, double& distance,
                                                        VEXAIdentifier& base)
{
    return describeSurface<Gk_OffsetSurface3Def>(surface, [&](const auto& offset) {
        distance = offset.distance();
        base = offset.baseSurface()->GetIdentifier(this);
    });
}

// Flattens the net from GetNurbsSurface into six arrays, of which the weights may be null. All of
// them go back through DeleteNurbsSurfaceData.
VEXAResult VEXAGkGeometryExporter::GetNurbsSurfaceData(
    const VEXAIdentifier& surface, int& uDegree, int& vDegree, int& uCount, int& vCount,
    const double*& points, const double*& weights, int& uKnotCount, const double*& uKnots,
    const int*& uMultiplicities, int& vKnotCount, const double*& vKnots, const int*& vMultiplicities,
    VEXAParamClosureType& uClosure, VEXAParamClosureType& vClosure)
{
    VEXABSplineNetDef3D net;
    if (GetNurbsSurface(surface, net).IsFailure())
        return VEXAResult::Failure;

    // As for curves, both knot holders are filled before the first array is released, so an
    // exception cannot strand an array already lent.
    KnotArrays uArrays(net.uKnots());
    KnotArrays vArrays(net.vKnots());
    PointArrays(std::span<const VEXAWeightPoint3D>(net.controlPoints().points()), net.isRational())
        .lend(points, weights);
    uArrays.lend(uKnotCount, uKnots, uMultiplicities);
    vArrays.lend(vKnotCount, vKnots, vMultiplicities);
    uDegree = net.uDegree();
    vDegree = net.vDegree();
    uCount = net.uSize();
    vCount = net.vSize();
    uClosure = closureOf(net.isUPeriodic());
    vClosure = closureOf(net.isVPeriodic());
    return VEXAResult::Success;
}

// The net is in the toolkit surface's own parameters; unlike a curve's spline, it does not have
// the map worked in, so it is to be read together with GetSurfaceParameterization.
VEXAResult VEXAGkGeometryExporter::GetNurbsSurface(const VEXAIdentifier& surface, VEXABSplineNetDef3D& net)
{
    const Gk_BaseSurface3* own = ownSurfaceOf(surface);
    if (!own)
        return VEXAResult::Failure;
    const auto* spline = definitionOf<Gk_BSSurface3Def>(*own);
    // Assigned before it is checked, so `net` may have been overwritten even when the answer is
    // Failure.
    net = spline ? spline->getData() : own->bspline(own->principalSpan());
    return net.isDefined() ? VEXAResult::Success : VEXAResult::Failure;
}

VEXAResult VEXAGkGeometryExporter::DeleteNurbsSurfaceData(const double* points, const double* weights,
                                                          const double* uKnots, const int* uMultiplicities,
                                                          const double* vKnots, const int* vMultiplicities)
{
    return takeBack(points, weights, uKnots, uMultiplicities, vKnots, vMultiplicities);
}
