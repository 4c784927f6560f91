#pragma once

#include "host/Model.h"

namespace fuzz {

/// Evaluates every curve and surface of a model. Throws std::runtime_error at the first number that is
/// not finite, and std::out_of_range at an index that names nothing.
void check(const host::Model& model);

} // namespace fuzz
