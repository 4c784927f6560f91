#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXCEventBus.h"

#include <string>
#include <string_view>

namespace iges {

/// Geometry was left out of a read or a write because it failed. A host that wants to know
/// whether its result is complete listens for this event. It may be fired on a worker thread.
class VEXAIGES_API GeometryLostEvent final : public VEXCEvent {
public:
    GeometryLostEvent(int directoryEntry, std::string line) : de(directoryEntry), text(std::move(line)) {}
    void GetFormattedDescription(VEXAOutputStream& out) const override;

    int de;           ///< The entity's DE number; 0 when it does not come from a file.
    std::string text; ///< The line that went to the diagnostics sink.
};

/// The file being read ends before the data that its directory announces. The read goes on with
/// what is there.
class VEXAIGES_API FileCutShortEvent final : public VEXCEvent {};

/// Writes one line on the diagnostics sink.
VEXAIGES_API void reportDiagnostic(std::string_view line);

/// The one way to report lost geometry: writes "<reason> DE: <de>" on the diagnostics sink and
/// fires a `GeometryLostEvent`. Not for what the settings or the masks leave out on purpose.
VEXAIGES_API void reportLostGeometry(int de, std::string_view reason = "Entity failed to get converted.");

/// The same, for a line that is already complete and names the entity in its own way.
VEXAIGES_API void reportLostGeometryLine(int de, std::string line);

} // namespace iges
