#pragma once

#include "toolkit/geometry/Gk_BaseSurface3.h"

class Gk_Surface3;
using Gk_Surface3Handle = VEXAHandle<Gk_Surface3>;

/// A surface seen through a parameter map and with a sense: its point at map(u, v) is the base
/// surface's at (u, v), and its normal is -(Su x Sv) when the sense is false.
class VEXA_TOOLKIT_API Gk_Surface3 final : public Gk_BaseSurface3 {
public:
    /// Null for a null base.
    [[nodiscard]] static Gk_Surface3Handle Create(Gk_BaseSurface3Handle base, bool sense = true,
                                                  const Gk_BiLinMap& map = {});
    /// The base is not null, and the map keeps or exchanges the axes.
    Gk_Surface3(Gk_BaseSurface3Handle base, bool sense, const Gk_BiLinMap& map);

    [[nodiscard]] const Gk_BaseSurface3Handle& getBase() const { return base_; }
    [[nodiscard]] bool getSense() const { return sense_; }
    [[nodiscard]] const Gk_BiLinMap& getMap() const { return map_; }

    [[nodiscard]] bool isDefined() const override { return base_->isDefined(); }
    [[nodiscard]] Gk_BaseSurface3Handle clone() const override;
    [[nodiscard]] Gk_SurfaceType3::Enum GetGkSurfaceType3() const override
    {
        return base_->GetGkSurfaceType3();
    }
    [[nodiscard]] bool isAnalytic() const override { return base_->isAnalytic(); }
    [[nodiscard]] Gk_Domain uPrincipalRange() const override { return mappedSpan().u(); }
    [[nodiscard]] Gk_Domain vPrincipalRange() const override { return mappedSpan().v(); }
    [[nodiscard]] bool isUPeriodic() const override;
    [[nodiscard]] bool isVPeriodic() const override;
    [[nodiscard]] std::vector<Gk_SurfacePole> getPoles() const override;
    [[nodiscard]] bool isCollapsed(bool alongU, double fixed, const Gk_Domain& range,
                                   double tolerance = Gk_Def::FuzzPos) const override;
    VEXAPoint3D eval(const VEXAPoint2D& uv, Gk_Flat3* flat = nullptr) const override;
    VEXAPoint2D invert(const VEXAPoint3D& point, Gk_Flat3* flat = nullptr) const override;
    VEXAPoint2D invertNewton(const VEXAPoint3D& point, const VEXAPoint2D& guess,
                             Gk_Flat3* flat = nullptr) const override;
    [[nodiscard]] VEXABaseCurve3DHandle isoCurve(bool alongU, double fixed,
                                                 const Gk_Domain& range) const override;
    /// The net does not carry the sense.
    [[nodiscard]] VEXABSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* info = nullptr,
                                              Gk_SurfApproxInfoHandle* achieved = nullptr) const override;
    /// A base surface that others hold too stays where it is: this surface moves a copy.
    void apply(const VEXAMorph3D& morph) override;
    /// Adds the map and the sense to the callback's, and shows it the base surface's definition.
    void traverse(Gk_SurfaceCallback3* callback) const override;

private:
    struct BaseLine;
    [[nodiscard]] BaseLine baseLine(bool alongU, double fixed) const;
    [[nodiscard]] Gk_Span mappedSpan() const;
    void chain(Gk_Flat3* flat) const;

    Gk_BaseSurface3Handle base_;
    bool sense_;
    Gk_BiLinMap map_;
    Gk_BiLinMap toBase_;
};
