#include "toolkit/base/VEXAStringAsciiCharUtil.h"

#include <bit>

VEXAStringAsciiCharUtil::VEXAStringAsciiCharUtil(std::string_view text, bool printableOnly, char replacement)
{
    ascii_.reserve(text.size());
    int continuationBytesDue = 0;
    for (const char c : text) {
        // In UTF-8, no leading one means ASCII, one a continuation byte, and n a first byte of n.
        const int leadingOnes = std::countl_one(static_cast<unsigned char>(c));
        if (leadingOnes == 1 && continuationBytesDue > 0) {
            --continuationBytesDue;
            continue;
        }
        continuationBytesDue = leadingOnes - 1;
        const bool isControl = c < ' ' || c == '\x7f';
        ascii_ += leadingOnes > 0 || (printableOnly && isControl) ? replacement : c;
    }
}
