#pragma once

#include "PrivateInterfaces/EntityValues.h"
#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "file/Diagnostics.h"
#include "file/iges_scan.h"

namespace iges {

/// iges_read_curve_by_DE for a curve within a curve whose expanded size is `size` so far. Null too
/// when the sum would be more than a file of this length could describe without repeating itself.
[[nodiscard]] iges_curveHandle read_nested_curve(int de, iges_scan& scan, std::int64_t size);

/// True when `de` gave no curve only because it is a single point: a point entity, or a curve that has
/// collapsed, as at the pole of a sphere. Leaving it out of a chain loses nothing.
[[nodiscard]] bool is_mere_point(int de, iges_scan& scan);

/// The boundary 141 or 142 of a face, read with the face's surface unless it is cached. Null, and
/// reported, when it cannot be used.
template <class Boundary>
[[nodiscard]] VEXAHandle<Boundary> read_boundary(int de, iges_scan& scan, const iges_surfaceHandle& surface,
                                                 int faceDE)
{
    VEXAHandle<Boundary> boundary;
    if (scan.entryType(de) == Boundary::kType) {
        // A boundary points only at curves and surfaces, so it cannot close a cycle.
        if (!scan.IsAlreadyRead(de))
            scan.cacheEntity(de, vexa::make<Boundary>(de, scan, surface));
        boundary = vexa::handle_cast<Boundary>(scan.IsAlreadyRead(de));
    }
    if (boundary)
        boundary->SetActualStatus(ActualStatus::Root);
    if (boundary && boundary->is_Valid())
        return boundary;
    reportLostGeometry(faceDE, "Boundary #" + std::to_string(de) + " of a face could not be read.");
    return {};
}

/// The usable ones of the `stated` boundaries whose pointers start at the parameter `first`.
template <class Boundary>
[[nodiscard]] VEXADynamicArray<VEXAHandle<Boundary>>
read_boundaries(const iges_pd_record& in, int first, int stated, iges_scan& scan,
                const iges_surfaceHandle& surface, int faceDE)
{
    VEXADynamicArray<VEXAHandle<Boundary>> boundaries;
    const int present = count_within(in, first, stated);
    for (int i = 0; i < present; ++i)
        if (auto boundary = read_boundary<Boundary>(in.getInt(first + i), scan, surface, faceDE))
            boundaries.push_back(std::move(boundary));
    if (present < stated)
        reportLostGeometry(faceDE, "The record of a face ends before its last boundary.");
    return boundaries;
}

} // namespace iges
