#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// The frame of the vexa-iges command. A verb is one source file in this folder, which registers
// itself with a `Verb` object. Results go to stdout, and messages to stderr.
namespace host {

enum class ExitCode : int {
    Done = 0,
    Failed = 1,
    WrongUsage = 2,
    GeometryLost = 3, ///< Done, but geometry that failed to convert was left out.
};

/// Ends the command with `ExitCode::Failed` and the line "vexa-iges: <path>: <cause>".
class Failure : public std::runtime_error {
public:
    Failure(const std::string& path, const std::string& cause) : std::runtime_error(path + ": " + cause) {}
};

/// Ends the command with `ExitCode::WrongUsage`.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Session;

struct Verb {
    /// Runs the verb in a started library. It fails by throwing; lost geometry is the frame's job.
    using Action = std::function<void(Session&)>;
    /// Declares the verb's arguments, and gives the action that uses them.
    using Declare = Action (*)(CLI::App& arguments);

    Verb(const char* verbName, const char* verbSummary, Declare declareVerb);
    static std::vector<const Verb*>& all();

    const char* name;
    const char* summary;
    Declare declare;
};

} // namespace host
