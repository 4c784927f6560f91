#pragma once

#include "representation/VEXAIgesAttribExporter.h"
#include "toolkit/brep/VEXAGkGeometryExporter.h"

/// Describes the curves and surfaces of a VEXAIgesBrepExporter, which makes and owns it.
class VEXAIGES_API VEXAIgesGeometryExporter final : public VEXAGkGeometryExporter {
public:
    VEXAIgesGeometryExporter(VEXADocument* document, const VEXAIgesBrepExporter* owner)
        : VEXAGkGeometryExporter(document), attributes_(owner)
    {}

    /// Of all geometry, only a free surface has attributes.
    VEXAResult GetAttributeExporter(VEXAAttributeExporter*& attributes) override
    {
        attributes = &attributes_;
        return VEXAResult::Success;
    }

private:
    VEXAIgesAttribExporter attributes_;
};
