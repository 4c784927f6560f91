/*
 * Reads, edits, writes and moves a face made of one surface, an outer flag and a list of loops. A
 * lone loop sits in only_loop_; two or more sit in more_loops_ while only_loop_ is null. The
 * reading constructor and addLoop both store through insertLoop, which keeps that rule, and place
 * has to visit both members.
 */
#include "entities/iges_face_510.h"

#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/Diagnostics.h"
#include "file/iges_entity_factory.h"

iges_face_510::iges_face_510(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        // A face without its surface is refused, whereas a missing loop is only reported and an
        // invalid one is left out silently.
        surface_ = iges_read_surface_by_DE(in.getInt(1), scan, false);
        if (!surface_)
            return false;
        surface_->set_iges_status(iges::SubordinateSwitch::PhysicallyDependent);
        outer_flag_ = in.getInt(3);
        // Parameter 2 holds the number of loops, parameter 3 the outer flag, and the loop pointers
        // start at 4.
        const iges::ParameterList pointers(in, 4, in.getInt(2));
        pointers.reportIfCut(de);
        for (const int at : pointers) {
            iges_loop_508Handle loop = iges::read_as<iges_loop_508>(in.getInt(at), scan, false);
            if (!loop)
                iges::reportLostGeometry(de, "A loop of a face is missing.");
            else if (loop->is_Valid())
                insertLoop(std::move(loop), false);
        }
        return true;
    });
}

iges_face_510::iges_face_510(const iges_face_510& other)
    : EntityOf(other), surface_(other.surface_), only_loop_(other.only_loop_), more_loops_(other.more_loops_),
      outer_flag_(other.outer_flag_)
{
    // The copy shares the surface, so it counts itself as one more user; the destructor takes that
    // count back.
    if (surface_)
        surface_->incrSrfInstCount();
}

iges_face_510::~iges_face_510()
{
    if (surface_)
        surface_->decreSrfInstCount();
}

int iges_face_510::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        const int surface = out.write(surface_.get());
        if (surface == 0)
            return out.fail();
        const std::vector<int> pointers = out.writeAll(loops());
        out << surface << pointers.size() << outer_flag_ << pointers;
    });
}

void iges_face_510::addLoop(iges_loop_508Handle loop, int outer)
{
    if (!loop)
        return;
    // An outer loop goes to the front, so it becomes loop 0 even when inner loops were added
    // earlier.
    insertLoop(std::move(loop), outer != 0);
    if (outer)
        outer_flag_ = 1;
    setValidity(true);
}

void iges_face_510::insertLoop(iges_loop_508Handle loop, bool atFront)
{
    if (!only_loop_ && more_loops_.empty()) {
        only_loop_ = std::move(loop);
        return;
    }
    // The second loop moves the first one over and nulls only_loop_, or the first would be held,
    // and later moved, twice.
    if (more_loops_.empty())
        more_loops_.push_back(std::exchange(only_loop_, nullptr));
    more_loops_.insert(atFront ? more_loops_.begin() : more_loops_.end(), std::move(loop));
}

iges_loop_508Handle iges_face_510::get_loop(int index) const
{
    const std::span<const iges_loop_508Handle> all = loops();
    return index >= 0 && static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void iges_face_510::place(iges::Placement& placement)
{
    placement.move(surface_);
    if (only_loop_)
        placement.move(only_loop_);
    for (iges_loop_508Handle& loop : more_loops_)
        placement.move(loop);
}
