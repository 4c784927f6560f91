/*
 * Reads, writes, searches and moves a list of points that are addressed by number. The numbers
 * start at 1, so number n is points_[n - 1], and 0 stands for no point.
 */
#include "entities/iges_vertlist_502.h"

#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "toolkit/base/Gk_ErrMgr.h"

iges_vertlist_502::iges_vertlist_502(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [this](iges_pd_record& in) {
        // Each point takes three parameters after the count: the first starts at 2 and the second
        // at 5.
        const auto points = iges::ParameterList::countedAt(in, 1, 3);
        points_.reserve(points.count());
        for (const int at : points)
            points_.push_back(vexa::make<iges_genpoint3>(in.getPoint3(at)));
        return true;
    });
}

int iges_vertlist_502::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << count();
        for (const iges_genpoint3Handle& point : points_)
            out << iges_genpoint3(point);
    });
}

void iges_vertlist_502::addVertex(iges_genpoint3Handle point)
{
    points_.push_back(std::move(point));
    setValidity(true);
}

iges_genpoint3Handle iges_vertlist_502::get_vertex(int index) const
{
    // The caller must pass a number from 1 to the count. Any other is treated as a programming
    // error.
    if (has(index))
        return points_[index - 1];
    VEXA_UNREACHABLE();
    return vexa::make<iges_genpoint3>(0.0, 0.0, 0.0);
}

iges_genpoint3Handle iges_vertlist_502::operator[](int index) const
{
    // A number below 1 gives null, so the 0 that find returns can be passed in. One above the
    // count still ends in get_vertex as an error.
    return index < 1 ? nullptr : get_vertex(index);
}

int iges_vertlist_502::find(const iges_genpoint3& point) const
{
    // Null points are passed over, and of several equal points the first wins. A match in the
    // first place returns 1.
    const auto found =
        std::ranges::find_if(points_, [&](const auto& held) { return held && *held == point; });
    return found == points_.end() ? 0 : static_cast<int>(found - points_.begin()) + 1;
}

void iges_vertlist_502::place(iges::Placement& placement)
{
    for (iges_genpoint3Handle& point : points_)
        placement.move(point);
}
