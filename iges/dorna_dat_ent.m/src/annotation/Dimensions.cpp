/*
 * Builds annotation entities from their parameter records. Each constructor first lets its base
 * take the entry, then parses in its own body, where its members already exist to be filled.
 * Annotations with a note go through read_note_and(), which takes parameter 1 and leaves the rest
 * to the lambda; the section area has no note and calls read_parts() directly. Leaders and notes
 * are made anew for each holder, while curves and other geometry come through the factory
 * functions.
 */
#include "entities/Dimensions.h"

#include "PrivateInterfaces/ListAccess.h"
#include "file/iges_entity_factory.h"
#include "file/iges_scan.h"

namespace {

using iges::ParameterList;

/// A new object for each holder, past the factory and its cache.
template <class Part>
VEXAHandle<Part> readOwn(int de, iges_scan& scan)
{
    // An entry of another type gives null, which the ordinate dimension relies on to tell a leader
    // from a curve.
    return scan.entryType(de) == Part::kType ? vexa::make<Part>(de, scan) : nullptr;
}

iges_leader_214Handle readLeader(const iges_pd_record& in, int index, iges_scan& scan)
{
    return readOwn<iges_leader_214>(in.getInt(index), scan);
}

iges_curveHandle readCurve(const iges_pd_record& in, int index, iges_scan& scan)
{
    return iges_read_curve_by_DE(in.getInt(index), scan);
}

std::array<iges_leader_214Handle, 2> readTwoLeaders(const iges_pd_record& in, int first, iges_scan& scan)
{
    return {readLeader(in, first, scan), readLeader(in, first + 1, scan)};
}

std::array<iges_curveHandle, 2> readTwoCurves(const iges_pd_record& in, int first, iges_scan& scan)
{
    return {readCurve(in, first, scan), readCurve(in, first + 1, scan)};
}

} // namespace

namespace iges {

void CompoundAnnotation::read_parts(iges_scan& scan, vexa::FunctionRef<void(const iges_pd_record&)> parse)
{
    // The entity is marked as root only after its parts are parsed, and the answer is true even
    // when some of them came out null.
    read_entity(scan, [&](iges_pd_record& in) {
        parse(in);
        set_root(true);
        return true;
    });
}

void CompoundAnnotation::keep_only_parts()
{
    setTransform(nullptr);
    make_fresh();
    setValidity(false);
}

void NotedAnnotation::read_note_and(iges_scan& scan, vexa::FunctionRef<void(const iges_pd_record&)> parse)
{
    read_parts(scan, [&](const iges_pd_record& in) {
        // The number is kept even when it leads to no note, so note_ can be null while note_de_ is
        // not zero.
        note_de_ = in.getInt(1);
        note_ = readOwn<iges_generalnote_212>(note_de_, scan);
        parse(in);
    });
}

void LeaderListAnnotation::read_leaders(const iges_pd_record& in, int index, iges_scan& scan)
{
    // A pointer that gives no leader still adds a null, so an index into leaders_ matches the
    // position in the file's list.
    for (const int at : ParameterList::countedAt(in, index))
        leaders_.push_back(readLeader(in, at, scan));
}

iges_leader_214Handle LeaderListAnnotation::getLeader(int index) const
{
    return vexa::itemAt(leaders_, index);
}

} // namespace iges

iges_angulardim_202::iges_angulardim_202(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_note_and(scan, [&](const iges_pd_record& in) {
        // Witness curves sit at 2 and 3, the vertex at 4 and 5, the radius at 6 and the leaders at
        // 7 and 8.
        witnesses_ = readTwoCurves(in, 2, scan);
        vertex_ = in.getPoint2(4);
        radius_ = in.getReal(6);
        leaders_ = readTwoLeaders(in, 7, scan);
    });
}

iges_curvedim_204::iges_curvedim_204(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_note_and(scan, [&](const iges_pd_record& in) {
        curves_ = readTwoCurves(in, 2, scan);
        leaders_ = readTwoLeaders(in, 4, scan);
        witnesses_ = readTwoCurves(in, 6, scan);
    });
}

iges_diameterdim_206::iges_diameterdim_206(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_note_and(scan, [&](const iges_pd_record& in) {
        leaders_ = readTwoLeaders(in, 2, scan);
        center_ = in.getPoint2(4);
    });
}

iges_generallabel_210::iges_generallabel_210(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_note_and(scan, [&](const iges_pd_record& in) { read_leaders(in, 2, scan); });
}

iges_lineardim_216::iges_lineardim_216(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_note_and(scan, [&](const iges_pd_record& in) {
        leaders_ = readTwoLeaders(in, 2, scan);
        witnesses_ = readTwoCurves(in, 4, scan);
    });
}

iges_oordinatedim_218::iges_oordinatedim_218(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_note_and(scan, [&](const iges_pd_record& in) {
        // Both attempts use the same parameter 2: a leader is tried first, and a curve only when
        // that gives null.
        leader_or_witness_ = readLeader(in, 2, scan);
        if (!leader_or_witness_)
            leader_or_witness_ = readCurve(in, 2, scan);
    });
}

iges_pointdim_220::iges_pointdim_220(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_note_and(scan, [&](const iges_pd_record& in) {
        leader_ = readLeader(in, 2, scan);
        curve_ = readCurve(in, 3, scan);
    });
}

iges_radiusdim_222::iges_radiusdim_222(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    constexpr int kTwoLeaderForm = 1;
    read_note_and(scan, [&](const iges_pd_record& in) {
        leaders_[0] = readLeader(in, 2, scan);
        center_ = in.getPoint2(3);
        // The centre fills 3 and 4, so the second leader is at 5; for other forms that parameter
        // is not read.
        if (form() == kTwoLeaderForm)
            leaders_[1] = readLeader(in, 5, scan);
    });
}

iges_generalsymbol_228::iges_generalsymbol_228(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_note_and(scan, [&](const iges_pd_record& in) {
        const auto pointers = ParameterList::countedAt(in, 2);
        // This is the count stated in the list, which can exceed the size of geometry_, since some
        // entries that give no entity are dropped below.
        geometry_count_ = pointers.count();
        for (const int at : pointers) {
            const int pointer = in.getInt(at);
            iges_entityHandle entity = iges_read_entity_by_DE(pointer, scan, false);
            // Copious data of a form that has no class keep their place in the list.
            if (entity || pointer == 0 || scan.entryType(pointer) == iges::EntityType::CopiousData)
                geometry_.push_back(std::move(entity));
        }
        // With three pointers, the count is at 2, the pointers at 3 to 5, and the leader count at
        // 6.
        read_leaders(in, pointers.after(), scan);
    });
}

iges_entityHandle iges_generalsymbol_228::getGeometry(int index) const
{
    return vexa::itemAt(geometry_, index);
}

iges_sectionarea_230::iges_sectionarea_230(int de, iges_scan& scan) : CompoundOf(de, scan)
{
    read_parts(scan, [&](const iges_pd_record& in) {
        exterior_ = readCurve(in, 1, scan);
        pattern_ = in.getInt(2);
        // The point takes 3 to 5, so distance and angle follow at 6 and 7, and the island count at
        // 8.
        point_ = in.getPoint3(3);
        distance_ = in.getReal(6);
        angle_ = in.getReal(7);
        for (const int at : ParameterList::countedAt(in, 8))
            islands_.push_back(readCurve(in, at, scan));
    });
}

iges_curveHandle iges_sectionarea_230::getIsland(int index) const
{
    return vexa::itemAt(islands_, index);
}
