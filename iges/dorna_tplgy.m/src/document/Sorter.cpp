/*
 * Places the root entities of a file among a document's assemblies, groups, views, free surfaces
 * and bodies. Control enters at takeRoot, which chooses by entity type; groups are then walked
 * recursively by takeAsGroup or takeAsParts, and both hand instances to takeInstance and plain
 * members to takeMemberBody. The records of what was placed live in the Sorter, so one object has
 * to see all roots of a file for repeated entities to be recognised.
 */
#include "Sorter.h"

#include "../assembly/MemberBody.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_subfiginst_408.h"
#include "entities/iges_surface.h"
#include "entities/iges_view_entity_410.h"
#include "file/iges_options.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_SurfaceTag.h"
#include "topology/IGES_BodyTag.h"

using iges::EntityType;
using vexa::handle_cast;

// Both flags are settled once, so a later change of the read processor has no effect on this
// object. Views are wanted even when the header's kind is Unknown.
IGES_DocumentTag::Sorter::Sorter(IGES_DocumentTag& document)
    : document_(document), forKora_(IGES_OptionDoc::getReadProcessor().find("KORA") != VEXAString::npos),
      wantsViews_(document.kindInHeader() != VEXADocumentKind::Assembly &&
                  document.kindInHeader() != VEXADocumentKind::PartAndAssembly)
{}

// The root must not be null. A case that returns has dealt with the entity; one that breaks, like
// a type not listed, goes on to become a body.
void IGES_DocumentTag::Sorter::takeRoot(const iges_entityHandle& root)
{
    switch (root->entity_id()) {
    case EntityType::SubfigureInstance: return takeRootInstance(handle_cast<iges_subfiginst_408>(root));
    case EntityType::Associativity: return takeRootGroup(handle_cast<iges_associate_402>(root));
    case EntityType::View:
        if (wantsViews_)
            document_.views_.push_back(handle_cast<iges_view_entity_410>(root));
        return;
    case EntityType::CopiousData:
        if (!checkCopiousData(handle_cast<iges_curve>(root)))
            return;
        break;
    case EntityType::BSplineSurface:
        if (forKora_ && root->independent()) {
            document_.freeSurfaces_.push_back(
                vexa::make<IGES_SurfaceTag>(handle_cast<iges_surface>(root), true));
            return;
        }
        break;
    }
    // An entity from which no body, or an empty one, can be made is dropped here, because
    // appendSolid refuses it.
    document_.appendSolid(iges::makeBody(root, false));
}

// A physically dependent instance is skipped unless its subfigure was created from a group. The
// definition is filtered before takeInstance, since the assembly information is populated there.
void IGES_DocumentTag::Sorter::takeRootInstance(const iges_subfiginst_408Handle& instance)
{
    const iges_subfigdef_308Handle& subfigure = instance->get_subfigdef();
    if (!subfigure || (instance->physically_dependent() && !subfigure->IsCreatedFromGroup()))
        return;
    subfigure->FilterDependentEntities();
    takeInstance(instance);
}

void IGES_DocumentTag::Sorter::takeRootGroup(const iges_associate_402Handle& group)
{
    // A child is not taken as a root; it is reached through the group that lists it.
    if (group->GetIsChild())
        return;
    // A group stays a group only for KORA with the subfigure treatment switched off. takeAsGroup
    // may return null, which AppendGroup turns down.
    if (forKora_ && !iges_options::get_ir_treat_GroupEntAsSubfig())
        document_.AppendGroup(takeAsGroup(group));
    else
        takeAsParts(group);
}

void IGES_DocumentTag::Sorter::takeInstance(const iges_subfiginst_408Handle& instance)
{
    if (taken_.insert(instance))
        document_.PopulateAssemblyInfoFromSubfigInst(instance);
}

// The null entry goes in before the members are visited and so ends cycles. If A lists B and B
// lists A, the inner call for A returns null, B leaves it out, and the recursion stops.
VEXAIGESGroupHandle IGES_DocumentTag::Sorter::takeAsGroup(const iges_associate_402Handle& group)
{
    if (!groups_.insert(group, nullptr))
        return groups_[group];
    group->apply();

    VEXAIGESGroupHandle result;
    for (const auto& member : group->members()) {
        if (!member || !member->IsNodeForConversion())
            continue;
        if (const auto instance = handle_cast<iges_subfiginst_408>(member)) {
            takeInstance(instance);
            continue;
        }
        // Made only when a member needs it, so a group that holds nothing but instances gives
        // null.
        if (!result)
            result = vexa::make<VEXAIGESGroup>();
        // A member that came to nothing is null, which the group refuses.
        if (const auto nested = handle_cast<iges_associate_402>(member))
            (void)result->appendEntity(takeAsGroup(nested));
        else
            (void)result->appendEntity(takeMemberBody(member));
    }
    // The entry is looked up afresh because nested calls have inserted into the same map in the
    // meantime.
    return groups_[group] = result;
}

// Dissolves the group: its members reach the document, but no VEXAIGESGroup is made. Marking it as
// taken before the loop stops groups that list each other.
void IGES_DocumentTag::Sorter::takeAsParts(const iges_associate_402Handle& group)
{
    if (!taken_.insert(group))
        return;
    group->apply();

    for (const auto& member : group->members()) {
        if (!member || !member->IsNodeForConversion())
            continue;
        if (const auto instance = handle_cast<iges_subfiginst_408>(member))
            takeInstance(instance);
        else if (const auto nested = handle_cast<iges_associate_402>(member))
            takeAsParts(nested);
        else
            takeMemberBody(member);
    }
}

// Several groups can share one body, as it is looked up before it is made. A body that appendSolid
// refuses is returned without being recorded.
IGES_BodyTagHandle IGES_DocumentTag::Sorter::takeMemberBody(const iges_entityHandle& member)
{
    IGES_BodyTagHandle body = findBody(member);
    if (!body) {
        body = iges::makeBody(member, true);
        if (document_.appendSolid(body))
            bodies_.insert(member, body);
    }
    return body;
}

// Indexes just the bodies added since the last call: after five are indexed and two more arrive,
// only positions 5 and 6 are visited. This relies on bodies_ growing at its end and never being
// reordered meanwhile.
IGES_BodyTagHandle IGES_DocumentTag::Sorter::findBody(const iges_entityHandle& entity)
{
    for (; indexedBodies_ < document_.bodies_.size(); ++indexedBodies_) {
        const IGES_BodyTagHandle& body = document_.bodies_[indexedBodies_];
        if (const iges_entityHandle first = body->getIGESEntity())
            bodies_.insert(first, body);
    }
    const IGES_BodyTagHandle* found = bodies_.find(entity);
    return found ? *found : nullptr;
}
