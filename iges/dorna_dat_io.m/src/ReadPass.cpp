/*
 * Walks the directory entries for one reading pass and decides which entities count as roots. The
 * walk filters by type before it calls the pass's read function, and a read that fails is reported
 * while the walk goes on to the next entry. Indexes count entries from 0 and DE numbers are odd,
 * so index i stands for DE 2i + 1.
 */
#include "PrivateInterfaces/ReadPass.h"

#include "PrivateInterfaces/ChildReading.h"
#include "PrivateInterfaces/DirectoryFields.h"
#include "PrivateInterfaces/Masks.h"
#include "file/Diagnostics.h"
#include "file/iges_abort.h"
#include "file/iges_options.h"
#include "toolkit/base/Gk_ErrMgr.h"

#include <array>

bool iges_is_selectable_root(const iges_entity& entity)
{
    // Physical dependence is tested first, so such an entity passes even when it is hidden and
    // hidden entities are not to be read.
    if (entity.physically_dependent() || entity.logic_and_phy_dependent())
        return true;
    if (entity.hidden() && !iges_options::ir_read_HiddenEnt)
        return false;
    return !entity.logically_dependent() || iges_options::ir_read_GroupEnt;
}

bool iges_is_type_masked_out(const iges_scan& scan, int index)
{
    return iges::typeMask().excludes(scan.entryType(2 * index + 1));
}

bool iges_is_DE_masked_out(int index)
{
    return iges::deMask().excludes(2 * index + 1);
}

namespace {

/// A pass asks about each of many thousand entries, but they are of few types.
class WantedTypes {
public:
    explicit WantedTypes(vexa::FunctionRef<bool(int type)> isWanted) : isWanted_(isWanted) {}

    [[nodiscard]] bool operator()(int type)
    {
        if (type < 0 || static_cast<std::size_t>(type) >= answers_.size())
            return isWanted_(type);
        // Each type from 0 to 999 is put to the predicate once and its answer kept, so the
        // predicate must not change its mind during a walk. Types outside that range are asked
        // about every time.
        Answer& answer = answers_[static_cast<std::size_t>(type)];
        if (answer == Answer::NotAsked)
            answer = isWanted_(type) ? Answer::Wanted : Answer::Unwanted;
        return answer == Answer::Wanted;
    }

private:
    enum class Answer : unsigned char { NotAsked, Wanted, Unwanted };
    static constexpr std::size_t kTypes = 1000;

    vexa::FunctionRef<bool(int type)> isWanted_;
    std::array<Answer, kTypes> answers_{};
};

} // namespace

namespace iges {

void forEachEntry(iges_scan& scan, vexa::FunctionRef<bool(int type)> isWanted,
                  vexa::FunctionRef<void(int de)> read)
{
    WantedTypes isWantedType(isWanted);
    // Files hold few types, and most passes want none of them.
    if (!scan.mayHoldTypeOf([&](int type) { return isWantedType(type); }))
        return;
    // Most entries are not of the pass's types, so the walk goes through the types alone.
    for (std::size_t index = 0; index < scan.entryTypes().size(); ++index) {
        if (!isWantedType(scan.entryTypes()[index]))
            continue;
        const int de = 2 * static_cast<int>(index) + 1;
        if (!vexa::attempt([&] { read(de); }))
            reportUnreadable(de);
        static_cast<void>(VEXACallbackShared::IsAborted());
    }
}

void forEachUnreadEntry(iges_scan& scan, vexa::FunctionRef<bool(int type)> isWanted,
                        vexa::FunctionRef<void(int de)> read)
{
    forEachEntry(scan, isWanted, [&](int de) {
        // The mark is looked up when the walk arrives here, so an entry that an earlier read of
        // the same pass has marked is skipped too.
        if (!scan.isMarkedRead(de))
            read(de);
    });
}

bool passRuns(int setting)
{
    return setting || !iges_options::ir_read_TranslateOnlyRootEntities;
}

bool isMaskedOut(const iges_scan& scan, int de)
{
    // Halving rounds down: DE 5 gives index 2, which the mask functions turn back into 5.
    return iges_is_type_masked_out(scan, de / 2) || iges_is_DE_masked_out(de / 2);
}

bool isWantedRoot(const iges_entity& entity, const iges_scan& scan, int de)
{
    return entity.isa_root() && iges_is_selectable_root(entity) && !isMaskedOut(scan, de);
}

void countIfBlanked(const iges_entity& entity)
{
    if (entity.hidden())
        ++iges_options::n_root_entities_hidden;
}

void append(EntityList& result, iges_entityHandle entity)
{
    // The flag must be set before the move, after which the handle is no longer to be used.
    entity->setInlist(true);
    result.push_back(std::move(entity));
}

void reportUnreadable(int de)
{
    if (!iges_check_abort())
        reportLostGeometry(de, "Entity could not be read.");
}

void reportRefused(int de, iges_scan& scan)
{
    const int type = scan.entryType(de);
    // An unbounded plane of form 0 is dropped without a message while its option is zero or
    // negative.
    if (type == EntityType::Plane && directoryNumber(scan, de, DirectoryField::Form) == 0 &&
        iges_options::ir_read_UnboundPlnBnd <= 0)
        return;
    if (isCurveType(type) && is_mere_point(de, scan))
        reportDiagnostic("A curve without length is left out. DE: " + std::to_string(de));
    else
        reportUnreadable(de);
}

} // namespace iges
