#pragma once

#include "entities/Collection.h"
#include "toolkit/base/VEXAString.h"

class iges_associate_402;
class iges_externalref_416;
class iges_subfigdef_308;
using iges_associate_402Handle = VEXAHandle<iges_associate_402>;
using iges_subfigdef_308Handle = VEXAHandle<iges_subfigdef_308>;

/// A subfigure definition: a named set of entities that instances place.
class VEXAIGES_API iges_subfigdef_308 final
    : public iges::EntityOf<iges_subfigdef_308, iges::Collection, iges::EntityType::SubfigureDefinition> {
public:
    /// Invalid until the caller says otherwise, also after addEntity.
    iges_subfigdef_308() = default;
    /// Takes the members that the read settings allow, and is invalid without any. An external
    /// reference, an array and a set of section lines are replaced by what they stand for.
    iges_subfigdef_308(int de, iges_scan& scan);
    /// The members of a group, without its matrix and colour.
    explicit iges_subfigdef_308(const iges_associate_402Handle& group);

    /// Makes the members physically dependent. The depth written exceeds that of every definition
    /// placed inside.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// The definition's own name or, when it has one, that of its last name property.
    [[nodiscard]] const char* get_name() const { return name_.c_str(); }
    /// Characters outside printable ASCII become '_'.
    void setName(const VEXAString& name);
    void setDepth(int depth) { depth_ = depth; }
    /// Where the external file was found whose entities it holds; empty when it holds none.
    [[nodiscard]] VEXAString GetExternalReferencePath() const { return external_path_; }
    [[nodiscard]] bool IsCreatedFromGroup() const { return from_group_; }

    void addEntity(iges_entityHandle member) { members_.push_back(std::move(member)); }
    /// Removes the first member that is this object, if there is one.
    void removeEntity(const iges_entityHandle& member);
    /// In a definition made from a group, removes the members that are not to be converted.
    void FilterDependentEntities();
    /// Gives the definition's colour to the members that have none.
    void propogateColor();
    /// As apply, but instances among the members get their own applyUnit.
    void applyUnit(const iges_xform_124& unit);

private:
    void read_and_take(int de, iges_scan& scan);
    void take_external(iges_externalref_416& reference);
    void appendEntities(const std::vector<iges_entityHandle>& entities);
    /// To be asked once the members are written.
    [[nodiscard]] int depth_to_write() const;

    int depth_ = 0;
    int written_depth_ = 0;
    Gk_String name_;
    VEXAString external_path_;
    bool from_group_ = false;
};

/// The definition at a DE, read once in a scan, and possibly invalid. Null when the pointer names
/// no definition, or one that is still being read.
VEXAIGES_API iges_subfigdef_308Handle readSubfigDef(int de, iges_scan& scan);
