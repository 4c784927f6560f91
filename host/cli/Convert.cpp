// vexa-iges convert: reads a file into the host's model, and writes a new one from that.

#include "host/StagedFile.h"
#include "host/Writer.h"
#include "host/cli/Command.h"
#include "host/cli/Input.h"
#include "host/cli/OptionArguments.h"
#include "host/cli/Session.h"

#include <CLI/App.hpp>

#include <cerrno>
#include <iomanip>
#include <iostream>

namespace host {
namespace {

struct Request {
    std::string input;
    std::string output;
    Options readOptions;
    Options writeOptions;
};

void printSummary(const std::string& path, const Writing& writing)
{
    constexpr int labelWidth = 28;
    std::cout << "Wrote " << path << '\n';
    for (const auto& [label, count] : writing.summary)
        std::cout << "  " << std::left << std::setw(labelWidth) << label << count << '\n';
}

/// No failure, so no matter for the exit code; but a user who misses a CSG solid should learn why.
void noteUnsupported(Session::Unsupported unsupported)
{
    // IGES numbers its geometry from 100 to 199; drawings and properties are no part of a model.
    std::erase_if(unsupported, [](const auto& row) { return row.first / 100 != 1; });
    if (unsupported.empty())
        return;
    std::cerr << "vexa-iges: note: passed over as unsupported:";
    for (const auto& [type, count] : unsupported)
        std::cerr << (type == unsupported.begin()->first ? " " : ", ") << count << " of type " << type;
    std::cerr << '\n';
}

void convert(const Request& request, Session& session)
{
    Reading reading = readInput(session, request.input, request.readOptions);
    Writing writing;
    // Inside, so that Ctrl-C never finds the staged file without a handler to remove it.
    runInterruptibly(request.output, [&] {
        StagedFile staged(request.output);
        errno = 0;
        writing = writeModel(std::move(reading.model), staged.path(), request.writeOptions);
        if (writing.result == VEXAResult::Empty)
            throw Failure(request.input, "holds no geometry that can be written");
        if (writing.result.IsFailure())
            throw Failure(request.output, causeOfFailedWrite());
        staged.commit();
    });
    printSummary(request.output, writing);
    noteUnsupported(session.unsupported());
}

Verb::Action declareConvert(CLI::App& arguments)
{
    const auto request = std::make_shared<Request>();
    arguments.add_option("IN", request->input, "The IGES file to read")->required();
    arguments.add_option("OUT", request->output, "The IGES file to write; it may be IN")->required();
    arguments.footer("Solids stay solids unless -w says otherwise. After a failure OUT is as it was.\n" +
                     arguments.get_footer());
    declareReadOptions(arguments, request->readOptions);
    declareWriteOptions(arguments, request->writeOptions);
    return [request](Session& session) { convert(*request, session); };
}

const Verb verb("convert", "Read a file's solids, sheets, wires and assemblies, and write them anew",
                declareConvert);

} // namespace
} // namespace host
