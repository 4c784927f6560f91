/*
 * Switches the calling thread to the "C" locale and later restores the one before, so construction
 * and destruction belong on the same thread.
 */
#include "toolkit/base/VEXALocalNumericLocaleOverride.h"

namespace {

locale_t plainLocale()
{
    // Made once and never freed, since any thread may still be using it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

VEXALocalNumericLocaleOverride::VEXALocalNumericLocaleOverride() : previous_(uselocale(plainLocale())) {}

VEXALocalNumericLocaleOverride::~VEXALocalNumericLocaleOverride()
{
    uselocale(previous_);
}
