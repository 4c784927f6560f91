#pragma once

#include "file/Export.h"
#include "file/verevMesg.h"

#include <cstdarg>
#include <cstdio>

using verev_MesgCallback = int (*)(const verevMesg&);

/// The process-wide table of numbered messages, and the way from it to the host's callback:
/// `verev_MesgMgr::PrintMesg(iges::Message::NotASurface, type, de)`.
class VEXAIGES_API verev_MesgMgr {
public:
    /// Calls `InitDatMesg`. No instance is needed, and destroying one empties the shared table.
    explicit verev_MesgMgr(verev_MesgCallback callback);
    virtual ~verev_MesgMgr();

    /// Builds the table and stores the callback, which may be null. Only the first call in the
    /// process has any effect, and nothing is printed before it. Returns 0.
    static int InitDatMesg(verev_MesgCallback callback);

    /// The first entry with this id. An unknown id prints, and gives, "Message not found".
    static verevMesg GetMesg(int id);
    static verevMesg GetLastMesg();
    static int GetLastMesgId();

    /// Formats a message, keeps it as the last one and hands it to the callback. The result is
    /// the callback's, 1 without a callback, and 0 before `InitDatMesg`.
    static int PrintMesg(int id, ...);
    static int PrintMesg(va_list arguments, int id);
    /// Hands a finished message to the callback; it does not become the last one.
    static int PrintMesg(const verevMesg& message);

    /// Save the table as a text file, and replace its texts from one. A replacement is taken only
    /// when its printf conversions are those of the built-in text, or the first few of them.
    /// Both return 0, or the last message's id when the file cannot be opened.
    static int WriteDatMesgToFile(const std::string& path);
    static int ReadDatMesgFromFile(const std::string& path);
};

/// A callback that writes each message, after its type, to the message file. Returns 0, or 1 when
/// no message file is open.
VEXAIGES_API int verev_mesg_callback(const verevMesg& message);

/// Make a caller's stream, or a file created at a path, the message file. A failure is reported on
/// the diagnostics sink.
VEXAIGES_API void init_verev_mesg_file(FILE* stream);
VEXAIGES_API void init_verev_mesg_file(const char* path);
/// A file opened by path is always closed; a caller's stream unless `keepCallerStream` is set.
VEXAIGES_API void close_verev_mesg_file(bool keepCallerStream);
/// Null unless the message file was opened by path.
[[nodiscard]] VEXAIGES_API const char* getLogFileName();

/// The file name of `path`, without folders, with "log" for its last three characters. Returns 1
/// when a file of that name can be written in the current folder, else 0; no file is changed.
VEXAIGES_API int make_iges_logfile_name(const char* path, std::string& name);
