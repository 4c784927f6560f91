#pragma once

#include "host/Reader.h"
#include "toolkit/base/FunctionRef.h"

namespace host {

class Session;

/// Runs long work on a file: a terminal shows its progress, and Ctrl-C stops it. Throws a `Failure`
/// when the work is cancelled or runs out of memory. Print results only afterwards.
void runInterruptibly(const std::string& path, vexa::FunctionRef<void()> work);

/// `readModel`, run in that way. Throws a `Failure` that names the cause when the read fails.
[[nodiscard]] Reading readInput(Session& session, const std::string& path, const Options& options);

} // namespace host
