/*
 * Writes the chosen top entities of an IGES file to a second file, named after the input path and
 * FIRST, and prints that name. One library call both reads and writes, so its return value and the
 * session's messages are weighed afterwards to tell a fault of the input from one of the output.
 * Either leaves as a `Failure`.
 */
#include "file/iges_dump.h"
#include "host/StagedFile.h"
#include "host/cli/Command.h"
#include "host/cli/Session.h"

#include <CLI/App.hpp>

#include <algorithm>
#include <cerrno>
#include <iostream>

namespace host {
namespace {

struct Request {
    std::string path;
    int first = 0;
    int last = 0;
};

void dump(const Request& request, const Session& session)
{
    const std::string name = iges::dumpFileName(request.path, request.first);
    if (name.empty())
        throw Failure(request.path, "the name is too short or too long to name a dump after it");
    // `checkRead` takes ENOMEM in errno as the cause of a failure, so no older value may remain.
    errno = 0;
    const bool done = api_iges_dump(request.path.c_str(), request.first, request.last);
    const bool wrote =
        std::ranges::count(session.messages(), iges::Message::RootEntitiesWritten, &verevMesg::id) > 0;
    // Only a message that holds the output's name counts here; others of this kind are left to
    // `checkRead`.
    const bool blocked = std::ranges::any_of(session.messages(), [&](const verevMesg& message) {
        return message.id == iges::Message::NotAnIgesFile && message.text.find(name) != std::string::npos;
    });
    if (!done && (wrote || blocked))
        throw Failure(name, causeOfFailedWrite());
    session.checkRead(request.path, done);
    // The call can succeed and still have found nothing to write.
    if (!wrote)
        throw Failure(request.path, "has no top entity with such a DE number");
    std::cout << name << '\n';
}

Verb::Action declare(CLI::App& arguments)
{
    auto request = std::make_shared<Request>();
    arguments.add_option("FILE", request->path, "The IGES file to read")->required();
    arguments.add_option("FIRST", request->first, "The DE number of a top entity")
        ->required()
        ->check(CLI::PositiveNumber);
    arguments.add_option("LAST", request->last, "Take all top entities from FIRST to this DE number");
    return [request](Session& session) { dump(*request, session); };
}

const Verb verb("dump", "Write chosen entities, with all they refer to, to FILE_DE<FIRST>.igs", declare);

} // namespace
} // namespace host
