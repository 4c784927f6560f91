#pragma once

#include <string>
#include <utility>

/// One numbered message: in the table its text is a printf format, once printed the finished text.
/// Messages are equal when their ids are.
struct verevMesg {
    enum Type : int { FatalError = -1, Error = 0, Warning = 1, Informative = 2 };

    verevMesg(int messageType, int messageId, std::string messageText, int messageFlag = 1)
        : type(messageType), id(messageId), flag(messageFlag), text(std::move(messageText))
    {}

    bool operator==(const verevMesg& other) const { return id == other.id; }
    bool operator==(int otherId) const { return id == otherId; }

    int type;
    int id;
    int flag;
    std::string text;
};

/// The ids of the messages that the library prints, with their printf arguments.
namespace iges::Message {
enum : int {
    BinaryFile = 801,
    CompressedFile = 802,
    NothingToWrite = 803,
    NotAnIgesFile = 820,  ///< path
    UnknownSection = 821, ///< letter, line number
    NoLineEndLength = 823,
    LineNotAccessible = 824, ///< line number
    NoTemporaryFile = 825,
    ReadingFailed = 826, ///< byte offset, as a long
    NoEntitiesWritten = 827,
    NoRecordDelimiter = 829,            ///< PD pointer
    NotASurface = 830,                  ///< type, DE
    NotACurve = 831,                    ///< type, DE
    UnsupportedEntity = 832,            ///< type, DE
    UnboundedPlane = 834,               ///< DE
    UnsupportedCopiousForm = 836,       ///< DE, form
    UnsupportedAssociativityForm = 837, ///< DE, form
    CompositeDirectrix = 838,           ///< a number that names the surface
    LogFileNotOpened = 850,             ///< path
    MessageNotFound = 852,              ///< id
    WrongSequenceNumber = 853,          ///< line number
    TerminateCountsIgnored = 855,
    NoStartSection = 856,
    NoModelScale = 857,
    NoResolution = 858,
    NoMaximumCoordinate = 859,
    NoVersionFlag = 860,
    UnreadableGlobalNumber = 861, ///< the parameter's name, the value read as a double
    LineEndLength = 871,          ///< length
    LogForFile = 875,             ///< path
    RootEntitiesWritten = 876,    ///< count
    PartialWrite = 877,           ///< received, written
    SettingLine = 893,            ///< text
    TableLine = 895,              ///< text
    Rule = 899,
    EntitySummary = 921,
    LinesSummary = 929,
    StartLineCount = 930, ///< count, as for the next three
    GlobalLineCount = 931,
    DirectoryLineCount = 932,
    ParameterLineCount = 933,
    TerminateLineCount = 934,
};
} // namespace iges::Message
