#pragma once

#include "file/Export.h"
#include "toolkit/brep/Gk_Envelope.h"
#include "topology/Handles.h"

/// The faces of a body's solid as regions. It keeps nothing, and does not hold the body: use it, and all
/// that it gives, only while the body's topology lives.
///
/// A contour stands for a loop, and none says that it is the outer one. The native pointer of a jordan
/// curve is its IGES_CoedgeTag. A face without coedges gives a region without a surface.
class VEXAIGES_API IGES_NativeEnvelope final : public Gk_Envelope {
public:
    explicit IGES_NativeEnvelope(const IGES_BodyTag* body) : body_(body) {}

    /// New regions at every call; none for a body without a built solid.
    [[nodiscard]] VEXADynamicArray<Gk_RegionHandle> getRegionList() const override;

private:
    const IGES_BodyTag* body_;
};
