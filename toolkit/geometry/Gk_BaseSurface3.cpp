/*
 * Supplies the default behaviour of a surface. A callback handed to traverse finds the toolkit
 * surface behind an adapter, direct() copies that surface and wraps the copy where its parameters
 * or sense differ, and most queries are forwarded to the copy. The closure tests, invertNear, the
 * bounding box and the dump are instead put together from the surface's other operations.
 */
#include "toolkit/geometry/Gk_BaseSurface3.h"

#include "toolkit/base/VEXAStreamFormatter.h"
#include "toolkit/geometry/Gk_Surface3.h"
#include "toolkit/geometry/Gk_SurfaceCallback3.h"
#include "toolkit/geometry/Surfaces.h"
#include "toolkit/geometry/detail/NearestPoint.h"
#include "toolkit/geometry/detail/SurfaceTools.h"

namespace {

struct SurfaceFinder final : Gk_SurfaceCallback3 {
    // A surface shown later replaces an earlier one; the pointer is borrowed.
    void doDefaultCallback(const Gk_BaseSurface3* surface) override { found = surface; }

    const Gk_BaseSurface3* found = nullptr;
};

/// True when the two sides that run along one parameter coincide, and are not one and the same pole.
bool sidesCoincide(const Gk_BaseSurface3& surface, bool alongU, double tolerance)
{
    constexpr int samples = 16;
    const Gk_Span span = surface.principalSpan();
    const Gk_Domain& along = span[alongU ? 0 : 1];
    const Gk_Domain& across = span[alongU ? 1 : 0];
    if (!across.isFinite())
        return false;
    // Compares 17 evenly spaced pairs of points; a gap between samples goes unnoticed.
    for (int i = 0; i <= samples; ++i) {
        const double t = along.at(static_cast<double>(i) / samples);
        const VEXAPoint3D start = surface.eval(vexa::onIsoLine(alongU, across.start(), t));
        // Written as a negation so that a distance that is not a number counts as a gap.
        if (!(start.DistanceTo(surface.eval(vexa::onIsoLine(alongU, across.end(), t))) <= tolerance))
            return false;
    }
    // Sides that have both shrunk to the same point pass the loop above. Testing one of them is
    // enough, as the other coincides with it.
    return !surface.isCollapsed(alongU, across.start(), along, tolerance);
}

const char* nameOf(Gk_SurfaceType3::Enum type)
{
    switch (type) {
    case Gk_SurfaceType3::Plane: return "plane";
    case Gk_SurfaceType3::Cylinder: return "cylinder";
    case Gk_SurfaceType3::Cone: return "cone";
    case Gk_SurfaceType3::Sphere: return "sphere";
    case Gk_SurfaceType3::Torus: return "torus";
    case Gk_SurfaceType3::Spun: return "spun surface";
    case Gk_SurfaceType3::Offset: return "offset surface";
    case Gk_SurfaceType3::Swept: return "swept surface";
    case Gk_SurfaceType3::BSpline: return "B-spline surface";
    case Gk_SurfaceType3::Unknown: break;
    }
    return "unknown surface";
}

} // namespace

Gk_BaseSurface3::Geometry Gk_BaseSurface3::geometry() const
{
    return geometryShownBy([this](Gk_SurfaceCallback3* finder) { traverse(finder); });
}

Gk_BaseSurface3::Geometry
Gk_BaseSurface3::geometryShownBy(vexa::FunctionRef<void(Gk_SurfaceCallback3*)> traverse)
{
    SurfaceFinder finder;
    traverse(&finder);
    return {finder.found, finder.getMap(), finder.getSense()};
}

/// This surface without its adapters; an undefined surface when nothing is behind them.
Gk_BaseSurface3Handle Gk_BaseSurface3::direct() const
{
    const Geometry found = geometry();
    // A surface that shows itself must stop here: the default clone() calls direct(), so cloning
    // it could recurse without end.
    if (!found.surface || found.surface == this)
        return vexa::make<Gk_BSSurface3>();
    // Each forwarded query pays for this clone, which matters to callers that ask in a loop.
    const Gk_BaseSurface3Handle copy = found.surface->clone();
    // The wrapper carries the map and the sense, without which answers would be in the parameters
    // of the surface found rather than in this one's.
    return found.sense && found.map.isIdentity()
               ? copy
               : Gk_BaseSurface3Handle(Gk_Surface3::Create(copy, found.sense, found.map));
}

