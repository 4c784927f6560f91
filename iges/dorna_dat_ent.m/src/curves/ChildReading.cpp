#include "PrivateInterfaces/ChildReading.h"

#include "file/iges_entity_factory.h"

namespace iges {

iges_curveHandle read_nested_curve(int de, iges_scan& scan, std::int64_t size)
{
    const std::int64_t limit =
        std::int64_t{iges_scan::lineWidth} * scan.section_line_count(iges_scan::Parameter);
    const iges_curveHandle curve = iges_read_curve_by_DE(de, scan);
    return curve && size + curve->expanded_size() <= limit ? curve : nullptr;
}

bool is_mere_point(int de, iges_scan& scan)
{
    if (scan.entryType(de) == EntityType::Point)
        return true;
    const auto curve = vexa::handle_cast<iges_curve>(scan.IsAlreadyRead(de));
    // The ends of a refused conic can meet too, and those of a curve without data are both unset.
    if (!curve || curve->is_Valid() || curve->entity_id() == EntityType::ConicArc)
        return false;
    const iges_genpoint3 start = curve->getStartPoint();
    return start == curve->getEndPoint() && start != iges_genpoint3();
}

} // namespace iges
