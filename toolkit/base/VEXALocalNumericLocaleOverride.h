#pragma once

#include "toolkit/base/Export.h"

#include <clocale>

/// While it lives, the C library reads and prints numbers with a decimal point on this thread,
/// whatever locale the host has set. Other threads are not affected, and overrides nest.
class VEXA_TOOLKIT_API VEXALocalNumericLocaleOverride {
public:
    VEXALocalNumericLocaleOverride();
    ~VEXALocalNumericLocaleOverride();
    VEXALocalNumericLocaleOverride(const VEXALocalNumericLocaleOverride&) = delete;
    VEXALocalNumericLocaleOverride& operator=(const VEXALocalNumericLocaleOverride&) = delete;

private:
    locale_t previous_;
};
