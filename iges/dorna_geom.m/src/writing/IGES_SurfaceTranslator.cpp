/*
 * Converts surface definitions into IGES surface entities as a traverse calls back with them. Each
 * callback goes through convert, which lends the translator's span, map and sense to a writer as
 * one SurfaceMapping and stores them again afterwards. The plain translator records only the
 * orientation and writes the surface in its own parameters, while the trimming one lets the writer
 * cover the face and change the map to suit the entity. Profiles and the bases of offsets are
 * written by nested translators.
 */
#include "geometry/IGES_SurfaceTranslator.h"

#include "PrivateInterfaces/SurfaceWriting.h"
#include "geometry/IGES_CurveTranslator.h"
#include "geometry/IGES_SurfaceTag.h"

using iges::SurfaceMapping;

namespace {

auto profileWriter(const VEXABaseCurve3DHandle& profile)
{
    // The handle is captured by reference, so the writer must call this before the expression that
    // fetched the profile is over. A null profile is not traversed, and the translator then gives
    // back the curve it started with.
    return [&profile](const Gk_Domain& range) {
        IGES_CurveTranslator translator(range);
        if (profile)
            profile->traverse(&translator);
        return translator.getCurve();
    };
}

iges_surfaceHandle writeSpun(const Gk_SpunSurface3Def& spun, SurfaceMapping& mapping, bool forward)
{
    return iges::writeRevolved(spun.axis().rootPoint(), spun.axis().direction(),
                               profileWriter(spun.spinCurve()), mapping, forward);
}

iges_surfaceHandle writeSwept(const Gk_SweptSurface3Def& swept, SurfaceMapping& mapping, bool forward)
{
    return iges::writeTabulated(swept, profileWriter(swept.baseCurve()), mapping, forward);
}

/// A mirrored cone, sphere or torus faces inwards, which its analytic entity cannot.
bool facesInwards(const Gk_BaseSurface3& surface)
{
    const auto isMirrored = [](const auto* definition) { return definition && !definition->isRightHanded(); };
    return isMirrored(vexa::definitionOf<Gk_Cone3Def>(surface)) ||
           isMirrored(vexa::definitionOf<Gk_Ellipsoid3Def>(surface)) ||
           isMirrored(vexa::definitionOf<Gk_Torus3Def>(surface));
}

} // namespace

Gk_BaseSurface3Handle iges::SurfaceCallback::getData() const
{
    return surface_ ? IGES_SurfaceTag(surface_).getGkSurface() : nullptr;
}

void iges::SurfaceCallback::convert(vexa::FunctionRef<iges_surfaceHandle(SurfaceMapping&)> write)
{
    SurfaceMapping mapping{getSpan(), getMap(), getSense()};
    // When nothing could be written, the earlier surface_ stays, but the mapping is stored below
    // all the same, with whatever the writer had changed by then.
    if (iges_surfaceHandle surface = write(mapping))
        surface_ = std::move(surface);
    setSpan(mapping.span);
    setMap(mapping.map);
    setSense(mapping.sense);
}

void IGES_SurfaceTranslator::convertPlainly(bool forward,
                                            vexa::FunctionRef<iges_surfaceHandle(SurfaceMapping&)> write)
{
    convert([&](SurfaceMapping& mapping) {
        // Only the orientation reaches the translator. The writer gets a mapping of its own with
        // the same span, and what it does to that map or span is dropped on return.
        mapping.orient(forward);
        SurfaceMapping own{mapping.span};
        return write(own);
    });
}

void IGES_SurfaceTranslator::doCallback(const Gk_Plane3Def& plane, bool forward)
{
    convertPlainly(forward, [&](SurfaceMapping&) {
        return iges::writePlane({plane.origin(), plane.normal(), plane.uDirection()});
    });
}

void IGES_SurfaceTranslator::doCallback(const Gk_Cone3Def& cone, bool forward)
{
    VEXA_ASSERT(cone.cosine() > Gk_Def::FuzzReal && cone.sine() >= -Gk_Def::FuzzReal);
    // The radius grows against the cone's axis, so the frame gets the opposite one.
    const iges::AnalyticFrame frame{cone.base().center(), -cone.axis(), cone.base().majorAxis().Normalized()};
    const double radius = cone.base().majorRadius();
    const double halfAngle = iges::writtenHalfAngle(cone.cosine());
    convertPlainly(forward, [&](SurfaceMapping&) {
        // A cone that does not open is a cylinder: a cosine of 1 gives the half-angle 0 and lands
        // there, while 0.866 gives about 0.524, which is 30 degrees, and stays a cone.
        return halfAngle <= Gk_Def::FuzzReal ? iges::writeCylinder(frame, radius)
                                             : iges::writeCone(frame, radius, halfAngle);
    });
}

void IGES_SurfaceTranslator::doCallback(const Gk_Ellipsoid3Def& sphere, bool forward)
{
    convertPlainly(forward,
                   [&](SurfaceMapping&) { return iges::writeSphere(sphere.center(), sphere.radius()); });
}

