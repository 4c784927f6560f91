/*
 * Reads an already indexed IGES file in a fixed chain of passes that append the wanted entities to
 * one result list. The passes share the scan's cache and two marks on each entity, the in-list
 * flag and the actual status, which prevent duplicates and show the last pass what nothing has
 * used. iges_read_entities drives the chain, looks for an abort after each pass and releases the
 * scan's entries on every way out, so the directory has to be indexed before it is called.
 */
#include "file/iges_read_passes.h"

#include "PrivateInterfaces/DirectoryFields.h"
#include "PrivateInterfaces/ReadPass.h"
#include "PrivateInterfaces/ReadScope.h"
#include "document/IGES_OptionDoc.h"
#include "entities/AnnotationReading.h"
#include "entities/CurveConversions.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_copsdata_106.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "file/iges_abort.h"
#include "file/iges_entity_factory.h"
#include "file/iges_options.h"
#include "toolkit/base/ScopeExit.h"

using namespace iges;

namespace {

using Options = iges_options;

/// Takes stock of an entity that a pass has read for its own sake, and tells whether to append it.
/// `wanted` is the setting for its kind.
bool isToBeAppended(const iges_entityHandle& entity, iges_scan& scan, int de, bool wanted)
{
    // The in-list flag stops an entity that was appended earlier from being appended again.
    if (!entity || entity->isInList())
        return false;
    // From here on, wanted also covers the entry itself, so an invalid entity that isWantedRoot
    // turns down is dropped without a report.
    wanted = wanted && isWantedRoot(*entity, scan, de);
    if (!entity->is_Valid()) {
        if (wanted)
            reportRefused(de, scan);
        return false;
    }
    // Set even when the entity is not wanted: isUnusedDependent accepts only entities that still
    // have this status, so a dependent one passed over here can still be taken by the last pass.
    entity->ForceActualStatus(ActualStatus::Unreached);
    countIfBlanked(*entity);
    return wanted;
}

// Entries are counted from 0 while DE numbers are odd, so index 3 is DE 7, and the passes get back
// to the index with 7 / 2 = 3. Answers how many entities were appended, 0 or 1.
int readEntry(iges_scan& scan, int index, EntityList& result, bool wanted)
{
    const int de = 2 * index + 1;
    iges_entityHandle entity = iges_read_entity_by_DE(de, scan, false);
    if (!isToBeAppended(entity, scan, de, wanted))
        return 0;
    append(result, std::move(entity));
    return 1;
}

// Must come after isToBeAppended, which needs the invalid entity to report its loss.
void forgetIfInvalid(iges_scan& scan, int de)
{
    if (const iges_entityHandle entity = scan.IsAlreadyRead(de); entity && !entity->is_Valid())
        scan.cacheEntity(de, nullptr);
}

/// No pass takes a curve on a surface that stands alone.
void noteFreeBoundaries(const iges_scan& scan)
{
    // The index can rule the type out, which saves going through all entries.
    if (!scan.mayHoldTypeOf([](int type) { return type == EntityType::CurveOnSurface; }))
        return;
    for (int de = 1; scan.IsValidDE(de); de += 2)
        if (scan.entryType(de) == EntityType::CurveOnSurface && !scan.isMarkedRead(de) &&
            iges_scan::isRoot(scan.directoryField(de, DirectoryField::Status)))
            reportDiagnostic("A curve on a surface that bounds no face is left out. DE: " +
                             std::to_string(de));
}

/// The setting that asks for a type among the dependent entities that nothing has used.
bool isWantedAsRemainder(int type)
{
    if (isCurveType(type))
        return Options::ir_read_FreeCrv || Options::ir_read_Wires;
    if (iges_is_surface_type(type))
        return Options::ir_read_FreeSurf;
    // Reached only by types that are neither curves nor surfaces. A type without a case of its own
    // is wanted unless it is an annotation.
    switch (type) {
    case EntityType::Associativity: return Options::ir_read_GroupEnt;
    case EntityType::Point: return Options::ir_read_FreePoint;
    case EntityType::BoundedSurface:
    case EntityType::TrimmedSurface: return Options::ir_read_TrimSurf;
    case EntityType::ManifoldSolid:
    case EntityType::Shell: return Options::ir_read_MSBO;
    case EntityType::SubfigureInstance:
    case EntityType::RectangularArray:
    case EntityType::CircularArray: return Options::ir_read_Subfig;
    case EntityType::Drawing:
    case EntityType::View: return false;
    default: return !iges_is_annotation_type(type);
    }
}

// The answer means something only after everything has been read, since an entity that is
// Unreached now may be used by one read later.
bool isUnusedDependent(const iges_entity& entity)
{
    const Entity_Use_Status use = entity.entity_use();
    const bool hasWantedUse = use == Entity_Use_Status::Geometry ||
                              (use == Entity_Use_Status::Annotation && Options::ir_read_Dimension == 1);
    return !entity.independent() && entity.GetActualStatus() == ActualStatus::Unreached &&
           !entity.isInList() && hasWantedUse && (!entity.hidden() || Options::ir_read_HiddenEnt);
}

// Starts from true, so only roots are read unless the option document changes the value.
bool readsOnlyRoots()
{
    bool onlyRoots = true;
    IGES_OptionDoc::getOptTranslateOnlyRootEntities(onlyRoots);
    return onlyRoots;
}

/// Many writers mark a matrix, colour or property independent, but each only describes the
/// entities that point to it, and no pass takes one for its own sake.
bool isDescription(int type)
{
    return type == EntityType::TransformationMatrix || type == EntityType::ColorDefinition ||
           type == EntityType::Property;
}

/// Whether some entry is independent and more than a description. The passes have met such a root,
/// whether they took it or left it out: blanked, masked, not asked for or unreadable.
bool hasRootEntry(const iges_scan& scan)
{
    for (int de = 1; scan.IsValidDE(de); de += 2)
        if (!isDescription(scan.entryType(de)) &&
            iges_scan::isRoot(scan.directoryField(de, DirectoryField::Status)))
            return true;
    return false;
}

/// The last pass: the dependent entities that nothing has used, with the settings for their kinds.
void readUnusedDependents(iges_scan& scan, EntityList& result)
{
    // Only when everything has been read is it known what nothing uses.
    forEachEntry(
        scan, [](int) { return true; },
        [&](int de) {
            // An entity that is already read keeps the status the passes left on it. Setting it
            // again would make used entities look unused.
            if (scan.IsAlreadyRead(de))
                return;
            if (const iges_entityHandle entity = iges_read_entity_by_DE(de, scan, false))
                entity->ForceActualStatus(ActualStatus::Unreached);
        });
    forEachEntry(
        scan, [](int type) { return isWantedAsRemainder(type); },
        [&](int de) {
            const iges_entityHandle entity = scan.IsAlreadyRead(de);
            if (!entity || isMaskedOut(scan, de) || !isUnusedDependent(*entity))
                return;
            // Validity is tested after use and masks, so an invalid entity is reported only if it
            // would otherwise have been considered for the list.
            if (!entity->is_Valid())
                reportRefused(de, scan);
            else if (const auto group = vexa::handle_cast<iges_associate_402>(entity))
                appendGroup(result, group);
            else if (admitPlacements(*entity))
                append(result, entity);
        });
}

} // namespace

