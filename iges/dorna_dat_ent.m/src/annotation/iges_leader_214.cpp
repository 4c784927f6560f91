/*
 * Reads a leader, its arrow size, depth, head and tails, from the parameter record and makes it a
 * root when the read succeeds and the leader is independent.
 */
#include "entities/iges_leader_214.h"

#include "PrivateInterfaces/ListAccess.h"

iges_leader_214::iges_leader_214(int de, iges_scan& scan) : EntityOf(de, scan)
{
    const bool read = read_entity(scan, [this](iges_pd_record& in) {
        arrow_height_ = in.getReal(2);
        arrow_width_ = in.getReal(3);
        z_ = in.getReal(4);
        head_ = in.getPoint2(5);
        // Tails are coordinate pairs behind the head: three of them start at 7, 9 and 11.
        for (const int at : iges::ParameterList(in, 7, in.getInt(1), 2))
            tails_.push_back(in.getPoint2(at));
        return true;
    });
    if (read && independent())
        set_root(true);
}

iges_leader_214Handle iges_leader_214::make_copy() const
{
    iges_leader_214Handle result = twin();
    result->make_fresh_with_color();
    return result;
}

iges_genpoint2 iges_leader_214::getTailCoord(int index) const
{
    return iges_genpoint2(vexa::itemAt(tails_, index));
}
