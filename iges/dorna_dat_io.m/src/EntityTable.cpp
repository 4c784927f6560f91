/*
 * Maps an entity type number to the function that reads such an entity. The mapping is written as
 * a list of rows, each pairing a type with a reader, and is turned at compile time into an array
 * indexed by type. A lookup is therefore one range check and one array access, and a type without
 * a row yields null. Supporting another type takes a row in the list; the array grows by itself.
 */
#include "PrivateInterfaces/EntityTable.h"

#include "entities/CurveConversions.h"
#include "entities/SubfigureArrays.h"
#include "entities/iges_arc_100.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_bddsurf_143.h"
#include "entities/iges_boundary_141.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_bsplinesurf_128.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_conesurf_194.h"
#include "entities/iges_conicarc_104.h"
#include "entities/iges_crvparsurf_142.h"
#include "entities/iges_cylsurf_192.h"
#include "entities/iges_direction_123.h"
#include "entities/iges_leader_214.h"
#include "entities/iges_line_110.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_offsetcrv_130.h"
#include "entities/iges_offsetsurf_140.h"
#include "entities/iges_parsplcrv_112.h"
#include "entities/iges_parsplsurf_114.h"
#include "entities/iges_plane_108.h"
#include "entities/iges_planesurf_190.h"
#include "entities/iges_point_116.h"
#include "entities/iges_property_406.h"
#include "entities/iges_revsurf_120.h"
#include "entities/iges_ruledsurf_118.h"
#include "entities/iges_sphsurf_196.h"
#include "entities/iges_subfiginst_408.h"
#include "entities/iges_tabcyl_122.h"
#include "entities/iges_torsurf_198.h"
#include "entities/iges_trimsurf_144.h"
#include "file/iges_entity_factory.h"

#include <algorithm>
#include <array>

namespace iges {
namespace {

// The readers are made from lambdas without captures, so a row is a plain constant and the whole
// table can be built at compile time.
struct Row {
    int type;
    EntityReader read;
};

/// The row of a class whose reading constructor takes, after the usual two, these arguments.
template <class T, auto... more>
constexpr Row row{
    // The extra arguments are template parameters, because a lambda without captures could not
    // hold run-time values. With none, as in row<iges_arc_100>, the call is just make<T>(de,
    // scan).
    T::kType, [](int de, iges_scan& scan) -> iges_entityHandle { return vexa::make<T>(de, scan, more...); }};

/// The row of a type whose class depends on its form.
template <EntityType::Number type, auto readByForm>
constexpr Row rowByForm{type,
                        [](int de, iges_scan& scan) -> iges_entityHandle { return readByForm(de, scan); }};

// The conversion to a composite of lines may yield null; the copious entity itself is then
// returned, so the caller still gets what was read.
iges_curveHandle readCopiousAsLines(int de, iges_scan& scan)
{
    const iges_curveHandle copious = iges_read_copious_by_DE(de, scan);
    const iges_curveHandle lines = iges_copious_to_line_composite(copious);
    return lines ? lines : copious;
}

// The order carries no meaning for the lookup unless two rows share a type; then the earlier one
// is used.
constexpr Row kRows[] = {
    row<iges_arc_100>,
    row<iges_compcur_102>,
    row<iges_conicarc_104>,
    rowByForm<EntityType::CopiousData, readCopiousAsLines>,
    row<iges_plane_108>,
    row<iges_line_110>,
    row<iges_parsplcrv_112>,
    row<iges_parsplsurf_114>,
    row<iges_point_116>,
    row<iges_ruledsurf_118>,
    row<iges_revsurf_120>,
    row<iges_tabcyl_122>,
    row<iges_direction_123>,
    row<iges_bsplinecrv_126>,
    row<iges_bsplinesurf_128>,
    row<iges_offsetcrv_130>,
    row<iges_offsetsurf_140>,
    row<iges_boundary_141>,
    row<iges_crvparsurf_142>,
    row<iges_bddsurf_143>,
    row<iges_trimsurf_144>,
    row<iges_planesurf_190>,
    row<iges_cylsurf_192>,
    row<iges_conesurf_194>,
    row<iges_sphsurf_196>,
    row<iges_torsurf_198>,
    row<iges_msbo_186>,
    row<iges_leader_214>,
    row<iges_subfigdef_308>,
    rowByForm<EntityType::Associativity, iges_read_associativity_by_DE>,
    row<iges_property_406>,
    row<iges_subfiginst_408>,
    row<iges_rectangular_subfiginst_412>,
    row<iges_circular_subfiginst_414>,
    rowByForm<EntityType::ExternalReference, iges_read_external_reference_by_DE>,
    row<iges_vertlist_502>,
    row<iges_edgelist_504>,
    row<iges_loop_508>,
    row<iges_face_510>,
    row<iges_shell_514>,
};

/// The rows by type, since every entity read asks.
constexpr auto kReaderOfType = [] {
    // One slot for each number from 0 to the highest type in the rows. The value-initialised slots
    // stay null wherever no row has that number.
    std::array<EntityReader, std::ranges::max(kRows, {}, &Row::type).type + 1> readers{};
    // A slot that is already filled is left alone, which is what makes the first row of a type
    // win.
    for (const Row& r : kRows)
        if (!readers[static_cast<std::size_t>(r.type)])
            readers[static_cast<std::size_t>(r.type)] = r.read;
    return readers;
}();

} // namespace

// Null comes back for a negative type, for one above the highest row and for a gap between rows,
// so a caller must test the result before calling it.
EntityReader readerOfType(int type)
{
    return type >= 0 && static_cast<std::size_t>(type) < kReaderOfType.size()
               ? kReaderOfType[static_cast<std::size_t>(type)]
               : nullptr;
}

} // namespace iges
