#pragma once

#include "host/Model.h"
#include "host/Options.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/document/VEXAFileHeader.h"

#include <string>

namespace host {

struct Reading {
    /// VEXAResult::Empty for a file that holds no geometry. After a failure the model is empty.
    VEXAResult result;
    VEXAFileHeader header;
    Model model;
};

/// Reads an IGES file through the library's exporters, and drops the reader document.
///
/// It starts the library anew, and the options hold for this file only. Geometry that fails is left
/// out and reported as an iges::GeometryLostEvent. Throws vexa::Aborted when an abort callback asks
/// to stop.
[[nodiscard]] Reading readModel(const std::string& path, const Options& options = {});

} // namespace host