int iges_read_trimmed_surface_entry(iges_scan& scan, int index, EntityList& result, bool wanted)
{
    return readEntry(scan, index, result, wanted);
}

int iges_read_bounded_surface_entry(iges_scan& scan, int index, EntityList& result, bool wanted)
{
    return readEntry(scan, index, result, wanted);
}

int iges_read_solid_entry(iges_scan& scan, int index, EntityList& result, bool wanted)
{
    return readEntry(scan, index, result, wanted);
}

int iges_read_point_entry(iges_scan& scan, int index, EntityList& result, bool wanted)
{
    const int appended = readEntry(scan, index, result, wanted);
    forgetIfInvalid(scan, 2 * index + 1);
    return appended;
}

// Appends the curve itself, or lines in its place when it is copious data with a centre or section
// form. Parametric and degenerate curves are left out. The answer is 1 even when one curve gave
// several lines.
int iges_read_curve_entry(iges_scan& scan, int index, EntityList& result, bool wanted)
{
    const int de = 2 * index + 1;
    const iges_curveHandle curve = iges_read_curve_by_DE(de, scan);
    // The factory keeps an invalid curve to itself, but its loss must be reported.
    wanted = isToBeAppended(curve ? iges_entityHandle(curve) : scan.IsAlreadyRead(de), scan, de, wanted);
    forgetIfInvalid(scan, de);
    if (!wanted || !curve || curve->isParametric() ||
        iges_is_degenerate_curve(curve, IGES_Def::geomtolerance))
        return 0;
    if (curve->entity_id() != EntityType::CopiousData || !CopiousForm::isCentreOrSection(curve->form())) {
        append(result, curve);
        return 1;
    }
    if (Options::ir_read_Dimension != 1)
        return 0;
    for (iges_entityHandle& line : iges_copious_to_lines(curve))
        append(result, std::move(line));
    // Only the lines were appended, not the curve. Marking it keeps isToBeAppended and
    // isUnusedDependent from taking it a second time beside them.
    curve->setInlist(true);
    return 1;
}

