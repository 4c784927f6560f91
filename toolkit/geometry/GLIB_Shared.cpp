/*
 * Holds two process-wide values in atomics, so threads may set and read them at once, but the pair
 * is not updated as a unit.
 */
#include "toolkit/geometry/GLIB_Shared.h"

#include "toolkit/base/Gk_Def.h"

#include <atomic>

namespace {

std::atomic<double> sharedTolerance{Gk_Def::FuzzPos};
std::atomic<double> sharedZero{Gk_Def::FuzzReal};

} // namespace

void GLIB_Shared::SetTol(double tolerance)
{
    sharedTolerance = tolerance;
}

void GLIB_Shared::SetZero(double zero)
{
    sharedZero = zero;
}

double GLIB_Shared::GetTol()
{
    return sharedTolerance;
}

double GLIB_Shared::GetZero()
{
    return sharedZero;
}
