#include "PrivateInterfaces/EntityTable.h"

#include "entities/iges_arc_100.h"
#include "entities/iges_line_110.h"

#include <algorithm>

namespace iges {
namespace {

struct Row {
    int type;
    EntityReader read;
};

/// The row of a class whose reading constructor takes, after the usual two, these arguments.
template <class T, auto... more>
constexpr Row row{
    T::kType, [](int de, iges_scan& scan) -> iges_entityHandle { return vexa::make<T>(de, scan, more...); }};

/// The row of a type whose class depends on its form.
template <EntityType::Number type, auto readByForm>
constexpr Row rowByForm{type,
                        [](int de, iges_scan& scan) -> iges_entityHandle { return readByForm(de, scan); }};

constexpr Row kRows[] = {
    row<iges_arc_100>,
    row<iges_line_110>,
};

} // namespace

EntityReader readerOfType(int type)
{
    const Row* found =
        std::find_if(std::begin(kRows), std::end(kRows), [type](const Row& r) { return r.type == type; });
    return found == std::end(kRows) ? nullptr : found->read;
}

} // namespace iges
