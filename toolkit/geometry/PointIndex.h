#pragma once

#include "toolkit/base/VEXAPoint.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace vexa {

/// Finds the points near a position among many fixed ones, in about logarithmic time.
class PointIndex {
public:
    /// Points that are not finite are never found.
    explicit PointIndex(std::span<const VEXAPoint3D> points)
    {
        entries_.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].IsFinite())
                entries_.push_back({heightOf(points[i]), points[i], i});
        std::ranges::stable_sort(entries_, {}, &Entry::height);
    }

    /// Calls `visit` with the index of each point of which no coordinate differs by more than the
    /// tolerance.
    template <class Visit>
    void forEachNear(const VEXAPoint3D& position, double tolerance, Visit visit) const
    {
        const double height = heightOf(position);
        auto entry = std::ranges::lower_bound(entries_, height - tolerance, {}, &Entry::height);
        for (; entry != entries_.end() && entry->height <= height + tolerance; ++entry)
            if (entry->point.IsWithinTolerance(position, tolerance))
                visit(entry->index);
    }

private:
    struct Entry {
        double height;
        VEXAPoint3D point;
        std::size_t index;
    };

    /// Along a direction that no model lines up with. Its components sum to less than 1, so that near
    /// points differ in height by less than the tolerance.
    static double heightOf(const VEXAPoint3D& point) { return point.Dot({0.4142136, 0.3183099, 0.2360680}); }

    std::vector<Entry> entries_;
};

} // namespace vexa