void IGES_SurfaceTranslator::doCallback(const Gk_Torus3Def& torus, bool forward)
{
    VEXA_ASSERT(torus.minorRadius() >= -Gk_Def::FuzzReal);
    const iges::AnalyticFrame frame{torus.base().center(), torus.base().normal(),
                                    torus.base().majorAxis().Normalized()};
    // A lemon passes its major radius with the sign turned, just as coverTorus puts the tube's
    // centre on the other side of the axis for it.
    const double major = torus.type() == Gk_Torus3Def::Lemon ? -torus.majorRadius() : torus.majorRadius();
    convertPlainly(forward,
                   [&](SurfaceMapping&) { return iges::writeTorus(frame, major, torus.minorRadius()); });
}

void IGES_SurfaceTranslator::doCallback(const Gk_SpunSurface3Def& spun, bool forward)
{
    VEXA_ASSERT(iges::hasWidth(getSpan()));
    // convertPlainly has already dealt with forward, so true keeps the writer from turning the
    // surface a second time.
    convertPlainly(forward, [&](SurfaceMapping& own) { return writeSpun(spun, own, true); });
}

void IGES_SurfaceTranslator::doCallback(const Gk_SweptSurface3Def& swept, bool forward)
{
    VEXA_ASSERT(iges::hasWidth(getSpan()));
    convertPlainly(forward, [&](SurfaceMapping& own) { return writeSwept(swept, own, true); });
}

void IGES_SurfaceTranslator::doCallback(const Gk_OffsetSurface3Def& offset, bool forward)
{
    convertPlainly(forward, [&](SurfaceMapping& own) -> iges_surfaceHandle {
        if (!offset.isDefined())
            return {};
        IGES_SurfaceTranslator base(own.span);
        offset.baseSurface()->traverse(&base);
        // The base is written facing outwards even if it is mirrored, so the distance changes sign
        // instead: 2 on a mirrored sphere is written as -2.
        return iges::writeOffset(base.getSurface(), facesInwards(*offset.baseSurface()) ? -offset.distance()
                                                                                        : offset.distance());
    });
}

void IGES_SurfaceTranslator::doCallback(const Gk_BSSurface3Def& spline, bool forward)
{
    convertPlainly(forward, [&](SurfaceMapping& own) { return iges::writeNet(spline.getData(), own, true); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Plane3Def& plane, bool forward)
{
    if (iges::writesPlanesAsSweeps())
        convert([&](SurfaceMapping& mapping) {
            return iges::coverPlaneWithSweep(plane, box_, mapping, forward);
        });
    else
        doCallbackPlaneAsPlane(plane, forward);
}

void IGES_TrimSurfaceTranslator::doCallbackPlaneAsPlane(const Gk_Plane3Def& plane, bool forward)
{
    convert([&](SurfaceMapping& mapping) { return iges::coverPlane(plane, box_, mapping, forward); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Cone3Def& cone, bool forward)
{
    VEXA_ASSERT(Gk_Func::equal(cone.radiusRatio(), 1));
    convert([&](SurfaceMapping& mapping) { return iges::coverCone(cone, box_, mapping, forward); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Ellipsoid3Def& sphere, bool forward)
{
    convert([&](SurfaceMapping& mapping) { return iges::coverSphere(sphere, mapping, forward); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Torus3Def& torus, bool forward)
{
    VEXA_ASSERT(torus.minorRadius() > 0 && torus.majorRadius() > 0);
    convert([&](SurfaceMapping& mapping) { return iges::coverTorus(torus, mapping, forward); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_SpunSurface3Def& spun, bool forward)
{
    convert([&](SurfaceMapping& mapping) {
        // Without a usable span the writer is not called, and the null result leaves surface_
        // alone.
        return iges::findSpan(spun, box_, mapping) ? writeSpun(spun, mapping, forward) : nullptr;
    });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_SweptSurface3Def& swept, bool forward)
{
    convert([&](SurfaceMapping& mapping) {
        return iges::findSpan(swept, box_, mapping) ? writeSwept(swept, mapping, forward) : nullptr;
    });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_OffsetSurface3Def& offset, bool forward)
{
    convert([&](SurfaceMapping& mapping) -> iges_surfaceHandle {
        if (!offset.isDefined())
            return {};
        // The base orients itself by the same map, so it starts from the sense as it stands.
        IGES_TrimSurfaceTranslator base(mapping.span, box_);
        base.setMap(mapping.map);
        base.setSense(mapping.sense == forward);
        mapping.orient(forward);
        offset.baseSurface()->traverse(&base);
        // An offset surface shares the parameters of its base, so the map that the base's writer
        // built is the one to keep.
        mapping.map = base.getMap();
        // For a false sense the base was written turned round, and its normal with it, so the
        // distance needs the other sign to reach the same side.
        return iges::writeOffset(base.getSurface(), mapping.sense ? offset.distance() : -offset.distance());
    });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_BSSurface3Def& spline, bool forward)
{
    convert([&](SurfaceMapping& mapping) { return iges::writeNet(spline.getData(), mapping, forward); });
}
