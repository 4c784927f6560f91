#pragma once

#include "file/Export.h"
#include "file/iges_results.h"
#include "file/iges_scan_info.h"
#include "toolkit/base/FunctionRef.h"
#include "toolkit/base/VEXAFilePath.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

class VEXAIgesHeaderInfo;
class iges_base_entity;
namespace iges {
struct DirectoryFieldCopies;
}
class iges_entity;
using iges_entityHandle = VEXAHandle<iges_entity>;

/// One IGES file, loaded into memory, checked and indexed; and, while it is being read, what has
/// been made of each of its directory entries.
///
/// A DE pointer is the number of an entry's first line: 1, 3, 5 and so on. Every function that
/// takes one accepts any int, and treats an invalid pointer as naming nothing.
class VEXAIGES_API iges_scan final : public VEXAReferenceCount {
public:
    enum Section : int { Start = 0, Global = 1, Directory = 2, Parameter = 3 };
    static constexpr int lineWidth = 80; ///< Without the line end.
    static constexpr int textWidth = 72; ///< Before the section letter.

    /// The stream stays the caller's. `file_check` loads all of it, and it is not used after that.
    explicit iges_scan(FILE* stream = nullptr);
    iges_scan(const iges_scan&) = default;
    /// Takes the other's file and counts, but keeps its own path, entries and entities.
    iges_scan& operator=(const iges_scan& other);

    void set_filename(FILE* stream);
    [[nodiscard]] FILE* iges_file_ptr() const { return file_.stream; }
    /// Empty unless the file was opened by path.
    [[nodiscard]] const VEXAFilePath& GetPath() const { return path_; }
    void SetPath(const VEXAFilePath& path) { path_ = path; }

    /// The next three steps in turn, with the events around the last. `header` may be null.
    /// Gives an `iges::ReadResult`.
    /// What indexing the directory found, the same for every scan of the same bytes.
    struct DirectoryIndex;
    /// The bytes of a file as a scan loaded them, with their lines made square where they were not.
    struct LoadedFile {
        std::shared_ptr<const char[]> storage;
        std::string_view text;
        bool squared = false;
        /// Null unless the scan indexed the directory, and no entries or types were masked.
        std::shared_ptr<const DirectoryIndex> index;
        explicit operator bool() const { return storage != nullptr; }
    };
    /// Empty before file_check.
    [[nodiscard]] LoadedFile loadedFile() const;
    /// Takes the bytes that another scan loaded from the same file, in place of reading it again,
    /// with the messages of reading it, and its index of the directory. Call it before file_check.
    [[nodiscard]] int adopt(const LoadedFile& loaded);

    [[nodiscard]] int check_and_scan_file(iges_scan_infoHandle& list, int& independent,
                                          VEXAIgesHeaderInfo* header);
    /// Loads the file, and finds its kind, line ends and sections. Gives an `iges::ReadResult`.
    [[nodiscard]] int file_check();
    /// Finds the delimiters, keeps the Start text and reads the Global section. Gives 1 or 0.
    [[nodiscard]] int read_header(VEXAIgesHeaderInfo& header);
    /// Indexes the directory, and adds its independent entries to `independent`. Null on failure.
    [[nodiscard]] iges_scan_infoHandle scan_file(int& independent);

    [[nodiscard]] bool isValid() const;
    [[nodiscard]] char param_delimitor() const { return file_.parameterDelimiter; }
    [[nodiscard]] char record_delimitor() const { return file_.recordDelimiter; }
    [[nodiscard]] int eol_char_len() const { return file_.lineEndLength; }
    [[nodiscard]] int file_line_count() const { return file_.totalLines; }
    [[nodiscard]] int get_no_of_entities() const { return file_.entryCount; }
    /// Never more lines than the file holds; 0 for a number that is no `Section`.
    [[nodiscard]] int section_line_count(int section) const
    {
        return section >= Start && section <= Parameter ? file_.lineCounts[section] : 0;
    }

    /// The whole file.
    [[nodiscard]] std::string_view text() const { return file_.text; }
    /// The bytes from the start of one line to the start of the next.
    [[nodiscard]] std::size_t lineStride() const { return std::size_t{lineWidth} + file_.lineEndLength; }
    /// Where line `number` (from 1) of a section starts in `text()`, were all lines of full length.
    [[nodiscard]] std::size_t lineOffset(Section section, int number) const
    {
        auto line = static_cast<std::size_t>(number) - 1;
        for (int before = Start; before < section; ++before)
            line += static_cast<std::size_t>(file_.lineCounts[before]);
        return line * lineStride();
    }
    /// The bytes of `text()` at an offset; fewer, or none, at the end of the file.
    [[nodiscard]] std::string_view bytesAt(std::size_t offset, std::size_t count) const
    {
        return offset < file_.text.size() ? file_.text.substr(offset, count) : std::string_view();
    }
    /// Field 1 to 20 of the entry whose first line is `de`: its 8 characters, or fewer.
    [[nodiscard]] std::string_view directoryField(int de, int field) const
    {
        constexpr int fieldsPerLine = 10;
        constexpr std::size_t width = lineWidth / fieldsPerLine;
        if (de < 1 || de > section_line_count(Directory) || field < 1 || field > 2 * fieldsPerLine)
            return {};
        const std::size_t line = lineOffset(Directory, de) + (field > fieldsPerLine ? lineStride() : 0);
        return bytesAt(line + (field - 1) % fieldsPerLine * width, width);
    }