bool Gk_BaseSurface3::isDefined() const
{
    return direct()->isDefined();
}

Gk_BaseSurface3Handle Gk_BaseSurface3::clone() const
{
    return direct();
}

bool Gk_BaseSurface3::isAnalytic() const
{
    const Gk_SurfaceType3::Enum type = GetGkSurfaceType3();
    // Relies on the order of the enumerators: 1 to 6 pass, while Unknown at 0 and Spun at 7 do
    // not.
    return type >= Gk_SurfaceType3::Plane && type <= Gk_SurfaceType3::Torus;
}

bool Gk_BaseSurface3::isUPeriodic() const
{
    return direct()->isUPeriodic();
}

bool Gk_BaseSurface3::isVPeriodic() const
{
    return direct()->isVPeriodic();
}

bool Gk_BaseSurface3::isUClosed(double tolerance) const
{
    // The sides u = start and u = end run along v, hence the false. A periodic surface skips the
    // sampling.
    return isUPeriodic() || sidesCoincide(*this, false, tolerance);
}

bool Gk_BaseSurface3::isVClosed(double tolerance) const
{
    return isVPeriodic() || sidesCoincide(*this, true, tolerance);
}

std::vector<Gk_SurfacePole> Gk_BaseSurface3::getPoles() const
{
    return direct()->getPoles();
}

bool Gk_BaseSurface3::isCollapsed(bool alongU, double fixed, const Gk_Domain& range, double tolerance) const
{
    return direct()->isCollapsed(alongU, fixed, range, tolerance);
}

VEXAPoint2D Gk_BaseSurface3::invertNewton(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                                          Gk_Flat3* flat) const
{
    return direct()->invertNewton(point, guess, flat);
}

VEXAPoint2D Gk_BaseSurface3::invertNear(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                                        double tolerance) const
{
    const VEXAPoint2D local = invertNewton(point, guess);
    const double distance = eval(local).DistanceTo(point);
    // Close enough is accepted without asking whether another part of the surface is nearer.
    if (distance <= tolerance)
        return local;
    const VEXAPoint2D global = invert(point);
    // The global answer must win by more than the resolution at the point. On a tie the local one
    // stays, because it is continuous with the guess and rounding alone should not cause a jump.
    if (distance <= eval(global).DistanceTo(point) + vexa::resolutionAt(point))
        return local;
    // invert answers within the principal span, so an angle of 0.1 with a guess of 6.2 has to
    // become about 6.38.
    return vexa::equivalentNear(*this, global, guess);
}

VEXABaseCurve3DHandle Gk_BaseSurface3::isoCurve(bool alongU, double fixed, const Gk_Domain& range) const
{
    return direct()->isoCurve(alongU, fixed, range);
}

VEXABSplineNetDef3D Gk_BaseSurface3::bspline(const Gk_Span& span, const Gk_ApproxInfo* info,
                                             Gk_SurfApproxInfoHandle* achieved) const
{
    return direct()->bspline(span, info, achieved);
}

VEXAResult Gk_BaseSurface3::GetBoundingBox(const Gk_Span& span, VEXABox3D& box) const
{
    const Gk_ApproxInfo coarse{10 * Gk_Def::FuzzSnap};
    Gk_SurfApproxInfoHandle achieved;
    const VEXABSplineNetDef3D net = bspline(span, &coarse, &achieved);
    // The caller's box is still untouched at this point.
    if (!net.isDefined())
        return VEXAResult::Failure;
    box = net.boundingBox();
    // The reported error widens the box, doubled as a margin: 0.001 gives 0.002. The handle stays
    // null when no error was reported, and then nothing is added.
    box.expand(achieved ? 2 * achieved->error : 0);
    return VEXAResult::Success;
}

std::unique_ptr<VEXASnapper3D> Gk_BaseSurface3::getSnapper() const
{
    return std::make_unique<VEXASnapper3D>();
}

void Gk_BaseSurface3::dump(VEXAStreamFormatter& out) const
{
    const Gk_Span span = principalSpan();
    out << nameOf(GetGkSurfaceType3()) << " over [" << span.u().start() << ", " << span.u().end() << "] x ["
        << span.v().start() << ", " << span.v().end() << ']' << out.endl;
}
