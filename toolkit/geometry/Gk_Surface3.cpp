#include "toolkit/geometry/Gk_Surface3.h"

#include "toolkit/geometry/Gk_SurfaceCallback3.h"
#include "toolkit/geometry/VEXACurve.h"
#include "toolkit/geometry/detail/SurfaceTools.h"

/// A line of one parameter, in the terms of the base surface.
struct Gk_Surface3::BaseLine {
    bool alongU;
    double fixed;
    Gk_LinMap along; ///< From this surface's running parameter to the base's.
};

Gk_Surface3Handle Gk_Surface3::Create(Gk_BaseSurface3Handle base, bool sense, const Gk_BiLinMap& map)
{
    return base ? vexa::make<Gk_Surface3>(std::move(base), sense, map) : nullptr;
}

Gk_Surface3::Gk_Surface3(Gk_BaseSurface3Handle base, bool sense, const Gk_BiLinMap& map)
    : base_(std::move(base)), sense_(sense), map_(map), toBase_(map.inverse())
{}

Gk_Surface3::BaseLine Gk_Surface3::baseLine(bool alongU, double fixed) const
{
    const bool baseAlongU = alongU != map_.isCross();
    const Gk_LinMapExt& running = baseAlongU ? toBase_.u() : toBase_.v();
    const Gk_LinMapExt& standing = baseAlongU ? toBase_.v() : toBase_.u();
    return {baseAlongU, standing.apply(vexa::onIsoLine(alongU, fixed, 0)),
            alongU ? running.getUMap() : running.getVMap()};
}

Gk_Span Gk_Surface3::mappedSpan() const
{
    Gk_Span span = base_->principalSpan();
    span.apply(map_);
    return span;
}

void Gk_Surface3::chain(Gk_Flat3* flat) const
{
    if (!flat)
        return;
    if (!map_.isIdentity()) {
        // How the base's parameters change along this surface's u, and along its v.
        const VEXAPoint2D a(toBase_.u().gradient().x(), toBase_.v().gradient().x());
        const VEXAPoint2D b(toBase_.u().gradient().y(), toBase_.v().gradient().y());
        const Gk_Flat3 base = *flat;
        const auto second = [&](const VEXAPoint2D& p, const VEXAPoint2D& q) {
            return p.x() * q.x() * base.duu + (p.x() * q.y() + p.y() * q.x()) * base.duv +
                   p.y() * q.y() * base.dvv;
        };
        flat->du = a.x() * base.du + a.y() * base.dv;
        flat->dv = b.x() * base.du + b.y() * base.dv;
        flat->duu = second(a, a);
        flat->duv = second(a, b);
        flat->dvv = second(b, b);
        if (base.givenNormal && !map_.isForward())
            flat->givenNormal = -*base.givenNormal;
    }
    if (!sense_)
        flat->givenNormal = -flat->normal();
}

Gk_BaseSurface3Handle Gk_Surface3::clone() const
{
    return Create(base_->clone(), sense_, map_);
}

bool Gk_Surface3::isUPeriodic() const
{
    return map_.isCross() ? base_->isVPeriodic() : base_->isUPeriodic();
}

bool Gk_Surface3::isVPeriodic() const
{
    return map_.isCross() ? base_->isUPeriodic() : base_->isVPeriodic();
}

std::vector<Gk_SurfacePole> Gk_Surface3::getPoles() const
{
    std::vector<Gk_SurfacePole> poles = base_->getPoles();
    for (Gk_SurfacePole& pole : poles)
        pole = {map_.apply(pole.uv), pole.alongU != map_.isCross()};
    return poles;
}

bool Gk_Surface3::isCollapsed(bool alongU, double fixed, const Gk_Domain& range, double tolerance) const
{
    const BaseLine line = baseLine(alongU, fixed);
    return base_->isCollapsed(line.alongU, line.fixed, range.mapped(line.along), tolerance);
}

VEXAPoint3D Gk_Surface3::eval(const VEXAPoint2D& uv, Gk_Flat3* flat) const
{
    const VEXAPoint3D point = base_->eval(toBase_.apply(uv), flat);
    chain(flat);
    return point;
}

VEXAPoint2D Gk_Surface3::invert(const VEXAPoint3D& point, Gk_Flat3* flat) const
{
    const VEXAPoint2D uv = base_->invert(point, flat);
    chain(flat);
    return map_.apply(uv);
}

VEXAPoint2D Gk_Surface3::invertNewton(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                                      Gk_Flat3* flat) const
{
    const VEXAPoint2D uv = base_->invertNewton(point, toBase_.apply(guess), flat);
    chain(flat);
    return map_.apply(uv);
}

VEXABaseCurve3DHandle Gk_Surface3::isoCurve(bool alongU, double fixed, const Gk_Domain& range) const
{
    const BaseLine line = baseLine(alongU, fixed);
    const VEXABaseCurve3DHandle curve = base_->isoCurve(line.alongU, line.fixed, range.mapped(line.along));
    return line.along.isIdentity() ? curve : VEXABaseCurve3DHandle(VEXACurve3D::Create(curve, line.along));
}

VEXABSplineNetDef3D Gk_Surface3::bspline(const Gk_Span& span, const Gk_ApproxInfo* info,
                                         Gk_SurfApproxInfoHandle* achieved) const
{
    Gk_Span baseSpan = span;
    baseSpan.apply(toBase_);
    VEXABSplineNetDef3D net = base_->bspline(baseSpan, info, achieved);
    net.apply(map_);
    return net;
}

void Gk_Surface3::apply(const VEXAMorph3D& morph)
{
    if (base_->IsShared())
        base_ = base_->clone();
    base_->apply(morph);
}

void Gk_Surface3::traverse(Gk_SurfaceCallback3* callback) const
{
    if (!callback)
        return;
    callback->composeMap(map_);
    if (!sense_)
        callback->toggleSense();
    base_->traverse(callback);
}
