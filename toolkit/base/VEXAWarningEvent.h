#pragma once

#include "toolkit/base/VEXCEventBus.h"

#include <string>

/// Something was wrong with the data, and the translation went on.
class VEXA_TOOLKIT_API VEXAWarningEvent final : public VEXCEvent {
public:
    explicit VEXAWarningEvent(std::string text) : text_(std::move(text)) {}
    [[gnu::format(printf, 1, 2)]] static void Fire(const char* format, ...);

    [[nodiscard]] const std::string& GetText() const { return text_; }
    void GetFormattedDescription(VEXAOutputStream& out) const override;

private:
    std::string text_;
};

/// The toolkit's warning printer. What it prints reaches the host as a `VEXAWarningEvent`.
struct VEXAWarning {
    static constexpr auto& Printf = VEXAWarningEvent::Fire;
};
