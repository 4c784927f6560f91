#pragma once

#include "support/Measure.h"

#include <string>

/// Compares the measures of a corpus file's model with what an independent reader measured, within the
/// corpus's own tolerances. `solidsKept` is false when the solids were turned into faces on the way.
void expectAgreement(const std::string& file, const Measures& measures, bool solidsKept = true);
