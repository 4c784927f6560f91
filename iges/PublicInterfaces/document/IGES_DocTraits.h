#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "topology/Handles.h"

/// What the toolkit's generic code asks about IGES documents.
class VEXAIGES_API IGES_DocTraits {
public:
    IGES_DocTraits() = delete;

    /// The name of the translator's engine.
    [[nodiscard]] static const char* componentName();
    /// The envelope of each body, in order; null for a null body.
    [[nodiscard]] static VEXADynamicArray<Gk_EnvelopeHandle>
    getEnvelope(const VEXADynamicArray<IGES_BodyTagHandle>& bodies);
};
