#pragma once

#include "entities/EntityType.h"
#include "file/Export.h"
#include "file/iges_pd_record.h"
#include "toolkit/base/FunctionRef.h"
#include "toolkit/base/VEXAHandle.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>

class iges_scan;
class iges_ent_info;
class iges_base_entity;
using iges_ent_infoHandle = VEXAHandle<iges_ent_info>;
using iges_base_entityHandle = VEXAHandle<iges_base_entity>;

/// The entity use flag of a directory entry's status number.
enum class Entity_Use_Status : short {
    Geometry = 0,
    Annotation = 1,
    Definition = 2,
    Other = 3,
    LogicalOrPositional = 4,
    Parametric2D = 5,
    Construction = 6,
};

namespace iges {

class ParameterWriter;

/// The subordinate entity switch of a directory entry's status number.
struct SubordinateSwitch {
    enum Value : short { Independent = 0, PhysicallyDependent = 1, LogicallyDependent = 2, Both = 3 };
};

/// How the read reached an entity.
struct ActualStatus {
    enum Value : int { Unreached = 0, Root = 1, Child = 2, RootAndChild = 3 };
};

struct ConversionStatus {
    enum Value : short { NotSet = 0, Converted = 1, Partial = 2, Failed = 3 };
};

/// The colour number of an entity whose colour is a definition 314.
inline constexpr int kColorByDefinition = 9;

/// Remembers which output file an entity stands in. A copy stands in none.
class VEXAIGES_API WrittenMark {
public:
    WrittenMark() = default;
    WrittenMark(const WrittenMark&) {}
    WrittenMark& operator=(const WrittenMark&) { return *this; }

    /// Both refer to the file that is being written now.
    void set();
    [[nodiscard]] bool isSet() const;

private:
    std::uint32_t file_ = 0;
};

/// The number of changes so far to the attributes of entities that a tag keeps a note of (see
/// iges_ent_info::noteAttributes). A note taken when this was n is good while it is still n.
[[nodiscard]] VEXAIGES_API std::uint64_t changesToNotedAttributes();

/// Remembers that a tag keeps a note of an entity's attributes, and counts the first change to them
/// from then on in changesToNotedAttributes: that one spoils every note taken before, so later ones need
/// no counting until a tag notes the entity again. A copy is noted by no tag.
class VEXAIGES_API NotedMark {
public:
    NotedMark() = default;
    NotedMark(const NotedMark&) {}
    /// Assigning attributes changes them.
    NotedMark& operator=(const NotedMark&)
    {
        changed();
        return *this;
    }

    void set() { noted_.store(true, std::memory_order_relaxed); }
    /// Counts a change if a tag keeps a note.
    void changed()
    {
        if (noted_.load(std::memory_order_relaxed)) {
            noted_.store(false, std::memory_order_relaxed);
            countChange();
        }
    }

private:
    static void countChange();

    // Bodies built on several threads can note the same entity at once.
    std::atomic<bool> noted_ = false;
};

} // namespace iges

/// The attributes in an entity's directory entry (DE).
class VEXAIGES_API iges_ent_info : public VEXAReferenceCount {
public:
    static constexpr int kLabelLength = 8;

    /// The number of the entry's first line in the file last read or written; 0 when unknown.
    [[nodiscard]] int DE_line() const { return de_; }
    void set_DE(int de)
    {
        noted_.changed();
        de_ = de;
    }
    [[nodiscard]] int form() const { return form_; }
    void set_form(int form) { form_ = static_cast<short>(form); }
    void set_id(int form) { set_form(form); }
    /// A negative level is a pointer, kept as read.
    [[nodiscard]] int level() const { return level_; }
    void set_level(int level)
    {
        noted_.changed();
        level_ = level;
    }
    /// The blank status: 0 is visible.
    [[nodiscard]] int hidden() const { return blank_status_; }
    void set_blank_status(int status)
    {
        noted_.changed();
        blank_status_ = static_cast<std::int8_t>(status);
    }

