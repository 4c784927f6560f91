/*
 * Loads an IGES file into memory, checks its line structure, counts its sections and indexes its
 * directory for the read passes. check_and_scan_file sets the order: file_check loads the bytes or
 * uses those it has, read_header follows, and scan_file indexes the entries and returns counts by
 * type. What belongs to the bytes sits in file_, while entries, cached entities and index are kept
 * apart and dropped by releaseEntries. Through loadedFile and adopt, another scan can take over
 * the bytes and, if no masks affected it, the index.
 */
#include "file/iges_scan.h"

#include "PrivateInterfaces/DirectoryFields.h"
#include "PrivateInterfaces/Masks.h"
#include "PrivateInterfaces/ReadCall.h"
#include "PrivateInterfaces/SectionCounts.h"
#include "PrivateInterfaces/SquareLines.h"
#include "entities/iges_entity.h"
#include "file/Diagnostics.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_abort.h"
#include "file/iges_options.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/base/LargeBlock.h"
#include "toolkit/base/VEXAWarningEvent.h"

#include <bitset>
#include <numeric>

using namespace iges;

namespace {

// Line ends of 0 to 4 characters are tried. With 4, the letter of the sixth line is at offset 84 *
// 5 + 72 = 492, still within the 512 bytes that Loader::head reads.
constexpr int kLongestLineEnd = 4;
// Types outside 100 to 598 share the count at position 0 with entries that have no type.
constexpr int kFirstCountedType = 100;
constexpr int kLastCountedType = 598;
/// Every type that IGES defines is below this.
constexpr std::size_t kUsualTypes = 1000;

/// The bytes of a stream, taken in steps so that a file which is not IGES is never loaded whole.
class Loader {
public:
    explicit Loader(FILE* stream) : stream_(stream)
    {
        // A pipe has no size and cannot go back: it is read from where it stands.
        if (fseeko(stream, 0, SEEK_END) == 0)
            expectedSize_ = static_cast<std::size_t>(std::max<off_t>(ftello(stream), 0));
        std::rewind(stream);
    }

    /// Enough to tell the kind of the file and its line ends.
    std::string_view head() { return readUpTo(kHeadSize); }
    /// 0 when the stream has no size.
    [[nodiscard]] std::size_t expectedSize() const { return expectedSize_; }

    /// `check`, unless null, is given the bytes read so far after each piece, and all of them.
    std::string_view all(SquareLineCheck* check)
    {
        // A full buffer means that more may follow. For a file of 100000 bytes the capacity
        // becomes 100001, so the read falls one short and the loop ends after one round. A pipe
        // has no expected size and grows by doubling: 1024, 2048 and so on.
        while (size_ == capacity_)
            readUpTo(std::max(expectedSize_ + 1, 2 * capacity_), check);
        // Needed when the loop did not run, as for a file shorter than the head, of which the
        // check has seen nothing yet.
        if (check)
            check->advance({bytes_.get(), size_});
        return {bytes_.get(), size_};
    }

    /// Prints a message when it answers true.
    [[nodiscard]] bool failed() const
    {
        if (!std::ferror(stream_))
            return false;
        verev_MesgMgr::PrintMesg(Message::ReadingFailed, static_cast<long>(size_));
        return true;
    }

    // load goes on using the view it got from head or all, so the block must stay in place while
    // its ownership passes on.
    [[nodiscard]] std::shared_ptr<const char[]> release() { return std::move(bytes_); }

private:
    static constexpr std::size_t kHeadSize = 512;
    static constexpr std::size_t kPieceSize = std::size_t{256} * 1024;

    // Moves the bytes to a new block and reads on behind them. Views given out earlier point to
    // the old block, so a caller has to take the new one, as load does.
    std::string_view readUpTo(std::size_t capacity, SquareLineCheck* check = nullptr)
    {
        vexa::LargeBlock larger = vexa::allocateLargeBlock(capacity);
        std::copy_n(bytes_.get(), size_, larger.get());
        bytes_ = std::move(larger);
        capacity_ = capacity;
        // In pieces that the processor's cache holds, for the check to find each one there.
        while (size_ < capacity_) {
            const std::size_t wanted = std::min(kPieceSize, capacity_ - size_);
            const std::size_t read = std::fread(bytes_.get() + size_, 1, wanted, stream_);
            size_ += read;
            if (check)
                check->advance({bytes_.get(), size_});
            // A short read means the end of the stream or an error, and failed tells which.
            if (read < wanted)
                break;
        }
        return {bytes_.get(), size_};
    }

