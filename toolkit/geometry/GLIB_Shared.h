#pragma once

#include "toolkit/base/Export.h"

/// Two process-wide tolerances that a translator sets for the host's geometry processing. The
/// toolkit's own conversions are exact and do not read them.
struct VEXA_TOOLKIT_API GLIB_Shared {
    static void SetTol(double tolerance);
    static void SetZero(double zero);
    [[nodiscard]] static double GetTol();
    [[nodiscard]] static double GetZero();
};
