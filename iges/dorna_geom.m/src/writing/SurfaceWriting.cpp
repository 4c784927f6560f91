/*
 * Builds the IGES entity for each kind of surface. The analytic writers need only a position and
 * sizes, while writeNet, writeRevolved and writeTabulated also change the mapping they are given,
 * so that its map leads from the written entity's parameters to the surface's. WrittenNets lets
 * faces on the same net share one entity, and keeps a clone of it from which further copies are
 * made. The writers return null when a surface could not be written.
 */
#include "PrivateInterfaces/SurfaceWriting.h"

#include "PrivateInterfaces/CurveWriting.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_conesurf_194.h"
#include "entities/iges_cylsurf_192.h"
#include "entities/iges_line_110.h"
#include "entities/iges_offsetsurf_140.h"
#include "entities/iges_planesurf_190.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_sphsurf_196.h"
#include "entities/iges_tabcyl_122.h"
#include "entities/iges_torsurf_198.h"
#include "entities/iges_xform_124.h"
#include "geometry/IGES_SurfaceTag.h"

namespace iges {
namespace {

bool writesParametrised()
{
    bool on = false;
    IGES_OptionDoc::getWriteMSBOSurfAsParam(on);
    return on;
}

template <class Entity, class... Lengths>
iges_surfaceHandle makeAnalytic(const AnalyticFrame& frame, Lengths... lengths)
{
    if (frame.axis == VEXAPoint3D())
        return {};
    const iges_genpoint3 reference(frame.reference);
    return vexa::make<Entity>(iges_genpoint3(frame.location), iges_genpoint3(frame.axis), lengths...,
                              writesParametrised() ? &reference : nullptr);
}

iges_bsplinesurf_128_data dataOf(const VEXABSplineNetDef3D& net)
{
    iges_bsplinesurf_128_data data;
    data.countU = net.uSize();
    data.countV = net.vSize();
    data.degreeU = net.uDegree();
    data.degreeV = net.vDegree();
    data.closedU = data.periodicU = net.isUPeriodic();
    data.closedV = data.periodicV = net.isVPeriodic();
    data.polynomial = !net.isRational();
    data.knotsU = net.uKnots().knotList();
    data.knotsV = net.vKnots().knotList();
    const VEXAPolygonWeight3D& points = net.controlPoints().points();
    data.points.reserve(points.size());
    data.weights.reserve(points.size());
    for (const VEXAWeightPoint3D& point : points) {
        data.points.push_back(point.GetCoords());
        data.weights.push_back(point.GetWeight());
    }
    return data;
}

} // namespace

iges_surfaceHandle writePlane(const AnalyticFrame& frame)
{
    return makeAnalytic<iges_planesurf_190>(frame);
}

iges_surfaceHandle writeCylinder(const AnalyticFrame& frame, double radius)
{
    return makeAnalytic<iges_cylsurf_192>(frame, radius);
}

double writtenHalfAngle(double cosine)
{
    // std::min(1.0, NaN) is 1.0, so a cosine that is not a number would otherwise pass for a
    // half-angle of 0.
    VEXA_ASSERT(!std::isnan(cosine));
    // Rounding can push a cosine just past 1, where acos gives NaN. The sign is dropped, so -0.5
    // and 0.5 both give 1.047, or 60 degrees.
    const double angle = std::acos(std::min(1.0, std::abs(cosine)));
    return Gk_Func::equal(angle, Gk_Def::VEXAPI / 2) ? 0 : angle;
}

iges_surfaceHandle writeCone(const AnalyticFrame& frame, double radius, double halfAngle)
{
    auto flavor = IGES_OptionDoc::Flavor::None;
    IGES_OptionDoc::getWriteFlavor(flavor);
    const bool inRadians = flavor == IGES_OptionDoc::Flavor::AutoCAD;
    // halfAngle comes in radians, and all flavours but one get degrees: 0.5236 is written as 30.
    return makeAnalytic<iges_conesurf_194>(frame, radius,
                                           inRadians ? halfAngle : halfAngle * 180 / Gk_Def::VEXAPI);
}

iges_surfaceHandle writeSphere(const VEXAPoint3D& centre, double radius)
{
    const iges_genpoint3 axis(0, 0, 1);
    const iges_genpoint3 reference(1, 0, 0);
    const bool parametrised = writesParametrised();
    return vexa::make<iges_sphsurf_196>(iges_genpoint3(centre), std::abs(radius),
                                        parametrised ? &axis : nullptr, parametrised ? &reference : nullptr);
}

iges_surfaceHandle writeTorus(const AnalyticFrame& frame, double majorRadius, double minorRadius)
{
    return makeAnalytic<iges_torsurf_198>(frame, majorRadius, minorRadius);
}

iges_surfaceHandle WrittenNets::entityOf(const VEXABSplineNetDef3D& net, bool reversed,
                                         vexa::FunctionRef<iges_surfaceHandle()> make)
{
    // Points are compared by address and not by value, so equal nets with separate points get
    // separate entities. An address is good only while the points live, and the net is stored
    // beside the entity. The key holds the net as it was before any reversal, hence the flag.
    const Key key{&net.controlPoints(), net.isUPeriodic(), net.isVPeriodic(), reversed};
    if (const auto known = written_.find(key); known != written_.end())
        return known->second.entity;
    iges_surfaceHandle entity = make();
    if (entity) {
        written_.emplace(key, Written{net, entity});
        // The clone is taken before the entity is handed out, so it does not show what callers do
        // to the entity later.
        used_.insert(entity.get(), Use{false, entity->clone(), {}});
    }
    return entity;
}

bool WrittenNets::isFirstUse(const iges_entity& entity)
{
    Use* use = used_.find(&entity);
    // An entity that is not in used_ counts as a first use each time. A known one does so once,
    // since exchange returns the old flag as it sets the new.
    return !use || !std::exchange(use->used, true);
}

iges_surfaceHandle WrittenNets::bareTwinOf(const iges_entity& entity) const
{
    const Use* use = used_.find(&entity);
    // Cloned again, so that a caller may change its copy and leave the stored one bare.
    return use ? vexa::handle_cast<iges_surface>(use->bare->clone()) : nullptr;
}

iges_surfaceHandle WrittenNets::keptTwin(const iges_entity& entity, iges_surfaceHandle twin, Likeness alike)
{
    Use* use = used_.find(&entity);
    if (!use || !twin)
        return twin;
    for (const iges_surfaceHandle& kept : use->twins)
        if (alike(*kept, *twin))
            return kept;
    use->twins.push_back(twin);
    return twin;
}

iges_surfaceHandle writeNet(VEXABSplineNetDef3D net, SurfaceMapping& mapping, bool forward,
                            WrittenNets* written)
{
    if (!net.isDefined())
        return {};
    mapping.orient(forward);
    // This pairs with reverseU below: u = 3 on the surface is -3 on the entity. It stands outside
    // make because an entity that was found in written needs the map as well.
    if (!mapping.sense)
        mapping.map.compose({Gk_LinMap(-1, 0), Gk_LinMap()});
    const bool reversed = !mapping.sense;
    const auto make = [&]() -> iges_surfaceHandle {
        VEXABSplineNetDef3D written = net;
        if (reversed)
            written.reverseU();
        const auto surface = vexa::make<iges_bsplinesurf_128>(dataOf(written));
        const Gk_Span span = written.span();
        surface->setStartParamU(span.u().start());
        surface->setEndParamU(span.u().end());
        surface->setStartParamV(span.v().start());
        surface->setEndParamV(span.v().end());
        return surface;
    };
    return written ? written->entityOf(net, reversed, make) : make();
}

iges_surfaceHandle makeFullTurn(const VEXAPoint3D& point, const VEXAPoint3D& direction,
                                const iges_curveHandle& generatrix)
{
    if (!generatrix || direction == VEXAPoint3D())
        return {};
    const auto axis = vexa::make<iges_line_110>(iges_genpoint3(point), iges_genpoint3(point + direction));
    const auto surface = vexa::make<iges_revsurf_120>(axis, generatrix);
    surface->setEndAngle(Gk_Def::TwoPi);
    return surface;
}

iges_surfaceHandle writeRevolved(const VEXAPoint3D& axisPoint, const VEXAPoint3D& axisDirection,
                                 ProfileWriter profile, SurfaceMapping& mapping, bool forward)
{
    mapping.takeSpanBack();
    mapping.orient(forward);
    const Gk_Domain& range = mapping.span.u();
    const iges_curveHandle generatrix = profile(range);
    if (!generatrix)
        return {};
    // An arc from -pi / 2 is read back from 3 pi / 2, so the range comes from writtenRange and not
    // from the one asked for. A false sense turns the axis round, and 2 pi - v makes up for it: pi
    // / 2 becomes 3 pi / 2.
    mapping.map.compose(
        {writtenRange(*generatrix).mapTo(range), mapping.sense ? Gk_LinMap() : Gk_LinMap(-1, Gk_Def::TwoPi)});
    return makeFullTurn(axisPoint, mapping.sense ? axisDirection : -axisDirection, generatrix);
}

iges_surfaceHandle writeTabulated(const Gk_SweptSurface3Def& sweep, ProfileWriter profile,
                                  SurfaceMapping& mapping, bool forward)
{
    mapping.takeSpanBack();
    mapping.orient(forward);
    const Gk_Domain& u = mapping.span.u();
    const Gk_Domain& v = mapping.span.v();
    const iges_curveHandle directrix = sweep.isDefined() ? profile(u) : nullptr;
    if (!directrix)
        return {};
    const Gk_Domain heights = unitRange(mapping.sense);
    mapping.map.compose({unitRange(true).mapTo(u), heights.mapTo(v)});
    // The profile lies at height 0 and is moved to where the sweep starts. For v from 2 to 5 that
    // is 2, with the end at 5, or the reverse for a false sense. The curve is changed in place, so
    // profile must return one that nothing else uses.
    directrix->apply(iges_xform_124(VEXAMorph3D::shift(v.at(heights.start()) * sweep.direction())));
    return vexa::make<iges_tabcyl_122>(directrix,
                                       iges_genpoint3(sweep.eval({u.start(), v.at(heights.end())})));
}

iges_surfaceHandle writeOffset(const iges_surfaceHandle& base, double distance)
{
    if (!base)
        return {};
    const IGES_SurfaceTag tag(base);
    if (!tag.isDefined())
        return {};
    // The 140 takes a direction that tells to which side the distance goes, here the base's normal
    // at one point. The middle keeps clear of the ends of the ranges, where a pole may have no
    // normal.
    Gk_Flat3 flat;
    tag.eval({tag.uPrincipalRange().middle(), tag.vPrincipalRange().middle()}, &flat);
    return vexa::make<iges_offsetsurf_140>(iges_genpoint3(flat.normal()), distance, base);
}

} // namespace iges
