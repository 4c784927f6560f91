#include "PrivateInterfaces/DirectoryFields.h"
#include "PrivateInterfaces/ReadPass.h"
#include "PrivateInterfaces/ReadScope.h"
#include "entities/Containers.h"
#include "entities/SubfigureArrays.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_face_510.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_subfiginst_408.h"
#include "entities/iges_view_entity_410.h"
#include "entities/iges_xform_124.h"
#include "file/iges_entity_factory.h"
#include "file/iges_options.h"

using namespace iges;

namespace {

using Options = iges_options;

auto isOneOf(auto... wanted)
{
    return [=](int type) { return ((type == wanted) || ...); };
}

/// Past the factory, so that a dependent instance or array does not count as asked for.
iges_entityHandle readPlacing(int de, iges_scan& scan)
{
    switch (scan.entryType(de)) {
    case EntityType::RectangularArray: return vexa::make<iges_rectangular_subfiginst_412>(de, scan);
    case EntityType::CircularArray: return vexa::make<iges_circular_subfiginst_414>(de, scan);
    default: return vexa::make<iges_subfiginst_408>(de, scan);
    }
}

bool isWantedPlacing(const iges_entity& entity, const iges_scan& scan, int de)
{
    if (entity.entity_id() == EntityType::SubfigureInstance)
        return Options::ir_read_Subfig && isWantedRoot(entity, scan, de);
    return !isMaskedOut(scan, de) &&
           (Options::ir_read_TranslateOnlyRootEntities || (Options::ir_read_Subfig && entity.independent()));
}

/// Some writers mark every entity as independent, also one that a definition lists.
bool belongsToADefinition(const iges_entity& placing, const iges_scan& scan)
{
    const iges_entityHandle asMember = scan.IsAlreadyRead(placing.DE_line());
    return asMember && asMember->isInList();
}

void appendInstances(const SubfigureArray& array, EntityList& result)
{
    for (iges_entityHandle& instance : expandWhileReading(array)) {
        if (!admitPlacements(*instance))
            return;
        append(result, std::move(instance));
    }
}

iges_entityHandle solidOf(const iges_shell_514Handle& shell)
{
    const auto solid = vexa::make<iges_msbo_186>();
    iges_copy_entity_attributes(shell, solid);
    // The matrix is the solid's now. Left on both, it would be written, and so act, twice.
    shell->setTransform(nullptr);
    solid->SetShell(shell);
    solid->SetOrientation(1);
    return solid;
}

} // namespace

iges_entityHandle iges::withMatrixBaked(const iges_entityHandle& shell)
{
    if (const iges_xform_124Handle matrix = shell->get_xform()) {
        shell->setTransform(nullptr);
        shell->apply(*matrix);
    }
    return shell;
}

void iges::appendGroup(EntityList& result, const iges_associate_402Handle& group)
{
    if (!Options::ir_treat_GroupEntAsSubfig)
        return append(result, group);
    const iges_entityHandle instance = vexa::make<iges_subfiginst_408>(group);
    iges_copy_entity_attributes(group, instance);
    group->setInlist(true);
    append(result, instance);
}

int iges_read_subfigure_instances(iges_scan& scan, EntityList& result)
{
    if (!passRuns(Options::ir_read_Subfig))
        return 1;
    EntityList wanted;
    const auto places =
        isOneOf(EntityType::SubfigureInstance, EntityType::RectangularArray, EntityType::CircularArray);
    forEachEntry(scan, places, [&](int de) {
        iges_entityHandle entity = readPlacing(de, scan);
        if (!entity->is_Valid())
            return;
        countIfBlanked(*entity);
        if (isWantedPlacing(*entity, scan, de))
            wanted.push_back(std::move(entity));
    });

    // Only now have all the definitions been read.
    for (const iges_entityHandle& entity : wanted) {
        if (belongsToADefinition(*entity, scan))
            continue;
        if (const auto* array = dynamic_cast<const SubfigureArray*>(entity.get())) {
            appendInstances(*array, result);
        } else if (admitPlacements(*entity)) {
            // A group that lists the instance must find it placed.
            scan.cacheEntity(entity->DE_line(), entity);
            append(result, entity);
        }
    }
    return 1;
}

