#pragma once

#include "PrivateInterfaces/CurveTagAdapter.h"
#include "geometry/IGES_PCurveTag.h"

/// The trimming curve of a coedge, as the host sees it.
class IGES_BasePCurve final : public iges::CurveTagAdapter<IGES_PCurveTag, 2> {
public:
    using CurveTagAdapter::CurveTagAdapter;
};
