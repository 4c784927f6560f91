/*
 * Carries what entities have in common: the attributes of the directory entry, their validity and
 * their output. Reading decodes the two directory lines of an entry into attributes and pointers.
 * Writing first lets the entity print its parameters, which yields the pointer and line count that
 * the directory entry then needs. The entity's number is replaced by its new one when it is
 * written, and a written mark lets write_record_once() output a shared entity a single time.
 */
#include "entities/iges_base_entity.h"

#include "PrivateInterfaces/DirectoryFields.h"
#include "PrivateInterfaces/EightDigits.h"
#include "PrivateInterfaces/OutputFile.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/ReadAhead.h"
#include "file/iges_options.h"
#include "file/iges_scan.h"

#include <algorithm>
#include <atomic>

using namespace iges;

namespace {

constexpr int kLastColorNumber = 8;
constexpr std::string_view kBlankField = "        ";

bool isJama()
{
    return iges_options::iw_write_for_JAMA != 0;
}

/// 0 for a number that would not fit its field.
int fitted(int number)
{
    // The sign takes one of the eight columns, hence one digit fewer for negative numbers.
    // 100,000,000 becomes 0 instead of running into the next field.
    constexpr int smallest = -9'999'999;
    constexpr int largest = 99'999'999;
    return number >= smallest && number <= largest ? number : 0;
}

/// A negative font or level is a pointer into the file that was read, which means nothing here.
int withoutPointer(int number)
{
    return fitted(std::max(number, 0));
}

/// Two digits each: blank status, subordinate switch, use flag and hierarchy.
int statusNumber(const iges_ent_info& entity, int type)
{
    // For JAMA output a transformation matrix has status 0 throughout, and other entities have
    // hierarchy 0 instead of 1.
    if (isJama() && type == EntityType::TransformationMatrix)
        return 0;
    const int hierarchy = isJama() ? 0 : 1;
    const int subordinate = entity.getIgesStatus();
    // A switch outside the known range drops the blank status and the use flag too.
    if (subordinate < SubordinateSwitch::Independent || subordinate > SubordinateSwitch::Both)
        return hierarchy;

    const Entity_Use_Status use = entity.entity_use();
    // The use flag is written only for a dependent entity, and only for these two uses.
    const bool writesUse = !entity.independent() &&
                           (use == Entity_Use_Status::Definition || use == Entity_Use_Status::Parametric2D);
    // Each part is shifted by two decimal digits: a hidden entity with switch 2, no use flag and
    // hierarchy 1 gives 1020001, written as 01020001.
    return (entity.hidden() ? 1'00'00'00 : 0) + subordinate * 1'00'00 +
           (writesUse ? static_cast<int>(use) * 1'00 : 0) + hierarchy;
}

int digitPair(std::string_view status, std::size_t first)
{
    // The usual case of two digits is computed directly: first 2 in 01020001 gives 2. Blanks, or a
    // field that is too short, go through the general conversion.
    if (status.size() >= first + 2 && isDigit(status[first]) && isDigit(status[first + 1])) [[likely]]
        return 10 * (status[first] - '0') + status[first + 1] - '0';
    return toInteger(from(status, first).substr(0, 2));
}

/// The first of the two fields after the form number, which IGES reserves.
constexpr int kFirstReservedField = DirectoryField::Form + 1;

/// Appends the 72 columns of a directory line with 0 in each field, and gives their start.
char* copyZeroFields(TextBuffer& lines)
{
    constexpr std::string_view zeros =
        "       0       0       0       0       0       0       0       0       0";
    // Nine fields of eight columns; the last eight columns of the line are added by
    // appendLineEnd().
    static_assert(zeros.size() == std::size_t{9} * kDirectoryFieldWidth);
    char* const line = lines.extend(zeros.size());
    zeros.copy(line, zeros.size());
    return line;
}

/// Where a field starts in the line that holds it; numbers above 10 are in the second line.
char* field(char* line, int number)
{
    // The tenth field of each line is its letter and its number.
    constexpr int fieldsPerLine = 10;
    // Field 9 starts at offset 64 and field 12, the second of its line, at 8. A field number
    // divisible by ten would point past the 72 columns.
    return line + static_cast<std::size_t>((number - 1) % fieldsPerLine) * kDirectoryFieldWidth;
}

/// Right-aligned, with blanks for control characters.
void writeLabel(char* field, std::string_view label)
{
    // The label must not be longer than the field, since the padding is the difference of the two.
    // ARC gets five blanks in front.
    const auto start = std::fill_n(field, kDirectoryFieldWidth - label.size(), ' ');
    std::transform(label.begin(), label.end(), start, printable);
}

/// The blank status, subordinate switch and use flag of a status number.
std::array<int, 3> statusPairs(std::string_view status)
{
    constexpr std::size_t digits = 6;
    // The quick path loads exactly eight characters, so the length is checked first. Each pair's
    // value sits in its own 16 bits, the first pair lowest: 01020300 gives 1, 2 and 3, and the
    // last pair is ignored.
    if (status.size() == kDirectoryFieldWidth) [[likely]] {
        if (const vexa::EightCharacters characters(status.data()); characters.startsWithDigits(digits))
            [[likely]] {
            constexpr std::uint64_t pair = 0xff;
            const std::uint64_t pairs = characters.pairValues();
            return {static_cast<int>(pairs & pair), static_cast<int>(pairs >> 16 & pair),
                    static_cast<int>(pairs >> 32 & pair)};
        }
    }
    return {digitPair(status, 0), digitPair(status, 2), digitPair(status, 4)};
}

int colorField(const iges_base_entity& entity)
{
    // A colour by definition is written as the pointer to its entity, except for JAMA. Otherwise 1
    // to 8 are written as they are and anything else as 0.
    if (entity.color() == kColorByDefinition)
        return isJama() ? 0 : entity.get_colorEntityPtr();
    return entity.color() > 0 && entity.color() <= kLastColorNumber ? entity.color() : 0;
}

} // namespace

namespace iges {
namespace {

// Shared by all entities and threads. Relaxed order keeps the count exact but says nothing about
// when other data becomes visible.
std::atomic<std::uint64_t> noteChanges{0};

} // namespace

std::uint64_t changesToNotedAttributes()
{
    return noteChanges.load(std::memory_order_relaxed);
}

void NotedMark::countChange()
{
    noteChanges.fetch_add(1, std::memory_order_relaxed);
}

} // namespace iges

void iges_ent_info::set_label(const char* label)
{
    // Null leaves the present label alone.
    if (!label)
        return;
    noted_.changed();
    const std::string_view text = label;
    decltype(label_) kept{};
    // Keeps the last characters of a label that is too long. The copy goes into a zeroed buffer
    // first, so nothing of a longer old label remains, and the argument may even point into
    // label_.
    text.copy(kept.data(), kLabelLength, text.size() - std::min<std::size_t>(text.size(), kLabelLength));
    label_ = kept;
}

iges_base_entity::iges_base_entity(int de, iges_scan& scan)
{
    // A number outside the directory gives an entity with default font and weight; nothing is
    // read, and no number is set.
    if (de < 1 || de > scan.section_line_count(iges_scan::Directory)) {
        set_line_font(1);
        set_line_weight(1);
        return;
    }
    const std::size_t offset = scan.lineOffset(iges_scan::Directory, de);
    readAhead(scan, offset);
    // An entry takes two lines, so the second is requested as well before decoding starts.
    readAhead(scan, offset + scan.lineStride());
    const DirectoryEntry entry(scan, de, offset);
    set_DE(de);
    pd_pointer_ = entry.number(DirectoryField::ParameterData);
    const auto [font, level, view, matrix] = entry.fourNumbers(DirectoryField::LineFont);
    set_line_font(font);
    set_level(level);
    xform_pointer_ = matrix;
    const auto [weight, color, lineCount, form] = entry.fourNumbers(DirectoryField::LineWeight);
    set_line_weight(weight);
    pd_line_count_ = lineCount;
    set_form(form);

    // A negative colour is a pointer and is kept apart: -37 gives pointer -37 and colour by
    // definition. 5 gives pointer 0 and colour 5, while 12 is beyond the last number and becomes
    // colour 0.
    color_pointer_ = std::min(color, 0);
    set_color(color < 0 ? kColorByDefinition : color <= kLastColorNumber ? color : 0);

    // The field is a view into the line without a terminator, so it is copied into a string for
    // set_label().
    if (const std::string_view label = entry.field(DirectoryField::Label);
        label != kBlankField && !withoutLeadingBlanks(label).empty())
        set_label(std::string(label).c_str());

    const auto [blank, subordinate, use] = statusPairs(entry.field(DirectoryField::Status));
    set_blank_status(blank);
    set_iges_status(subordinate);
    set_entity_use(static_cast<Entity_Use_Status>(use));
    // Must follow the setters above, whose values it queries.
    root_ = independent() && entity_use() != Entity_Use_Status::Annotation;
    ++iges_options::n_entities_processed;
}

bool iges_base_entity::answer_for_numbers(const iges_pd_record& record, iges_scan& scan)
{
    // Text in place of a number is only noted, and the entity stays usable; a number that is too
    // large makes it invalid.
    if (record.foundTextForNumber())
        scan.markTextForNumber(DE_line());
    if (!record.foundNumberTooLarge())
        return true;
    scan.markNumberTooLarge(DE_line());
    setValidity(false);
    return false;
}

void iges_base_entity::reset_directory_entry()
{
    // Assigning through the base part resets just the attributes held there; the members of this
    // class follow one by one.
    static_cast<iges_ent_info&>(*this) = iges_ent_info();
    pd_pointer_ = pd_line_count_ = xform_pointer_ = color_pointer_ = 0;
    actual_status_ = ActualStatus::Unreached;
    conversion_ = ConversionStatus::NotSet;
    root_ = true;
    in_list_ = attributes_set_ = false;
}

int iges_base_entity::write_record(FILE* directory, FILE* parameters,
                                   vexa::FunctionRef<void(ParameterWriter&)> print)
{
    if (!ParameterWriter::fileIsOpen())
        return 0;
    ParameterWriter out(directory, parameters, entity_id());
    // Entities written from within print get their directory entries first, because this entity
    // takes its own number only in write_DE_section().
    print(out);
    // Fills in the pointer and line count for the directory entry, so it has to come before that
    // is written.
    if (!out.finish(pd_pointer_, pd_line_count_))
        return 0;
    write_DE_section(directory, entity_id());
    return 1;
}

int iges_base_entity::write_record_once(FILE* directory, FILE* parameters,
                                        vexa::FunctionRef<void(ParameterWriter&)> print)
{
    if (!is_Valid() || !ParameterWriter::fileIsOpen())
        return 0;
    // An entity that is already written counts as success, which lets several parents refer to it.
    return isWritten() ? 1 : write_record(directory, parameters, print);
}

void iges_base_entity::write_DE_section(FILE* directory, int type)
{
    OutputFile& file = outputFile();
    // The entry occupies de and de + 1, one number for each line.
    const int de = file.nextDE();
    TextBuffer& lines = file.directorySection.to(directory);

    // Most fields are 0, so each line starts as a line of zeros and only the others are written.
    char* const first = copyZeroFields(lines);
    writeField(field(first, DirectoryField::Type), type);
    writeField(field(first, DirectoryField::ParameterData), pd_pointer_);
    if (!isJama())
        writeField(field(first, DirectoryField::LineFont), withoutPointer(line_font()));
    writeField(field(first, DirectoryField::Level), withoutPointer(level()));
    writeField(field(first, DirectoryField::Matrix), xform_pointer_);
    EightDigits(statusNumber(*this, type)).write(field(first, DirectoryField::Status));
    // The fields of the first line are complete before the buffer grows again, so the pointer into
    // it is not used afterwards. The second line fetches its own.
    appendLineEnd(lines, 'D', de);

    char* const second = copyZeroFields(lines);
    writeField(field(second, DirectoryField::Type), type);
    writeField(field(second, DirectoryField::LineWeight), fitted(line_weight()));
    writeField(field(second, DirectoryField::Color), colorField(*this));
    writeField(field(second, DirectoryField::ParameterLineCount), pd_line_count_);
    writeField(field(second, DirectoryField::Form), form());
    // JAMA output has blanks in the two reserved fields, where the zeros would otherwise stay.
    if (isJama())
        std::fill_n(field(second, kFirstReservedField), 2 * kDirectoryFieldWidth, ' ');
    writeLabel(field(second, DirectoryField::Label), name());
    appendLineEnd(lines, 'D', de + 1);
    file.directorySection.appended(file.takesEntities);

    // From here on the number refers to the output file and no longer to the file read.
    set_DE(de);
    written_.set();
    ++file.entries;
    ++iges_options::n_entities_processed;
}

// Copies one of the 20 fields as text. out needs room for eight characters and the terminator; a
// field number out of range gives an empty string.
void iges_base_entity::ir_get_DE_parameter(int field, const char* record, char* out, iges_scan& scan)
{
    constexpr int fieldsPerLine = 10;
    std::string_view text;
    if (field >= 1 && field <= 2 * fieldsPerLine) {
        // The second line follows the first one's line end: with one such character, field 11
        // starts at 80 + 1 = 81.
        const int offset =
            (field - 1) * kDirectoryFieldWidth + (field > fieldsPerLine ? scan.eol_char_len() : 0);
        text = from(orEmpty(record), offset).substr(0, kDirectoryFieldWidth);
        // The last field of a line is its letter and its number.
        if (field % fieldsPerLine == 0)
            text = from(text, 1);
    }
    out[text.copy(out, text.size())] = '\0';
}

void iges_base_entity::SetActualStatus(int status)
{
    // Bits are added and not replaced, so an entity can be marked as both. Other values are
    // ignored.
    if (status == ActualStatus::Root || status == ActualStatus::Child)
        actual_status_ |= static_cast<std::uint8_t>(status);
}

bool iges_base_entity::IsNodeForConversion() const
{
    if (hidden() && !iges_options::ir_read_HiddenEnt)
        return false;
    const bool isPartOfAnother = physically_dependent() || logic_and_phy_dependent();
    // An entity that is not part of another is a node. A dependent one is a node if it was not
    // reached, or if Child is its whole status: the comparison is exact, so an added Root mark
    // rules it out.
    return !isPartOfAnother || actual_status_ == ActualStatus::Unreached ||
           actual_status_ == ActualStatus::Child;
}
