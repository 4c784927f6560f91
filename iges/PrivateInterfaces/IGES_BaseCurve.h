#pragma once

#include "PrivateInterfaces/CurveTagAdapter.h"
#include "geometry/IGES_CurveTag.h"

/// The curve of an edge, as the host sees it.
class IGES_BaseCurve final : public iges::CurveTagAdapter<IGES_CurveTag, 3> {
public:
    using CurveTagAdapter::CurveTagAdapter;

    [[nodiscard]] VEXACurveType::Enum GetVEXACurveType() const override
    {
        return tag() ? tag()->typeId() : VEXACurveType::Unknown;
    }
    bool GetParamScale(double& scale) const override { return tag() && tag()->GetParamScale(scale); }
};
