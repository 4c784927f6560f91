#pragma once

#include "entities/iges_curve.h"
#include "toolkit/geometry/VEXABaseCurve.h"
#include "toolkit/geometry/VEXACurveCallback.h"

/// Writes a range of a toolkit curve as a line 110, an arc 100 or a B-spline 126. Hand it to the
/// curve's `traverse`, then take the entity, which belongs to no document. It serves one curve.
///
/// Under the spline options of IGES_OptionDoc every curve becomes a 126.
class VEXAIGES_API IGES_CurveTranslator : public VEXACurveCallback3D {
public:
    explicit IGES_CurveTranslator(const Gk_Domain& domain) : domain_(domain) {}

    /// Composes the callback's map with another, and inverts the result.
    void preProcessMap(const Gk_LinMap& map);

    using VEXACurveCallback3D::doCallback;
    void doCallback(const VEXALineDef3D& line) override;
    /// A domain of no length stands for a full turn.
    void doCallback(const VEXAEllipseDef3D& ellipse) override;
    void doCallback(const VEXABSCurveDef3D& spline) override;

    /// Null when nothing was written.
    [[nodiscard]] iges_curveHandle getCurve() const { return curve_; }
    /// The entity, read back.
    [[nodiscard]] VEXABaseCurve3DHandle getData() const;

protected:
    /// The ellipse as an arc 100 of its major radius, and as a conic arc 104, under the present map.
    [[nodiscard]] iges_curveHandle iwx_circle(const VEXAEllipseDef3D& circle) const;
    [[nodiscard]] iges_curveHandle iwx_conic(const VEXAEllipseDef3D& ellipse) const;

private:
    [[nodiscard]] Gk_LinMap invertMap();
    void keep(iges_curveHandle curve);

    iges_curveHandle curve_;
    Gk_Domain domain_;
};

/// Writes a B-spline in a surface's parameter plane as a planar 126. It is used like IGES_CurveTranslator.
class VEXAIGES_API IGES_PCurveTranslator : public VEXACurveCallback2D {
public:
    /// `map` leads to the parameters of the IGES surface that the curve trims.
    IGES_PCurveTranslator(const Gk_Domain& domain, const Gk_BiLinMap& map) : domain_(domain), planeMap_(map)
    {}

    /// Composes the callback's map with another.
    void preProcessMap(const Gk_LinMap& map);

    void doCallback(const VEXABSCurveDef2D& spline) override;
    /// Not supported: these two assert.
    void doCallback(const VEXAEllipseDef2D&) override;
    void doCallback(const VEXALineDef2D&) override;

    /// Null when nothing was written.
    [[nodiscard]] iges_curveHandle getPCurve() const { return curve_; }

private:
    iges_curveHandle curve_;
    Gk_Domain domain_;
    Gk_BiLinMap planeMap_;
};
