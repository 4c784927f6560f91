#pragma once

#include "toolkit/base/Export.h"

#include <string>
#include <string_view>

/// Where text goes. A host derives from it to receive diagnostics and event descriptions.
class VEXA_TOOLKIT_API VEXAOutputStream {
public:
    virtual ~VEXAOutputStream() = default;
    virtual void Write(std::string_view text) = 0;
};

/// Collects the text in memory.
class VEXA_TOOLKIT_API VEXAStringOutputStream final : public VEXAOutputStream {
public:
    void Write(std::string_view text) override { text_ += text; }
    [[nodiscard]] const std::string& GetText() const { return text_; }

private:
    std::string text_;
};
