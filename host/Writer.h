#pragma once

#include "host/Model.h"
#include "host/Options.h"
#include "toolkit/document/VEXARepresentation.h"

#include <string>
#include <vector>

namespace host {

struct Writing {
    /// VEXAResult::Empty when there was nothing to write, VEXAResult::CannotWriteFile when that failed.
    VEXAResult result;
    std::vector<VEXADefaultImporterSummary::Item> summary; ///< What the library's importers made.
};

/// Prepares a model and writes it as an IGES file, through the library's importers. A file at the path is
/// overwritten even by a write that fails; see StagedFile.
///
/// It starts the library anew, and what `options` do not set has the library's default, except that
/// solids stay solids. Geometry that fails is left out and reported as an iges::GeometryLostEvent. Throws
/// vexa::Aborted when an abort callback asks to stop.
[[nodiscard]] Writing writeModel(Model model, const std::string& path, const Options& options = {});

} // namespace host
