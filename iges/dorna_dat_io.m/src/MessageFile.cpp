/*
 * Keeps the one message stream of the process and writes the messages to it. The stream is either
 * lent by a caller or opened here from a path; which of the two decides who closes it and whether
 * there is a log file name to give.
 */
#include "PrivateInterfaces/TextFields.h"
#include "file/Diagnostics.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/VEXAFilePath.h"

namespace {

struct MessageFile {
    FILE* stream = nullptr;
    vexa::OwnedFile owned; ///< Set, with the name, when the library opened the stream.
    std::string name;
};

MessageFile& messageFile()
{
    static MessageFile file;
    return file;
}

const char* prefixOf(int type)
{
    switch (type) {
    case verevMesg::FatalError: return "(FATAL ERROR): ";
    case verevMesg::Error: return "(ERROR): ";
    case verevMesg::Warning: return "(Warning): ";
    case verevMesg::Informative: return "";
    // Null, unlike the empty prefix of an informative message, makes the callback print nothing
    // for an unknown type.
    default: return nullptr;
    }
}

void reportMissingFile()
{
    iges::reportDiagnostic("No IGES Message file name specified");
}

bool canBeWritten(const VEXAFilePath& path)
{
    // Mode "wx" succeeds only if the file did not exist, so removing it afterwards destroys
    // nothing.
    if (path.OpenFile("wx")) {
        path.RemoveFile();
        return true;
    }
    // Append mode tests an existing file without emptying it.
    return path.IsRegularFile() && path.OpenFile("a");
}

} // namespace

int verev_mesg_callback(const verevMesg& message)
{
    FILE* stream = messageFile().stream;
    if (!stream)
        return 1;
    if (const char* prefix = prefixOf(message.type))
        std::fprintf(stream, "%s%s\n", prefix, message.text.c_str());
    // Flushed after each message, so the log is current even if the process ends abruptly.
    std::fflush(stream);
    return 0;
}

void init_verev_mesg_file(FILE* stream)
{
    if (stream)
        messageFile() = {stream, nullptr, {}};
    else
        reportMissingFile();
}

void init_verev_mesg_file(const char* path)
{
    if (!path)
        return reportMissingFile();
    MessageFile file{nullptr, VEXAFilePath(path).OpenFile("w"), path};
    file.stream = file.owned.get();
    if (!file.stream)
        iges::reportDiagnostic(file.name + ": Can't open DivuVED Message file");
    // Done after a failed open too: the earlier stream is given up, and the callback returns 1
    // from then on.
    messageFile() = std::move(file);
}

void close_verev_mesg_file(bool keepCallerStream)
{
    MessageFile& file = messageFile();
    // An owned stream is left to the assignment below, so it is not closed twice.
    if (file.stream && !file.owned && !keepCallerStream)
        std::fclose(file.stream);
    file = {};
}

const char* getLogFileName()
{
    // The pointer is into the shared state and holds until the next init or close.
    return messageFile().owned ? messageFile().name.c_str() : nullptr;
}

int make_iges_logfile_name(const char* path, std::string& name)
{
    constexpr std::string_view extension = "log";
    std::string_view file = iges::orEmpty(path);
    if (const auto separator = file.find_last_of("/\\"); separator != std::string_view::npos)
        file.remove_prefix(separator + 1);
    // The last three characters make way for the extension: "dir/part.igs" gives "part.log".
    file.remove_suffix(std::min(file.size(), extension.size()));
    name = std::string(file).append(extension);
    return canBeWritten(name) ? 1 : 0;
}
