#pragma once

#include "toolkit/base/Gk_Span.h"
#include "toolkit/geometry/VEXABSplineDef.h"

/// A rational B-spline surface: in each direction what VEXABSplineDef is, with the same rules for
/// periodicity, for parameters outside the domain and for undefined data. Copies are cheap.
class VEXA_TOOLKIT_API VEXABSplineNetDef3D {
public:
    /// Poles are always found from the control points, so the setting has no effect.
    enum Pole { UnknownPole = 4 };

    VEXABSplineNetDef3D() = default;
    /// The knot vectors may be full or short. The last flag has no effect.
    VEXABSplineNetDef3D(Gk_Partition uKnots, Gk_Partition vKnots, VEXAPolygonNetWeight3D net,
                        bool uPeriodic = false, bool vPeriodic = false, Pole = UnknownPole,
                        Pole = UnknownPole, bool = false);
    /// From a host's arrays: three Cartesian coordinates a point with v running fastest, weights or
    /// null, and breaks with their multiplicities. The last flag has no effect.
    VEXABSplineNetDef3D(int uDegree, int vDegree, int uSize, int vSize, const double* coordinates,
                        const double* weights, int uBreakCount, const double* uBreaks,
                        const int* uMultiplicities, int vBreakCount, const double* vBreaks,
                        const int* vMultiplicities, bool uPeriodic, bool vPeriodic, bool = false);

    [[nodiscard]] bool isDefined() const { return data_ != nullptr; }
    [[nodiscard]] const Gk_Partition& uKnots() const;
    [[nodiscard]] const Gk_Partition& vKnots() const;
    [[nodiscard]] const VEXAPolygonNetWeight3D& controlPoints() const;
    [[nodiscard]] int uDegree() const { return uKnots().degree(); }
    [[nodiscard]] int vDegree() const { return vKnots().degree(); }
    [[nodiscard]] int uSize() const { return controlPoints().rows(); }
    [[nodiscard]] int vSize() const { return controlPoints().columns(); }
    [[nodiscard]] bool isUPeriodic() const { return uPeriodic_; }
    [[nodiscard]] bool isVPeriodic() const { return vPeriodic_; }
    /// True when some weight is not 1. The two directions are not told apart, because whoever drops
    /// the weights of a polynomial net needs them all to be 1.
    [[nodiscard]] bool isRational() const;
    [[nodiscard]] bool isURational() const { return isRational(); }
    [[nodiscard]] bool isVRational() const { return isRational(); }
    /// Empty for an undefined net.
    [[nodiscard]] Gk_Span span() const;

    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const;
    /// The parameters of the nearest point. The first call builds a search tree that copies share.
    [[nodiscard]] VEXAPoint2D invert(const VEXAPoint3D& point) const;
    /// Never too small, and close to tight.
    [[nodiscard]] VEXABox3D boundingBox() const;
    /// The curve u -> S(u, fixed), or else v -> S(fixed, v).
    [[nodiscard]] VEXABSplineDef3D isoCurve(bool alongU, double fixed) const;

    /// As VEXABSplineDef::subset; the other direction stays as it is.
    [[nodiscard]] VEXABSplineNetDef3D subsetU(const Gk_Domain& range) const;
    [[nodiscard]] VEXABSplineNetDef3D subsetV(const Gk_Domain& range) const;
    [[nodiscard]] VEXABSplineNetDef3D subset(const Gk_Span& part) const
    {
        return subsetU(part.u()).subsetV(part.v());
    }
    /// The same points with u and v exchanged.
    [[nodiscard]] VEXABSplineNetDef3D transposed() const;

    void setPeriodic(bool inU, bool inV);
    /// The flag has no effect.
    void Transform(const VEXAMorph3D& morph, bool = false);
    /// The point that was at (u, v) is then at map(u, v). The map keeps or exchanges the axes.
    void apply(const Gk_BiLinMap& map);
    void reverseU() { apply(Gk_BiLinMap(Gk_LinMap(-1, 0), Gk_LinMap())); }
    /// As VEXABSplineDef::insertKnot.
    bool insertUKnot(double u, int multiplicity);
    bool insertVKnot(double v, int multiplicity);

private:
    struct Data;

    std::shared_ptr<const Data> data_;
    bool uPeriodic_ = false;
    bool vPeriodic_ = false;
};

using VEXABSplineNetPoint3D = VEXABSplineNetDef3D;
