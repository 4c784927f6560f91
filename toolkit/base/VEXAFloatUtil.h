#pragma once

#include "toolkit/base/Export.h"

#include <cstddef>
#include <string_view>

class VEXA_TOOLKIT_API VEXAFloatUtil {
public:
    /// Converts the decimal number at the start of `text`, correctly rounded and whatever the
    /// locale. It takes leading blanks, a sign, "1.", ".5", and E or D before the exponent.
    /// It refuses inf, nan, hexadecimal digits and numbers too large for a double, so the
    /// result is always finite; numbers too small for one give 0.
    ///
    /// `length` receives the number of characters taken: 0, with a result of 0.0, when no number
    /// stands there.
    [[nodiscard]] static double vexastrtod(std::string_view text, std::size_t* length = nullptr);
    /// Whether vexastrtod refuses the number at the start of `text` for being too large for a double,
    /// as 1E400 is, rather than because no number stands there.
    [[nodiscard]] static bool isTooLarge(std::string_view text);

    /// How many bytes vexastrtodInBuffer reads, up to the end of its text.
    static constexpr std::size_t bufferReach = 16;
    /// vexastrtod for a text in a larger buffer, where the `bufferReach` bytes that end where the
    /// text ends can all be read, whatever those before the text hold. It gives the same, and converts
    /// a short number all at once.
    [[nodiscard]] static double vexastrtodInBuffer(std::string_view text, std::size_t* length = nullptr);
};
