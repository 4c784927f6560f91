/*
 * Keeps one table of numbered messages for the whole process, formats them and hands them to a
 * callback. InitDatMesg() fills the table from the built-in messages; PrintMesg() finds an entry,
 * formats a copy, records it as the last message and then calls back. The table can be written to
 * a text file and its texts replaced from such a file. The state sits in a single Manager, so all
 * verev_MesgMgr objects share it, and printing before initialization does nothing.
 */
#include "file/verev_MesgMgr.h"

#include "PrivateInterfaces/MessageTable.h"
#include "PrivateInterfaces/TextFields.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXAFilePath.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Limits both a formatted message and the part of a table file's line that is looked at.
constexpr std::size_t kLongestText = 2047;

verevMesg uninitializedMessage()
{
    return {verevMesg::Informative, 0, "Uninitialized message"};
}

struct Manager {
    /// In the order of `iges::builtInMessages`, or empty.
    std::vector<verevMesg> table;
    verevMesg last = uninitializedMessage();
    verev_MesgCallback callback = nullptr;
    bool isInitialized = false;
};

Manager& manager()
{
    static Manager instance;
    return instance;
}

// Finds the first entry with the id, though an id may occur more than once. The pointer leads into
// the table and holds until the table is refilled or cleared.
const verevMesg* findMessage(int id)
{
    const auto& table = manager().table;
    const auto found = std::find(table.begin(), table.end(), id);
    return found == table.end() ? nullptr : &*found;
}

/// The conversions of a printf format, each without its flags, width and precision: "ld", "s".
std::vector<std::string_view> conversionsOf(std::string_view format)
{
    // A huge width would make a huge text, so it counts as part of the conversion and never matches.
    constexpr std::size_t longestLayout = 5;
    std::vector<std::string_view> conversions;
    while (iges::contains(format, "%")) {
        format.remove_prefix(format.find('%') + 1);
        // "%%" prints a percent sign and takes no argument, so it is not a conversion.
        if (format.starts_with('%')) {
            format.remove_prefix(1);
            continue;
        }
        // Skips the layout, so "%-13d" gives "d" and "%5.2lf" gives "lf". A '*' is not skipped:
        // "%*d" gives "*", which does not match a plain "d".
        format = iges::from(format, std::min(format.find_first_not_of("-+ #.0123456789"), longestLayout));
        conversions.push_back(format.substr(0, format.starts_with('l') ? 2 : 1));
        format.remove_prefix(conversions.back().size());
    }
    return conversions;
}

// Callers pass the arguments that the built-in text expects, so a replacement may leave out the
// last ones but not add, reorder or retype any. For a built-in "%d %s", "%d" is accepted and "%s"
// is refused.
bool takesSameArguments(std::string_view replacement, std::string_view builtIn)
{
    const auto wanted = conversionsOf(replacement);
    const auto supplied = conversionsOf(builtIn);
    return wanted.size() <= supplied.size() && std::equal(wanted.begin(), wanted.end(), supplied.begin());
}

std::string_view afterFirstWord(std::string_view line)
{
    return iges::withoutLeadingBlanks(iges::from(line, line.find_first_of(" \t\n")));
}

/// The text of a line "id type text" of a table file.
std::string_view textOfTableLine(std::string_view line)
{
    const std::string_view rest = afterFirstWord(afterFirstWord(iges::withoutLeadingBlanks(line)));
    // Stops at the first character outside printable ASCII, which also cuts off the line end. The
    // two comparisons catch bytes above 127 whether char is signed or not.
    return {rest.begin(), std::find_if(rest.begin(), rest.end(), [](char c) { return c < ' ' || c > '~'; })};
}

/// Replaces the text of the entry that has `id` for the given time (from 0), or else of its last.
void replaceText(int id, int occurrence, std::string_view text)
{
    auto& table = manager().table;
    // With the id at entries 3 and 7, occurrence 0 finds 3, occurrence 1 finds 7, and occurrence 5
    // also ends at 7.
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < table.size() && occurrence >= 0; ++i) {
        if (table[i] == id) {
            index = i;
            --occurrence;
        }
    }
    if (!index)
        verev_MesgMgr::PrintMesg(iges::Message::MessageNotFound, id);
    else if (takesSameArguments(text, iges::builtInMessages()[*index].format))
        table[*index].text = text;
}

