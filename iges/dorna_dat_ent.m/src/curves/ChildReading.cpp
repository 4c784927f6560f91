#include "PrivateInterfaces/ChildReading.h"

namespace iges {

bool is_mere_point(int de, iges_scan& scan)
{
    constexpr int connectPoint = 132;
    if (scan.entryType(de) == EntityType::Point || scan.entryType(de) == connectPoint)
        return true;
    const auto curve = vexa::handle_cast<iges_curve>(scan.IsAlreadyRead(de));
    // The ends of a refused conic can meet too, and those of a curve without data are both unset. A
    // number too large to be read stands as 0, which can make the ends meet as well.
    if (!curve || curve->is_Valid() || curve->entity_id() == EntityType::ConicArc ||
        scan.holdsNumberTooLarge(de))
        return false;
    const iges_genpoint3 start = curve->getStartPoint();
    return start == curve->getEndPoint() && start != iges_genpoint3();
}

} // namespace iges
