#pragma once

#include "host/Options.h"

namespace CLI {
class App;
}

// Each declares a verb's arguments for one side of a translation, and lists that side's options in
// the verb's help. `options` is filled while the command line is parsed, so it must outlive that; an
// unknown name or a bad value is a usage error.
namespace host {

/// `-r Name=Value`, any number of times, and `--read-processor`.
void declareReadOptions(CLI::App& arguments, Options& options);
/// `-w Name=Value`, any number of times, and `--write-processor`.
void declareWriteOptions(CLI::App& arguments, Options& options);

} // namespace host