    [[nodiscard]] bool IsValidDE(int de) const { return isFirstLine(de) && de / 2 < file_.entryCount; }
    /// The type number of an entry; 0 when there is no such entry.
    [[nodiscard]] int entryType(int de) const
    {
        return hasEntry(de) ? types_[static_cast<std::size_t>(de / 2)] : 0;
    }
    /// The type number of each entry, that of DE pointer 2 * i + 1 at i; empty unless indexed.
    [[nodiscard]] std::span<const int> entryTypes() const { return types_; }
    /// Whether some entry may be of a type that `isWanted` accepts. It is asked only about the types
    /// that entries have; true, without asking, when a type lies outside 0 to 999 or nothing is indexed.
    [[nodiscard]] bool mayHoldTypeOf(vexa::FunctionRef<bool(int type)> isWanted) const;
    /// An entry is marked read once an entity has been read from it; the read passes skip it then.
    [[nodiscard]] bool isMarkedRead(int de) const { return hasEntry(de) && entry(de).isRead; }
    void markRead(int de)
    {
        if (hasEntry(de))
            entry(de).isRead = true;
    }
    /// An entry is marked when its record holds a real too large for a double, such as 1E400. Its
    /// entity is invalid for that, and not for what its geometry is.
    [[nodiscard]] bool holdsNumberTooLarge(int de) const
    {
        return hasEntry(de) && entry(de).holdsNumberTooLarge;
    }
    /// Marks the entry, and warns of it once.
    void markNumberTooLarge(int de);
    /// Warns once of an entry whose record holds text where a number belongs, such as x or 1.5X, which
    /// is read as far as it is a number.
    void markTextForNumber(int de);
    /// The entity cached for an entry, or null.
    [[nodiscard]] iges_entityHandle IsAlreadyRead(int de) const
    {
        const auto index = static_cast<std::size_t>(de / 2);
        return hasEntry(de) && index < cache_.size() ? cache_[index] : iges_entityHandle();
    }
    /// Stores an entity, or null, in an entry's cache.
    void cacheEntity(int de, iges_entityHandle entity);
    /// Where the factory keeps a matrix or colour that several entities use, to copy it from.
    [[nodiscard]] VEXAHandle<iges_base_entity>& prototype(int de) { return prototypes_[de]; }
    /// Counts one parameter line as read. False once the section has been read many times over, as
    /// when a small hostile file points thousands of entries at one huge record.
    [[nodiscard]] bool admitParameterLine();
    /// admitParameterLine for `count` lines in turn: false once one of them is refused. Inline, as every
    /// record asks.
    [[nodiscard]] bool admitParameterLines(int count)
    {
        // All at once while the limit is still far, as it nearly always is.
        if (parameterLinesRead_ + count >= parameterLineLimit()) [[unlikely]]
            return admitParameterLinesInTurn(count);
        if (hasEntry(currentDE_))
            entry(currentDE_).unfoldedLines += count;
        parameterLinesRead_ += count;
        return true;
    }
    /// Tells whether the entity being read may hold that of the entry `de`, which has been read.
    /// What is shared is read once, but moved and built once for each use, so a small file could ask
    /// for endless work. False, with a report, when repeats or nesting go far beyond any real model.
    [[nodiscard]] bool admitUse(int de);
    /// Drops the entries and all entities kept for them.
    void releaseEntries();

    /// Marks an entry as being read until the scope ends. Everything that follows a pointer to
    /// build an entity takes one first, and builds nothing when it is false: when the pointer is
    /// invalid, closes a cycle or is nested too deeply. The last two are reported as a loss.
    class VEXAIGES_API ReadingGuard {
    public:
        ReadingGuard(iges_scan& scan, int de);
        ~ReadingGuard();
        ReadingGuard(const ReadingGuard&) = delete;
        ReadingGuard& operator=(const ReadingGuard&) = delete;
        explicit operator bool() const { return scan_ != nullptr; }

    private:
        iges_scan* scan_ = nullptr;
        int de_;
        int outerDE_ = 0;
    };

