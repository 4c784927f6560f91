#pragma once

#include "toolkit/geometry/CurveDefinitions.h"

namespace vexa {

/// What the curve callbacks of both dimensions share.
template <int N>
class VEXA_TOOLKIT_API CurveCallback {
public:
    virtual ~CurveCallback() = default;

    /// Called for every kind of curve whose `doCallback` is not overridden.
    virtual void doDefaultCallback(const VEXABaseCurve<N>*) {}

    /// From the parameter of the curve that was traversed to that of the definition. It starts as the
    /// identity, and every wrapper on the way adds its own map.
    [[nodiscard]] const Gk_LinMap& getMap() const { return map_; }
    void setMap(const Gk_LinMap& map) { map_ = map; }
    /// For `traverse`: names the curve whose definition is about to be shown.
    void setCurve(const VEXABaseCurve<N>* curve) { curve_ = curve; }

protected:
    CurveCallback() = default;
    CurveCallback(const CurveCallback&) = default;
    CurveCallback& operator=(const CurveCallback&) = default;

    void fallBack() { doDefaultCallback(curve_); }

private:
    Gk_LinMap map_;
    const VEXABaseCurve<N>* curve_ = nullptr;
};

} // namespace vexa

/// Is shown the definition of a 3D curve by the curve's `traverse`.
class VEXA_TOOLKIT_API VEXACurveCallback3D : public vexa::CurveCallback<3> {
public:
    virtual void doCallback(const VEXALineDef3D&) { fallBack(); }
    virtual void doCallback(const VEXAEllipseDef3D&) { fallBack(); }
    virtual void doCallback(const VEXABSCurveDef3D&) { fallBack(); }
    virtual void doCallback(const VEXASPCurveDef3D&) { fallBack(); }
    virtual void doCallback(const VEXAIntersectionCurveDef3D&) { fallBack(); }
};

/// Is shown the definition of a 2D curve by the curve's `traverse`.
class VEXA_TOOLKIT_API VEXACurveCallback2D : public vexa::CurveCallback<2> {
public:
    virtual void doCallback(const VEXALineDef2D&) { fallBack(); }
    virtual void doCallback(const VEXAEllipseDef2D&) { fallBack(); }
    virtual void doCallback(const VEXABSCurveDef2D&) { fallBack(); }
};

/// Learns the kind of a curve.
class VEXA_TOOLKIT_API VEXACurveTypeCallback3D final : public VEXACurveCallback3D {
public:
    void doDefaultCallback(const VEXABaseCurve3D* curve) override
    {
        type_ = curve ? curve->GetVEXACurveType() : VEXACurveType::Unknown;
    }
    [[nodiscard]] VEXACurveType::Enum getType() const { return type_; }

private:
    VEXACurveType::Enum type_ = VEXACurveType::Unknown;
};