    FILE* stream_;
    vexa::LargeBlock bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t expectedSize_ = 0;
};

int checkKind(std::string_view head)
{
    // The letter of the first line decides. A head too short to have one goes to the default case,
    // which only prints a message: determine_eol_char_length still has to find the line ends
    // before the file is accepted.
    const std::string_view letter = from(head, iges_scan::textWidth);
    switch (letter.empty() ? '\0' : toUpper(letter.front())) {
    case 'B': verev_MesgMgr::PrintMesg(Message::BinaryFile); return ReadResult::BinaryFile;
    case 'C': verev_MesgMgr::PrintMesg(Message::CompressedFile); return ReadResult::CompressedFile;
    case 'S': return ReadResult::Success;
    default: verev_MesgMgr::PrintMesg(Message::NoStartSection); return ReadResult::Success;
    }
}

/// True when lines 2 to 6 have a section letter in place, given this length of a line end.
bool fitsLineEndLength(std::string_view head, int length)
{
    // With 80 columns and a line end of 1, the letter of the second line is at offset 81 + 72 =
    // 153, and with a line end of 2 at 154. A head of fewer than six lines fits no length.
    for (int line = 1; line <= 5; ++line) {
        const std::string_view letter =
            from(head, (iges_scan::lineWidth + length) * line + iges_scan::textWidth).substr(0, 1);
        if (letter.empty() || !contains("SGDPT", letter))
            return false;
    }
    return true;
}

/// -1 when no length fits.
int findLineEndLength(std::string_view head)
{
    // The longest length wins if several fit. An answer of 0 means that the lines follow one
    // another without line ends.
    int length = kLongestLineEnd;
    while (length >= 0 && !fitsLineEndLength(head, length))
        --length;
    return length;
}

} // namespace

iges_scan::iges_scan(FILE* stream)
{
    file_.stream = stream;
}

// Takes over only what belongs to the file. The other scan's entries, cached entities and index do
// not come along.
iges_scan& iges_scan::operator=(const iges_scan& other)
{
    if (this != &other)
        file_ = other.file_;
    return *this;
}

// Takes an open stream, not a name. Nothing is read from it until load.
void iges_scan::set_filename(FILE* stream)
{
    VEXA_ASSERT(stream);
    file_.stream = stream;
}

bool iges_scan::isValid() const
{
    return file_.stream && file_.lineEndLength != 0 && file_.parameterDelimiter != ' ' &&
           file_.recordDelimiter != ' ' && file_.entryCount != 0 &&
           std::count(file_.lineCounts.begin(), file_.lineCounts.end(), 0) == 0;
}

// The header argument may be null, but the header is read all the same and its failure ends the
// scan. The number of independent entities is added to the caller's variable, so that needs a
// starting value.
int iges_scan::check_and_scan_file(iges_scan_infoHandle& list, int& independent, VEXAIgesHeaderInfo* header)
{
    if (iges_check_abort())
        return ReadResult::Failed;
    if (const int result = file_check(); result != ReadResult::Success)
        return result;
    VEXAIgesHeaderInfo unwanted;
    if (const int result = read_header(header ? *header : unwanted); result != ReadResult::Success)
        return result;

    VEXCEventBus::Fire(IGES_ReadStartEvent());
    list = scan_file(independent);
    if (!list)
        return ReadResult::Failed;
    iges_print_read_options();
    VEXCEventBus::Fire(IGES_ReadEndEvent(VEXAResult::Success, list));
    return ReadResult::Success;
}

int iges_scan::file_check()
{
    // Bytes that came through adopt are already in place and are not loaded again.
    if (!file_.storage) {
        if (const int result = load(); result != ReadResult::Success)
            return result;
    }
    const std::optional<SectionCounts> counts = countSections(file_.text, lineStride());
    if (!counts)
        return ReadResult::Failed;
    file_.lineCounts = counts->lines;
    file_.hasTerminateLine = counts->hasTerminateLine;
    // An entry takes two lines. An odd count is rounded up, so 5 lines give 3 entries.
    file_.entryCount = (counts->lines[Directory] + 1) / 2;
    // Starts from 1 for the Terminate line, so sections of 1, 2, 4 and 3 lines give 11.
    // reportMissingEnd takes the 1 off again.
    file_.totalLines = std::accumulate(counts->lines.begin(), counts->lines.end(), 1);
    if (!counts->hasTerminateLine && !iges_check_abort())
        reportMissingEnd();
    return ReadResult::Success;
}

