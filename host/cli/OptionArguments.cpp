/*
 * Declares a repeatable Name=Value flag and a processor option for one side of a translation, and
 * adds that side's options to the help. Both public functions go through `declareOptions`, and
 * parsing later writes into the caller's `Options`.
 */
#include "host/cli/OptionArguments.h"

#include <CLI/App.hpp>

namespace host {
namespace {

/// `side` is "read" or "write".
void declareOptions(CLI::App& arguments, Options& options, const std::string& side,
                    std::span<const iges::HostOption> known)
{
    // "read" gives -r, and "write" gives -w.
    const std::string flag{'-', side.front()};
    // Runs during parsing, after this function has returned, so the flag is copied and the table
    // behind `known` must still exist.
    const auto parse = [&options, known, flag](const std::vector<std::string>& settings) {
        try {
            for (const std::string& setting : settings)
                options.parse(known, setting);
        } catch (const std::invalid_argument& error) {
            throw CLI::ValidationError(flag, error.what());
        }
    };
    // Each flag takes one value, so that a file name after it is left for FILE.
    arguments
        .add_option_function<std::vector<std::string>>(flag, parse, "Set a " + side + " option; see below")
        ->type_name("Name=Value")
        ->allow_extra_args(false);
    arguments
        .add_option("--" + side + "-processor", options.processor,
                    "The " + side + " processor; a name with KORA in it selects that system's conventions")
        ->type_name("NAME");

    arguments.footer(arguments.get_footer() + "\n\nOptions for " + flag + ":\n" + describeOptions(known));
}

} // namespace

void declareReadOptions(CLI::App& arguments, Options& options)
{
    declareOptions(arguments, options, "read", iges::readOptions());
}

void declareWriteOptions(CLI::App& arguments, Options& options)
{
    declareOptions(arguments, options, "write", iges::writeOptions());
}

} // namespace host
