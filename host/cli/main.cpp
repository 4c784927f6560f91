#include "file/Version.h"
#include "host/cli/Command.h"
#include "host/cli/Session.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>

namespace host {

Verb::Verb(const char* verbName, const char* verbSummary, Declare declareVerb)
    : name(verbName), summary(verbSummary), declare(declareVerb)
{
    const auto comesLater = [this](const Verb* other) { return std::strcmp(other->name, name) > 0; };
    all().insert(std::find_if(all().begin(), all().end(), comesLater), this);
}

std::vector<const Verb*>& Verb::all()
{
    static std::vector<const Verb*> verbs;
    return verbs;
}

namespace {

constexpr const char* kName = "vexa-iges";
constexpr const char* kExitCodes =
    "Exit codes: 0 done; 1 failed; 2 wrong usage; 3 done, but geometry that failed to convert\n"
    "was left out, and is named on stderr.";

void complain(std::string_view line)
{
    std::cerr << kName << ": " << line << '\n';
}

ExitCode complainOfUsage(const std::string& problem)
{
    complain(problem + " (see --help)");
    return ExitCode::WrongUsage;
}

/// Shows each of the library's warnings once, with the DE number of what it is about. A warning that a
/// line of lost geometry says word for word is left to that line.
void noteWarnings(const Session& session)
{
    const std::vector<std::string> losses = session.losses();
    for (const auto& [text, entity] : session.warnings()) {
        if (!entity && std::ranges::find(losses, text) != losses.end())
            continue;
        std::string line = "note: " + VEXAStringAsciiCharUtil(text, true).str();
        if (entity)
            line += " (DE " + std::to_string(*entity) + ')';
        complain(line);
    }
}

/// Names each piece of geometry lost; true if there was any.
bool nameLosses(const Session& session)
{
    const std::vector<std::string> losses = session.losses();
    // A line can quote the file, which must not send control codes to the terminal.
    for (const std::string& loss : losses)
        complain("left out: " + VEXAStringAsciiCharUtil(loss, true).str());
    return !losses.empty();
}

ExitCode perform(const Verb::Action& action)
{
    Session session;
    try {
        action(session);
    } catch (const Failure&) {
        // What was lost may be why nothing could be written, so it comes before the failure.
        noteWarnings(session);
        (void)nameLosses(session);
        throw;
    }
    if (!std::cout.flush() || std::fflush(stdout) != 0 || std::ferror(stdout))
        throw Failure("standard output", std::strerror(errno));
    noteWarnings(session);
    return nameLosses(session) ? ExitCode::GeometryLost : ExitCode::Done;
}

ExitCode run(int argumentCount, char** arguments)
{
    CLI::App command("Reads, inspects and converts IGES CAD files.", kName);
    command.set_version_flag("--version", std::string(kName) + ' ' + iges::version());
    command.footer(kExitCodes);
    command.require_subcommand(0, 1);
    std::vector<std::pair<const CLI::App*, Verb::Action>> actions;
    for (const Verb* verb : Verb::all()) {
        CLI::App* verbArguments = command.add_subcommand(verb->name, verb->summary);
        actions.emplace_back(verbArguments, verb->declare(*verbArguments));
    }

    try {
        command.parse(argumentCount, arguments);
    } catch (const CLI::Success& request) {
        command.exit(request);
        return ExitCode::Done;
    } catch (const CLI::ParseError& error) {
        return complainOfUsage(error.what());
    }
    for (const auto& [verbArguments, action] : actions) {
        if (verbArguments->parsed())
            return perform(action);
    }
    return complainOfUsage("a verb is required");
}

/// Memory can also run out in a destructor, such as that of a JSON value, where nothing can catch it.
[[noreturn]] void endOnUncaught()
{
    try {
        if (const std::exception_ptr uncaught = std::current_exception())
            std::rethrow_exception(uncaught);
    } catch (const std::bad_alloc&) {
        complain("out of memory");
        std::_Exit(static_cast<int>(ExitCode::Failed));
    } catch (const std::exception& error) {
        complain(error.what());
    }
    std::abort();
}

ExitCode runAndReport(int argumentCount, char** arguments)
{
    std::set_terminate(endOnUncaught);
    try {
        return run(argumentCount, arguments);
    } catch (const UsageError& error) {
        return complainOfUsage(error.what());
    } catch (const std::bad_alloc&) {
        complain("out of memory");
    } catch (const std::exception& error) {
        complain(error.what());
    }
    return ExitCode::Failed;
}

} // namespace
} // namespace host

int main(int argumentCount, char** arguments)
{
    // A write beyond the limit on file size then fails like any other, and leaves no staged file behind.
    std::signal(SIGXFSZ, SIG_IGN);
    return static_cast<int>(host::runAndReport(argumentCount, arguments));
}
