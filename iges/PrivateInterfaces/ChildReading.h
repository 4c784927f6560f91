#pragma once

#include "PrivateInterfaces/ListAccess.h"
#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "file/Diagnostics.h"
#include "file/iges_scan.h"
#include "toolkit/base/VEXADynamicArray.h"

namespace iges {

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
        if (!scan.IsAlreadyRead(de))
            if (const iges_scan::ReadingGuard guard(scan, de); guard)
                scan.cacheEntity(de, vexa::make<Boundary>(de, scan, surface));
        boundary = vexa::handle_cast<Boundary>(scan.IsAlreadyRead(de));
    }
    if (boundary)
        boundary->SetActualStatus(ActualStatus::Root);
    if (boundary && boundary->is_Valid() && scan.admitUse(de))
        return boundary;
    reportLostGeometry(faceDE, "Boundary #" + std::to_string(de) + " of a face could not be read.");
    return {};
}

/// The usable ones of a face's list of boundaries.
template <class Boundary>
[[nodiscard]] VEXADynamicArray<VEXAHandle<Boundary>>
read_boundaries(const iges_pd_record& in, const ParameterList& pointers, iges_scan& scan,
                const iges_surfaceHandle& surface, int faceDE)
{
    VEXADynamicArray<VEXAHandle<Boundary>> boundaries;
    for (const int at : pointers)
        if (auto boundary = read_boundary<Boundary>(in.getInt(at), scan, surface, faceDE))
            boundaries.push_back(std::move(boundary));
    pointers.reportIfCut(faceDE);
    return boundaries;
}

} // namespace iges