int iges_scan::load()
{
    if (!file_.stream)
        return ReadResult::Failed;
    Loader loader(file_.stream);
    std::string_view text = loader.head();
    const int lineEndLength = findLineEndLength(text);
    // If the head has no regular line ends and cannot be squared either, the rest is never loaded.
    // adopt then gets the head alone and finds the reason to refuse it.
    const bool mayBeIges = lineEndLength >= 0 || squareLines(text);
    std::optional<SquareLineCheck> check;
    if (lineEndLength >= 0)
        check.emplace(lineEndLength, loader.expectedSize());
    if (mayBeIges)
        text = loader.all(check ? &*check : nullptr);
    if (loader.failed())
        return ReadResult::Failed;

    LoadedFile loaded{loader.release(), text, false, nullptr};
    if (mayBeIges && (!check || !check->isSquare())) {
        // When squaring gives no answer, the bytes stay as they were loaded and adopt judges them.
        if (std::optional<std::string> square = squareLines(text)) {
            const auto owner = std::make_shared<const std::string>(std::move(*square));
            // The storage pointer shares ownership of the string but points to its characters, so
            // the text lives as long as some holder of the storage does. The block loaded before
            // is let go here.
            loaded = {{owner, owner->data()}, *owner, true, nullptr};
        }
    }
    const int result = adopt(loaded);
    // The copied fields belong to positions in the bytes as loaded, so they are kept only when the
    // text was not replaced by a squared one.
    if (result == ReadResult::Success && check && check->isSquare())
        file_.directoryFields = std::make_shared<const DirectoryFieldCopies>(check->takeDirectoryFields());
    return result;
}

// Storage, text and index change together, and only after both checks have passed, so a refused
// file leaves the former ones in place. The text must point into the storage, which keeps it
// alive.
int iges_scan::adopt(const LoadedFile& loaded)
{
    if (loaded.squared)
        reportDiagnostic("The lines of the file are not all 80 columns wide, or do not all end alike.");
    if (const int kind = checkKind(loaded.text); kind != ReadResult::Success)
        return kind;
    if (!determine_eol_char_length(loaded.text))
        return ReadResult::Failed;
    file_.storage = loaded.storage;
    file_.text = loaded.text;
    file_.squared = loaded.squared;
    index_ = loaded.index;
    return ReadResult::Success;
}

// On failure file_.lineEndLength is left at -1, while the global option receives a length only on
// success.
bool iges_scan::determine_eol_char_length(std::string_view head)
{
    if (iges_check_abort())
        return false;
    const int length = file_.lineEndLength = findLineEndLength(head);
    if (length < 0) {
        verev_MesgMgr::PrintMesg(Message::NoLineEndLength);
        return false;
    }
    verev_MesgMgr::PrintMesg(Message::LineEndLength, length);
    iges_options::ir_eol_char_length = length;
    return true;
}

void iges_scan::reportMissingEnd() const
{
    const std::int64_t parameterLines = section_line_count(Parameter);
    bool lacksData = parameterLines == 0;
    for (int de = 1; IsValidDE(de) && !lacksData; de += 2) {
        const std::int64_t first = directoryNumber(*this, de, DirectoryField::ParameterData);
        lacksData =
            first + directoryNumber(*this, de, DirectoryField::ParameterLineCount) - 1 > parameterLines;
    }
    if (!lacksData)
        return reportDiagnostic("The file has no Terminate line.");
    reportDiagnostic("The file is cut short after line " + std::to_string(file_.totalLines - 1) + '.');
    if (!ReadCall::isNested())
        VEXCEventBus::Fire(FileCutShortEvent());
}

