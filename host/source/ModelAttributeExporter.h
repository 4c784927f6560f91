#pragma once

#include "host/Model.h"
#include "toolkit/document/VEXAAttributeExporter.h"

#include <unordered_map>

namespace host {

/// The attributes of the items that the model's exporters hand out.
class ModelAttributeExporter : public VEXAKVRAttributeExporter {
public:
    /// The body whose items are also known by their native pointer alone; null for none.
    void setBody(const Body* body);

    VEXAResult GetColor(const VEXAIdentifier& item, std::span<double, 4> rgba) override;
    VEXAResult GetLayer(const VEXAIdentifier& item, int& layer) override;
    VEXAResult GetLabel(const VEXAIdentifier& item, VEXAString& label) override;
    VEXAResult GetThickness(const VEXAIdentifier& item, double& thickness) override;
    VEXAResult GetShow(const VEXAIdentifier& item, bool& visible) override;
    VEXAResult GetLineStyle(const VEXAIdentifier& item, VEXALineStyle& style) override;
    /// The item's DE number in the file read; not available where that is unknown.
    VEXAResult GetIntId(const VEXAIdentifier& item, int& id) override;
    VEXAResult GetSurfaceUnboundedness(const VEXAIdentifier& face, bool& unbounded) override;

private:
    [[nodiscard]] const Attributes& attributesOf(const VEXAIdentifier& item);
    [[nodiscard]] const Attributes* findByAddress(const void* item);

    const Body* body_ = nullptr;
    std::unordered_map<const void*, const Attributes*> byAddress_; ///< Filled when first needed.
};

} // namespace host
