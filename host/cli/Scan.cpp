/*
 * Reads only the header of an IGES file through the library, then prints the fields of its Global
 * section and a summary of its entities. The summary does not come from the header object: an
 * event raised by the library fills it, and it is held back until the fields are out. A failed
 * read throws before anything is printed.
 */
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_api.h"
#include "host/cli/Command.h"
#include "host/cli/Session.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXAOutputStream.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"

#include <CLI/App.hpp>

namespace host {
namespace {

/// The text comes from anyone, so nothing in it may reach the terminal as a control code.
void printValue(const char* label, std::string_view text)
{
    std::printf("%-22s%s\n", label, VEXAStringAsciiCharUtil(text, true).c_str());
}

// With 15 significant digits a decimal such as 0.1 prints as it was written; 17 would give
// 0.10000000000000001.
void printValue(const char* label, double number)
{
    printValue(label, vexa::printed("%.15g", number));
}

void printGlobalSection(const VEXAIgesHeaderInfo& header)
{
    printValue("Product", header.GetProductId());
    printValue("File name", header.GetFileName());
    printValue("Sending system", header.GetSendingSystem());
    printValue("Preprocessor", header.GetPreprocessorVersion());
    printValue("Receiving system", header.GetReceivingSystem());
    printValue("Model scale", header.GetModelScale());
    printValue("Units flag", header.GetUnitId());
    printValue("Units name", header.GetUnitString());
    printValue("Created", header.GetCreateTime());
    printValue("Resolution", header.GetResolution());
    printValue("Maximum coordinate", header.GetMaxCoord());
    printValue("Author", header.GetAuthor());
    printValue("Organisation", header.GetAuthorOrganisation());
    printValue("Version flag", header.GetSpecVersion());
}

void scan(const std::string& path, Session& session)
{
    // Declared before the subscription, whose handler writes to it, so that it is destroyed after
    // it. Both must be in place before the read starts.
    VEXAStringOutputStream summary;
    const auto subscription = VEXCEventBus::GetEventBus().SubscribeTo<IGES_ReadEndEvent>(
        [&summary](const IGES_ReadEndEvent& event) { event.GetFormattedDescription(summary); });
    VEXAIgesHeaderInfo header;
    session.checkRead(path, api_iges_read_header(path.c_str(), &header) == iges::ReadResult::Success);

    printGlobalSection(header);
    std::printf("\n%s", summary.GetText().c_str());
}

const Verb verb("scan", "Print a file's Global section, and count its entities by type",
                [](CLI::App& arguments) -> Verb::Action {
                    // No variable is bound to the option; the action takes the text from it after
                    // parsing. The option belongs to the `CLI::App`, which `run` keeps alive while
                    // the action is performed.
                    const CLI::Option* file = arguments.add_option("FILE", "The IGES file")->required();
                    return [file](Session& session) { scan(file->as<std::string>(), session); };
                });

} // namespace
} // namespace host
