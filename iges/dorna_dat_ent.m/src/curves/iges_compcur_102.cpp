/*
 * Builds one curve out of others, held in order in members_, and passes reading, writing, copying
 * and placing on to them. The composite starts where its first member starts and ends where its
 * last one ends. onlyLinesAndArcs_ sums up the members' types: addCurve keeps it up to date, while
 * code that exchanges members in place has to call noteMembers afterwards.
 */
#include "entities/iges_compcur_102.h"

#include "PrivateInterfaces/ChildReading.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_entity_factory.h"

#include <algorithm>
#include <string>

namespace {

bool isLineOrArc(const iges_curve& curve)
{
    return curve.entity_id() == iges::EntityType::Line || curve.entity_id() == iges::EntityType::CircularArc;
}

} // namespace

iges_compcur_102::iges_compcur_102(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        if (!iges::isPlausibleCount(in, in.getInt(1)))
            return false;
        read_members(in, scan);
        // Needs the members in place, since it hands the composite's level down to them.
        TransmitAttributes();
        apply();
        return true;
    });
}

void iges_compcur_102::read_members(const iges_pd_record& in, iges_scan& scan)
{
    const int stated = in.getInt(1);
    const auto pointers = iges::ParameterList::countedAt(in, 1);
    int points = 0;
    members_.reserve(pointers.count());
    for (const int at : pointers) {
        const int pointer = in.getInt(at);
        // A composite cannot be its own member; such a pointer is passed over and counts as
        // dropped below.
        if (pointer == DE_line())
            continue;
        if (iges_curveHandle member = iges_read_curve_by_DE(pointer, scan))
            addCurve(std::move(member));
        else if (iges::is_mere_point(pointer, scan))
            ++points;
    }
    if (count() >= stated)
        return;

    // With 5 stated and 3 read, 2 are missing. If both are mere points, no shape is lost and a
    // diagnostic will do; if only one is, the line is reported as lost geometry.
    const int dropped = stated - count();
    std::string line = "Composite Curve #" + std::to_string(DE_line()) + " contained " +
                       std::to_string(dropped) + " invalid curve(s).";
    if (dropped == points)
        iges::reportDiagnostic(line);
    else
        iges::reportLostGeometryLine(DE_line(), std::move(line));
}

int iges_compcur_102::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        // The members go out first, because the composite's record lists the numbers that writeAll
        // answers. The count comes from that list too, so the two agree.
        const std::vector<int> members = out.writeAll(members_);
        out << members.size() << members;
    });
}

iges_curveHandle iges_compcur_102::get_curve(int index) const
{
    return vexa::itemAt(members_, index);
}

void iges_compcur_102::addCurve(iges_curveHandle curve)
{
    if (!curve)
        return;
    onlyLinesAndArcs_ = onlyLinesAndArcs_ && isLineOrArc(*curve);
    members_.push_back(std::move(curve));
    setValidity(true);
}

void iges_compcur_102::removeCurve(int index)
{
    if (iges::has_index(members_, index))
        members_.erase(members_.begin() + index);
}

void iges_compcur_102::removeCurves(vexa::FunctionRef<bool(const iges_curveHandle&)> unwanted)
{
    std::erase_if(members_, unwanted);
}

void iges_compcur_102::TransmitAttributes()
{
    if (level() < 1)
        return;
    // A member with a level of its own keeps it.
    for (const iges_curveHandle& member : members_)
        if (member->level() < 1)
            member->set_level(level());
}

iges_genpoint3 iges_compcur_102::getStartPoint() const
{
    return members_.empty() ? iges_genpoint3() : members_.front()->getStartPoint();
}

iges_genpoint3 iges_compcur_102::getEndPoint() const
{
    return members_.empty() ? iges_genpoint3() : members_.back()->getEndPoint();
}

bool iges_compcur_102::isParametric() const
{
    return !members_.empty() && std::all_of(members_.begin(), members_.end(),
                                            [](const auto& member) { return member->isParametric(); });
}

iges_compcur_102Handle iges_compcur_102::deep_copy() const
{
    iges_compcur_102Handle result = fresh_copy();
    // iges_copy_curve copies nested composites in depth and answers null for what is no curve,
    // hence the erase and the fresh look at the types below.
    for (iges_curveHandle& member : result->members_)
        member = iges_copy_curve(member);
    std::erase(result->members_, nullptr);
    result->noteMembers();
    return result;
}

iges_curveHandle iges_compcur_102::make_copy() const
{
    iges_compcur_102Handle result = deep_copy();
    result->apply();
    // Members can fall out in copying, and a composite left empty is not valid.
    result->setValidity(result->count() > 0);
    return result;
}

void iges_compcur_102::place(iges::Placement& placement)
{
    apply();
    for (iges_curveHandle& member : members_)
        placement.move(member);
    // Placing may put another curve in a member's place.
    noteMembers();
}

void iges_compcur_102::noteMembers()
{
    onlyLinesAndArcs_ = std::ranges::all_of(
        members_, [](const iges_curveHandle& member) { return member && isLineOrArc(*member); });
}