// The outcome of one walk over the directory. Types are stored by de / 2 just as the file gives
// them, whereas counts are stored by type, with those outside the counted range at 0. Scans share
// an index through a pointer to const, so it must not change once indexDirectory has returned it.
struct iges_scan::DirectoryIndex {
    std::vector<int> types;
    std::vector<TypeCounts> typeCounts;
    /// The types from 0 to kUsualTypes - 1 that some entry has, so that a read pass that wants none
    /// of them need not go through all entries; any other type sets `hasUnusualTypes`.
    std::bitset<kUsualTypes> typesPresent;
    bool hasUnusualTypes = false;
    /// The entries whose lines do not end alike.
    std::vector<int> damagedDEs;
    int independent = 0;
    bool hasImpossibleType = false;
    // Set when masks were in force during the count. The counts then hold for those masks only,
    // which bars the index from reuse.
    bool hasMasks = false;
    /// False when an entry's type is no number, which ends the indexing there.
    bool isReadable = true;
};

namespace {

/// What indexing takes from an entry's status number.
struct EntryStatus {
    bool isRoot = false;
    bool isHidden = false;
    bool isIndependent = false;
};

void countEntry(iges_scan::DirectoryIndex& index, int de, int type, EntryStatus status, bool hasMasks)
{
    // Type 110 is counted at 110, while 50, 600 and 0 all go to 0, so the position stays in bounds
    // whatever the file holds.
    auto& counts = index.typeCounts[type >= kFirstCountedType && type <= kLastCountedType ? type : 0];
    ++counts.count;
    counts.hidden += status.isHidden;
    counts.roots += status.isRoot;
    // Only a root, or an entry without a type, counts as masked.
    counts.masked += hasMasks && (status.isRoot || type == 0) && iges_scan::ismasked(type, de / 2);
    index.types[static_cast<std::size_t>(de / 2)] = type;
    // A negative type, or one from 1000 on, has no bit of its own. The flag set instead makes
    // mayHoldTypeOf answer true to every question.
    if (type >= 0 && static_cast<std::size_t>(type) < kUsualTypes)
        index.typesPresent.set(static_cast<std::size_t>(type));
    else
        index.hasUnusualTypes = true;
    index.independent += status.isIndependent;
}

} // namespace

iges_scan::LoadedFile iges_scan::loadedFile() const
{
    // An index that was made under masks or broken off at an unreadable entry is held back, and
    // the scan that adopts the bytes then builds its own.
    const bool isShared = index_ && index_->isReadable && !index_->hasMasks;
    return {file_.storage, file_.text, file_.squared, isShared ? index_ : nullptr};
}

iges_scan_infoHandle iges_scan::scan_file(int& independent)
{
    if (iges_check_abort())
        return {};
    iges_options::ir_no_lines_scanned = section_line_count(Start) + section_line_count(Global);
    // Starts with a fresh slot for each directory entry, so no warning flag or cached entity of an
    // earlier scan remains.
    entries_.assign(static_cast<std::size_t>(file_.entryCount), {});
    cache_.clear();

    verev_MesgMgr::PrintMesg(Message::LinesSummary);
    // The message is found by adding the section's number to the first one, so the messages have
    // to stand in the order of the sections.
    for (const Section section : {Start, Global, Directory, Parameter})
        verev_MesgMgr::PrintMesg(Message::StartLineCount + int{section}, section_line_count(section));
    verev_MesgMgr::PrintMesg(Message::TerminateLineCount);

    // A host reads the header of a file and then its contents, with two scans of the same bytes.
    // Masks that the host sets in between change what is counted, so only an index that none
    // affected is taken as it is.
    const bool hasMasks = !deMask().values().empty() || !typeMask().values().empty();
    // The number of entries must agree too, as types are looked up by entry position. Reuse skips
    // the walk, and reportIndexed repeats the reports that the walk would have made.
    if (index_ && !index_->hasMasks && !hasMasks && index_->types.size() == entries_.size())
        reportIndexed(*index_);
    else
        index_ = indexDirectory(hasMasks);
    file_.directoryFields.reset();
    types_ = index_->types;
    file_.typeCounts = index_->typeCounts;
    if (!index_->isReadable) {
        reportDiagnostic("Error in IGES file");
        return {};
    }
    independent += index_->independent;

    iges_options::ir_no_lines_scanned = file_.totalLines;
    static_cast<void>(VEXACallbackShared::IsAborted());
    return make_scan_list();
}