// Adds nothing to the result list: the annotation is read, its cache slot is emptied at once and
// the answer is 0.
int iges_read_annotation_entry(iges_scan& scan, int index, EntityList&, bool)
{
    iges_read_annotation_by_DE(2 * index + 1, scan);
    scan.cacheEntity(2 * index + 1, nullptr);
    return 0;
}

int iges_read_trimmed_surfaces_and_solids(iges_scan& scan, EntityList& result)
{
    if (!passRuns(Options::ir_read_TrimSurf || Options::ir_read_MSBO))
        return 1;
    const auto isFaceOrSolid = [](int type) {
        return type == EntityType::TrimmedSurface || type == EntityType::BoundedSurface ||
               type == EntityType::ManifoldSolid;
    };
    // Each type goes with its own setting, so when only solids are asked for, faces are still read
    // and marked but not appended.
    forEachUnreadEntry(scan, isFaceOrSolid, [&](int de) {
        if (scan.entryType(de) == EntityType::TrimmedSurface)
            iges_read_trimmed_surface_entry(scan, de / 2, result, Options::ir_read_TrimSurf);
        else if (scan.entryType(de) == EntityType::BoundedSurface)
            iges_read_bounded_surface_entry(scan, de / 2, result, Options::ir_read_TrimSurf);
        else
            iges_read_solid_entry(scan, de / 2, result, Options::ir_read_MSBO);
    });
    return 1;
}

int iges_read_free_surfaces(iges_scan& scan, EntityList& result)
{
    if (!passRuns(Options::ir_read_FreeSurf))
        return 1;
    forEachUnreadEntry(
        scan, [](int type) { return iges_is_surface_type(type); },
        [&](int de) {
            iges_entityHandle surface = iges_read_surface_by_DE(de, scan, false);
            if (isToBeAppended(surface, scan, de, Options::ir_read_FreeSurf))
                append(result, std::move(surface));
        });
    return 1;
}

int iges_read_curves_points_annotations(iges_scan& scan, EntityList& result)
{
    // Holds for this pass alone: the guard below puts it back to 0 on every way out, exceptions
    // included.
    Options::ir_copious_to_many = 1;
    const vexa::ScopeExit reset([] { Options::ir_copious_to_many = 0; });
    const auto isWanted = [](int type) {
        return isCurveType(type) || type == EntityType::Point || iges_is_annotation_type(type);
    };
    forEachUnreadEntry(scan, isWanted, [&](int de) {
        if (isCurveType(scan.entryType(de)))
            iges_read_curve_entry(scan, de / 2, result, Options::ir_read_FreeCrv && Options::ir_read_Wires);
        else if (scan.entryType(de) == EntityType::Point)
            iges_read_point_entry(scan, de / 2, result, Options::ir_read_FreePoint);
        else
            iges_read_annotation_entry(scan, de / 2, result, false);
    });
    // Comes after the walks over faces and curves, because a boundary that one of them has yet to
    // read would look free.
    noteFreeBoundaries(scan);
    return 1;
}

// Does nothing when only roots are wanted. iges_read_entities then decides whether to call
// readUnusedDependents, so the two calls exclude each other.
int iges_read_remaining(iges_scan& scan, EntityList& result)
{
    if (!readsOnlyRoots())
        readUnusedDependents(scan, result);
    return 1;
}

int iges_read_entities(iges_scan& scan, EntityList& result)
{
    const ReadScope scope(scan.GetPath());
    // Declared after scope, so the entries are released while scope still exists, and also when
    // the read fails or is aborted.
    const vexa::ScopeExit release([&scan] { scan.releaseEntries(); });
    // The caller's list may already hold entities, so what counts is growth: 3 before and 3 after
    // means that the passes appended nothing.
    const std::size_t given = result.size();
    for (const auto pass : {
             iges_read_subfigure_instances,
             iges_read_groups,
             iges_read_trimmed_surfaces_and_solids,
             iges_read_free_surfaces,
             iges_read_curves_points_annotations,
             iges_read_loose_shells,
             iges_read_nongeometric,
             iges_read_remaining,
         }) {
        // The pass's answer is not used. Only an abort ends the chain, and what was appended until
        // then stays in the result.
        pass(scan, result);
        if (iges_check_abort())
            return ReadResult::Failed;
    }
    // Some writers mark every entity dependent, as when they store one face with nothing above it.
    // A read of roots then finds none, and what the file holds is what nothing uses.
    if (readsOnlyRoots() && result.size() == given && !hasRootEntry(scan)) {
        reportDiagnostic(
            "The file has no root entity, so the dependent entities that nothing uses are read.");
        readUnusedDependents(scan, result);
        if (iges_check_abort())
            return ReadResult::Failed;
    }
    return ReadResult::Success;
}
