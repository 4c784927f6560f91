#pragma once

#include "entities/iges_base_entity.h"

#include <array>
#include <optional>
#include <string>

class iges_color_314;
using iges_color_314Handle = VEXAHandle<iges_color_314>;

/// A colour definition: red, green and blue in percent, not range-checked, with a name.
class VEXAIGES_API iges_color_314 final : public iges_base_entity {
public:
    /// Invalid, and without a name.
    iges_color_314() = default;
    iges_color_314(int de, iges_scan& scan);
    /// Named by `getColorNameFromRGB`.
    explicit iges_color_314(const double (&rgb)[3]);

    [[nodiscard]] int entity_id() const override { return iges::EntityType::ColorDefinition; }
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// Red, green or blue for 0, 1 or 2; otherwise -1.
    [[nodiscard]] double get_color_component(int index) const;
    /// Empty when the file gives no name.
    [[nodiscard]] const char* get_color_name() const { return name_ ? name_->c_str() : nullptr; }

private:
    std::array<double, 3> rgb_{};
    std::optional<std::string> name_;
};

/// "Red", "Gold" and so on for a few exact triples in percent; otherwise "MixedColor".
[[nodiscard]] VEXAIGES_API const char* getColorNameFromRGB(const double (&rgb)[3]);