std::shared_ptr<const iges_scan::DirectoryIndex> iges_scan::indexDirectory(bool hasMasks) const
{
    auto index = std::make_shared<DirectoryIndex>();
    index->types.assign(entries_.size(), 0);
    index->typeCounts.assign(kLastCountedType + 1, {});
    index->hasMasks = hasMasks;
    std::size_t entryOffset = lineOffset(Directory, 1);
    // The entries whose fields loading copied, while it had their lines in the processor's cache.
    const std::span<const DirectoryFieldCopies::Entry> copied =
        file_.directoryFields && file_.directoryFields->firstLine == entryOffset
            ? std::span(file_.directoryFields->entries)
            : std::span<const DirectoryFieldCopies::Entry>();
    // With a stride of 81, the offset grows by 162 for each entry while the DE grows by 2. The two
    // must advance together.
    for (int de = 1; IsValidDE(de); de += 2, entryOffset += 2 * lineStride()) {
        static_cast<void>(VEXACallbackShared::IsAborted());
        ++iges_options::ir_no_lines_scanned;
        const auto copy = static_cast<std::size_t>(de / 2);
        // A copy with type 0 is not relied on: the entry is then read from its lines.
        if (copy < copied.size() && copied[copy].type != 0) {
            // Its lines are known to end alike, with a line break.
            const DirectoryFieldCopies::Entry& entry = copied[copy];
            countEntry(*index, de, entry.type, {entry.isRoot, entry.isHidden, entry.isIndependent}, hasMasks);
        } else if (!hasMatchingLineEnds(entryOffset)) {
            // Such an entry keeps type 0.
            index->typesPresent.set(0);
            // The entry is left out of the counts but keeps its place in the list of types, so the
            // entries after it do not shift.
            index->damagedDEs.push_back(de);
            reportLostGeometry(de, "Directory entry is damaged.");
        } else if (const DirectoryEntry fields(*this, de, entryOffset);
                   !indexEntry(de, fields.field(DirectoryField::Type), fields.field(DirectoryField::Status),
                               *index, hasMasks)) {
            // The entries from here on have not been counted, so scan_file gives up on the whole
            // file.
            index->isReadable = false;
            return index;
        }
        const int type = index->types[static_cast<std::size_t>(de / 2)];
        // A type such as 12 or -5 sets this. 0 does not, because damaged entries have it as well.
        index->hasImpossibleType |= type != 0 && type < kFirstCountedType;
    }
    // Such a type suggests lines out of place, and a walk tells which.
    if (index->hasImpossibleType)
        walkSections(file_.text, lineStride());
    return index;
}

// False is certain, but true is not: without an index, or with an unusual type present, nothing
// can be ruled out. Callers may use it only to skip work.
bool iges_scan::mayHoldTypeOf(vexa::FunctionRef<bool(int type)> isWanted) const
{
    if (!index_ || index_->hasUnusualTypes)
        return true;
    for (std::size_t type = 0; type < kUsualTypes; ++type)
        if (index_->typesPresent[type] && isWanted(static_cast<int>(type)))
            return true;
    return false;
}

void iges_scan::reportIndexed(const DirectoryIndex& index) const
{
    for (const int de : index.damagedDEs)
        reportLostGeometry(de, "Directory entry is damaged.");
    if (index.hasImpossibleType)
        walkSections(file_.text, lineStride());
}

bool iges_scan::hasMatchingLineEnds(std::size_t entryOffset) const
{
    if (file_.lineEndLength == 0)
        return true;
    // The last character of the second line's end. For an entry at offset 810 and a stride of 81
    // this is 810 + 162 - 1 = 971, and its partner in the first line is at 890. Of a longer line
    // end, only the last character is compared.
    const std::size_t secondEnd = entryOffset + 2 * lineStride() - 1;
    // The text stops within the entry or right before its final line end, and the entry counts as
    // damaged.
    if (secondEnd >= file_.text.size())
        return false;
    const char first = file_.text[secondEnd - lineStride()];
    return first == file_.text[secondEnd] && (first == '\n' || first == '\r');
}

bool iges_scan::indexEntry(int de, std::string_view typeField, std::string_view status, DirectoryIndex& index,
                           bool hasMasks) const
{
    const int type = fieldNumber(typeField);
    // A type of 0 is accepted if the field really holds a number. A field without one makes the
    // index unreadable.
    if (type == 0 && !leadingInteger(typeField))
        return false;
    countEntry(index, de, type, {isRoot(status), ishidden(status), isIndependent(status)}, hasMasks);
    return true;
}

