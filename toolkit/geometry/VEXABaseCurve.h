#pragma once

#include "toolkit/base/FunctionRef.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/geometry/VEXABSplineDef.h"

#include <type_traits>

class VEXACurveCallback2D;
class VEXACurveCallback3D;
class VEXAIdentifier;
class VEXARepresentation;
class VEXAStreamFormatter;

template <int N>
using VEXACurveCallback = std::conditional_t<N == 2, VEXACurveCallback2D, VEXACurveCallback3D>;

struct VEXACurveType {
    /// The toolkit's own ellipses, round or not, all answer Ellipse.
    enum Enum { Unknown = 0, Line = 1, Ellipse = 2, GeneralEllipse = 3, BSpline = 4 };
};

/// A place for a host to keep its state between snaps; the toolkit needs none.
template <int N>
class VEXASnapper {};
using VEXASnapper2D = VEXASnapper<2>;
using VEXASnapper3D = VEXASnapper<3>;

/// Any curve of N dimensions. Its const operations may be called from several threads at once.
///
/// An adapter need only supply the pure operations: the others then work on the toolkit curve that
/// its `traverse` leads to.
template <int N>
class VEXA_TOOLKIT_API VEXABaseCurve : public VEXAReferenceCount {
public:
    using Point = VEXAPoint<N>;
    using Derivatives = VEXACurveDerivatives<N>;
    using Handle = VEXAHandle<VEXABaseCurve>;

    /// False for a curve made from data that describe none.
    [[nodiscard]] virtual bool isDefined() const;
    /// A curve that changes independently of this one.
    [[nodiscard]] virtual Handle clone() const;
    /// A curve of the same kind whose point at t is this one's at -t.
    [[nodiscard]] virtual Handle reversed() const;
    [[nodiscard]] virtual VEXACurveType::Enum GetVEXACurveType() const;
    /// For a line, the distance covered by a unit of the parameter; false for any other curve.
    virtual bool GetParamScale(double& scale) const;

    /// A line's is unbounded, an ellipse's a full turn, a spline's its domain.
    [[nodiscard]] virtual Gk_Domain principalRange() const = 0;
    [[nodiscard]] Gk_Domain getDomain() const { return principalRange(); }
    /// True when the curve repeats after the length of its principal range.
    [[nodiscard]] virtual bool isPeriodic() const;
    /// Rising parameters, from the low end of the finite range to its high end, between which the
    /// curve is smooth and simple: a spline's breaks, an ellipse's eighths of a turn.
    [[nodiscard]] virtual std::vector<double> breaks(const Gk_Domain& range) const;
    /// How many parameters `breaks` gives, without listing them.
    [[nodiscard]] virtual std::size_t breakCount(const Gk_Domain& range) const;

    virtual Point eval(double t, Derivatives* derivatives = nullptr) const = 0;
    /// The parameter, in the principal range, of the nearest point. `derivatives` is filled there.
    virtual double invert(const Point& point, Derivatives* derivatives = nullptr) const = 0;
    /// The parameter of the nearest point within the range, which may cross a periodic curve's seam.
    [[nodiscard]] virtual double invertWithin(const Point& point, const Gk_Domain& range) const;
    /// The nearest point that is reached downhill from the guess: fast, but only locally nearest.
    /// On a periodic curve the result is continuous with the guess, so may leave the principal range.
    double invertNewton(const Point& point, double guess, Derivatives* derivatives = nullptr) const;
    /// invertNewton if that comes within the tolerance of the point; else the nearest point of all,
    /// in the period of the guess.
    [[nodiscard]] double invertNear(const Point& point, double guess, double tolerance) const;

    /// The arc length.
    [[nodiscard]] virtual double length(const Gk_Domain& range) const;
    /// Replaces the box by the tight one over the range; fails when the curve has none there.
    virtual VEXAResult GetBoundingBox(const Gk_Domain& range, VEXABox<N>& box) const;
    /// The exact shape over the range, clamped and with the range as its domain; an unbounded range
    /// gives the whole curve. Only an ellipse changes its parameterisation, between the knots, by up
    /// to 2.5e-4. `error` receives 0. See VEXABSplineDef::subset for a range that a spline lacks.
    [[nodiscard]] virtual VEXABSplineDef<N> bspline(const Gk_Domain& range, double tolerance = 0,
                                                    double* error = nullptr) const = 0;

    /// The point at every t moves by the morph.
    virtual void apply(const VEXAMorph<N>& morph) = 0;
    /// Calls the callback's `doCallback` for the definition of this curve.
    virtual void traverse(VEXACurveCallback<N>* callback) const = 0;
    [[nodiscard]] virtual std::unique_ptr<VEXASnapper<N>> getSnapper() const;
    /// One line: the kind of curve and its range.
    virtual void dump(VEXAStreamFormatter& out) const;

    /// The toolkit curve behind any adapters and wrappers, and the map from this curve's parameter
    /// to its own. Null when there is none.
    struct Geometry {
        const VEXABaseCurve* curve = nullptr;
        Gk_LinMap map;
    };
    [[nodiscard]] Geometry geometry() const;
    /// What geometry() answers for anything that shows a curve's definition as `traverse` does, such
    /// as a format's own record of a curve: `traverse` is given the callback to show it to.
    [[nodiscard]] static Geometry geometryShownBy(vexa::FunctionRef<void(VEXACurveCallback<N>*)> traverse);

    /// Names the curve to a VEXAGkGeometryExporter, for as long as the curve lives.
    [[nodiscard]] VEXAIdentifier GetIdentifier(VEXARepresentation* owner) const;
    /// The curve that such an identifier names; null for any other identifier.
    [[nodiscard]] static const VEXABaseCurve* Get(const VEXAIdentifier& identifier);

private:
    [[nodiscard]] Handle direct() const;
};

extern template class VEXABaseCurve<2>;
extern template class VEXABaseCurve<3>;

using VEXABaseCurve2D = VEXABaseCurve<2>;
using VEXABaseCurve3D = VEXABaseCurve<3>;
using VEXABaseCurve2DHandle = VEXAHandle<VEXABaseCurve2D>;
using VEXABaseCurve3DHandle = VEXAHandle<VEXABaseCurve3D>;
