#pragma once

/// \file
/// The two passes of Iges_SolidBody::refineTopology. Each reports what it cannot mend on the diagnostics
/// sink and then answers false; what it has mended by then stays.

#include "file/Diagnostics.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "topology/Handles.h"

/// Makes every loop a closed ring of coedges. A loop that fails does not stop the others.
[[nodiscard]] bool repairLoopCoedges(const Iges_SolidBody& solid);
/// Turns faces until each agrees with its neighbours. The first failure ends the pass.
bool repairShellFaceSets(const Iges_SolidBody& solid);

namespace iges {

inline constexpr const char* kUnknownError = "Unknown_Error";
inline constexpr const char* kUnsupportedOperation = "Unsupported_Operation";
inline constexpr const char* kMalformedData = "Malformed_Data";

/// False, with the reason reported, when the work raised a Gk_Exception.
template <class Work>
[[nodiscard]] bool attemptRepair(Work work)
{
    try {
        work();
        return true;
    } catch (const Gk_Exception& error) {
        reportDiagnostic(std::string("Error during coedge repair : ") + error.what());
        return false;
    }
}

} // namespace iges