int reportUnopenedFile(const std::string& path)
{
    verev_MesgMgr::PrintMesg(iges::Message::LogFileNotOpened, path.c_str());
    return verev_MesgMgr::GetLastMesgId();
}

} // namespace

verev_MesgMgr::verev_MesgMgr(verev_MesgCallback callback)
{
    InitDatMesg(callback);
}

verev_MesgMgr::~verev_MesgMgr()
{
    manager().table.clear();
}

int verev_MesgMgr::InitDatMesg(verev_MesgCallback callback)
{
    Manager& state = manager();
    // The first call wins: later ones return 0 as well, but their callback is ignored.
    if (state.isInitialized)
        return 0;
    state.callback = callback;
    state.last = uninitializedMessage();
    for (const iges::BuiltInMessage& message : iges::builtInMessages())
        state.table.emplace_back(message.type, message.id, message.format);
    state.isInitialized = true;
    return 0;
}

verevMesg verev_MesgMgr::GetMesg(int id)
{
    if (const verevMesg* message = findMessage(id))
        return *message;
    // Printing the "not found" message comes back to this method for its text. If that message
    // were missing too, the two would call each other without end.
    if (!findMessage(iges::Message::MessageNotFound))
        return uninitializedMessage();
    PrintMesg(iges::Message::MessageNotFound, id);
    return GetLastMesg();
}

verevMesg verev_MesgMgr::GetLastMesg()
{
    return manager().last;
}

int verev_MesgMgr::GetLastMesgId()
{
    return manager().last.id;
}

int verev_MesgMgr::PrintMesg(int id, ...)
{
    if (!manager().isInitialized)
        return 0;
    va_list arguments;
    va_start(arguments, id);
    const int result = PrintMesg(arguments, id);
    va_end(arguments);
    return result;
}

int verev_MesgMgr::PrintMesg(va_list arguments, int id)
{
    // A copy, so that formatting leaves the conversions in the table for the next use.
    verevMesg message = GetMesg(id);
    // What stands in for an unknown id is a finished text, not a format.
    if (message == id)
        message.text = vexa::printedList(message.text.c_str(), arguments).substr(0, kLongestText);
    // Recorded before the callback runs, so a callback that asks for the last message gets this
    // one.
    manager().last = message;
    return PrintMesg(message);
}

int verev_MesgMgr::PrintMesg(const verevMesg& message)
{
    return manager().callback ? manager().callback(message) : 1;
}

int verev_MesgMgr::WriteDatMesgToFile(const std::string& path)
{
    vexa::OwnedFile file = VEXAFilePath(path).OpenFile("w");
    if (!file)
        return reportUnopenedFile(path);

    const std::string rule = "//" + std::string(78, '-') + '\n';
    std::string text = rule + "//DIVU VED Message file is written by DIVUVED Library\n" + rule +
                       "//Two consecutive 'Forward slash' marks are used for comments\n"
                       "//Message Types are...\n"
                       "//\t-1: Fatal Error Message\n"
                       "//\t0: Error Message\n"
                       "//\t1: Warning Message\n"
                       "//\t2: Informative Message\n"
                       "//File is formated as...\n"
                       "//(Message Identifier) (Message Type) (Message String)\n" +
                       rule;
    // The texts go out with their conversions unfilled, so that the file can be read back as
    // replacements.
    for (const verevMesg& message : manager().table)
        text += vexa::printed("%13d %16d         %s\n", message.id, message.type, message.text.c_str());
    std::fputs((text + rule).c_str(), file.get());
    return vexa::closeWrittenFile(std::move(file)) ? 0 : reportUnopenedFile(path);
}

int verev_MesgMgr::ReadDatMesgFromFile(const std::string& path)
{
    const vexa::OwnedFile file = VEXAFilePath(path).OpenFile("r");
    if (!file)
        return reportUnopenedFile(path);

    // Counts the usable lines for each id, so that the second line with an id replaces the text of
    // that id's second entry.
    std::map<int, int> linesSeen;
    for (std::string line; iges::readLine(file.get(), line);) {
        const std::optional<int> id = iges::leadingInteger(line);
        const std::string_view text = textOfTableLine(std::string_view(line).substr(0, kLongestText));
        if (id && !text.empty())
            replaceText(*id, linesSeen[*id]++, text);
    }
    return 0;
}
