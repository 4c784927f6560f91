/*
 * Holds the contents of a subfigure: a named list of entities that instances refer to. The list
 * comes either from a definition record, whose pointers pass one by one through read_and_take, or
 * from an associativity group, whose members are taken over as they are. While reading, external
 * files, arrays of subfigures and section lines are replaced by the entities they stand for, so
 * the list holds their parts. Writing goes from the inside out, because the nesting depth of this
 * definition is derived from the depths its inner definitions have just written.
 */
#include "entities/iges_subfigdef_308.h"

#include "MemberReading.h"
#include "PrivateInterfaces/ColorInheritance.h"
#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "PrivateInterfaces/ReadScope.h"
#include "entities/CurveConversions.h"
#include "entities/SubfigureArrays.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_externalref_416.h"
#include "entities/iges_subfiginst_408.h"
#include "file/Diagnostics.h"
#include "file/iges_entity_factory.h"
#include "file/iges_scan.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"

#include <limits>

namespace {

using iges::EntityType;

bool isSectionLines(const iges_entity& entity)
{
    return entity.entity_id() == EntityType::CopiousData && iges::CopiousForm::isSection(entity.form());
}

} // namespace

iges_subfigdef_308Handle readSubfigDef(int de, iges_scan& scan)
{
    return iges::read_as<iges_subfigdef_308>(de, scan, false);
}

iges_subfigdef_308::iges_subfigdef_308(int de, iges_scan& scan) : EntityOf(de, scan)
{
    const bool read = read_collection(scan, [&](const iges_pd_record& in) {
        depth_ = in.getInt(1);
        name_ = in.getString(2);
        // The name comes before the count, so the count's position moves by the shift reported for
        // parameter 2: with a shift of 0 it is parameter 3, with a shift of 1 it is parameter 4.
        const auto pointers = iges::ParameterList::countedAt(in, 3 + in.getStringShift(2));
        pointers.reportIfCut(de);
        VEXAHashList<int> seen;
        // A pointer repeated within this record is taken once; insert returns false for the
        // second.
        for (const int at : pointers)
            if (const int pointer = in.getInt(at); seen.insert(pointer))
                read_and_take(pointer, scan);
        iges::readNameProperty(in, pointers.after(), scan, name_);
    });
    if (read)
        propogateColor();
}

iges_subfigdef_308::iges_subfigdef_308(const iges_associate_402Handle& group)
    : name_("AssociativeInstance"), from_group_(true)
{
    if (!group)
        return;
    members_ = group->members();
    extent_ = group->extent();
    // The null handles have to go before the loop below, which uses members without a check.
    std::erase(members_, nullptr);
    for (const iges_entityHandle& member : members_)
        member->setInlist(true);
    setValidity(true);
}

void iges_subfigdef_308::read_and_take(int de, iges_scan& scan)
{
    // For an instance this compares the definition it points to with the one being read. Following
    // it would start reading this same definition again.
    if (iges_get_subfigure_definition_DE(de, scan) == DE_line())
        return iges::reportLostGeometry(de, "A subfigure contains an instance of itself.");
    const iges_entityHandle member = read_member(de, scan, false);
    if (!member || !iges::passesWireSettings(member) || iges::isUnwantedAnnotation(*member))
        return;

    if (const auto reference = vexa::handle_cast<iges_externalref_416>(member)) {
        take_external(*reference);
    } else if (const auto array = vexa::handle_cast<iges::SubfigureArray>(member)) {
        array->setInlist(true);
        appendEntities(iges::expandWhileReading(*array));
    } else if (isSectionLines(*member)) {
        appendEntities(iges_copious_to_lines(vexa::handle_cast<iges_curve>(member)));
    } else {
        take(member);
    }
}

void iges_subfigdef_308::take_external(iges_externalref_416& reference)
{
    const VEXADynamicArray<iges_entityHandle>& entities = reference.getEntitylist();
    // The first use of a reference costs nothing. A reference already in some list has to pay for
    // its entities from a shared allowance: one with 500 entities spends 500 on each further use,
    // and is left out once spend refuses.
    if (reference.isInList() && !iges::ReadScope::allowances().repeatedMembers.spend(std::ssize(entities)))
        return iges::reportLostGeometry(DE_line(), "An external file is repeated too often.");
    external_path_ = reference.GetActualStoragePath();
    // This marks the reference as used, so the next call for it goes through the allowance above.
    reference.setInlist(true);
    appendEntities(entities);
}

void iges_subfigdef_308::appendEntities(const std::vector<iges_entityHandle>& entities)
{
    for (const iges_entityHandle& entity : entities)
        take(entity);
}

void iges_subfigdef_308::setName(const VEXAString& name)
{
    name_ = VEXAStringAsciiCharUtil(name, true, '_').str();
}

void iges_subfigdef_308::removeEntity(const iges_entityHandle& member)
{
    if (const auto found = std::ranges::find(members_, member); found != members_.end())
        members_.erase(found);
}

void iges_subfigdef_308::FilterDependentEntities()
{
    // Members read from a definition record stay untouched; the filter applies to a list made from
    // a group.
    if (from_group_)
        std::erase_if(members_, [](const auto& member) { return !member || !member->IsNodeForConversion(); });
}

void iges_subfigdef_308::propogateColor()
{
    for (const iges_entityHandle& member : members_)
        if (member)
            iges::passColor(*this, *member, false);
}

void iges_subfigdef_308::applyUnit(const iges_xform_124& unit)
{
    // The definition's own matrix has to be worked into the members before the unit scales them.
    apply_own_matrix();
    iges::Placement placement(unit);
    for (iges_entityHandle& member : members_) {
        // An instance scales just its offset and the translation of its matrix. The geometry it
        // shows belongs to another definition, and moving it here would scale that as well.
        if (auto* instance = dynamic_cast<iges_subfiginst_408*>(member.get()))
            instance->applyUnit(unit);
        else
            placement.move(member);
    }
}

int iges_subfigdef_308::depth_to_write() const
{
    int depth = depth_;
    for (const iges_entityHandle& member : members_) {
        const auto* instance = dynamic_cast<const iges_subfiginst_408*>(member.get());
        if (instance && instance->isWritten()) {
            // The inner definition must have been written by now, since written_depth_ is set
            // during writing. With depth_ 0 and written instances of inner depths 0 and 2, the
            // result is 3; the largest int is kept as it is so that adding 1 cannot overflow.
            const int inner = instance->get_subfigdef()->written_depth_;
            depth = std::max(depth, inner < std::numeric_limits<int>::max() ? inner + 1 : inner);
        }
    }
    return depth;
}

int iges_subfigdef_308::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        // The status has to be set before writeAll, which writes the members out.
        for (const iges_entityHandle& member : members_)
            if (member)
                member->set_iges_status(iges::SubordinateSwitch::PhysicallyDependent);
        const std::vector<int> pointers = out.writeAll(members_);
        // This comes after writeAll, because depth_to_write relies on the depths set while the
        // members were written.
        written_depth_ = depth_to_write();
        out << written_depth_ << name_ << pointers.size() << pointers;
    });
}
