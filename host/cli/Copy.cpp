/*
 * Copies a file at the level of its entities, without building a Model. The action reads them,
 * marks them as roots, carries the header and unit over to the writer, writes to a staged file and
 * commits that once the result is known to be good. Failures leave by exception, so the staged
 * file is removed on the way out.
 */
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "file/iges_units.h"
#include "host/StagedFile.h"
#include "host/cli/Command.h"
#include "host/cli/Session.h"

#include <CLI/App.hpp>

#include <cerrno>
#include <iostream>

namespace host {
namespace {

void copyFile(const std::string& input, const std::string& output, const Session& session)
{
    VEXADynamicArray<iges_entityHandle> entities;
    VEXAIgesHeaderInfo header;
    session.checkRead(input,
                      api_iges_read(VEXAFilePath(input), entities, &header) == iges::ReadResult::Success);

    // The writer passes over what is no root, such as a view that belongs to a drawing.
    for (const iges_entityHandle& entity : entities)
        entity->set_root(true);
    api_iges_define_header(header);
    iges_options::set_iw_write_unit(iges::effectiveUnitsFlag(header));
    StagedFile staged(output);
    int written = 0;
    // Cleared after the StagedFile is made, whose system calls may leave errno set; otherwise
    // causeOfFailedWrite could name the wrong cause.
    errno = 0;
    const int result = api_iges_write(staged.path().c_str(), entities, written);
    if (result == iges::WriteResult::NothingToWrite)
        throw Failure(input, "holds nothing that can be copied");
    if (result != iges::WriteResult::Success)
        throw Failure(output, causeOfFailedWrite());
    staged.commit();
    std::cout << output << ": " << written << (written == 1 ? " top entity\n" : " top entities\n");
}

Verb::Action declare(CLI::App& arguments)
{
    const CLI::Option* input = arguments.add_option("IN", "The IGES file to read")->required();
    const CLI::Option* output =
        arguments.add_option("OUT", "The IGES file to write; it may be IN")->required();
    // The arguments are not parsed yet when this is built, so the action keeps the option pointers
    // and reads their values when it runs. The App owns the options and must outlive the action.
    return [=](Session& session) { copyFile(input->as<std::string>(), output->as<std::string>(), session); };
}

const Verb verb("copy", "Read a file's entities and write them again, in the same unit", declare);

} // namespace
} // namespace host