    /// The iges::SubordinateSwitch.
    [[nodiscard]] int getIgesStatus() const { return subordinate_; }
    void set_iges_status(int subordinate) { subordinate_ = static_cast<std::int8_t>(subordinate); }
    [[nodiscard]] bool independent() const { return subordinate_ == iges::SubordinateSwitch::Independent; }
    [[nodiscard]] bool physically_dependent() const
    {
        return subordinate_ == iges::SubordinateSwitch::PhysicallyDependent;
    }
    [[nodiscard]] bool logically_dependent() const
    {
        return subordinate_ == iges::SubordinateSwitch::LogicallyDependent;
    }
    [[nodiscard]] bool logic_and_phy_dependent() const
    {
        return subordinate_ == iges::SubordinateSwitch::Both;
    }
    [[nodiscard]] Entity_Use_Status entity_use() const { return static_cast<Entity_Use_Status>(use_); }
    void set_entity_use(Entity_Use_Status use) { use_ = static_cast<std::int8_t>(use); }

    /// The label; never null. One read from a file keeps its leading blanks.
    [[nodiscard]] const char* name() const { return label_.data(); }
    /// Keeps the last eight characters. Null changes nothing.
    void set_label(const char* label);
    /// 0 for none, the IGES colours 1 to 8, or iges::kColorByDefinition.
    [[nodiscard]] int color() const { return color_; }
    void set_color(int color)
    {
        noted_.changed();
        color_ = color;
    }
    [[nodiscard]] int line_font() const { return line_font_; }
    void set_line_font(int font)
    {
        noted_.changed();
        line_font_ = font;
    }
    [[nodiscard]] int line_weight() const { return line_weight_; }
    void set_line_weight(int weight)
    {
        noted_.changed();
        line_weight_ = weight;
    }

    /// For a tag that keeps a note of the attributes above, taken now: from here on each change to them
    /// is counted in iges::changesToNotedAttributes, so that the tag can tell whether its note is good.
    void noteAttributes() { noted_.set(); }

protected:
    /// For the attributes that a derived class keeps.
    void attributesChanged() { noted_.changed(); }

private:
    // A model has an entity for nearly every entry, and a reader visits each several times, so the
    // fields are packed: the three status numbers, each of two digits in the file, take one byte
    // each, in the room that the reference count leaves before the first int.
    std::int8_t blank_status_ = 0;
    std::int8_t subordinate_ = iges::SubordinateSwitch::PhysicallyDependent;
    std::int8_t use_ = static_cast<std::int8_t>(Entity_Use_Status::Geometry);
    int de_ = 0;
    int level_ = 0;
    int color_ = 0;
    int line_font_ = 0;
    int line_weight_ = 0;
    short form_ = 0;
    std::array<char, kLabelLength + 1> label_{};
    // The byte after the label.
    iges::NotedMark noted_;
};

/// Anything that has a directory entry and parameter data (PD) in an IGES file.
class VEXAIGES_API iges_base_entity : public iges_ent_info {
public:
    /// The iges::EntityType.
    [[nodiscard]] virtual int entity_id() const = 0;
    /// Writes what the entity refers to, then the entity. 1 when it stands in the output file
    /// afterwards, 0 when it is invalid or no file is being written.
    virtual int write_to_iges_file(FILE* directory, FILE* parameters) = 0;
    /// Both answer 1 and do nothing: an entity is read by its constructor.
    virtual int read_from_iges_file(FILE*) { return 1; }
    virtual int convert() { return 1; }

    /// Writes the two DE lines, takes their number and marks the entity written.
    void write_DE_section(FILE* directory, int type);
    /// Copies field 1 to 20 of the two DE lines in `record` to `out`, which holds 9 characters.
    static void ir_get_DE_parameter(int field, const char* record, char* out, iges_scan& scan);

