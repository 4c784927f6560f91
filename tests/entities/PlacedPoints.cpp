/*
 * Reduces an entity to a list of points in its final place, so that two states of it can be
 * compared whatever their fields look like. placedPoints() asks ownPoints() for the points of the
 * entity's type, then applies the entity's matrix. The pointsOf() overloads call placedPoints()
 * again for children, so a child's matrix acts before its parent's. The order of the points is
 * part of the result, since areTheSame() compares them by index.
 */
#include "PlacedPoints.h"

#include "entities/iges_arc_100.h"
#include "entities/iges_bddsurf_143.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_conesurf_194.h"
#include "entities/iges_conicarc_104.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_cylsurf_192.h"
#include "entities/iges_offsetcrv_130.h"
#include "entities/iges_offsetsurf_140.h"
#include "entities/iges_parsplcrv_112.h"
#include "entities/iges_parsplsurf_114.h"
#include "entities/iges_plane_108.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_ruledsurf_118.h"
#include "entities/iges_sphsurf_196.h"
#include "entities/iges_tabcyl_122.h"
#include "entities/iges_torsurf_198.h"
#include "entities/iges_trimsurf_144.h"
#include "entities/iges_xform_124.h"
#include "support/Matchers.h"
#include "support/Reading.h"

namespace {

using Type = iges::EntityType;

// Joins two lists; it does not add coordinates.
Points operator+(Points first, const Points& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Points listOf(std::span<const VEXAPoint3D> points)
{
    return {points.begin(), points.end()};
}

Points endsOf(const iges_curve& curve)
{
    return {curve.getStartPoint().coordinates(), curve.getEndPoint().coordinates()};
}

Points pointsOf(const iges_conicarc_104& conic)
{
    // Where the start's horizontal meets the conic: the two roots of A x^2 + p x + q have the sum -p / A.
    const double* c = conic.getCoeff();
    // The conic is A x^2 + B xy + C y^2 + D x + E y + F = 0, so p is B y + D at the height of the
    // start. For the sample, starting at (4, 0), the other root is -(0.5 * 0 - 4) / 1 - 4 = 0,
    // which gives (0, 0, 3). The point brings in coefficients that the two ends leave open.
    const iges_genpoint2 start = conic.getStart();
    // Without an x^2 term the horizontal has no second root, and the division below would blow up.
    if (std::abs(c[0]) < 1e-6)
        return endsOf(conic);
    return endsOf(conic) + Points{{-(c[1] * start.y() + c[3]) / c[0] - start.x(), start.y(), conic.getZT()}};
}

Points pointsOf(const iges_parsplcrv_112_data& spline)
{
    Points points;
    for (int segment = 0; segment < spline.segmentCount(); ++segment)
        for (const double at : {0.0, 0.4, 1.0})
            points.push_back(spline.pointAt(segment, at));
    return points;
}

Points pointsOf(const iges_parsplsurf_114& surface)
{
    Points points(surface.count_s() * surface.count_t());
    // Evaluates the bicubic polynomial of each patch at one place. Term 6, for example, is
    // weighted 0.7^2 * 0.4 = 0.196. The two factors differ so that exchanged directions show. The
    // sums rely on new points starting at the origin.
    for (int patch = 0; patch < std::ssize(points); ++patch)
        for (int axis = 0; axis < 3; ++axis)
            for (int term = 0; term < 16; ++term)
                points[patch][axis] += surface.coefficient(patch, axis, term) * std::pow(0.7, term % 4) *
                                       std::pow(0.4, term / 4);
    return points;
}

Points pointsOf(const iges_offsetcrv_130& offset)
{
    const Points base = placedPoints(offset.get_base_curve());
    const VEXAPoint3D normal = offset.get_normal().coordinates();
    // Needs a base curve with points, as front() and back() are undefined on an empty list. For
    // the sample the ends (1, 2, 3) and (7, 1, 3) add (1, 2, 3.5) and (7, 1, 4.5).
    return base + Points{base.front() + offset.get_start_distance() * normal,
                         base.back() + offset.get_end_distance() * normal};
}

Points pointsOf(const iges_offsetsurf_140& offset)
{
    const Points base = placedPoints(offset.get_orig_surface());
    if (base.size() < 3)
        return base;
    // The normal comes from the base points, not from the entity. If a mirror is worked into the
    // base surface, this cross product turns the other way, so both extra points agree only if the
    // distance changes sign and the indicator turns with it.
    const VEXAPoint3D normal = (base[2] - base[0]).VectorProduct(base[1] - base[0]).Normalized();
    return base +
           Points{base[0] + offset.get_distance() * normal,
                  base[0] + offset.get_distance() * offset.getOffsetIndicator().coordinates().Normalized()};
}

Points pointsOf(const iges_revsurf_120& surface)
{
    const Points axis = placedPoints(surface.get_axis());
    const Points generatrix = placedPoints(surface.get_directrix());
    const VEXAPoint3D along = (axis[1] - axis[0]).Normalized();
    const VEXAPoint3D arm = generatrix.back() - axis[0];
    // Turns the generatrix's last point by 90 degrees: the part along the axis stays, the rest
    // becomes the cross product. It shows the sense of rotation, which the other points do not.
    // For the sample the arm is (6, -1, 0), and the point comes to (2.68, 4.24, -2.4).
    const VEXAPoint3D afterQuarterTurn = axis[0] + along * along.Dot(arm) + along.VectorProduct(arm);
    return axis + generatrix + Points{afterQuarterTurn};
}

Points pointsOf(const iges::ElementarySurface& surface, std::initializer_list<double> radii)
{
    const VEXAPoint3D location = surface.get_location()->getPoint().coordinates();
    Points points{location};
    // Without a reference direction there is no frame to measure in, so the location has to do.
    if (!surface.get_refdir())
        return points;
    const VEXAPoint3D z = surface.get_axis()->getDirection().coordinates();
    const VEXAPoint3D x = surface.get_refdir()->getDirection().coordinates();
    for (const double radius : radii)
        for (const VEXAPoint3D& direction : {x, z.VectorProduct(x), z})
            points.push_back(location + radius * direction);
    return points;
}

/// The display point, and its foot on the plane.
Points pointsOf(const iges_plane_108& plane)
{
    const VEXAPoint3D normal(plane.get_A(), plane.get_B(), plane.get_C());
    const VEXAPoint3D display(plane.get_location(1), plane.get_location(2), plane.get_location(3));
    // Dividing by the squared length allows a normal of any length but zero. For the sample, (10 -
    // 18) / 25 = -0.32 takes (1, 2, 3) to (1, 1.04, 1.72), where 3y + 4z = 10.
    return {display, display + normal * (plane.get_D() - normal.Dot(display)) / normal.SquaredLength()};
}

Points pointsOf(const iges_boundary_141& boundary)
{
    Points points;
    // Parameter curves are left out, since they lie in the surface's parameter space and a move
    // must not change them.
    for (int i = 0; i < boundary.get_no_of_curves(); ++i)
        points = points + placedPoints(boundary.get_3D_curve(i));
    return points;
}

Points pointsOf(const iges_bddsurf_143& face)
{
    Points points = placedPoints(face.get_surface());
    for (int i = 0; i < face.get_no_of_boundaries(); ++i)
        points =
            points + placedPoints(face.get_boundary(i)) + placedPoints(face.get_boundary(i)->get_surface());
    return points;
}

Points pointsOf(const iges_trimsurf_144& face)
{
    Points points = placedPoints(face.get_surface());
    // The index -1 stands for the outer boundary. A face without one contributes nothing for it.
    for (int i = -1; i < face.get_n_inner_crvs(); ++i)
        if (const auto boundary = i < 0 ? face.get_outer_crv() : face.get_inner_crv(i))
            points = points + placedPoints(boundary) + placedPoints(boundary->get_surface());
    return points;
}

Points pointsOf(const iges_compcur_102& composite)
{
    Points points;
    for (const iges_curveHandle& member : composite.members())
        points = std::move(points) + placedPoints(member);
    return points;
}

Points ownPoints(const iges_entityHandle& entity)
{
    switch (entity->entity_id()) {
    case Type::Line: return endsOf(*as<iges_curve>(entity));
    case Type::CircularArc: {
        const auto arc = as<iges_arc_100>(entity);
        // An arc's centre has no z of its own; the arc lies in a plane of constant z, so the start
        // supplies it.
        return endsOf(*arc) + Points{{arc->getCenter().x(), arc->getCenter().y(), arc->getStartPoint().z()}};
    }
    case Type::CompositeCurve: return pointsOf(*as<iges_compcur_102>(entity));
    case Type::ConicArc: return pointsOf(*as<iges_conicarc_104>(entity));
    case Type::CopiousData: return listOf(as<iges::CopiousData>(entity)->points());
    case Type::ParametricSplineCurve: return pointsOf(as<iges_parsplcrv_112>(entity)->data());
    case Type::BSplineCurve: return listOf(as<iges_bsplinecrv_126>(entity)->controlPoints());
    case Type::OffsetCurve: return pointsOf(*as<iges_offsetcrv_130>(entity));
    case Type::Point: return {as<iges_point_116>(entity)->getPoint().coordinates()};
    case Type::Plane: return pointsOf(*as<iges_plane_108>(entity));
    case Type::ParametricSplineSurface: return pointsOf(*as<iges_parsplsurf_114>(entity));
    case Type::RuledSurface: {
        const auto ruled = as<iges_ruledsurf_118>(entity);
        return placedPoints(ruled->get_first_entity()) + placedPoints(ruled->get_second_entity());
    }
    case Type::SurfaceOfRevolution: return pointsOf(*as<iges_revsurf_120>(entity));
    case Type::TabulatedCylinder: {
        const auto swept = as<iges_tabcyl_122>(entity);
        return placedPoints(swept->get_directrix()) + Points{swept->get_term_Pt().coordinates()};
    }
    case Type::BSplineSurface: return listOf(as<iges_bsplinesurf_128>(entity)->controlPoints());
    case Type::OffsetSurface: return pointsOf(*as<iges_offsetsurf_140>(entity));
    case Type::PlaneSurface: return pointsOf(*as<iges::ElementarySurface>(entity), {});
    case Type::CylindricalSurface: {
        const auto cylinder = as<iges_cylsurf_192>(entity);
        return pointsOf(*cylinder, {cylinder->get_radius()});
    }
    case Type::ConicalSurface: {
        const auto cone = as<iges_conesurf_194>(entity);
        // The angle enters as a factor of the radius because it must not change under scaling: at
        // 2.5 times the size both values grow by 2.5, whereas the bare angle would not.
        return pointsOf(*cone, {cone->get_radius(), cone->get_radius() * cone->get_angle()});
    }
    case Type::SphericalSurface: {
        const auto sphere = as<iges_sphsurf_196>(entity);
        return pointsOf(*sphere, {sphere->get_radius()});
    }
    case Type::ToroidalSurface: {
        const auto torus = as<iges_torsurf_198>(entity);
        return pointsOf(*torus, {torus->get_maj_rad(), torus->get_min_rad()});
    }
    case Type::Boundary: return pointsOf(*as<iges_boundary_141>(entity));
    case Type::CurveOnSurface: return placedPoints(as<iges_crvparsurf_142>(entity)->get_3D_curve());
    case Type::BoundedSurface: return pointsOf(*as<iges_bddsurf_143>(entity));
    case Type::TrimmedSurface: return pointsOf(*as<iges_trimsurf_144>(entity));
    // A type without a case fails loudly instead of passing with an empty list.
    default: throw std::runtime_error("no points for type " + std::to_string(entity->entity_id()));
    }
}

} // namespace

Points placedPoints(const iges_entityHandle& entity)
{
    if (!entity)
        return {};
    Points points = ownPoints(entity);
    if (entity->get_xform())
        points = mapped(entity->get_xform()->morph(), points);
    // Added after the matrix has been applied, so the plane's matrix does not act on the curve
    // here; bounding_curve() has to give it already in place. An unbounded plane gives a null
    // handle and adds nothing.
    if (const auto plane = vexa::handle_cast<iges_plane_108>(entity))
        points = points + placedPoints(plane->bounding_curve());
    return points;
}

Points mapped(const VEXAMorph3D& morph, Points points)
{
    for (VEXAPoint3D& point : points)
        point = morph.mapPoint(point);
    return points;
}

testing::AssertionResult areTheSame(const Points& actual, const Points& expected, double tolerance)
{
    // Checked first, as the loop below indexes both lists by the size of one.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " points in place of " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!(actual[i].DistanceTo(expected[i]) <= tolerance))
            return testing::AssertionFailure() << "point " << i << " is " << testing::PrintToString(actual[i])
                                               << " in place of " << testing::PrintToString(expected[i]);
    return testing::AssertionSuccess();
}
