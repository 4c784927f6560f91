#pragma once

#include "toolkit/base/VEXCEventBus.h"

#include <optional>
#include <string>

/// Something was wrong with the data, and the translation went on.
class VEXA_TOOLKIT_API VEXAWarningEvent final : public VEXCEvent {
public:
    /// `entity` is the number by which the source file knows the item that the warning is about, such
    /// as an IGES directory-entry number; none when the warning is about no single item, or the item
    /// has no number. It is not part of the text, which a text that names its item by itself keeps.
    explicit VEXAWarningEvent(std::string text, std::optional<int> entity = std::nullopt)
        : text_(std::move(text)), entity_(entity)
    {}
    [[gnu::format(printf, 1, 2)]] static void Fire(const char* format, ...);

    [[nodiscard]] const std::string& GetText() const { return text_; }
    [[nodiscard]] std::optional<int> GetEntityNumber() const { return entity_; }
    /// The text alone, as a line.
    void GetFormattedDescription(VEXAOutputStream& out) const override;

private:
    std::string text_;
    std::optional<int> entity_;
};

/// The toolkit's warning printer. What it prints reaches the host as a `VEXAWarningEvent`.
struct VEXAWarning {
    static constexpr auto& Printf = VEXAWarningEvent::Fire;
};
