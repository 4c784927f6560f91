/*
 * Turns the curve definition that a traverse reports into an IGES curve through the iges::write
 * functions, over the range in domain_. Traversing gathers a parameter map, the callback hands on
 * its inverse, and the result waits in curve_. The 3D translator stores that inverse as its own
 * map, while the trimming one works it out for the call.
 */
#include "geometry/IGES_CurveTranslator.h"

#include "PrivateInterfaces/CurveWriting.h"
#include "geometry/IGES_CurveTag.h"

void IGES_CurveTranslator::preProcessMap(const Gk_LinMap& map)
{
    Gk_LinMap composed = getMap();
    composed.compose(map);
    setMap(composed.inverse());
}

/// `traverse` leaves the map towards the definition's parameter; writing needs the one from it.
Gk_LinMap IGES_CurveTranslator::invertMap()
{
    // Calling this a second time would turn the map back again.
    preProcessMap({});
    return getMap();
}

void IGES_CurveTranslator::keep(iges_curveHandle curve)
{
    // A failed write leaves the curve that was there before.
    if (curve)
        curve_ = std::move(curve);
}

void IGES_CurveTranslator::doCallback(const VEXALineDef3D& line)
{
    keep(iges::writeLine(line, invertMap(), domain_));
}

void IGES_CurveTranslator::doCallback(const VEXAEllipseDef3D& ellipse)
{
    keep(iges::writeEllipse(ellipse, invertMap(), domain_));
}

void IGES_CurveTranslator::doCallback(const VEXABSCurveDef3D& spline)
{
    keep(iges::writeSpline(spline.getData(), invertMap(), domain_));
}

iges_curveHandle IGES_CurveTranslator::iwx_circle(const VEXAEllipseDef3D& circle) const
{
    // The callbacks leave the map inverted, so it is passed on as it stands.
    return iges::writeArc(circle, getMap(), domain_);
}

iges_curveHandle IGES_CurveTranslator::iwx_conic(const VEXAEllipseDef3D& ellipse) const
{
    return iges::writeConic(ellipse, getMap(), domain_);
}

VEXABaseCurve3DHandle IGES_CurveTranslator::getData() const
{
    return curve_ ? VEXABaseCurve3DHandle(IGES_CurveTag(curve_).getGkCurve()) : nullptr;
}

void IGES_PCurveTranslator::preProcessMap(const Gk_LinMap& map)
{
    Gk_LinMap composed = getMap();
    composed.compose(map);
    setMap(composed);
}

void IGES_PCurveTranslator::doCallback(const VEXABSCurveDef2D& spline)
{
    // Unlike keep, this puts a null in curve_ when the write fails.
    curve_ = iges::writeTrimmingCurve(spline.getData(), getMap().inverse(), domain_, planeMap_);
}

void IGES_PCurveTranslator::doCallback(const VEXAEllipseDef2D&)
{
    VEXA_UNREACHABLE();
}

void IGES_PCurveTranslator::doCallback(const VEXALineDef2D&)
{
    VEXA_UNREACHABLE();
}
