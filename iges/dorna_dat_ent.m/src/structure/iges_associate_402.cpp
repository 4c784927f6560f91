/*
 * Reads, fills and writes groups. iges_read_associativity_by_DE checks type and form in the
 * directory and constructs a group only for a supported form. The constructor passes each pointer
 * to read_and_take, which filters the member and adds it through Collection::take, where the
 * limits on nesting apply. Only a group that ends up valid is cached under its DE.
 */
#include "entities/iges_associate_402.h"

#include "MemberReading.h"
#include "PrivateInterfaces/DirectoryFields.h"
#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/ReadScope.h"
#include "document/IGES_OptionDoc.h"
#include "file/Diagnostics.h"
#include "file/iges_entity_factory.h"
#include "file/iges_scan.h"
#include "file/verev_MesgMgr.h"

namespace {

using iges::EntityType;
using iges::ParameterList;

/// The planar associativity, whose members follow a list of matrices.
constexpr int kPlanarForm = 16;
constexpr int kGroupForms[] = {1, 7, 14, 15, kPlanarForm};

bool readsNestedGroups()
{
    return IGES_OptionDoc::getReadProcessor().find("KORA") != VEXAString::npos;
}

/// A planar group keeps none of its matrices.
ParameterList readPastMatrices(const iges_pd_record& in, iges_scan& scan, int group)
{
    // Parameter 1 counts the matrices, 2 counts the members, and the matrices start at 3. With two
    // matrices the members start at 5.
    const ParameterList matrices(in, 3, in.getInt(1));
    for (const int at : matrices)
        iges_read_xform_by_DE(in.getInt(at), scan, group);
    return {in, matrices.after(), in.getInt(2)};
}

} // namespace

iges_associate_402Handle iges_read_associativity_by_DE(int de, iges_scan& scan)
{
    if (scan.entryType(de) != EntityType::Associativity)
        return {};
    // The form is taken from the directory, so an unsupported one is reported without constructing
    // an entity.
    const int form = iges::directoryNumber(scan, de, iges::DirectoryField::Form);
    if (std::ranges::count(kGroupForms, form) != 0)
        return vexa::make<iges_associate_402>(de, scan);
    verev_MesgMgr::PrintMesg(iges::Message::UnsupportedAssociativityForm, de, form);
    return {};
}

iges_associate_402::iges_associate_402(int de, iges_scan& scan) : EntityOf(de, scan)
{
    const bool read = read_collection(scan, [&](const iges_pd_record& in) {
        const auto pointers =
            form() == kPlanarForm ? readPastMatrices(in, scan, de) : ParameterList::countedAt(in, 1);
        pointers.reportIfCut(de);
        for (const int at : pointers)
            read_and_take(in.getInt(at), scan);
    });
    if (read)
        scan.cacheEntity(de, this);
}

void iges_associate_402::read_and_take(int de, iges_scan& scan)
{
    const bool isGroup = scan.entryType(de) == EntityType::Associativity;
    // A group that lists itself would otherwise start reading itself again. Other groups are
    // skipped unless the settings allow nesting.
    if (de == DE_line() || (isGroup && !readsNestedGroups()))
        return;
    const iges_entityHandle member = read_member(de, scan, true);
    if (!member)
        return;
    // A nested group isn't charged for placements, because its members were charged when it took
    // them. It becomes a child only if take accepts it.
    if (const auto group = vexa::handle_cast<iges_associate_402>(member)) {
        if (take(group))
            group->SetIsChild(true);
    } else if (!wants(member)) {
        return;
    } else if (!(isa_root() && member->isInList())) {
        // Reached by a member that no list holds yet, or by any wanted one when this group is not
        // a root. The allowance is charged first, so a member that take then refuses has still
        // used up its share.
        if (iges::admitPlacements(*member))
            take(member);
    } else if (get_xform()) {
        // The member is one body, where its first holder put it, so this group's own placement of it is lost.
        iges::reportLostGeometry(DE_line(), "A group's matrix cannot place a member that is placed already.");
    }
}

bool iges_associate_402::wants(const iges_entityHandle& member) const
{
    // A part of another entity is kept even if it is marked as annotation, though the wire
    // settings still apply to it.
    const bool isPartOfAnother = member->physically_dependent() || member->logic_and_phy_dependent();
    return iges::passesWireSettings(member) && (isPartOfAnother || !iges::isUnwantedAnnotation(*member));
}

// Adds the member directly, not through take: no filter or limit applies, the extent stays as it
// was, and the member isn't marked as being in a list.
void iges_associate_402::addEntity(iges_entityHandle member)
{
    members_.push_back(std::move(member));
    setValidity(true);
}

int iges_associate_402::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        // The members are written first, as the group's record needs their pointers. The count is
        // that of the pointers returned.
        const std::vector<int> pointers = out.writeAll(members_);
        // The order matches what readPastMatrices expects: three members give 1, 3, 0 and then the
        // three pointers.
        if (form() == kPlanarForm)
            out << 1 << pointers.size() << 0; // One matrix, which is the identity.
        else
            out << pointers.size();
        out << pointers;
    });
}