int iges_read_groups(iges_scan& scan, EntityList& result)
{
    if (!passRuns(Options::ir_read_GroupEnt))
        return 1;
    forEachUnreadEntry(scan, isOneOf(EntityType::Associativity), [&](int de) {
        const iges_scan::ReadingGuard guard(scan, de);
        const iges_associate_402Handle group = guard ? iges_read_associativity_by_DE(de, scan) : nullptr;
        if (!group || !group->is_Valid())
            return;
        countIfBlanked(*group);
        if (Options::ir_read_GroupEnt && !isMaskedOut(scan, de))
            appendGroup(result, group);
    });
    return 1;
}

int iges_read_loose_shells(iges_scan& scan, EntityList& result)
{
    if (!passRuns(Options::ir_read_MSBO))
        return 1;
    // A definition that nothing places has not been read, and could be the parent of any shell.
    bool parentsAreKnown = true;
    forEachEntry(scan, isOneOf(EntityType::SubfigureDefinition),
                 [&](int de) { parentsAreKnown &= scan.IsAlreadyRead(de).IsValid(); });

    forEachUnreadEntry(scan, isOneOf(EntityType::Shell), [&](int de) {
        const bool hasNoParent = parentsAreKnown && !scan.IsAlreadyRead(de);
        const auto shell = read_as<iges_shell_514>(de, scan, false);
        if (!shell)
            return;
        countIfBlanked(*shell);
        // Some writers mark every shell as dependent, also one that is the whole model. Its faces are
        // kept, but nothing says that they bound a solid.
        const bool isOrphan = hasNoParent && shell->physically_dependent() &&
                              shell->entity_use() == Entity_Use_Status::Geometry;
        if (isOrphan)
            shell->set_root(!shell->hidden() || Options::ir_read_HiddenEnt);
        // An independent shell stays unread for this pass even when a group or definition has taken it.
        if (!Options::ir_read_MSBO || shell->isInList() || !isWantedRoot(*shell, scan, de))
            return;
        if (!shell->is_Valid())
            reportUnreadable(de);
        append(result, isOrphan ? withMatrixBaked(shell) : solidOf(shell));
    });

    // Some writers store a lone face with no shell above it. No solid reads it, so it is a sheet of its
    // own, as an orphan shell's faces are. A dependent one is left unread, for the dependents that
    // nothing uses.
    forEachUnreadEntry(scan, isOneOf(EntityType::Face), [&](int de) {
        if (!iges_scan::isRoot(scan.directoryField(de, DirectoryField::Status)))
            return;
        const auto face = read_as<iges_face_510>(de, scan, false);
        if (!face)
            return;
        countIfBlanked(*face);
        if (!Options::ir_read_MSBO || face->isInList() || !isWantedRoot(*face, scan, de))
            return;
        if (!face->is_Valid())
            return reportUnreadable(de);
        append(result, face);
    });
    return 1;
}

int iges_read_nongeometric(iges_scan& scan, EntityList& result)
{
    using enum EntityType::Number;
    forEachUnreadEntry(scan, isOneOf(Drawing, GeneralSymbol, SolidAssembly, View), [&](int de) {
        switch (scan.entryType(de)) {
        case Drawing: return static_cast<void>(vexa::make<iges_drawing_entity_404>(de, scan));
        case GeneralSymbol: return static_cast<void>(vexa::make<iges_general_symbol_entity_228>(de, scan));
        case SolidAssembly: return static_cast<void>(vexa::make<iges_solid_assembly_entity_184>(de, scan));
        default: return append(result, vexa::make<iges_view_entity_410>(de, scan));
        }
    });
    return 1;
}
