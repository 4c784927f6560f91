#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAString.h"

#include <string_view>

/// Decides how each kind of body enters a target document, by the target translator's internal
/// options "/<target>/Import/Mode/Solid/...". An option that is not registered counts as false.
class VEXA_TOOLKIT_API Gk_ImportMachine {
public:
    /// Both texts are VEXADocumentUtils::GetXType of a document. Every source is treated alike.
    Gk_ImportMachine(std::string_view target, std::string_view source);

    /// Solids stay solids.
    [[nodiscard]] bool filterForTplgy() const { return isOn("Tplgy"); }
    /// Solids that may not stay solids become trimmed faces.
    [[nodiscard]] bool adapterForTplgyToTrim() const { return isOn("Tplgy.false/Trim"); }
    /// Solids that may not stay solids become wires.
    [[nodiscard]] bool adapterForTplgyToWire() const { return isOn("Tplgy.false/Wire"); }
    /// Wire bodies are imported.
    [[nodiscard]] bool filterForWire() const { return isOn("Wire"); }
    /// Free points are imported: always.
    [[nodiscard]] bool filterForPoint() const { return true; }

private:
    [[nodiscard]] bool isOn(std::string_view mode) const;

    VEXAString modePath_;
};
