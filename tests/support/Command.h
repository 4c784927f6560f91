#pragma once

#include <string>
#include <vector>

struct CommandResult {
    int exitCode = -1; ///< -1 when the command did not end by itself.
    std::string out;
    std::string err;
};

/// Runs the vexa-iges command that was built with this test.
CommandResult runCommand(const std::vector<std::string>& arguments);
