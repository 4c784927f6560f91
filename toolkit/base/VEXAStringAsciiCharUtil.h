#pragma once

#include "toolkit/base/Export.h"

#include <string>
#include <string_view>

/// A UTF-8 text as plain ASCII: each character outside ASCII, and each byte that is not UTF-8,
/// becomes one replacement character.
class VEXA_TOOLKIT_API VEXAStringAsciiCharUtil {
public:
    /// With `printableOnly`, control characters are replaced too.
    explicit VEXAStringAsciiCharUtil(std::string_view text, bool printableOnly = false,
                                     char replacement = '_');

    [[nodiscard]] const std::string& str() const { return ascii_; }
    [[nodiscard]] const char* c_str() const { return ascii_.c_str(); }

private:
    std::string ascii_;
};