// The third and fourth characters of the status tell whether an entity depends on another:
// 00010000 does, while 00000000 and 01000000 are roots, the last one although it is blanked. A
// blank counts as 0, and a field of fewer than four characters is no root.
bool iges_scan::isRoot(std::string_view status)
{
    return status.size() >= 4 && (status[2] == ' ' || status[2] == '0') &&
           (status[3] == ' ' || status[3] == '0');
}

// Takes the entry's position, not its DE, and converts it: 3 gives DE 7. A match in either mask is
// enough.
bool iges_scan::ismasked(int type, int index)
{
    return deMask().lists(2 * index + 1) || typeMask().lists(type);
}

iges_scan::TypeCounts& iges_scan::countsOf(int type)
{
    // The resize can move the counts, so a reference obtained earlier must not be used after
    // another call that has to make room.
    if (file_.typeCounts.size() <= kLastCountedType) [[unlikely]]
        file_.typeCounts.resize(kLastCountedType + 1);
    return file_.typeCounts[type >= kFirstCountedType && type <= kLastCountedType ? type : 0];
}

void iges_scan::increment_id_count(int type)
{
    ++countsOf(type).count;
}

void iges_scan::add_ent_trait(int type, bool hidden, bool root, int masked)
{
    TypeCounts& counts = countsOf(type);
    counts.hidden += hidden;
    counts.roots += root;
    // The same rule as in countEntry: an entry counts as masked only if it is a root or has no
    // type. Any nonzero argument adds just 1.
    counts.masked += masked && (root || type == 0);
}

iges_scan_infoHandle iges_scan::make_scan_list() const
{
    iges_scan_infoHandle head;
    // Goes from the highest type down and puts each link in front, so the list ascends and starts
    // with the shared count at 0, if there is one. When nothing was counted the list is null,
    // which check_and_scan_file treats as failure.
    for (int type = static_cast<int>(file_.typeCounts.size()) - 1; type >= 0; --type) {
        const TypeCounts& counts = file_.typeCounts[type];
        if (counts.count == 0)
            continue;
        auto link =
            vexa::make<iges_scan_info>(type, counts.count, counts.hidden, counts.roots, counts.masked);
        link->set_next(std::move(head));
        head = std::move(link);
    }
    return head;
}

void iges_scan::markNumberTooLarge(int de)
{
    // The flag limits the warning to one for each entry, however many such numbers it holds.
    if (!hasEntry(de) || entry(de).holdsNumberTooLarge)
        return;
    entry(de).holdsNumberTooLarge = true;
    VEXAWarningEvent::Fire("Entity holds a number too large to be read. DE: %d", de);
}

void iges_scan::markTextForNumber(int de)
{
    if (!hasEntry(de) || entry(de).holdsTextForNumber)
        return;
    entry(de).holdsTextForNumber = true;
    VEXAWarningEvent::Fire("Entity holds text where a number belongs, read as far as it is a number. DE: %d",
                           de);
}

// A null entity empties the slot, which is how the read passes forget one. The cache gets its full
// size at the first call, and since hasEntry is asked first, the position stays within it.
void iges_scan::cacheEntity(int de, iges_entityHandle entity)
{
    if (!hasEntry(de))
        return;
    if (cache_.empty())
        cache_.resize(entries_.size());
    cache_[static_cast<std::size_t>(de / 2)] = std::move(entity);
}

void iges_scan::releaseEntries()
{
    // Dropping the cache's reference writes to every entity, and the processor's cache holds few of
    // them by now. Each is fetched some entries ahead of its turn, so that the misses overlap instead
    // of coming one after another; the order in which they are dropped stays that of the entries.
    constexpr std::size_t ahead = 64;
    for (std::size_t index = 0; index < cache_.size(); ++index) {
        // The last 64 slots have nothing that far ahead to fetch. An empty slot gives a null
        // address, which a prefetch tolerates.
        if (index + ahead < cache_.size())
            __builtin_prefetch(cache_[index + ahead].get(), 1);
        cache_[index].reset();
    }
    // New vectors are assigned because clear would keep the memory. file_ is left alone, so the
    // bytes remain and scan_file can index them again.
    entries_ = std::vector<Entry>();
    cache_ = std::vector<iges_entityHandle>();
    types_ = {};
    index_.reset();
    prototypes_.clear();
}
