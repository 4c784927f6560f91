#pragma once

#include "entities/iges_curve.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/geometry/VEXACurve.h"
#include "toolkit/geometry/VEXASequenceBaseCurve.h"

#include <functional>

/// One trimming curve in a surface's parameters: the x and y of an IGES curve, as a 2D B-spline.
///
/// An entity that gives no curve leaves the tag with the domain [0, 0]; it then evaluates to the origin
/// and ignores every change. A change replaces the toolkit curve where another holds it, so others keep
/// the one they hold.
/// The tag is owned as an IGES_CurveTag is, and reports no entity to the attribute queries.
class VEXAIGES_API IGES_PCurveTag : public IGES_EntityTag, public VEXASequenceBaseCurve {
public:
    /// Any curve entity; the members of a composite are merged.
    explicit IGES_PCurveTag(iges_curveHandle curve);

    [[nodiscard]] static VEXASequenceBaseCurveHandle create(iges_curveHandle curve);
    /// Null for a handle that is empty or holds another kind of curve.
    [[nodiscard]] static IGES_PCurveTag* getTagPointer(const VEXASequenceBaseCurveHandle& handle);

    [[nodiscard]] const iges_curveHandle& getCurve() const { return entity_; }
    [[nodiscard]] const VEXACurve2DHandle& getGkCurve() const { return curve_; }
    /// Final, so that the chains' tests, which ask for it at every joint, read it in place.
    [[nodiscard]] Gk_Domain getDomain() const final { return {start_, end_}; }

    VEXAPoint2D eval(double t, VEXACurveDerivatives2D* derivatives = nullptr) const;
    [[nodiscard]] std::optional<VEXAPoint3D> evaluate(double t) const override;
    /// The parameter of the nearest point.
    double invert(const VEXAPoint2D& point, VEXACurveDerivatives2D* derivatives = nullptr) const;
    [[nodiscard]] Gk_Domain principalRange() const;
    [[nodiscard]] VEXABSplineDef2D bspline(const Gk_Domain& range) const;
    /// The spline that bspline(getDomain()) gives, where the toolkit curve holds it unmapped and whole
    /// over the domain, so that no copy is needed to read it; null otherwise. Valid until the tag changes.
    [[nodiscard]] const VEXABSplineDef2D* wholeSpline() const;
    /// Fails, with the box untouched, without a toolkit curve.
    virtual VEXAResult GetBoundingBox(const Gk_Domain& range, VEXABox2D& box) const;
    /// The signed area between the curve and the u axis, from eight trapezoids.
    [[nodiscard]] double getUArea() const;
    /// True when b and c coincide with a: within 1e-8, or within IGES_Def::tolerance in a Tessorak file.
    [[nodiscard]] static bool IsPCurveSmall(const VEXAPoint2D& a, const VEXAPoint2D& b, const VEXAPoint2D& c);

    /// Stretches the parameter so that the same points lie over [start, end].
    void setParams(double start, double end);
    void reverse() override;
    /// Carries the curve into another parameter plane. Its domain stays.
    void apply(const Gk_BiLinMap& map);
    /// Carries the curve through a map that is not linear. It becomes cubic, within `tolerance` of the
    /// mapped curve at each parameter, and keeps its domain and its corners.
    void apply(const std::function<VEXAPoint2D(const VEXAPoint2D&)>& map, double tolerance);

    [[nodiscard]] Link initializeCurveSequencer() const override { return Link2D(); }
    void traverse(VEXACurveCallback2D* callback) const;
    void dump(VEXAStreamFormatter& out) const;
    /// A trimming curve offers no length, period or copy.
    [[nodiscard]] double length(const Gk_Domain&) const { return 0; }
    [[nodiscard]] double period() const { return 0; }
    [[nodiscard]] VEXASequenceBaseCurveHandle copy() const { return {}; }

protected:
    IGES_PCurveTag() = default;

private:
    void setSpline(VEXABSplineDef2D spline, const Gk_Domain& domain);
    /// The spline inside the toolkit curve, when nothing else holds that curve or its base and the
    /// curve is the spline over the whole domain as it stands; null otherwise.
    [[nodiscard]] VEXABSplineDef2D* ownSpline();

    iges_curveHandle entity_;
    double start_ = 0;
    double end_ = 0;
    VEXACurve2DHandle curve_;
};