    /// Tests on the 8 characters of an entry's status number.
    [[nodiscard]] static bool isRoot(std::string_view status);
    [[nodiscard]] static bool ishidden(std::string_view status) { return status.starts_with("01"); }
    /// Whether its subordinate switch is 0.
    [[nodiscard]] static bool isIndependent(std::string_view status)
    {
        return status.substr(std::min<std::size_t>(status.size(), 3)).starts_with('0');
    }
    /// Whether entry number `index` (from 0) stands in a mask list, whatever the masks' sense.
    [[nodiscard]] static bool ismasked(int type, int index);

    /// Count an entry for the scan list, in which any type outside 100 to 598 counts as type 0.
    void increment_id_count(int type);
    void add_ent_trait(int type, bool hidden, bool root, int masked);
    [[nodiscard]] iges_scan_infoHandle make_scan_list() const;

    /// A Global text from its third parameter on.
    [[nodiscard]] std::string_view ignoreDelimitors(std::string_view global) const;

private:
    struct TypeCounts {
        int count = 0, hidden = 0, roots = 0, masked = 0;
    };
    struct File {
        FILE* stream = nullptr;
        std::shared_ptr<const char[]> storage;
        std::string_view text;
        bool squared = false;
        int lineEndLength = 0;
        char parameterDelimiter = ',';
        char recordDelimiter = ';';
        std::array<int, 4> lineCounts{};
        int totalLines = 0;
        int entryCount = 0;
        bool hasTerminateLine = false;
        std::vector<TypeCounts> typeCounts;
        /// What loading the file copied of its directory, until the directory is indexed; may be null.
        std::shared_ptr<const iges::DirectoryFieldCopies> directoryFields;
    };
    /// Eight bytes, so that a line of the processor's cache holds eight entries.
    struct Entry {
        int unfoldedLines = 0; ///< Of its record and all below it, shared ones counted at each use.
        short height = 0;      ///< Levels of entities below it.
        bool isUsed : 1 = false;
        bool hasRefusedUse : 1 = false;
        bool isRead : 1 = false;
        bool isBeingRead : 1 = false;
        bool holdsNumberTooLarge : 1 = false;
        bool holdsTextForNumber : 1 = false;
    };

    /// Sound files read some records again, such as a note that many dimensions share.
    std::int64_t parameterLineLimit() const
    {
        constexpr std::int64_t timesOver = 16;
        constexpr std::int64_t allowance = 200'000;
        return timesOver * section_line_count(Parameter) + allowance;
    }
    bool admitParameterLinesInTurn(int count);

    /// Whether a DE pointer could name an entry: its first line is odd. Tested by the low bit, as
    /// `%` on an int keeps the sign and costs several instructions in each of the many calls.
    static bool isFirstLine(int de) { return de > 0 && (de & 1) != 0; }
    bool hasEntry(int de) const
    {
        return isFirstLine(de) && static_cast<std::size_t>(de / 2) < entries_.size();
    }
    const Entry& entry(int de) const { return entries_[static_cast<std::size_t>(de / 2)]; }
    Entry& entry(int de) { return entries_[static_cast<std::size_t>(de / 2)]; }

    int load();
    bool determine_eol_char_length(std::string_view head);
    std::string sectionText(Section section) const;
    /// Whether both lines of the entry that starts at this offset of `text()` end alike.
    bool hasMatchingLineEnds(std::size_t entryOffset) const;
    /// Of the entry `de`, by its type and status fields; false when the type is no number. `hasMasks`
    /// tells whether any entry or type is masked at all.
    bool indexEntry(int de, std::string_view type, std::string_view status, DirectoryIndex& index,
                    bool hasMasks) const;
    std::shared_ptr<const DirectoryIndex> indexDirectory(bool hasMasks) const;
    /// Reports again what indexing found wrong with the file.
    void reportIndexed(const DirectoryIndex& index) const;
    TypeCounts& countsOf(int type);
    void reportMissingEnd() const;
    /// Why the entity being read, of type `userType`, may not hold the one read for `used`, whose
    /// lines count `cost` for this use; null when it may.
    const char* objectionToUse(int userType, const Entry& user, const Entry& used, int cost) const;

    File file_;
    VEXAFilePath path_;
    std::vector<Entry> entries_;
    /// The entity of each entry, apart from the rest: a scan that reads no entity, such as that of a
    /// file's header, makes none of these and so has none to destroy, and the read passes, which go
    /// through all entries, go through fewer bytes. A bare handle, so that one line of the cache
    /// holds those of eight entries.
    std::vector<iges_entityHandle> cache_;
    std::shared_ptr<const DirectoryIndex> index_;
    /// The type of each entry, in the index, apart from the rest: every read pass runs through them
    /// all, and in a vector of their own they stay in the processor's cache.
    std::span<const int> types_;
    int currentDE_ = 0; ///< The innermost entry being read; 0 for none.
    std::int64_t parameterLinesRead_ = 0;
    std::int64_t repeatedLines_ = 0;
    std::unordered_map<int, VEXAHandle<iges_base_entity>> prototypes_;
};

using iges_scanHandle = VEXAHandle<iges_scan>;
