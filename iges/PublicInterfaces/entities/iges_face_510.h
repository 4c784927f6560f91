#pragma once

#include "entities/iges_loop_508.h"
#include "entities/iges_surface.h"

#include <span>
#include <vector>

class iges_face_510;
using iges_face_510Handle = VEXAHandle<iges_face_510>;

/// A surface bounded by loops. The face holds one instance of its surface.
class VEXAIGES_API iges_face_510 final
    : public iges::EntityOf<iges_face_510, iges_entity, iges::EntityType::Face> {
public:
    /// Invalid until it has a loop.
    iges_face_510() { set_form(1); }
    /// Invalid without a surface. Loops that cannot be read are dropped; the outer-loop flag stays.
    iges_face_510(int de, iges_scan& scan);
    iges_face_510(const iges_face_510& other);
    iges_face_510& operator=(const iges_face_510&) = delete;
    ~iges_face_510() override;

    /// A face whose surface is null, or cannot be written, writes nothing.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    void setGeometry(iges_surfaceHandle surface) { surface_ = std::move(surface); }
    /// An outer loop goes to the front. A null loop is ignored.
    void addLoop(iges_loop_508Handle loop, int outer);

    [[nodiscard]] const iges_surfaceHandle& get_surface() const { return surface_; }
    [[nodiscard]] std::span<const iges_loop_508Handle> loops() const
    {
        if (!more_loops_.empty())
            return more_loops_;
        return {&only_loop_, only_loop_ ? std::size_t{1} : 0};
    }
    [[nodiscard]] int no_of_loops() const { return static_cast<int>(loops().size()); }
    /// True when loop 0 is the outer loop.
    [[nodiscard]] bool getOuterLoopFlag() const { return outer_flag_ == 1; }
    /// Counts from 0. Null out of range.
    [[nodiscard]] iges_loop_508Handle get_loop(int index) const;
    [[nodiscard]] iges_loop_508Handle operator[](int index) const { return get_loop(index); }

private:
    void place(iges::Placement& placement) override;

    /// Puts a loop that is not null at the front or the back.
    void insertLoop(iges_loop_508Handle loop, bool atFront);

    iges_surfaceHandle surface_;
    /// Nearly every face has one loop, which it keeps in itself: the loops are asked for at every visit
    /// to the face, and in a vector of their own they would be one more visit to memory that the cache
    /// seldom holds. A second loop moves both to `more_loops_`, which then holds all of them in order.
    iges_loop_508Handle only_loop_;
    std::vector<iges_loop_508Handle> more_loops_;
    int outer_flag_ = 0;
};
