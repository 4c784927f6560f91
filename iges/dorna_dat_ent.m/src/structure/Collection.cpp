/*
 * Holds the members of subfigure definitions and groups and limits how far these may nest and
 * multiply. read_collection opens the record and leaves the parameters to a callback, which can
 * fetch members with read_member and add them with take. take sums up each member's extent, so a
 * collection must be complete before an outer one takes it. admitPlacements charges a separate
 * allowance that the whole read shares.
 */
#include "entities/Collection.h"

#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/Placement.h"
#include "PrivateInterfaces/ReadPass.h"
#include "PrivateInterfaces/ReadScope.h"
#include "entities/iges_subfiginst_408.h"
#include "file/Diagnostics.h"
#include "file/iges_abort.h"
#include "file/iges_entity_factory.h"

namespace iges {
namespace {

Extent extentOf(const iges_entity& entity)
{
    switch (entity.entity_id()) {
    case EntityType::SubfigureInstance: {
        const auto& definition = dynamic_cast<const iges_subfiginst_408&>(entity).get_subfigdef();
        const Extent placed = definition ? definition->extent() : Extent();
        // An instance adds itself to the placements inside its definition: a definition with 3
        // gives 4, and a missing one gives 1. The members of the definition are not passed on.
        return {.depth = placed.depth, .placements = placed.placements + 1};
    }
    case EntityType::SubfigureDefinition:
    case EntityType::Associativity: return dynamic_cast<const Collection&>(entity).extent();
    default: return {};
    }
}

/// Structure reports its own failures, since it is also invalid when the settings leave it empty.
bool isGeometry(int type)
{
    return type < EntityType::AngularDimension || type >= EntityType::VertexList;
}

} // namespace

bool admitPlacements(const iges_entity& entity)
{
    if (ReadScope::allowances().placements.spend(extentOf(entity).placements))
        return true;
    reportLostGeometry(entity.DE_line(), "The file places too many subfigure instances.");
    return false;
}

iges_entityHandle Collection::get_entity(int index) const
{
    return vexa::itemAt(members_, index);
}

bool Collection::read_collection(iges_scan& scan, vexa::FunctionRef<void(const iges_pd_record&)> parse)
{
    // Tells a record that could not be opened, which is reported here, from one that merely ended
    // up without members.
    bool opened = false;
    read_entity(scan, [&](iges_pd_record& in) {
        opened = true;
        if (!iges_check_abort())
            parse(in);
        // A collection without members is invalid, also when an abort kept the callback from
        // running.
        return count() > 0;
    });
    if (!opened)
        reportUnreadable(DE_line());
    return is_Valid();
}

iges_entityHandle Collection::read_member(int de, iges_scan& scan, bool child)
{
    // DE 0 names no entity, so it isn't reported as a missing member.
    if (de != 0 && !scan.IsValidDE(de))
        reportLostGeometry(de, "A member of a subfigure or group does not exist.");
    iges_entityHandle member = iges_read_entity_by_DE(de, scan, child);
    if (!member)
        return {};
    if (member->is_Valid())
        return member->entity_id() == EntityType::Shell ? withMatrixBaked(member) : member;
    if (isGeometry(member->entity_id()))
        reportRefused(de, scan);
    return {};
}

// Expects a member that is not null. All limits are checked before anything changes, so a refused
// member leaves the extent and the list as they were.
bool Collection::take(const iges_entityHandle& member)
{
    const Extent added = extentOf(*member);
    auto* const nested = dynamic_cast<Collection*>(member.get());

    const char* objection = nullptr;
    // A collection's first use costs nothing from the repeat allowance. Only when it has been
    // taken before are its members charged again.
    if (added.depth >= kMaxCollectionDepth)
        objection = "Subfigures or groups are nested too deeply.";
    else if (extent_.placements + added.placements > kMaxPlacements)
        objection = "A subfigure or group places too many instances.";
    else if (nested && nested->taken_ && !ReadScope::allowances().repeatedMembers.spend(added.members))
        objection = "Groups are repeated too often.";
    if (objection) {
        // Only the first refusal of a collection is reported, however many members follow.
        if (!std::exchange(refused_, true))
            reportLostGeometry(DE_line(), objection);
        return false;
    }

    // Depth takes the maximum while the other two add up: members of depth 0 and 2 give max(1, 3)
    // = 3.
    extent_.depth = std::max(extent_.depth, added.depth + 1);
    extent_.placements += added.placements;
    extent_.members += added.members;
    if (nested)
        nested->taken_ = true;
    member->setInlist(true);
    members_.push_back(member);
    return true;
}

void Collection::place(Placement& placement)
{
    apply_own_matrix();
    for (iges_entityHandle& member : members_)
        placement.move(member);
}

} // namespace iges