    /// False for an entity whose reading failed; such an entity is skipped.
    [[nodiscard]] bool is_Valid() const { return valid_; }
    [[nodiscard]] bool checkValidity() const { return valid_; }
    void setValidity(bool valid) { valid_ = valid; }
    /// True when the entity stands in the file that is being written.
    [[nodiscard]] bool isWritten() const { return written_.isSet(); }
    [[nodiscard]] bool isa_root() const { return root_; }
    void set_root(bool root) { root_ = root; }
    /// True once the entity is in the result of a read.
    [[nodiscard]] bool isInList() const { return in_list_; }
    void setInlist(bool inList) { in_list_ = inList; }
    [[nodiscard]] bool isAttribSet() const { return attributes_set_; }
    void setAttribflag(bool set) { attributes_set_ = set; }

    /// Takes an iges::ConversionStatus.
    void set_status(int status) { conversion_ = static_cast<std::int8_t>(status); }
    [[nodiscard]] bool conv_ok() const { return conversion_ == iges::ConversionStatus::Converted; }
    [[nodiscard]] bool conv_partial() const { return conversion_ == iges::ConversionStatus::Partial; }
    [[nodiscard]] bool conv_failed() const { return conversion_ == iges::ConversionStatus::Failed; }

    /// The iges::ActualStatus.
    [[nodiscard]] int GetActualStatus() const { return actual_status_; }
    /// Adds Root or Child to the status; ignores other values.
    void SetActualStatus(int status);
    void ForceActualStatus(int status) { actual_status_ = static_cast<std::uint8_t>(status); }
    /// False for a dependent entity that was asked for as a root, and for an unwanted blanked one.
    [[nodiscard]] bool IsNodeForConversion() const;

    [[nodiscard]] int getStartpardata() const { return pd_pointer_; }
    [[nodiscard]] int getNumparlines() const { return pd_line_count_; }
    /// The DE of the matrix, and the negated DE of the colour definition; 0 for none.
    [[nodiscard]] int get_xformPtr() const { return xform_pointer_; }
    [[nodiscard]] int get_colorEntityPtr() const { return color_pointer_; }
    [[nodiscard]] iges_ent_infoHandle getIGESInfo() { return this; }

protected:
    iges_base_entity() = default;
    /// Reads the directory entry. The entity is still invalid.
    iges_base_entity(int de, iges_scan& scan);

    /// False when a getter of `record` met a number too large to be read. The entry is then marked,
    /// and the entity made invalid, whatever its reader has found so far. Text where a number belongs,
    /// which the getters read as far as it is a number, marks the entry too, and leaves the answer.
    [[nodiscard]] bool took_every_number(const iges_pd_record& record, iges_scan& scan)
    {
        return !(record.foundNumberTooLarge() || record.foundTextForNumber()) ||
               answer_for_numbers(record, scan);
    }
    /// The rest of took_every_number, which it answers.
    bool answer_for_numbers(const iges_pd_record& record, iges_scan& scan);

    /// Gives a copy the directory entry of a new entity; its validity stays.
    void reset_directory_entry();

    /// Lets `print` add the parameters after the type number, and writes the lines of both sections.
    /// Answers as write_to_iges_file does.
    int write_record(FILE* directory, FILE* parameters,
                     vexa::FunctionRef<void(iges::ParameterWriter&)> print);
    /// The same, unless the entity is invalid or stands in the file already.
    int write_record_once(FILE* directory, FILE* parameters,
                          vexa::FunctionRef<void(iges::ParameterWriter&)> print);

protected:
    int pd_pointer_ = 0;
    int pd_line_count_ = 0;
    int xform_pointer_ = 0;
    int color_pointer_ = 0;

private:
    // Packed as iges_ent_info is: the bytes follow one another, and the flags share one.
    iges::WrittenMark written_;
    std::uint8_t actual_status_ = iges::ActualStatus::Unreached;
    std::int8_t conversion_ = iges::ConversionStatus::NotSet;
    bool root_ : 1 = true;
    bool valid_ : 1 = false;
    bool in_list_ : 1 = false;
    bool attributes_set_ : 1 = false;
    // Named and set, so that a new entity's flags take one store. With bits left unset, its
    // constructor would first load the byte, from memory that the cache seldom holds yet.
    [[maybe_unused]] std::uint8_t unused_flags_ : 4 = 0;
};
